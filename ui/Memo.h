#pragma once
// A tab's output box: editable, wrapping long lines on screen only, with a vertical scroll bar; what it
// copies to the clipboard is plain text and nothing else.

#include <QPlainTextEdit>

class QMimeData;

namespace tessaline::ui {

class Memo : public QPlainTextEdit {
 public:
  explicit Memo(QWidget* parent);

  // The selected text with LF between its lines, as toPlainText() gives the whole.
  QString SelectedPlainText() const;

 protected:
  // Qt's own copy offers HTML and ODF versions too, which cost many times the text's size.
  QMimeData* createMimeDataFromSelection() const override;
};

}  // namespace tessaline::ui
