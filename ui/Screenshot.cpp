// tessaline-screenshot: the window after Print on one tab (the pipe tab unless told), as the display
// shows it, saved as PNG.
// Usage: tessaline-screenshot <out.png> [tab 1-7]   (tools/screenshot.sh runs it under Xvfb)

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "ui/Application.h"
#include "ui/Desktop.h"
#include "ui/Unit1.h"

namespace {

// A Print that fails must not wait for a click nobody makes.
class Unattended : public tessaline::ui::Desktop {
 public:
  void Show(QMessageBox& message) override {
    std::fprintf(stderr, "tessaline-screenshot: %s\n", qPrintable(message.text()));
    failed = true;
  }
  bool failed = false;
};

void Settle(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (!clock.hasExpired(milliseconds)) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int tab = argc == 3 ? std::atoi(argv[2]) : 1;
  if (argc < 2 || argc > 3 || tab < 1 || tab > 7) {
    std::fprintf(stderr, "usage: tessaline-screenshot <out.png> [tab 1-7]\n");
    return 2;
  }
  tessaline::ui::ConfigureApplication(app);
  Unattended desktop;
  tessaline::ui::TForm1 form(desktop);
  form.show();
  QElapsedTimer clock;
  clock.start();
  while (!(form.windowHandle() && form.windowHandle()->isExposed()) && !clock.hasExpired(5000)) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  form.PageControl1->setCurrentIndex(tab - 1);
  Settle(300);
  form.Tab(tab - 1).PrintButton()->click();
  Settle(300);
  if (desktop.failed) return 1;
  QPixmap shot = form.screen()->grabWindow(form.winId());
  if (shot.isNull()) shot = form.grab();
  if (!shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "tessaline-screenshot: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
