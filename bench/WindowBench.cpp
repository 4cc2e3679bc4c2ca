// window_bench: the window's long Prints, timed offscreen on one tab, the pipe's unless told. Prints the time
// of Print for 10^4, 10^5 and 10^6 fibers (to the moment the window has repainted) and the peak memory (MiB,
// the largest resident size so far, so with the counts rising each Print's own), the time of Copy of 10^6
// fibers, and how soon Cancel ends a Print of 10^6 fibers. Run: build/bench/ui/window_bench
// [--tab=pipe|circle|plate|row] [count ...]   (other counts in place of the three; QT_QPA_PLATFORM defaults
// to offscreen). Copy and Cancel use the last count.

#include <sys/resource.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Application.h"
#include "ui/Desktop.h"
#include "ui/Memo.h"
#include "ui/Unit1.h"

using namespace tessaline::ui;

namespace {

class QuietDesktop : public Desktop {
 public:
  void Show(QMessageBox& message) override { last = message.text(); }
  QString last;
};

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double Seconds(const QElapsedTimer& clock) {
  return static_cast<double>(clock.nsecsElapsed()) * 1e-9;
}

// Lets the window lay out and repaint what the last command changed.
void Repaint() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ConfigureApplication(app);
  QuietDesktop desktop;
  TForm1 form(desktop);
  form.show();
  Repaint();
  std::string_view tabName = "pipe";
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--tab="))
      tabName = arg.substr(6);
    else
      counts.push_back(std::atoi(argv[i]));
  }
  if (counts.empty()) counts = {10'000, 100'000, 1'000'000};
  int tab = 0;
  while (tab < 7 && tessaline::SectionKinds()[static_cast<std::size_t>(tab)].name != tabName) ++tab;
  if (tab == 7) {
    std::fprintf(stderr, "window_bench: no tab %s\n", std::string(tabName).c_str());
    return 2;
  }
  form.PageControl1->setCurrentIndex(tab);
  const SectionTab& section = form.Tab(tab);
  QLineEdit* count = nullptr;
  for (std::size_t i = 0; i < section.Kind().fields.size(); ++i) {
    if (section.Kind().fields[i].symbol == "n") count = qobject_cast<QLineEdit*>(section.Fields()[i]);
  }
  if (count == nullptr) {
    std::fprintf(stderr, "window_bench: the %s tab has no single count\n", section.Kind().name.data());
    return 2;
  }

  std::printf("%-34s %10s %10s  %s\n",
              qPrintable(QStringLiteral("%1 tab, offscreen").arg(section.Kind().name.data())), "seconds",
              "peak MB", "notes");
  for (const int n : counts) {
    count->setText(QString::number(n));
    bool progress = false;
    // Polled at every look the Print takes at the window.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout,
                     [&] { progress = progress || form.findChild<QProgressDialog*>(); });
    watch.start(0);
    QElapsedTimer clock;
    clock.start();
    section.PrintButton()->click();
    Repaint();
    const double seconds = Seconds(clock);
    watch.stop();
    // Lines as the scroll bar counts them; the box holds many to a text block.
    const int lines = section.OutputBox()->document()->lineCount() - 1;
    std::printf("%-34s %10.3f %10.0f  %d lines in %d blocks%s%s\n",
                qPrintable(QStringLiteral("Print %1 fibers").arg(n)), seconds, PeakMegabytes(), lines,
                section.OutputBox()->document()->blockCount(), progress ? ", progress shown" : "",
                desktop.last.isEmpty() ? "" : qPrintable(", message: " + desktop.last));
  }

  QElapsedTimer clock;
  clock.start();
  section.CopyButton()->click();
  const double copySeconds = Seconds(clock);
  const qsizetype copied = QGuiApplication::clipboard()->mimeData()->text().size();
  std::printf("%-34s %10.3f %10.0f  %lld characters, formats: %s\n",
              qPrintable(QStringLiteral("Copy %1 fibers").arg(counts.back())), copySeconds, PeakMegabytes(),
              static_cast<long long>(copied),
              qPrintable(QGuiApplication::clipboard()->mimeData()->formats().join(u' ')));

  // Cancel pressed 0.1 s after the Print's progress shows (a Print now ends soon after its progress
  // shows: a click at a fixed time came after its end); the longest stretch the window went unanswered
  // while the dialog showed adds to the stop time for a click that arrives just after a look.
  count->setText(QString::number(counts.back()));
  QElapsedTimer sinceCancel;
  QElapsedTimer sinceLook;
  QElapsedTimer sinceDialog;
  qint64 longestGap = 0;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto* dialog = form.findChild<QProgressDialog*>();
    if (sinceLook.isValid() && dialog != nullptr) longestGap = std::max(longestGap, sinceLook.nsecsElapsed());
    sinceLook.start();
    if (dialog == nullptr || sinceCancel.isValid()) return;
    if (!sinceDialog.isValid()) sinceDialog.start();
    if (sinceDialog.elapsed() < 100) return;
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
      sinceCancel.start();
      button->click();
    }
  });
  look.start(0);
  section.PrintButton()->click();
  const double stopSeconds = sinceCancel.isValid() ? Seconds(sinceCancel) : -1;
  look.stop();
  std::printf("%-34s %10.3f %10.0f  longest unanswered stretch %.3f s; %d lines kept\n",
              "Cancel to the end of Print", stopSeconds, PeakMegabytes(),
              static_cast<double>(longestGap) * 1e-9, section.OutputBox()->document()->lineCount() - 1);
  std::printf("%s\n", qPrintable(desktop.last));
  return 0;
}
