#include "ui/Memo.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <algorithm>
#include <cassert>
#include <vector>

#include "ui/Application.h"

namespace tessaline::ui {
namespace {

int LinesOf(const QTextBlock& block) {
  return static_cast<int>(block.text().count(QChar::LineSeparator)) + 1;
}

// Where the line around `position` starts, and where it ends after its line break.
struct LineSpan {
  int start;
  int end;
};

LineSpan LineAround(const QTextDocument& document, int position) {
  const QTextBlock block = document.findBlock(position);
  const QString text = block.text();
  const int at = position - block.position();
  const qsizetype before = at == 0 ? -1 : text.lastIndexOf(QChar::LineSeparator, at - 1);
  const qsizetype after = text.indexOf(QChar::LineSeparator, at);
  const int end =
      after < 0 ? block.position() + block.length() : block.position() + static_cast<int>(after) + 1;
  return {block.position() + static_cast<int>(before + 1), std::min(end, document.characterCount() - 1)};
}

}  // namespace

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {
  setFont(MemoFont());
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabChangesFocus(true);
}

QString Memo::SelectedPlainText() const {
  const QTextCursor cursor = textCursor();
  if (cursor.selectionStart() == 0 && cursor.selectionEnd() >= document()->characterCount() - 1) {
    return document()->toPlainText();
  }
  QString text = cursor.selectedText();
  text.replace(QChar::ParagraphSeparator, u'\n')
      .replace(QChar::LineSeparator, u'\n')
      .replace(QChar::Nbsp, u' ');
  return text;
}

void Memo::AppendLines(std::string_view lines, int linesPerBlock) {
  if (lines.empty()) return;
  assert(lines.back() == '\n' && linesPerBlock >= 1);
  QString text = QString::fromUtf8(lines.data(), static_cast<qsizetype>(lines.size()));
  // Every linesPerBlock-th LF, and the last, ends a block; the LFs between become line separators.
  std::vector<int> blockLines;
  if (linesPerBlock > 1) {
    QChar* const chars = text.data();
    const qsizetype last = text.size() - 1;
    int inBlock = 0;
    for (qsizetype at = QStringView(text).indexOf(u'\n'); at < last;
         at = QStringView(text).indexOf(u'\n', at + 1)) {
      // After a CR the LF stays, or the CR alone would end a block and make an empty line.
      if (++inBlock < linesPerBlock && (at == 0 || chars[at - 1] != u'\r')) {
        chars[at] = QChar::LineSeparator;
      } else {
        blockLines.push_back(inBlock);
        inBlock = 0;
      }
    }
    blockLines.push_back(inBlock + 1);
  }
  QTextCursor end(document());
  end.movePosition(QTextCursor::End);
  const int blocksBefore = document()->blockCount();
  QTextBlock block = end.block();
  end.beginEditBlock();
  end.insertText(text);
  if (linesPerBlock > 1) {
    // Set before the edit ends, when the box takes the line counts for its scroll bar.
    if (static_cast<std::size_t>(document()->blockCount() - blocksBefore) == blockLines.size()) {
      for (const int count : blockLines) {
        block.setLineCount(count);
        block = block.next();
      }
    } else {
      // A CR or paragraph separator inside a line made blocks of its own.
      for (; block.isValid(); block = block.next()) block.setLineCount(LinesOf(block));
    }
  }
  end.endEditBlock();
}

QMimeData* Memo::createMimeDataFromSelection() const {
  auto* mime = new QMimeData;
  mime->setText(SelectedPlainText());
  return mime;
}

void Memo::mouseDoubleClickEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseDoubleClickEvent(event);
  if (event->button() != Qt::LeftButton) return;
  sinceDoubleClick_.start();
  doubleClickAt_ = event->position().toPoint();
}

void Memo::mousePressEvent(QMouseEvent* event) {
  const bool tripleClick =
      event->button() == Qt::LeftButton && sinceDoubleClick_.isValid() &&
      !sinceDoubleClick_.hasExpired(QApplication::doubleClickInterval()) &&
      (event->position().toPoint() - doubleClickAt_).manhattanLength() < QApplication::startDragDistance();
  sinceDoubleClick_.invalidate();
  if (tripleClick) {
    const int position = cursorForPosition(event->position().toPoint()).position();
    // Qt's triple click takes the whole block; one line of a block of many is what the user pointed at.
    if (document()->findBlock(position).text().contains(QChar::LineSeparator)) {
      lineSelectionAnchor_ = position;
      SelectLines(position, position);
      event->accept();
      return;
    }
  }
  QPlainTextEdit::mousePressEvent(event);
}

void Memo::mouseMoveEvent(QMouseEvent* event) {
  if (lineSelectionAnchor_ >= 0 && (event->buttons() & Qt::LeftButton)) {
    SelectLines(lineSelectionAnchor_, cursorForPosition(event->position().toPoint()).position());
    event->accept();
    return;
  }
  QPlainTextEdit::mouseMoveEvent(event);
}

void Memo::mouseReleaseEvent(QMouseEvent* event) {
  if (lineSelectionAnchor_ >= 0 && event->button() == Qt::LeftButton) {
    lineSelectionAnchor_ = -1;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection())
      clipboard->setMimeData(createMimeDataFromSelection(), QClipboard::Selection);
    event->accept();
    return;
  }
  QPlainTextEdit::mouseReleaseEvent(event);
}

void Memo::resizeEvent(QResizeEvent* event) {
  // A new width lays the whole text out anew, every block counted as one line until it is laid out.
  if (event->oldSize().width() == event->size().width()) {
    QPlainTextEdit::resizeEvent(event);
    return;
  }
  const int top = cursorForPosition({0, fontMetrics().height() / 2}).position();
  QPlainTextEdit::resizeEvent(event);
  // The scroll bar shrank to the blocks meanwhile: the line that was on top goes there again.
  if (CountLines()) {
    const QTextBlock block = document()->findBlock(top);
    const QTextLayout* layout = block.layout();
    const int line =
        layout->lineCount() > 0
            ? layout->lineForTextPosition(top - block.position()).lineNumber()
            : static_cast<int>(block.text().left(top - block.position()).count(QChar::LineSeparator));
    verticalScrollBar()->setValue(block.firstLineNumber() + line);
  }
}

void Memo::paintEvent(QPaintEvent* event) {
  QPlainTextEdit::paintEvent(event);
  PaintSelectedLineBreaks(event->rect());
}

void Memo::PaintSelectedLineBreaks(const QRect& area) {
  const QTextCursor cursor = textCursor();
  if (!cursor.hasSelection()) return;
  const int start = cursor.selectionStart();
  const int end = cursor.selectionEnd();
  // An empty line of Qt's own with its line break selected draws just the box.
  QTextLayout box(QString(), document()->defaultFont());
  box.beginLayout();
  box.createLine().setLeadingIncluded(true);
  box.endLayout();
  QTextLayout::FormatRange selected{0, 1, {}};
  selected.format.setBackground(
      palette().brush(hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight));

  QPainter painter(viewport());
  painter.setClipRect(area);
  QPointF offset = contentOffset();
  for (QTextBlock block = firstVisibleBlock(); block.isValid() && offset.y() <= area.bottom();
       block = block.next()) {
    const QPointF at = offset;
    offset.ry() += blockBoundingRect(block).height();
    if (block.position() >= end || block.position() + block.length() <= start || offset.y() < area.top())
      continue;
    const QTextLayout* layout = block.layout();
    for (int i = 0; i + 1 < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      const int lineBreak = block.position() + line.textStart() + line.textLength() - 1;
      if (lineBreak < start || lineBreak >= end ||
          document()->characterAt(lineBreak) != QChar::LineSeparator) {
        continue;
      }
      box.draw(&painter, at + QPointF(line.naturalTextRect().right(), line.y()), {selected});
    }
  }
}

bool Memo::CountLines() {
  bool changed = false;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    if (block.layout()->lineCount() > 0) continue;
    const int lines = LinesOf(block);
    if (block.lineCount() == lines) continue;
    block.setLineCount(lines);
    changed = true;
  }
  QAbstractTextDocumentLayout* layout = document()->documentLayout();
  // The box takes its scroll bar's range from the line counts when the layout says the size changed.
  if (changed) emit layout->documentSizeChanged(layout->documentSize());
  return changed;
}

void Memo::SelectLines(int anchor, int position) {
  const LineSpan from = LineAround(*document(), anchor);
  const LineSpan to = LineAround(*document(), position);
  QTextCursor cursor(document());
  if (position < anchor) {
    cursor.setPosition(from.end);
    cursor.setPosition(to.start, QTextCursor::KeepAnchor);
  } else {
    cursor.setPosition(from.start);
    cursor.setPosition(to.end, QTextCursor::KeepAnchor);
  }
  setTextCursor(cursor);
}

}  // namespace tessaline::ui
