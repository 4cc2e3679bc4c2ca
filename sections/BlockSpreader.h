#pragma once
// A FiberSpreader on worker threads: a long group is cut into blocks of consecutive fibers, the
// workers compose blocks into listings of their own, and the calling thread hands the blocks on to
// the Print's listing strictly in order. At most a few blocks per worker are held at once.
//
//   OutputBlocks blocks(output, nullptr);            // tessaline-cli's blocks, handed on to its output
//   BlockSpreader spreader(blocks, {.threads = 4});
//   RunPrint(kind, texts, output, ".", &spreader);   // the same bytes as RunPrint(kind, texts, output)
// A group of fewer than leastFibers, or a spreader of one thread, is left to the Print's own loop.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/RebarListing.h"
#include "sections/PrintFrame.h"

namespace tessaline {

// A block's listing: the fibers of one block, as the front end wants them held.
class FiberBlock : public RebarListing {
 public:
  void Clear() final { Reset(0); }
  // Blocks hold fibers; the header lines are appended by the Print itself.
  void AppendLine(std::string_view line) final;
  // Empties the block for its next use, keeping its memory; at most `fibers` fibers will follow.
  virtual void Reset(std::int32_t fibers) = 0;
};

// What a front end gives the spreader: its blocks, and where a finished block goes.
class FiberBlocks {
 public:
  virtual ~FiberBlocks() = default;
  virtual std::unique_ptr<FiberBlock> MakeBlock() = 0;
  // On the thread that called Spread, block after block in order. May throw (a failed write): the
  // spreader then stops its workers and lets the failure through.
  virtual void HandOn(FiberBlock& block) = 0;
};

struct SpreadSettings {
  int threads = 1;                   // workers that compose blocks; below 2 nothing is spread
  std::int32_t blockFibers = 16384;  // fibers in a block
  std::int32_t leastFibers =
      49152;  // a shorter group stays in the Print's own loop (measured: no gain below)
};

class BlockSpreader : public FiberSpreader {
 public:
  BlockSpreader(FiberBlocks& blocks, const SpreadSettings& settings);
  ~BlockSpreader() override;
  BlockSpreader(const BlockSpreader&) = delete;
  BlockSpreader& operator=(const BlockSpreader&) = delete;

  bool Spread(std::int32_t count, const Compose& compose) override;

 private:
  FiberBlocks& blocks_;
  SpreadSettings settings_;
  std::vector<std::unique_ptr<FiberBlock>> pool_;  // kept from one group to the next
};

}  // namespace tessaline
