#pragma once
// The listing of a Print as it goes into a tab's output box. Lines gather in a buffer that goes into the
// box in one insertion per slice of the Print (never one per line), so a failure keeps every line written
// before it. A Print still running after progressAfter shows a modal progress dialog whose Cancel ends
// it; a count the box could not hold is refused before anything is written.

#include <QElapsedTimer>
#include <QString>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "core/PrintErrors.h"
#include "core/RebarListing.h"

class QProgressDialog;
class QWidget;

namespace tessaline::ui {

class Memo;

// The most fibers one output box takes. Measured offscreen on Qt 6.4 (bench/WindowBench.cpp): a box holds
// some 200 bytes a fiber (its text in UTF-16) and Copy as many again, so 3·10^6 fibers peak at 1.2 GB
// after a 4 s Print; a paste into another program under X11 would add the text once more in UTF-8, some
// 0.3 GB, still within the 1.6 GB the window allows itself. tessaline-cli streams any count.
inline constexpr std::int64_t MaxWindowFibers = 3'000'000;

struct PrintPacing {
  std::chrono::milliseconds progressAfter{500};  // a Print still running then shows its progress
  std::chrono::milliseconds slice{40};           // the longest stretch between two looks at the window
};

// The user pressed Cancel; the box holds the header and the first `fibers` fibers.
class PrintCancelled : public PrintError {
 public:
  explicit PrintCancelled(std::int64_t fibers);
  std::int64_t fibers() const { return fibers_; }

 private:
  std::int64_t fibers_;
};

// A Print would write more fibers than the box takes.
class TooManyFibers : public PrintError {
 public:
  TooManyFibers(std::int64_t count, std::int64_t max);
};

// The progress dialog of a long Print, modal, labelled `label`, owned by `owner`; shown at once.
std::unique_ptr<QProgressDialog> ShowPrintProgress(const QString& label, std::int64_t expected,
                                                   QWidget* owner);

// A listing of this many fibers or fewer goes into a box one line to a text block, as Qt's own editing
// makes them, which costs the box some 10 ms; a longer one LinesPerBlock lines to a block (see Memo.h).
inline constexpr std::int64_t OneLineABlockUpTo = 2048;
inline constexpr int LinesPerBlock = 64;
// LinesPerBlockFor(2048) -> 1, LinesPerBlockFor(2049) -> 64.
constexpr int LinesPerBlockFor(std::int64_t fibers) {
  return fibers > OneLineABlockUpTo ? LinesPerBlock : 1;
}

// The progress of a long Print, paced alike for a tab and the composer: nothing until the Print has run
// progressAfter, then a modal dialog labelled `label` that each Look sets and lets the window answer.
class PrintProgress {
 public:
  PrintProgress(PrintPacing pacing, QString label, QWidget* owner);
  ~PrintProgress();
  PrintProgress(const PrintProgress&) = delete;
  PrintProgress& operator=(const PrintProgress&) = delete;

  // `done` of `expected`; true once the user has ended the Print (Cancel, Escape, the dialog closed).
  bool Look(std::int64_t done, std::int64_t expected);
  // True once the dialog has been shown.
  bool Shown() const { return progress_ != nullptr; }

 private:
  PrintPacing pacing_;
  QString label_;
  QWidget* owner_;
  QElapsedTimer sinceStart_;
  std::unique_ptr<QProgressDialog> progress_;
};

class MemoListing : public RebarListing {
 public:
  // `owner` parents the progress dialog.
  MemoListing(Memo& memo, std::int64_t maxFibers, PrintPacing pacing, QWidget* owner);
  ~MemoListing() override;
  MemoListing(const MemoListing&) = delete;
  MemoListing& operator=(const MemoListing&) = delete;

  void Clear() override;
  void AppendLine(std::string_view line) override;
  // Throws PrintCancelled once Cancel has been pressed.
  void AppendFiber(const Fiber& fiber, std::string_view keywordLine, std::string_view dataLine) override;
  // Throws TooManyFibers above the limit.
  void ExpectFibers(std::int64_t count) override;

  // Puts what is buffered into the box; the end of every Print, whatever its outcome.
  void Flush();
  std::int64_t FibersWritten() const { return fibers_; }
  // True once the progress dialog has been shown.
  bool ShowedProgress() const { return progress_.Shown(); }

 private:
  // Every few hundred fibers: flushes and looks at the window once a slice has passed or filled.
  void Pace();

  Memo& memo_;
  std::int64_t maxFibers_;
  PrintPacing pacing_;
  std::string buffer_;
  std::int64_t expected_ = 0;
  int linesPerBlock_ = 1;
  std::int64_t fibers_ = 0;
  std::int64_t sliceStart_ = 0;  // fibers written when the slice began
  bool cancelled_ = false;
  QElapsedTimer sinceSlice_;
  PrintProgress progress_;
};

}  // namespace tessaline::ui
