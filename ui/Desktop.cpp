#include "ui/Desktop.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace tessaline::ui {

void Desktop::Show(QMessageBox& message) {
  message.exec();
}

// A file URL goes to the desktop's opener as one argument; no shell sees it.
bool Desktop::Open(const QString& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace tessaline::ui
