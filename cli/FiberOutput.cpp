#include "cli/FiberOutput.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>

#include "cli/Platform.h"
#include "core/FiberText.h"
#include "core/ListingCheck.h"
#include "core/NumberText.h"
#include "properties/FiberMoments.h"

namespace tessaline::cli {

namespace {

// The texts of blocks, carved out of a few large allocations that the process keeps for its later
// Prints and never gives back before it ends. Memory given back while workers run, or after they ran,
// makes every core that ran one drop its mapping of it, page by page (measured: rect 1000 x 1000 on 14
// workers, 28 blocks given back in 2-3 ms of an 18 ms run; the process's end gives it all back in 0.4).
class BlockTexts {
 public:
  struct Slab {
    std::unique_ptr<char[]> memory;
    std::size_t size = 0;
    std::size_t used = 0;
    int pieces = 0;  // taken and not given back
  };
  struct Piece {
    Slab* slab = nullptr;
    char* data = nullptr;
    std::size_t size = 0;
  };

  // The process's, for every block made with a kept text.
  static BlockTexts& Kept() {
    static BlockTexts* const texts = new BlockTexts;  // never destroyed: given back as the process ends
    return *texts;
  }

  // A block that takes its text from here is made, or destroyed: a new slab has room for the text of
  // every block there is.
  void AddBlock(int blocks) {
    const std::lock_guard lock(mutex_);
    blocks_ += blocks;
  }
  // Room for `size` bytes, on any thread: a piece given back before, or new room. Throws std::bad_alloc.
  Piece Take(std::size_t size) {
    const std::lock_guard lock(mutex_);
    // The smallest piece given back that holds it, at first a block's own of the last Print.
    auto best = given_.end();
    for (auto piece = given_.begin(); piece != given_.end(); ++piece) {
      if (piece->size >= size && (best == given_.end() || piece->size < best->size)) best = piece;
    }
    if (best != given_.end()) {
      const Piece piece = *best;
      given_.erase(best);
      ++piece.slab->pieces;
      return piece;
    }
    Slab* slab = nullptr;
    for (const std::unique_ptr<Slab>& held : slabs_) {
      if (held->size - held->used >= size) slab = held.get();
    }
    if (slab == nullptr) slab = NewSlab(size);
    const Piece piece{slab, slab->memory.get() + slab->used, size};
    slab->used += size;
    ++slab->pieces;
    return piece;
  }
  // Gives a piece back, on any thread, for another block to take. With `release` a slab whose pieces
  // are all back goes back to the system, for a Print whose memory runs short.
  void Give(const Piece& piece, bool release) {
    if (piece.slab == nullptr) return;
    const std::lock_guard lock(mutex_);
    Slab* const slab = piece.slab;
    try {
      given_.push_back(piece);
    } catch (const std::bad_alloc&) {  // the piece is lost to the blocks until its slab is whole again
    }
    if (--slab->pieces > 0) return;
    // Every piece of the slab is back: it is whole again.
    std::erase_if(given_, [&](const Piece& given) { return given.slab == slab; });
    slab->used = 0;
    if (release) std::erase_if(slabs_, [&](const std::unique_ptr<Slab>& held) { return held.get() == slab; });
  }

 private:
  BlockTexts() = default;

  Slab* NewSlab(std::size_t size) {
    // A slab none of whose pieces is taken is too small for the texts now wanted (Take looked in it
    // first): it goes back, so that Prints of ever longer lines do not pile up slabs.
    std::erase_if(slabs_, [](const std::unique_ptr<Slab>& held) { return held->pieces == 0; });
    slabs_.reserve(slabs_.size() + 1);
    given_.reserve(given_.size() + static_cast<std::size_t>(std::max(blocks_, 1)));
    auto slab = std::make_unique<Slab>();
    // Room for every block's text at once; when that much is not to be had, for this one alone.
    const auto blocks = static_cast<std::size_t>(std::max(blocks_, 1));
    try {
      slab->size = size <= SIZE_MAX / blocks ? size * blocks : size;
      slab->memory.reset(new char[slab->size]);
    } catch (const std::bad_alloc&) {
      if (slab->size == size) throw;
      slab->size = size;
      slab->memory.reset(new char[size]);
    }
    slabs_.push_back(std::move(slab));
    return slabs_.back().get();
  }

  std::mutex mutex_;
  std::vector<std::unique_ptr<Slab>> slabs_;
  std::vector<Piece> given_;  // pieces given back, of slabs some of whose pieces are still taken
  int blocks_ = 0;
};

// A block's text: a piece of the kept BlockTexts, or an allocation of its own.
class BlockText {
 public:
  explicit BlockText(bool kept) : texts_(kept ? &BlockTexts::Kept() : nullptr) {
    if (texts_ != nullptr) texts_->AddBlock(1);
  }
  BlockText(const BlockText&) = delete;
  BlockText& operator=(const BlockText&) = delete;
  ~BlockText() {
    Reset(false);
    if (texts_ != nullptr) texts_->AddBlock(-1);
  }

  char* get() const { return data_; }
  // Room for `size` bytes holding the first `kept` bytes of the room held, which is given back.
  void Allocate(std::size_t size, std::size_t kept) {
    std::unique_ptr<char[]> own;
    BlockTexts::Piece piece;
    if (texts_ == nullptr) {
      own.reset(new char[size]);
      piece.data = own.get();
    } else {
      piece = texts_->Take(size);
    }
    if (kept > 0) std::memcpy(piece.data, data_, kept);
    Reset(false);
    own_ = std::move(own);
    piece_ = piece;
    data_ = piece.data;
  }
  // Gives the room back; with `release` to the system where it can (see BlockTexts::Give).
  void Reset(bool release) {
    if (texts_ != nullptr) texts_->Give(piece_, release);
    piece_ = {};
    own_.reset();
    data_ = nullptr;
  }

 private:
  BlockTexts* texts_;
  BlockTexts::Piece piece_;
  std::unique_ptr<char[]> own_;
  char* data_ = nullptr;
};

// A block of FiberOutput's fibers: their text as FiberOutput writes it, and the fibers when asked.
class OutputBlock : public FiberBlock {
 public:
  OutputBlock(const FiberRows& rows, OutputFormat format, std::string_view lineEnd, bool writeFibers,
              bool keepFibers, bool keptText)
      : text_(keptText),
        rows_(rows),
        listing_(format == OutputFormat::Abaqus),
        lineEnd_(lineEnd),
        writeFibers_(writeFibers),
        keepFibers_(keepFibers) {}

  void Reset(std::int32_t fibers) override {
    size_ = 0;
    fibers_.clear();
    if (keepFibers_) fibers_.reserve(static_cast<std::size_t>(fibers));
    last_.reset();
    runs_.clear();
    firstLong_.reset();
    fibersAhead_ = fibers;
  }
  void Release() override {
    Reset(0);
    text_.Reset(true);
    capacity_ = 0;
    std::string().swap(row_);
    std::vector<Fiber>().swap(fibers_);
    std::vector<Run>().swap(runs_);
  }
  void AppendFiber(const Fiber& fiber, std::string_view keywordLine, std::string_view dataLine) override {
    if (writeFibers_) {
      if (listing_) {  // the listing's lines as they are, copied once
        const std::size_t size = keywordLine.size() + dataLine.size() + 2 * lineEnd_.size();
        RoomFor(size);
        char* out = text_.get() + size_;
        for (const std::string_view piece : {keywordLine, lineEnd_, dataLine, lineEnd_}) {
          std::memcpy(out, piece.data(), piece.size());
          out += piece.size();
        }
        size_ += size;
      } else {
        row_.clear();
        rows_.Append(row_, fiber, keywordLine, dataLine);
        RoomFor(row_.size());
        std::memcpy(text_.get() + size_, row_.data(), row_.size());
        size_ += row_.size();
      }
      ReserveAhead();
    }
    Note(fiber, keywordLine.size(), dataLine.size());
  }
  // The listing's lines composed straight into the block's text.
  void ComposeFiber(const Fiber& fiber, FiberWriter& writer) override {
    if (!writeFibers_ || !listing_) {
      RebarListing::ComposeFiber(fiber, writer);
      return;
    }
    const std::size_t most = writer.MostComposed(lineEnd_.size());
    RoomFor(most);
    const FiberWriter::LineSizes lines = writer.ComposeTo(text_.get() + size_, fiber, lineEnd_);
    size_ += lines.keyword + lines.data + 2 * lineEnd_.size();
    ReserveAhead();
    Note(fiber, lines.keyword, lines.data);
  }

  std::string_view Text() const { return {text_.get(), size_}; }
  const std::vector<Fiber>& Fibers() const { return fibers_; }
  std::optional<std::int32_t> LastNumber() const { return last_; }
  // A block's runs of consecutive numbers (a group's, or groups numbered on), and the first fiber
  // with a line longer than ABAQUS reads.
  struct Run {
    std::int32_t first;
    std::int64_t count;
  };
  const std::vector<Run>& Runs() const { return runs_; }
  std::optional<std::int32_t> FirstLong() const { return firstLong_; }

 private:
  // The rest of what a fiber appended leaves: the fiber when kept, the runs of numbers, the first long
  // line.
  void Note(const Fiber& fiber, std::size_t keywordSize, std::size_t dataSize) {
    if (keepFibers_) fibers_.push_back(fiber);
    if (last_ && FiberNumber(*last_, 1) == fiber.number) {
      ++runs_.back().count;
    } else {
      runs_.push_back({fiber.number, 1});
    }
    if (!firstLong_ && (keywordSize > MaxAbaqusLine || dataSize > MaxAbaqusLine)) {
      firstLong_ = fiber.number;
    }
    last_ = fiber.number;
  }

  // Room for the block at once from its first row: growing a text of megabytes step by step costs
  // every thread the remapping of its memory.
  void ReserveAhead() {
    if (fibersAhead_ > 0) [[unlikely]] {
      const std::size_t room = size_ * static_cast<std::size_t>(fibersAhead_) + 4096;
      Reserve(room, room + room / 4);
      fibersAhead_ = 0;
    }
  }
  // Room for `more` bytes after the text, twice the room at least when it grows.
  void RoomFor(std::size_t more) {
    if (more > capacity_ - size_) [[unlikely]]
      Reserve(size_ + more, std::max(size_ + more, 2 * capacity_));
  }
  // Room for `capacity` bytes when there is less than `needed`: a block used again keeps its memory
  // unless its first row says it needs more. Its pages are left untouched until the rows fill them.
  void Reserve(std::size_t needed, std::size_t capacity) {
    if (needed <= capacity_) return;
    text_.Allocate(capacity, size_);
    capacity_ = capacity;
  }

  BlockText text_;  // first: its room goes back after the block's other memory
  FiberRows rows_;
  bool listing_;  // the rebar listing, whose lines are the row
  std::string_view lineEnd_;
  bool writeFibers_;
  bool keepFibers_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::string row_;  // a row of the other formats, before it is copied in
  std::vector<Fiber> fibers_;
  std::optional<std::int32_t> last_;
  std::vector<Run> runs_;
  std::optional<std::int32_t> firstLong_;
  std::int32_t fibersAhead_ = 0;  // until the first row is in: the fibers the block will hold
};

}  // namespace

FiberOutput::FiberOutput(OutputStream& out, OutputFormat format, bool writeFibers, bool crlf, int jobs,
                         std::optional<SectionBlock> block)
    : out_(out),
      format_(format),
      writeFibers_(writeFibers),
      lineEnd_(crlf ? "\r\n" : "\n"),
      jobs_(jobs),
      block_(block),
      rows_(format, lineEnd_) {
  row_.reserve(4 * MaxNumberTextLength + 16);
}

FiberOutput::~FiberOutput() = default;

void FiberOutput::BeginPart(std::size_t, const Part& part) {
  spreader_.reset();
  blocks_.reset();
  rows_.SetMatTag(part.matTag);
  lastNumber_.reset();
}

FiberSpreader* FiberOutput::Spreader(FiberMoments* sums, ListingCheck& check) {
  blocks_ = std::make_unique<OutputBlocks>(*this, sums, &check);
  // One thread composes blocks small enough to stay in its cache; workers, blocks that are few to hand
  // on. Where the workers and this thread each have a processor, a thread that waits watches a while
  // before it sleeps: a wake from sleep cost 30 us of a 200 us block in a virtual machine (measured: box
  // of 100 layers x 10^4 on 15 processors 0.80x the time, rect and disc 0.91-0.95x).
  const bool ownProcessors = jobs_ > 1 && jobs_ < ProcessorCount();
  spreader_ = std::make_unique<BlockSpreader>(
      *blocks_, SpreadSettings{.threads = jobs_,
                               .blockFibers = jobs_ > 1 ? 4096 : 1024,
                               .watch = std::chrono::microseconds(ownProcessors ? 200 : 0)});
  return spreader_.get();
}

void FiberOutput::WriteLine(std::string_view line) {
  out_.Write(line);
  out_.Write(lineEnd_);
}

// The generators append only their two header lines this way.
void FiberOutput::AppendLine(std::string_view line) {
  if (!writeFibers_) return;
  if (const std::optional<std::string_view> row = HeaderRow(format_, line)) {
    WriteLine(*row);
    return;
  }
  // An OpenSees section block opens where the listing's header would stand.
  if (line != HeaderLine1 || !block_) return;
  const std::string tag = std::to_string(block_->tag), gj = FormatGeneral(block_->gj);
  if (format_ == OutputFormat::OpenSees) {
    WriteLine("section Fiber " + tag + " -GJ " + gj + " {");
  } else if (format_ == OutputFormat::OpenSeesPy) {
    WriteLine("import openseespy.opensees as ops");
    WriteLine("ops.section('Fiber', " + tag + ", '-GJ', " + gj + ")");
  }
}

void FiberOutput::CloseBlock() {
  if (writeFibers_ && block_ && format_ == OutputFormat::OpenSees) WriteLine("}");
}

void FiberOutput::AppendFiber(const Fiber& fiber, std::string_view keywordLine, std::string_view dataLine) {
  lastNumber_ = fiber.number;
  if (!writeFibers_) return;
  if (format_ == OutputFormat::Abaqus) {  // the listing's lines as they are, without a copy
    out_.Write(keywordLine, lineEnd_, dataLine, lineEnd_);
    return;
  }
  row_.clear();
  rows_.Append(row_, fiber, keywordLine, dataLine);
  out_.Write(row_);
}

std::unique_ptr<FiberBlock> FiberOutput::MakeBlock(bool keepFibers, bool keptText) const {
  return std::make_unique<OutputBlock>(rows_, format_, lineEnd_, writeFibers_, keepFibers, keptText);
}

void FiberOutput::WriteBlock(const FiberBlock& fiberBlock, FiberMoments* sums, ListingCheck* check) {
  const auto& block = static_cast<const OutputBlock&>(fiberBlock);
  if (block.LastNumber()) lastNumber_ = block.LastNumber();
  // A block's text goes out as it is: copying it into the stream's buffer first would cost the writer
  // as much again.
  if (block.Text().size() >= 64 * 1024) {
    out_.WriteLong(block.Text());
  } else if (!block.Text().empty()) {  // a block of --properties-only holds no text, and no memory
    out_.Write(block.Text());
  }
  if (sums != nullptr) {
    for (const Fiber& fiber : block.Fibers()) sums->Count(fiber);
  }
  if (check != nullptr) {
    // The long line is the block's first, so it may go with its first run.
    std::optional<std::int32_t> firstLong = block.FirstLong();
    for (const OutputBlock::Run& run : block.Runs()) {
      check->NoteFibers(run.first, run.count, firstLong);
      firstLong.reset();
    }
  }
}

}  // namespace tessaline::cli
