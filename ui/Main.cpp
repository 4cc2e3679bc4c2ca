// tessaline: the window.
// tessaline --help and --version answer on standard output; any other option or argument is refused.

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

#include "ui/Application.h"
#include "ui/Desktop.h"
#include "ui/Unit1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tessaline::ui::ConfigureApplication(app);
  QGuiApplication::setDesktopFileName(QStringLiteral(TESSALINE_APP_ID));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Divides a cross-section into fibers for ABAQUS."));
  parser.addHelpOption();
  parser.addVersionOption();
  // Unknown options end here with Qt's message and status 1.
  parser.process(app);
  if (!parser.positionalArguments().isEmpty()) {
    std::fprintf(stderr, "tessaline: Unexpected argument '%s'; the window opens no files.\n",
                 qPrintable(parser.positionalArguments().constFirst()));
    return 1;
  }
  tessaline::ui::Desktop desktop;
  tessaline::ui::TForm1 form(desktop);
  form.show();
  return QApplication::exec();
}
