#pragma once
// A FiberSpreader on worker threads: the groups of a long Print, one after another, are cut into blocks
// of consecutive fibers (a block may hold the end of one group and the start of the next), the workers
// compose blocks into listings of their own, and the calling thread hands the blocks on to the Print's
// listing strictly in order. At most a few blocks per worker are held at once, and reused.
//
//   OutputBlocks blocks(output, nullptr);            // tessaline-cli's blocks, handed on to its output
//   BlockSpreader spreader(blocks, {.threads = 4});
//   RunPrint(kind, texts, output, ".", &spreader);   // the same bytes as RunPrint(kind, texts, output)
// A Print of fewer than leastFibers is left to the Print's own loop. A spreader of one thread has no
// workers: the calling thread composes each block and hands it on, which costs fewer instructions a
// fiber than the Print's own loop through every listing.
// A worker that cannot be started, or whose memory runs out, leaves its work to the others, down to the
// calling thread alone: the bytes stay the same.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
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
  // Empties the block and gives its memory back, for a Print whose memory runs short.
  virtual void Release() {}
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
  int threads = 1;                   // workers that compose blocks; 1: the calling thread; 0: none
  std::int32_t blockFibers = 4096;   // fibers in a block: 0.5 MB of listing, soon reused
  std::int32_t leastFibers = 49152;  // a shorter Print stays in its own loop (measured: no gain below)
  // How long a thread that waits (a worker for a block, the calling thread for the oldest one) first
  // watches for it before it sleeps; 0: it sleeps at once. Only for threads that each have a processor
  // of their own: where waking a sleeping thread costs the waker and the woken tens of microseconds (a
  // virtual machine's processors), a wake for every block costs more than its composing saves.
  std::chrono::microseconds watch{0};
  // Starts a worker, or throws std::system_error as std::thread does when the system refuses one; empty:
  // std::thread itself. Tests refuse some workers through it.
  std::function<std::thread(std::function<void()>)> startThread = {};
};

class BlockSpreader : public FiberSpreader {
 public:
  BlockSpreader(FiberBlocks& blocks, const SpreadSettings& settings);
  ~BlockSpreader() override;
  BlockSpreader(const BlockSpreader&) = delete;
  BlockSpreader& operator=(const BlockSpreader&) = delete;

  bool Begin(std::int64_t fibers, const RebarSettings& settings) override;
  void Add(std::int32_t count, std::shared_ptr<const Compose> compose) override;
  void Finish() override;

 private:
  struct Piece {
    std::shared_ptr<const Compose> compose;
    std::int32_t begin, end;
  };
  enum class State { Free, Queued, Taken, Done, Returned };
  struct Slot {
    FiberBlock* block = nullptr;
    std::vector<Piece> pieces;
    std::int32_t fibers = 0;
    State state = State::Free;
    std::exception_ptr failure;
  };

  void Work();
  // Watches without the lock until `ready` holds (checked under it) or settings_.watch has passed since
  // the call; returns `ready()`.
  template <class Ready>
  bool Watch(std::unique_lock<std::mutex>& lock, Ready ready);
  void ComposeBlock(Slot& slot, FiberWriter& writer);
  // A block composed on the calling thread; when its memory runs out, once more without the workers.
  void ComposeHere(Slot& slot);
  // Whether the calling thread, waiting for the oldest block, is woken now: the oldest is done, and
  // with it the next few that workers compose.
  bool HanderGoesOn() const;
  // Queues the pending pieces as the next block, handing on the oldest blocks while there is no room.
  void Submit();
  // Hands on the oldest block queued, composing it here when no worker has; false when `wait` is false
  // and it is not done yet.
  bool HandOnOldest(bool wait);
  // Starts one more worker while fewer than the Print wants run and none was refused; false when none
  // was started.
  bool StartWorker();
  // Stops and joins the workers; the calling thread composes what is left.
  void StopWorkers();
  // Stops the workers and forgets the Print.
  void Stop();

  FiberBlocks& blocks_;
  SpreadSettings settings_;
  std::vector<std::unique_ptr<FiberBlock>> pool_;  // kept from one Print to the next
  std::optional<RebarSettings> rebar_;
  std::optional<FiberWriter> writer_;  // the calling thread's, for a block no worker took
  std::vector<Piece> pending_;         // the next block's pieces, not yet queued
  std::int32_t pendingFibers_ = 0;

  mutable std::mutex mutex_;          // guards what follows, and the slots' states
  std::condition_variable work_;      // a block is queued, or the work is over
  std::condition_variable finished_;  // a block is done or given back
  std::vector<Slot> slots_;
  std::int64_t queued_ = 0;  // blocks queued
  std::int64_t next_ = 0;    // the next block a worker takes
  std::int64_t limit_ = 0;   // no block from here on is composed: past a failure
  std::int64_t handed_ = 0;  // blocks handed on
  bool stop_ = false;
  bool finishing_ = false;  // every block is queued
  int idle_ = 0;            // workers asleep until a block is queued
  int watching_ = 0;        // workers watching for one before they sleep
  // Counts every change a waiting thread looks for (a block queued, done or given back, the work
  // finishing or stopped), made under the mutex: watchers read it without.
  std::atomic<std::uint64_t> changes_{0};
  bool handerWaits_ = false;  // the calling thread waits for a block to be done
  std::vector<std::thread> workers_;
  std::size_t wantedWorkers_ = 0;  // the Print's workers, started one a queued block
  bool startRefused_ = false;      // the system refused a worker, or the workers were stopped
};

}  // namespace tessaline
