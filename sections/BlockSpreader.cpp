#include "sections/BlockSpreader.h"

#include <algorithm>
#include <cassert>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace tessaline {

void FiberBlock::AppendLine(std::string_view) {
  assert(false && "a block holds fibers only");
}

namespace {

// Blocks that may be composed ahead of the one being handed on, per worker.
constexpr int BlocksAheadPerThread = 4;

struct Slot {
  FiberBlock* block = nullptr;
  bool done = false;
  std::exception_ptr failure;
};

// The state the workers and the handing thread share, under one mutex.
struct Shared {
  std::mutex mutex;
  std::condition_variable finished;  // a block is done
  std::condition_variable room;      // a slot is free again, or the work is over
  std::int64_t next = 0;             // the next block a worker takes
  std::int64_t limit = 0;            // no block from here on is composed: the count, or past a failure
  std::int64_t handed = 0;           // blocks handed on
  bool stop = false;
};

}  // namespace

BlockSpreader::BlockSpreader(FiberBlocks& blocks, const SpreadSettings& settings)
    : blocks_(blocks), settings_(settings) {
  assert(settings_.blockFibers > 0);
}

BlockSpreader::~BlockSpreader() = default;

bool BlockSpreader::Spread(std::int32_t count, const Compose& compose) {
  if (settings_.threads < 2 || count < settings_.leastFibers || count <= settings_.blockFibers) return false;
  const std::int32_t size = settings_.blockFibers;
  const std::int64_t blockCount = (std::int64_t{count} + size - 1) / size;
  const int threads = static_cast<int>(std::min<std::int64_t>(settings_.threads, blockCount));
  const std::int64_t window =
      std::min<std::int64_t>(std::int64_t{threads} * BlocksAheadPerThread, blockCount);
  while (static_cast<std::int64_t>(pool_.size()) < window) pool_.push_back(blocks_.MakeBlock());
  std::vector<Slot> slots(static_cast<std::size_t>(window));
  for (std::size_t i = 0; i < slots.size(); ++i) slots[i].block = pool_[i].get();

  Shared shared;
  shared.limit = blockCount;
  const auto work = [&] {
    std::unique_lock lock(shared.mutex);
    for (;;) {
      shared.room.wait(lock, [&] {
        return shared.stop || shared.next >= shared.limit || shared.next < shared.handed + window;
      });
      if (shared.stop || shared.next >= shared.limit) return;
      const std::int64_t b = shared.next++;
      Slot& slot = slots[static_cast<std::size_t>(b % window)];
      lock.unlock();
      std::exception_ptr failure;
      const std::int32_t begin = static_cast<std::int32_t>(b * size);
      const std::int32_t end =
          static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{begin} + size, count));
      slot.block->Reset(end - begin);
      try {
        compose(begin, end, *slot.block);
      } catch (...) {
        failure = std::current_exception();
      }
      lock.lock();
      slot.failure = failure;
      slot.done = true;
      if (failure) shared.limit = std::min(shared.limit, b + 1);  // nothing after a failure is needed
      shared.finished.notify_all();
    }
  };

  std::vector<std::thread> workers;
  // Whatever way Spread ends, no worker outlives it: they use its locals.
  struct Join {
    Shared& shared;
    std::vector<std::thread>& workers;
    ~Join() {
      {
        const std::lock_guard lock(shared.mutex);
        shared.stop = true;
      }
      shared.room.notify_all();
      for (std::thread& worker : workers) worker.join();
    }
  } join{shared, workers};
  for (int i = 0; i < threads; ++i) workers.emplace_back(work);

  for (std::int64_t b = 0; b < blockCount; ++b) {
    Slot& slot = slots[static_cast<std::size_t>(b % window)];
    std::unique_lock lock(shared.mutex);
    shared.finished.wait(lock, [&] { return slot.done; });
    lock.unlock();
    blocks_.HandOn(*slot.block);  // the fibers before a failure first, as one loop would have them
    if (slot.failure) std::rethrow_exception(slot.failure);
    lock.lock();
    slot.done = false;
    shared.handed = b + 1;
    lock.unlock();
    shared.room.notify_all();
  }
  return true;
}

}  // namespace tessaline
