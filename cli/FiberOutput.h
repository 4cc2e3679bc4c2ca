#pragma once
// The fibers of every part on standard output, in the chosen format, as the generators produce them:
// the rebar listing, CSV rows or OpenSees fiber commands. Nothing is kept but the last fiber's number.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/OutputStream.h"
#include "composition/Composition.h"
#include "composition/FiberRows.h"
#include "core/RebarListing.h"
#include "sections/BlockSpreader.h"

namespace tessaline {
class FiberMoments;
class ListingCheck;
}  // namespace tessaline

namespace tessaline::cli {

// The OpenSees section the fibers go into: `section Fiber TAG -GJ GJ { ... }` in Tcl,
// `ops.section('Fiber', TAG, '-GJ', GJ)` before the `ops.fiber(y, z, A, matTag)` lines in Python.
struct SectionBlock {
  std::int32_t tag = 1;
  Extended gj = 0;
};

class OutputBlocks;

class FiberOutput : public CompositionSink {
 public:
  // With `writeFibers` false only the properties are wanted: nothing is written but WriteLine's lines.
  // Long groups are composed on `jobs` threads.
  FiberOutput(OutputStream& out, OutputFormat format, bool writeFibers, bool crlf, int jobs = 1,
              std::optional<SectionBlock> block = std::nullopt);
  ~FiberOutput() override;

  // The next part begins; its fibers carry its matTag.
  void BeginPart(std::size_t index, const Part& part) override;
  std::optional<std::int32_t> LastNumber() const override { return lastNumber_; }
  FiberSpreader* Spreader(FiberMoments* sums, ListingCheck& check) override;
  // Ends the OpenSees section block after the last part's fibers: Tcl's closing brace.
  void CloseBlock();
  // A line of its own, such as the properties table, with the run's line ending.
  void WriteLine(std::string_view line);

  void Clear() override {}
  // The header lines of the composition's first part, in the run's format.
  void AppendLine(std::string_view line) override;
  void AppendFiber(const Fiber& fiber, std::string_view keywordLine, std::string_view dataLine) override;

  // A block of the current part composed on another thread, holding exactly what AppendFiber would
  // have written for its fibers; the fibers themselves are kept when `keepFibers` says so. With
  // `keptText` its text is memory the process keeps for the blocks of its later Prints (see
  // FiberOutput.cpp), not an allocation of its own.
  std::unique_ptr<FiberBlock> MakeBlock(bool keepFibers, bool keptText = false) const;
  // Writes a block's text as AppendFiber would have written its fibers, and gives its fibers, in
  // order, to `sums` when there is one, and their names and lines to `check` when there is one.
  void WriteBlock(const FiberBlock& block, FiberMoments* sums, ListingCheck* check = nullptr);

 private:
  OutputStream& out_;
  OutputFormat format_;
  bool writeFibers_;
  std::string_view lineEnd_;
  int jobs_;
  std::optional<SectionBlock> block_;
  std::optional<std::int32_t> lastNumber_;
  std::string row_;
  FiberRows rows_;
  std::unique_ptr<OutputBlocks> blocks_;  // the current part's, with its spreader
  std::unique_ptr<BlockSpreader> spreader_;
};

// The blocks of one run: FiberOutput's, handed on to it and to the properties' sums in order.
class OutputBlocks : public FiberBlocks {
 public:
  OutputBlocks(FiberOutput& output, FiberMoments* sums, ListingCheck* check = nullptr)
      : output_(output), sums_(sums), check_(check) {}
  std::unique_ptr<FiberBlock> MakeBlock() override { return output_.MakeBlock(sums_ != nullptr, true); }
  void HandOn(FiberBlock& block) override { output_.WriteBlock(block, sums_, check_); }

 private:
  FiberOutput& output_;
  FiberMoments* sums_;
  ListingCheck* check_;
};

}  // namespace tessaline::cli
