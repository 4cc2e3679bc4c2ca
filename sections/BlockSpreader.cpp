#include "sections/BlockSpreader.h"

#include <algorithm>
#include <cassert>
#include <new>
#include <system_error>
#include <utility>

namespace tessaline {

void FiberBlock::AppendLine(std::string_view) {
  assert(false && "a block holds fibers only");
}

namespace {

// Blocks that may be composed ahead of the one being handed on, per worker: few, so that a block's
// memory is soon used again instead of new memory faulted in (measured: 2 is as quick as 4).
constexpr int BlocksAheadPerThread = 2;

// A moment's wait in a watching loop, which leaves the processor's other thread its share.
inline void Relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

}  // namespace

BlockSpreader::BlockSpreader(FiberBlocks& blocks, const SpreadSettings& settings)
    : blocks_(blocks), settings_(settings) {
  assert(settings_.blockFibers > 0);
}

BlockSpreader::~BlockSpreader() {
  Stop();
}

bool BlockSpreader::Begin(std::int64_t fibers, const RebarSettings& settings) {
  assert(workers_.empty() && "a Print begins after the last one finished");
  if (settings_.threads < 1 || fibers < settings_.leastFibers || fibers <= settings_.blockFibers)
    return false;
  const std::int64_t blockCount = (fibers + settings_.blockFibers - 1) / settings_.blockFibers;
  const int threads = static_cast<int>(std::min<std::int64_t>(settings_.threads, blockCount));
  // One thread composes each block as it is queued, and hands it on: one block is enough.
  const bool alone = settings_.threads == 1;
  try {
    rebar_ = settings;
    writer_.reset();
    const auto window = static_cast<std::size_t>(
        alone ? 1 : std::min<std::int64_t>(std::int64_t{threads} * BlocksAheadPerThread, blockCount));
    while (pool_.size() < window) pool_.push_back(blocks_.MakeBlock());
    slots_.assign(window, Slot{});
    for (std::size_t i = 0; i < window; ++i) slots_[i].block = pool_[i].get();
    pending_.reserve(16);
    workers_.reserve(static_cast<std::size_t>(threads));
  } catch (const std::bad_alloc&) {
    // Too little memory for the blocks of so many workers: as many as it holds, or none.
    if (!rebar_ || pool_.size() < 2) return false;
    slots_.resize(pool_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i].block = pool_[i].get();
  }
  queued_ = next_ = handed_ = 0;
  limit_ = blockCount;
  stop_ = false;
  finishing_ = false;
  pendingFibers_ = 0;
  pending_.clear();
  // One worker now, the others one a block as the blocks are queued: the first blocks are composed
  // while the rest start, instead of after every worker has started. One the system will not start
  // means fewer workers, down to none: then the Print's own loop.
  wantedWorkers_ = alone ? 0 : static_cast<std::size_t>(threads);
  startRefused_ = false;
  if (!alone && !StartWorker()) {
    Stop();
    return false;
  }
  return true;
}

bool BlockSpreader::StartWorker() {
  // Room for the worker first: a thread started and then not kept would end the process.
  if (startRefused_ || workers_.size() >= std::min(wantedWorkers_, workers_.capacity())) return false;
  try {
    const auto work = [this] { Work(); };
    workers_.push_back(settings_.startThread ? settings_.startThread(work) : std::thread(work));
    return true;
  } catch (const std::system_error&) {
  } catch (const std::bad_alloc&) {
  }
  startRefused_ = true;
  return false;
}

template <class Ready>
bool BlockSpreader::Watch(std::unique_lock<std::mutex>& lock, Ready ready) {
  if (settings_.watch <= std::chrono::microseconds::zero()) return ready();
  const auto until = std::chrono::steady_clock::now() + settings_.watch;
  while (!ready()) {
    // Read under the lock: every change after `ready` was checked moves it on.
    const std::uint64_t seen = changes_.load(std::memory_order_relaxed);
    lock.unlock();
    bool late = false;
    for (int spins = 1; changes_.load(std::memory_order_relaxed) == seen; ++spins) {
      Relax();
      if (spins % 64 == 0 && std::chrono::steady_clock::now() >= until) {
        late = true;
        break;
      }
    }
    lock.lock();
    if (late) break;
  }
  return ready();
}

void BlockSpreader::ComposeBlock(Slot& slot, FiberWriter& writer) {
  slot.block->Reset(slot.fibers);
  for (const Piece& piece : slot.pieces) (*piece.compose)(piece.begin, piece.end, *slot.block, writer);
}

void BlockSpreader::ComposeHere(Slot& slot) {
  // When the memory runs short, the workers' stacks and buffers are what the calling thread lacks: it
  // goes on alone, and then with the memory of every block that holds nothing to hand on.
  for (int attempt = 0;; ++attempt) {
    try {
      if (!writer_) writer_.emplace(*rebar_);
      ComposeBlock(slot, *writer_);
      return;
    } catch (const std::bad_alloc&) {
      if (attempt == 2) throw;
    }
    if (attempt == 0) {
      StopWorkers();
    } else {
      for (Slot& other : slots_) {
        if (&other != &slot && other.state != State::Done) other.block->Release();
      }
    }
  }
}

void BlockSpreader::Work() {
  std::unique_lock lock(mutex_);
  std::optional<FiberWriter> writer;
  const auto ready = [&] { return stop_ || finishing_ || (next_ < queued_ && next_ < limit_); };
  for (;;) {
    if (!ready()) {
      ++watching_;
      Watch(lock, ready);
      --watching_;
    }
    ++idle_;
    work_.wait(lock, ready);
    --idle_;
    // Once every block is queued, a worker with none left ends now, while the last blocks are handed
    // on, rather than when the calling thread stops it.
    if (stop_ || !(next_ < queued_ && next_ < limit_)) break;
    const std::int64_t b = next_++;
    Slot& slot = slots_[static_cast<std::size_t>(b % static_cast<std::int64_t>(slots_.size()))];
    slot.state = State::Taken;
    lock.unlock();
    std::exception_ptr failure;
    bool outOfMemory = false;
    try {
      if (!writer) writer.emplace(*rebar_);
      ComposeBlock(slot, *writer);
    } catch (const std::bad_alloc&) {
      outOfMemory = true;
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    if (outOfMemory) {
      // Its memory ran out: the block goes back to the calling thread, and this worker stops.
      slot.state = State::Returned;
      changes_.fetch_add(1, std::memory_order_relaxed);
      if (handerWaits_) finished_.notify_one();
      break;
    }
    slot.failure = failure;
    slot.state = State::Done;
    changes_.fetch_add(1, std::memory_order_relaxed);
    if (failure) limit_ = std::min(limit_, b + 1);  // nothing after a failure is needed
    if (handerWaits_ && HanderGoesOn()) finished_.notify_one();
  }
}

bool BlockSpreader::HanderGoesOn() const {
  // Without watching, a wake costs the worker a system call and the calling thread a processor's
  // switch: it is woken for half the window at once, the other half still to compose (measured: --jobs=2
  // on two processors 0.95-0.98x the time; a larger window gained nothing more).
  const auto window = static_cast<std::int64_t>(slots_.size());
  const std::int64_t together =
      settings_.watch > std::chrono::microseconds::zero() ? 1 : std::max<std::int64_t>(window / 2, 1);
  for (std::int64_t b = handed_; b < handed_ + together && b < queued_ && b < limit_; ++b) {
    const State state = slots_[static_cast<std::size_t>(b % window)].state;
    if (state == State::Taken) return false;  // its worker asks again when it is done
    if (state != State::Done) return true;    // given back, or queued with no worker on it
  }
  return true;
}

void BlockSpreader::Submit() {
  const auto window = static_cast<std::int64_t>(slots_.size());
  while (queued_ >= handed_ + window) HandOnOldest(true);
  Slot& slot = slots_[static_cast<std::size_t>(queued_ % window)];
  bool idle = false;
  {
    const std::lock_guard lock(mutex_);
    slot.pieces.swap(pending_);
    slot.fibers = pendingFibers_;
    slot.state = State::Queued;
    slot.failure = nullptr;
    ++queued_;
    changes_.fetch_add(1, std::memory_order_relaxed);
    // A busy worker looks for the next block itself, a watching one sees it.
    idle = idle_ > 0 && queued_ - next_ > watching_;
  }
  if (idle) work_.notify_one();
  StartWorker();
  pending_.clear();
  pendingFibers_ = 0;
  // Without workers the block is composed here at once, while its pieces' values are in the cache.
  if (workers_.empty()) HandOnOldest(true);
  // What is done already goes out now, keeping the output flowing and the blocks free.
  while (handed_ < queued_ && HandOnOldest(false)) {
  }
}

bool BlockSpreader::HandOnOldest(bool wait) {
  const auto window = static_cast<std::int64_t>(slots_.size());
  const std::int64_t b = handed_;
  Slot& slot = slots_[static_cast<std::size_t>(b % window)];
  std::unique_lock lock(mutex_);
  if (!wait && slot.state != State::Done) return false;
  const auto ready = [&] {
    return slot.state == State::Done || slot.state == State::Returned ||
           (slot.state == State::Queued && next_ == b);
  };
  if (!Watch(lock, ready)) {
    handerWaits_ = true;
    finished_.wait(lock, ready);
    handerWaits_ = false;
  }
  if (slot.state != State::Done) {
    // No worker has it, or its worker ran out of memory: composed here, as the Print's own loop would.
    if (slot.state == State::Queued) ++next_;
    slot.state = State::Taken;
    lock.unlock();
    try {
      ComposeHere(slot);
    } catch (const std::bad_alloc&) {
      throw;
    } catch (...) {
      slot.failure = std::current_exception();
    }
    lock.lock();
    slot.state = State::Done;
    if (slot.failure) limit_ = std::min(limit_, b + 1);
  }
  lock.unlock();
  blocks_.HandOn(*slot.block);  // the fibers before a failure first, as one loop would have them
  if (slot.failure) std::rethrow_exception(slot.failure);
  lock.lock();
  slot.state = State::Free;
  slot.pieces.clear();
  ++handed_;
  return true;
}

void BlockSpreader::Add(std::int32_t count, std::shared_ptr<const Compose> compose) {
  try {
    for (std::int32_t begin = 0; begin < count;) {
      const std::int32_t end = begin + std::min(count - begin, settings_.blockFibers - pendingFibers_);
      pending_.push_back({compose, begin, end});
      pendingFibers_ += end - begin;
      begin = end;
      if (pendingFibers_ == settings_.blockFibers) Submit();
    }
  } catch (...) {
    Stop();
    throw;
  }
}

void BlockSpreader::Finish() {
  try {
    if (pendingFibers_ > 0) Submit();
    {
      const std::lock_guard lock(mutex_);
      finishing_ = true;
      changes_.fetch_add(1, std::memory_order_relaxed);
    }
    work_.notify_all();
    while (handed_ < queued_) HandOnOldest(true);
  } catch (...) {
    Stop();
    throw;
  }
  Stop();
}

void BlockSpreader::StopWorkers() {
  startRefused_ = true;  // until the next Print begins
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
    changes_.fetch_add(1, std::memory_order_relaxed);
  }
  work_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
}

void BlockSpreader::Stop() {
  StopWorkers();
  for (Slot& slot : slots_) slot.pieces.clear();
  pending_.clear();
  pendingFibers_ = 0;
  queued_ = next_ = handed_ = 0;
}

}  // namespace tessaline
