#pragma once
// What the window asks of the desktop: to show a modal message, and to open a document in its viewer.
// Tests put their own in its place, so that nothing blocks and nothing is launched.

#include <QString>
#include <functional>
#include <memory>

class QMessageBox;
class QObject;

namespace tessaline::ui {

class Desktop {
 public:
  Desktop();
  virtual ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // Shows the message modally and returns once the user has closed it.
  virtual void Show(QMessageBox& message);
  // Opens the file in the viewer the desktop associates with its type. `failed` is called once when no
  // viewer could be started: before Open returns when the desktop has no opener, or later, when its
  // opener ends in failure (xdg-open with no viewer for PDF files ends with status 3). A viewer that
  // started counts as opened however long it runs.
  virtual void Open(const QString& path, std::function<void()> failed);

 private:
  // The openers still running: outside a desktop session xdg-open waits for the viewer it started.
  std::unique_ptr<QObject> openers_;
};

}  // namespace tessaline::ui
