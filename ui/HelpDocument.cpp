/*
 * Finds the help PDF in an ordered list of folders and has the desktop open it, with a modal
 * warning when either step fails. An empty result from HelpDocumentPath ends OpenHelpDocument at
 * once; otherwise the callback given to Desktop::Open reports a failure, possibly after the call
 * has returned.
 */
#include "ui/HelpDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "ui/Application.h"
#include "ui/Desktop.h"

namespace tessaline::ui {

QStringList HelpDocumentFolders() {
  const QString program = QCoreApplication::applicationDirPath();
  // cleanPath resolves any ".." in the joined path, so the warning lists a plain folder name.
  return {QDir::currentPath(), program,
          QDir::cleanPath(program + QStringLiteral("/" TESSALINE_HELP_FROM_PROGRAM))};
}

QString HelpDocumentPath(const QStringList& folders) {
  for (const QString& folder : folders) {
    const QFileInfo file(QDir(folder), HelpDocumentName);
    // A directory of that name does not count, and a relative folder still yields an absolute
    // path.
    if (file.isFile()) return file.absoluteFilePath();
  }
  return {};
}

namespace {

void ShowHelpProblem(Desktop& desktop, QWidget* owner, const QString& problem) {
  QMessageBox message(QMessageBox::Warning, ApplicationTitle, problem, QMessageBox::Ok, owner);
  desktop.Show(message);
}

}  // namespace

void OpenHelpDocument(Desktop& desktop, QWidget* owner, const QStringList& folders) {
  const QString path = HelpDocumentPath(folders);
  if (path.isEmpty()) {
    ShowHelpProblem(
        desktop, owner,
        QStringLiteral("在以下文件夹中都未找到帮助文档“%1”：\nThe help document \"%1\" was not found in "
                       "any of these folders:\n")
                .arg(HelpDocumentName) +
            folders.join(u'\n'));
    return;
  }
  // The opener may fail after the window has gone.
  desktop.Open(path, [&desktop, window = QPointer<QWidget>(owner), path] {
    // QPointer turns null when the widget is destroyed. The desktop is held by plain reference,
    // which works because its destructor disconnects the openers still running.
    if (window.isNull()) return;
    ShowHelpProblem(
        desktop, window,
        QStringLiteral("无法打开帮助文档：没有能打开 PDF 文件的程序。请安装 xdg-utils 和一个 PDF "
                       "阅读器，例如 sudo apt-get install xdg-utils evince\n"
                       "The help document could not be opened: no program to open PDF files was "
                       "found. Install xdg-utils and a PDF viewer, for example sudo apt-get install "
                       "xdg-utils evince\n\n%1")
            .arg(path));
  });
}

}  // namespace tessaline::ui
