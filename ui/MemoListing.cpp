#include "ui/MemoListing.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <algorithm>
#include <limits>
#include <utility>

#include "ui/Application.h"
#include "ui/Memo.h"

namespace tessaline::ui {
namespace {

// Fibers between two looks at the clock; a power of two.
constexpr std::int64_t PaceEvery = 256;
// Fibers that go into the box at most in one insertion, which takes some 30 ms for this many in blocks of
// many lines, so the window answers in time however fast the fibers come.
constexpr std::int64_t SliceFibers = 32768;
// A buffer this large goes into the box even before its slice has passed.
constexpr std::size_t MaxBuffer = 8 << 20;

std::string Count(std::int64_t n) {
  return std::to_string(n);
}

}  // namespace

PrintCancelled::PrintCancelled(std::int64_t fibers)
    : PrintError("已取消输出，输出框只含前 " + Count(fibers) +
                 " 根纤维 Print cancelled: the output box holds the first " + Count(fibers) + " fibers only"),
      fibers_(fibers) {}

TooManyFibers::TooManyFibers(std::int64_t count, std::int64_t max)
    : PrintError("纤维过多（" + Count(count) + " 根）：窗口最多输出 " + Count(max) +
                 " 根纤维，更多请用 tessaline-cli Too many fibers (" + Count(count) +
                 "): the window takes at most " + Count(max) + "; tessaline-cli writes any number") {}

MemoListing::MemoListing(Memo& memo, std::int64_t maxFibers, PrintPacing pacing, QWidget* owner)
    : memo_(memo),
      maxFibers_(maxFibers),
      pacing_(pacing),
      progress_(pacing, QStringLiteral("正在输出纤维 Printing fibers…"), owner) {
  // The undo history would keep a second copy of every line.
  memo_.setUndoRedoEnabled(false);
  sinceSlice_.start();
}

MemoListing::~MemoListing() {
  memo_.setUndoRedoEnabled(true);
}

void MemoListing::Clear() {
  buffer_.clear();
  fibers_ = 0;
  sliceStart_ = 0;
  memo_.clear();
}

void MemoListing::AppendLine(std::string_view line) {
  buffer_.append(line);
  buffer_ += '\n';
}

void MemoListing::AppendFiber(const Fiber&, std::string_view keywordLine, std::string_view dataLine) {
  // Cancel takes effect between fibers, once the last one written has its mark too.
  if (cancelled_) throw PrintCancelled(fibers_);
  buffer_.append(keywordLine);
  buffer_ += '\n';
  buffer_.append(dataLine);
  buffer_ += '\n';
  if ((++fibers_ & (PaceEvery - 1)) == 0) Pace();
}

void MemoListing::ExpectFibers(std::int64_t count) {
  if (count > maxFibers_) throw TooManyFibers(count, maxFibers_);
  expected_ = count;
  linesPerBlock_ = LinesPerBlockFor(count);
}

void MemoListing::Flush() {
  if (buffer_.empty()) return;
  memo_.AppendLines(buffer_, linesPerBlock_);
  buffer_.clear();
}

void MemoListing::Pace() {
  if (fibers_ - sliceStart_ < SliceFibers && !sinceSlice_.hasExpired(pacing_.slice.count()) &&
      buffer_.size() < MaxBuffer) {
    return;
  }
  Flush();
  // However the dialog went away (Cancel, Escape, its close button), the Print ends with it: it alone
  // keeps other commands from starting while this one runs.
  cancelled_ = progress_.Look(fibers_, expected_);
  sliceStart_ = fibers_;
  sinceSlice_.restart();
}

std::unique_ptr<QProgressDialog> ShowPrintProgress(const QString& label, std::int64_t expected,
                                                   QWidget* owner) {
  auto progress = std::make_unique<QProgressDialog>(label, QStringLiteral("取消 Cancel"), 0, 0, owner);
  progress->setWindowTitle(ApplicationTitle);
  progress->setWindowModality(Qt::ApplicationModal);
  progress->setAutoReset(false);
  progress->setAutoClose(false);
  progress->setMinimumDuration(0);
  FitToTitle(*progress);
  progress->setMaximum(
      static_cast<int>(std::clamp<std::int64_t>(expected, 1, std::numeric_limits<int>::max())));
  progress->show();
  return progress;
}

PrintProgress::PrintProgress(PrintPacing pacing, QString label, QWidget* owner)
    : pacing_(pacing), label_(std::move(label)), owner_(owner) {
  sinceStart_.start();
}

PrintProgress::~PrintProgress() = default;

bool PrintProgress::Look(std::int64_t done, std::int64_t expected) {
  if (!progress_) {
    if (!sinceStart_.hasExpired(pacing_.progressAfter.count())) return false;
    progress_ = ShowPrintProgress(label_, expected, owner_);
  }
  const int maximum =
      static_cast<int>(std::clamp<std::int64_t>(expected, 1, std::numeric_limits<int>::max()));
  if (progress_->maximum() != maximum) progress_->setMaximum(maximum);
  progress_->setValue(static_cast<int>(std::min<std::int64_t>(done, maximum)));
  // The dialog is modal: the window repaints and the dialog answers, but no other command can start.
  QCoreApplication::processEvents();
  return progress_->wasCanceled() || !progress_->isVisible();
}

}  // namespace tessaline::ui
