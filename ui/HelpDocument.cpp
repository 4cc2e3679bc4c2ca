#include "ui/HelpDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tessaline::ui {

QStringList HelpDocumentFolders() {
  const QString program = QCoreApplication::applicationDirPath();
  return {QDir::currentPath(), program,
          QDir::cleanPath(program + QStringLiteral("/" TESSALINE_HELP_FROM_PROGRAM))};
}

QString HelpDocumentPath(const QStringList& folders) {
  for (const QString& folder : folders) {
    const QFileInfo file(QDir(folder), HelpDocumentName);
    if (file.isFile()) return file.absoluteFilePath();
  }
  return {};
}

}  // namespace tessaline::ui
