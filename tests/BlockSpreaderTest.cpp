// The Print's groups spread over threads in small blocks end exactly as the Print's own loop ends.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "core/PrintErrors.h"
#include "sections/BlockSpreader.h"
#include "sections/Sections.h"
#include "tests/LineBlocks.h"

namespace tessaline {
namespace {

using tessaline::testing::LineBlock;
using tessaline::testing::LineBlocks;

// A failed run keeps the lines printed before its error, so where it stopped is compared as well
// as why.
struct Outcome {
  std::vector<std::string> lines;
  std::string failure;  // the error's message, "" for none
};

std::vector<std::string> Texts(const SectionKind& kind,
                               const std::vector<std::pair<std::string, std::string>>& fields) {
  const std::vector<FieldOverride> overrides(fields.begin(), fields.end());
  std::vector<std::string> texts = DefaultTextsWith(kind, overrides);
  return texts;
}

// Null settings run the Print's own loop, the reference; otherwise the same texts go through a
// BlockSpreader. A PrintError becomes part of the outcome, and any other exception leaves the
// function and fails the test.
Outcome PrintWith(const SectionKind& kind, const std::vector<std::string>& texts,
                  const SpreadSettings* settings) {
  Outcome outcome;
  LineListing listing;
  LineBlocks blocks(listing);
  try {
    if (settings == nullptr) {
      RunPrint(kind, texts, listing);
    } else {
      // Scoped to this branch, so the spreader is destroyed before the lines are read below, after
      // an error too.
      BlockSpreader spreader(blocks, *settings);
      RunPrint(kind, texts, listing, ".", &spreader);
    }
  } catch (const PrintError& error) {
    outcome.failure = error.what();
  }
  outcome.lines = listing.lines();
  return outcome;
}

struct Case {
  const char* name;
  const char* kind;
  std::vector<std::pair<std::string, std::string>> fields;
};

// The names are also keys: TheFailingCasesFailWhereTheyShould finds its cases by them, so both
// lists must agree. The overflowing cases start at or near the greatest double, about 1.7977e308,
// so that a small step outward fails and a step inward fits: with n = 3 and d = 1e305, the last
// fiber lies at 1.797593e308 + 1e305 = 1.798593e308.
const Case Cases[] = {
    {"pipe", "pipe", {{"n", "1000"}}},
    {"pipe of one fiber", "pipe", {{"n", "1"}}},
    {"box with groups of 1 and 333", "box", {{"n1", "1"}, {"n2", "333"}}},
    {"isection", "isection", {{"n1", "100"}, {"n2", "0"}, {"n3", "257"}}},
    {"plate", "plate", {{"n", "500"}, {"theta", "17.5"}}},
    {"circle", "circle", {{"n", "999"}}},
    {"row", "row", {{"n", "640"}, {"theta", "-30"}}},
    {"point", "point", {}},
    {"row overflowing at its first fiber",
     "row",
     {{"n", "300"}, {"d", "-1e300"}, {"coord1", "1.7976931348623157e308"}}},
    {"row overflowing in the middle",
     "row",
     {{"n", "300"}, {"d", "1e300"}, {"coord1", "1.7976931348623157e308"}}},
    {"row overflowing at its last fiber", "row", {{"n", "3"}, {"d", "1e305"}, {"coord1", "1.797593e308"}}},
    {"circle overflowing past a quarter turn",
     "circle",
     {{"n", "400"}, {"D", "1e300"}, {"coord1", "-1.7976931348623157e308"}}},
    {"disc of many short rings", "disc", {{"nr", "40"}, {"nt", "13"}, {"theta", "30"}}},
    {"rect of many short rows", "rect", {{"n1", "9"}, {"n2", "70"}, {"theta", "-400"}}},
    {"box with numbers that run back", "box", {{"n1", "-3"}, {"n2", "50"}, {"layers", "3"}}},
    {"pipe in layers", "pipe", {{"n", "5"}, {"layers", "90"}}},
    {"arc of bars", "arc", {{"n", "300"}, {"from", "-30"}, {"to", "200"}}},
    {"perimeter of bars", "perimeter", {{"n1", "40"}, {"n2", "31"}, {"theta", "15"}}},
    {"disc overflowing in a later ring",
     "disc",
     {{"nr", "9"}, {"nt", "40"}, {"D", "1e300"}, {"Di", "1e299"}, {"coord1", "1.7976931348623157e308"}}},
    {"pipe overflowing half-way round",
     "pipe",
     {{"n", "400"}, {"D", "1e300"}, {"coord2", "-1.7976931348623157e308"}}},
};

TEST(BlockSpreader, EveryBlockSizeAndThreadCountGivesTheLoopsLines) {
  // Blocks of one fiber put a boundary between every two fibers; 7 and 64 leave a short last
  // block, as 1000 = 142 * 7 + 6. A leastFibers of 0 lets even the shortest groups be spread.
  const SpreadSettings spreads[] = {
      {.threads = 2, .blockFibers = 1, .leastFibers = 0},
      {.threads = 3, .blockFibers = 7, .leastFibers = 0},
      {.threads = 16, .blockFibers = 64, .leastFibers = 0},
      // Threads that watch for a block before they sleep: long enough that most never sleep, and short.
      {.threads = 3, .blockFibers = 7, .leastFibers = 0, .watch = std::chrono::milliseconds(50)},
      {.threads = 16, .blockFibers = 1, .leastFibers = 0, .watch = std::chrono::microseconds(1)},
      {.threads = 1, .blockFibers = 7, .leastFibers = 0},       // the calling thread alone
      {.threads = 0, .blockFibers = 7, .leastFibers = 0},       // declines: no thread
      {.threads = 4, .blockFibers = 7, .leastFibers = 100000},  // declines: short groups
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    const SectionKind& kind = *FindSectionKind(c.kind);
    const std::vector<std::string> texts = Texts(kind, c.fields);
    const Outcome loop = PrintWith(kind, texts, nullptr);
    for (const SpreadSettings& spread : spreads) {
      SCOPED_TRACE(::testing::Message() << spread.threads << " threads, blocks of " << spread.blockFibers
                                        << ", watching " << spread.watch.count() << " us");
      const Outcome spreadOut = PrintWith(kind, texts, &spread);
      EXPECT_EQ(spreadOut.failure, loop.failure);
      // Needed beside the message: a block composed beyond the failing fiber must not reach the
      // listing, even if a worker finished it first.
      EXPECT_EQ(spreadOut.lines, loop.lines);
    }
  }
}

TEST(BlockSpreader, TheFailingCasesFailWhereTheyShould) {
  // Guards the comparison above, which would still pass if these cases stopped failing. Each count
  // is two heading lines and two per fiber before the failing one: the centred row of 300 has 150
  // fibers on the inward side, so 2 + 2 * 150 = 302. On the circle a hundred fibers make a quarter
  // turn, and fiber 100 there adds too little to change coord1, so 101 fit.
  const std::pair<const char*, std::size_t> expected[] = {
      {"row overflowing at its first fiber", 2},
      {"row overflowing in the middle", 2 + 2 * 150},
      {"row overflowing at its last fiber", 2 + 2 * 2},
      {"circle overflowing past a quarter turn", 2 + 2 * 101},
      {"pipe overflowing half-way round", 2 + 2 * 200},
  };
  for (const auto& [name, lines] : expected) {
    SCOPED_TRACE(name);
    for (const Case& c : Cases) {
      if (std::string_view(c.name) != name) continue;
      const SectionKind& kind = *FindSectionKind(c.kind);
      const Outcome loop = PrintWith(kind, Texts(kind, c.fields), nullptr);
      EXPECT_EQ(loop.failure, "Floating point overflow");
      EXPECT_EQ(loop.lines.size(), lines);
    }
  }
}

TEST(BlockSpreader, AFailedHandOnStopsTheWorkersAndComesThrough) {
  const SectionKind& kind = *FindSectionKind("pipe");
  const std::vector<std::string> texts = Texts(kind, {{"n", "100000"}});
  // One thread covers the failure with no workers to stop; eight cover workers that sleep and
  // workers that watch for 50 ms.
  for (const auto& [threads, watch] : {std::pair{1, 0}, {8, 0}, {8, 50000}}) {
    for (const int failAt : {0, 3, 99}) {
      SCOPED_TRACE(::testing::Message()
                   << threads << " threads watching " << watch << " us, failing at block " << failAt);
      LineListing listing;
      LineBlocks blocks(listing, failAt);
      BlockSpreader spreader(blocks, {.threads = threads,
                                      .blockFibers = 10,
                                      .leastFibers = 0,
                                      .watch = std::chrono::microseconds(watch)});
      // EXPECT_THROW checks only the type, so the inner handler checks the message and throws the
      // same error again.
      EXPECT_THROW(
          {
            try {
              RunPrint(kind, texts, listing, ".", &spreader);
            } catch (const std::runtime_error& error) {
              EXPECT_STREQ(error.what(), "the output failed");
              throw;
            }
          },
          std::runtime_error);
      // Blocks before the failing one arrive whole and nothing follows them: failing at block 3
      // leaves 2 + 2 * 10 * 3 = 62 lines. The spreader still lives here, so no worker may add to
      // the listing once RunPrint has thrown.
      EXPECT_EQ(listing.lines().size(), 2 + 2 * 10 * static_cast<std::size_t>(failAt));
    }
  }
}

// Blocks whose memory runs out on any thread but the calling one, as under a limit on address space.
class StarvedBlock : public LineBlock {
 public:
  explicit StarvedBlock(std::thread::id caller) : caller_(caller) {}
  void AppendFiber(const Fiber& fiber, std::string_view keywordLine, std::string_view dataLine) override {
    // Thrown before the base class appends, so the block stays as it was and the calling thread
    // can still compose it.
    if (std::this_thread::get_id() != caller_) throw std::bad_alloc();
    LineBlock::AppendFiber(fiber, keywordLine, dataLine);
  }

 private:
  std::thread::id caller_;
};

class StarvedBlocks : public LineBlocks {
 public:
  using LineBlocks::LineBlocks;
  std::unique_ptr<FiberBlock> MakeBlock() override {
    // Takes the thread that makes the block as the calling one, so this starves the workers only
    // if blocks are made on the thread that runs the Print.
    return std::make_unique<StarvedBlock>(std::this_thread::get_id());
  }
};

TEST(BlockSpreader, WorkersThatCannotStartOrRunOutOfMemoryLeaveTheCallingThreadTheSameLines) {
  const SectionKind& kind = *FindSectionKind("disc");
  const std::vector<std::string> texts = Texts(kind, {{"nr", "30"}, {"nt", "11"}});
  const Outcome loop = PrintWith(kind, texts, nullptr);
  // The system refuses every worker after the first `started`: 0 leaves the Print's own loop. Watching
  // threads, or sleeping ones, alike.
  for (const auto& [started, watch] : {std::pair{0, 0}, {1, 0}, {3, 0}, {1, 50000}, {3, 50000}}) {
    SCOPED_TRACE(::testing::Message() << started << " workers started, watching " << watch << " us");
    int starts = 0;
    SpreadSettings settings{
        .threads = 8, .blockFibers = 7, .leastFibers = 0, .watch = std::chrono::microseconds(watch)};
    // Stands in for the system's thread start: the first `started` calls make real threads and
    // later ones throw what std::thread throws when resources run out. The counter is a plain int,
    // so starts must come one at a time.
    settings.startThread = [&](std::function<void()> work) {
      if (starts == started)
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
      ++starts;
      return std::thread(std::move(work));
    };
    const Outcome spread = PrintWith(kind, texts, &settings);
    EXPECT_EQ(spread.failure, loop.failure);
    EXPECT_EQ(spread.lines, loop.lines);
    // A refused start is not counted, so this shows that every thread the system granted was
    // really asked for.
    EXPECT_EQ(starts, started);
  }
  // Every worker's memory runs out: the calling thread composes every block.
  for (const int watch : {0, 50000}) {
    SCOPED_TRACE(::testing::Message() << "starved workers watching " << watch << " us");
    LineListing listing;
    StarvedBlocks blocks(listing);
    BlockSpreader spreader(
        blocks,
        {.threads = 4, .blockFibers = 7, .leastFibers = 0, .watch = std::chrono::microseconds(watch)});
    RunPrint(kind, texts, listing, ".", &spreader);
    EXPECT_EQ(listing.lines(), loop.lines);
  }
}

}  // namespace
}  // namespace tessaline
