// Says where the window, run from this program's folder, finds its help document: the path on standard
// output, or a message and status 1. The package check sets it beside the unpacked window.

#include <QCoreApplication>
#include <cstdio>

#include "ui/HelpDocument.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList folders = tessaline::ui::HelpDocumentFolders();
  const QString path = tessaline::ui::HelpDocumentPath(folders);
  if (path.isEmpty()) {
    std::fprintf(stderr, "tessaline-help-lookup: no help document in %s\n",
                 qPrintable(folders.join(QStringLiteral(", "))));
    return 1;
  }
  std::printf("%s\n", qPrintable(path));
  return 0;
}
