#include "ui/Memo.h"

#include <QMimeData>
#include <QTextCursor>

#include "ui/Application.h"

namespace tessaline::ui {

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

QMimeData* Memo::createMimeDataFromSelection() const {
  auto* mime = new QMimeData;
  mime->setText(SelectedPlainText());
  return mime;
}

}  // namespace tessaline::ui
