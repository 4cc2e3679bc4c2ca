// tessaline-screenshot: the window after Print on one tab (the pipe tab unless told), as the display
// shows it, saved as PNG; or one of the dialogs that Print brings; or the composer after Print of a tube
// filled with concrete and ringed with bars.
// Usage: tessaline-screenshot <out.png> [tab 1-7 | composer] [Control=text ...]
//                             [--message | --progress | --properties]
//   Control=text  sets a field before the Print: Edit3=2000001
//   --message     the Print must end in a message: the window goes to out.png, the message to
//                 out-message.png
//   --progress    the progress dialog of a long Print, which is then cancelled
//   --properties  the Properties dialog after the Print
// (tools/screenshot.sh runs it under Xvfb)

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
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

enum class Shot { Window, Message, Progress, Properties };

void Settle(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (!clock.hasExpired(milliseconds)) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void WaitExposed(QWidget& widget) {
  QElapsedTimer clock;
  clock.start();
  while (!(widget.windowHandle() && widget.windowHandle()->isExposed()) && !clock.hasExpired(5000)) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
}

// The widget's window as the display shows it, with the frame a window manager gives it.
bool Save(QWidget& widget, const QString& path) {
  const QRect frame = widget.frameGeometry();
  QPixmap shot = widget.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  if (shot.isNull()) shot = widget.grab();
  if (!shot.save(path, "PNG")) {
    std::fprintf(stderr, "tessaline-screenshot: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// "out.png" -> "out-message.png"
QString Beside(const QString& path, const QString& suffix) {
  const QString stem = path.endsWith(QStringLiteral(".png")) ? path.chopped(4) : path;
  return stem + suffix + QStringLiteral(".png");
}

// A message must not wait for a click nobody makes: it is shown, saved when asked for, and closed.
class Unattended : public tessaline::ui::Desktop {
 public:
  void Show(QMessageBox& message) override {
    std::fprintf(stderr, "tessaline-screenshot: %s\n", qPrintable(message.text().left(300)));
    ++shown;
    if (!saveTo.isEmpty()) {
      message.show();
      WaitExposed(message);
      Settle(300);
      saved = Save(message, saveTo);
      saveTo.clear();
      message.close();
    }
  }
  QString saveTo;
  int shown = 0;
  bool saved = false;
};

}  // namespace

// A steel tube, its concrete core and a ring of bars, the middle part's fields in the form.
QWidget& ShowComposer(tessaline::ui::TForm1& form) {
  using tessaline::FieldIndex;
  using tessaline::FindSectionKind;
  form.Composite1->trigger();
  tessaline::ui::ComposerWindow& composer = *form.Composer();
  composer.resize(1100, 720);
  WaitExposed(composer);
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

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  const auto usage = [] {
    std::fprintf(stderr,
                 "usage: tessaline-screenshot <out.png> [tab 1-7 | composer] [Control=text ...] "
                 "[--message | --progress | --properties]\n");
    return 2;
  };
  if (args.size() < 2) return usage();
  const QString out = args[1];
  int tab = 1;
  bool composer = false;
  Shot shot = Shot::Window;
  QStringList settings;
  for (qsizetype i = 2; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (arg == QStringLiteral("--message")) {
      shot = Shot::Message;
    } else if (arg == QStringLiteral("--progress")) {
      shot = Shot::Progress;
    } else if (arg == QStringLiteral("--properties")) {
      shot = Shot::Properties;
    } else if (arg.contains(u'=')) {
      settings << arg;
    } else if (i == 2 && arg == QStringLiteral("composer")) {
      composer = true;
    } else if (i == 2) {
      bool number = false;
      tab = arg.toInt(&number);
      if (!number || tab < 1 || tab > 7) return usage();
    } else {
      return usage();
    }
  }
  tessaline::ui::ConfigureApplication(app);
  Unattended desktop;
  tessaline::ui::TForm1 form(desktop);
  form.show();
  WaitExposed(form);
  if (composer) {
    QWidget& shown = ShowComposer(form);
    Settle(300);
    const bool saved = desktop.shown == 0 && Save(shown, out);
    shown.hide();  // only the user's own moves and sizes are remembered
    return saved ? 0 : 1;
  }
  form.PageControl1->setCurrentIndex(tab - 1);
  for (const QString& setting : settings) {
    const QString name = setting.section(u'=', 0, 0);
    const QString text = setting.section(u'=', 1);
    if (auto* edit = form.findChild<QLineEdit*>(name)) {
      edit->setText(text);
    } else if (auto* combo = form.findChild<QComboBox*>(name)) {
      combo->setEditText(text);
    } else {
      std::fprintf(stderr, "tessaline-screenshot: no control %s\n", qPrintable(name));
      return 2;
    }
  }
  Settle(300);

  bool progressSaved = false;
  QTimer watch;
  QElapsedTimer clock;
  if (shot == Shot::Message) desktop.saveTo = Beside(out, QStringLiteral("-message"));
  if (shot == Shot::Progress) {
    // Looks for the dialog from inside the Print, which lets the window answer between slices.
    clock.start();
    QObject::connect(&watch, &QTimer::timeout, &form, [&] {
      auto* progress = form.findChild<QProgressDialog*>();
      if (progress == nullptr || !progress->isVisible() || !clock.hasExpired(1500)) return;
      watch.stop();
      progressSaved = Save(*progress, out);
      progress->cancel();
    });
    watch.start(50);
  }
  form.Tab(tab - 1).PrintButton()->click();
  Settle(300);

  switch (shot) {
    case Shot::Window:
      return desktop.shown == 0 && Save(form, out) ? 0 : 1;
    case Shot::Message:
      return desktop.saved && Save(form, out) ? 0 : 1;
    case Shot::Progress:
      if (!progressSaved) std::fprintf(stderr, "tessaline-screenshot: the Print showed no progress\n");
      return progressSaved ? 0 : 1;
    case Shot::Properties:
      if (desktop.shown != 0) return 1;
      desktop.saveTo = out;
      form.Properties1->trigger();
      return desktop.saved ? 0 : 1;
  }
  return 1;
}
