#pragma once
// What the window asks of the desktop: to show a modal message, and to open a document in its viewer.
// Tests put their own in its place, so that nothing blocks and nothing is launched.

#include <QString>

class QMessageBox;

namespace tessaline::ui {

class Desktop {
 public:
  virtual ~Desktop() = default;
  // Shows the message modally and returns once the user has closed it.
  virtual void Show(QMessageBox& message);
  // Opens the file in the viewer the desktop associates with its type; false when none could be started.
  virtual bool Open(const QString& path);
};

}  // namespace tessaline::ui
