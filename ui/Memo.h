#pragma once
// A tab's output box: editable, wrapping long lines on screen only, with a vertical scroll bar; what it
// copies to the clipboard is plain text and nothing else.
//
// A long listing goes in with many lines to a text block, the lines of a block kept apart by U+2028 (a
// line separator), since Qt spends some 3 µs and 120 bytes on every block. The box shows, edits, selects
// and copies those lines as it does lines of their own blocks: toPlainText() and Copy give LF between them,
// a triple click takes one line, the scroll bar counts lines.

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <string_view>

class QMimeData;

namespace tessaline::ui {

class Memo : public QPlainTextEdit {
 public:
  explicit Memo(QWidget* parent);

  // The selected text with LF between its lines, as toPlainText() gives the whole.
  QString SelectedPlainText() const;

  // Appends UTF-8 lines, each ending in LF, at the end, in text blocks of at most `linesPerBlock` lines.
  // The box that held "" holds after AppendLines("a\nb\nc\n", 2) the blocks "a\u2028b", "c" and "", and
  // toPlainText() is "a\nb\nc\n", as after AppendLines("a\nb\nc\n", 1) with its four blocks.
  void AppendLines(std::string_view lines, int linesPerBlock);

 protected:
  // Qt's own copy offers HTML and ODF versions too, which cost many times the text's size.
  QMimeData* createMimeDataFromSelection() const override;

  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Sets every block's line count to its lines, as if it were laid out without wrapping; Qt counts a
  // block as one line until it lays it out. True if any count changed.
  bool CountLines();
  // Selects the lines from `anchor`'s to `position`'s, each with its line break.
  void SelectLines(int anchor, int position);
  // Qt marks a selected line break at a block's end by a highlighted box a little wider than a space,
  // but not one inside a block; this draws those boxes the same.
  void PaintSelectedLineBreaks(const QRect& area);

  QElapsedTimer sinceDoubleClick_;
  QPoint doubleClickAt_;
  int lineSelectionAnchor_ = -1;  // where a triple click began while its button is held, else -1
};

}  // namespace tessaline::ui
