#include "ui/HelpDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tessaline::ui {

QStringList HelpDocumentFolders() {
  return {QDir::currentPath(), QCoreApplication::applicationDirPath()};
}

QString HelpDocumentPath(const QStringList& folders) {
  for (const QString& folder : folders) {
    const QFileInfo file(QDir(folder), HelpDocumentName);
    if (file.isFile()) return file.absoluteFilePath();
  }
  return {};
}

}  // namespace tessaline::ui
