#pragma once
// Blocks of a spread Print that keep their lines as text; handed on, the lines go to a LineListing in
// order. For the tests and the Print fuzz target that compare the spread Print with the one loop.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/RebarListing.h"
#include "sections/BlockSpreader.h"

namespace tessaline::testing {

class LineBlock : public FiberBlock {
 public:
  void Reset(std::int32_t) override { lines.clear(); }
  void AppendFiber(const Fiber&, std::string_view keywordLine, std::string_view dataLine) override {
    lines.emplace_back(keywordLine);
    lines.emplace_back(dataLine);
  }
  std::vector<std::string> lines;
};

// Hand-on number `failAt` (from 0) throws, as a failed write would; -1 never.
class LineBlocks : public FiberBlocks {
 public:
  explicit LineBlocks(LineListing& listing, int failAt = -1) : listing_(listing), failAt_(failAt) {}
  std::unique_ptr<FiberBlock> MakeBlock() override { return std::make_unique<LineBlock>(); }
  void HandOn(FiberBlock& block) override {
    if (handed_++ == failAt_) throw std::runtime_error("the output failed");
    for (const std::string& line : static_cast<LineBlock&>(block).lines) listing_.AppendLine(line);
  }

 private:
  LineListing& listing_;
  int failAt_;
  int handed_ = 0;
};

}  // namespace tessaline::testing
