// tessaline-screenshot: the window after Print on one tab (the pipe tab unless told), or the composer after
// Print of a tube filled with concrete and ringed with bars, as the display shows it, saved as PNG.
// Usage: tessaline-screenshot <out.png> [tab 1-7 | composer]   (tools/screenshot.sh runs it under Xvfb)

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
#include <string_view>
#include <vector>

#include "ui/Application.h"
#include "ui/ComposerWindow.h"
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

void AwaitExposed(const QWidget& window) {
  QElapsedTimer clock;
  clock.start();
  while (!(window.windowHandle() && window.windowHandle()->isExposed()) && !clock.hasExpired(5000)) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
}

// A steel tube, its concrete core and a ring of bars, the middle part's fields in the form.
QWidget& ShowComposer(tessaline::ui::TForm1& form) {
  using tessaline::FieldIndex;
  using tessaline::FindSectionKind;
  form.Composite1->trigger();
  tessaline::ui::ComposerWindow& composer = *form.Composer();
  composer.resize(1100, 720);
  AwaitExposed(composer);
  struct Part {
    std::string_view kind;
    std::vector<tessaline::FieldOverride> fields;
  };
  const std::vector<Part> parts{
      {"pipe", {{"D", "400"}, {"t", "10"}, {"n", "48"}}},
      {"disc", {{"D", "380"}, {"nr", "6"}, {"nt", "36"}, {"material", "C40"}}},
      {"circle", {{"D", "320"}, {"A", "490.9"}, {"n", "16"}, {"material", "HRB400"}}}};
  int at = 0;
  for (const auto& [kind, fields] : parts) {
    const tessaline::SectionKind& found = *FindSectionKind(kind);
    composer.Parts().Add(found, at);
    for (const auto& [symbol, text] : fields) {
      composer.Parts().SetText(at, static_cast<int>(*FieldIndex(found, symbol)), std::string(text));
    }
    ++at;
  }
  composer.SetCurrentPart(1);
  composer.Print();
  return composer;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool composer = argc == 3 && std::string_view(argv[2]) == "composer";
  const int tab = argc == 3 && !composer ? std::atoi(argv[2]) : 1;
  if (argc < 2 || argc > 3 || tab < 1 || tab > 7) {
    std::fprintf(stderr, "usage: tessaline-screenshot <out.png> [tab 1-7 | composer]\n");
    return 2;
  }
  tessaline::ui::ConfigureApplication(app);
  Unattended desktop;
  tessaline::ui::TForm1 form(desktop);
  form.show();
  AwaitExposed(form);
  QWidget* shown = &form;
  if (composer) {
    shown = &ShowComposer(form);
  } else {
    form.PageControl1->setCurrentIndex(tab - 1);
    Settle(300);
    form.Tab(tab - 1).PrintButton()->click();
  }
  Settle(300);
  if (desktop.failed) return 1;
  QPixmap shot = shown->screen()->grabWindow(shown->winId());
  if (shot.isNull()) shot = shown->grab();
  // Only the user's own moves and sizes are remembered.
  if (composer) shown->hide();
  if (!shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "tessaline-screenshot: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
