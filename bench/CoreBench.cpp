// Speed of the core: the number texts (time per value) and every generator's Print into a listing that
// keeps nothing and a surface that draws nothing (fibers per second).

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "core/NumberText.h"
#include "diagram/CheckDiagram.h"
#include "sections/Sections.h"

namespace tessaline {
namespace {

// Composes every line, as the text would be written, and drops it.
class NullListing : public RebarListing {
 public:
  // Nothing is kept between Prints, so the one listing can serve all iterations without being
  // emptied.
  void Clear() override {}
  // Passing the pointer to DoNotOptimize counts as a use of the line, so the compiler cannot drop
  // the work that composed it.
  void AppendLine(std::string_view line) override { benchmark::DoNotOptimize(line.data()); }
  void AppendFiber(const Fiber&, std::string_view keyword, std::string_view data) override {
    benchmark::DoNotOptimize(keyword.data());
    benchmark::DoNotOptimize(data.data());
  }
};

// The fixed seed gives the same values on each run, so timings of two builds compare like with
// like.
std::vector<double> Coordinates() {
  std::mt19937_64 random(20261220);
  std::uniform_real_distribution<double> spread(-500.0, 500.0);
  // The size has to stay a power of two matching the 4095 mask in the loops below: index 4095 is
  // the last value and 4096 & 4095 wraps to 0.
  std::vector<double> values(4096);
  for (double& v : values) v = spread(random);
  return values;
}

void BM_FormatFixed(benchmark::State& state) {
  const std::vector<double> values = Coordinates();
  char text[MaxNumberTextLength];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatFixedTo(text, values[i++ & 4095]));
    // The text is written into a buffer that is not read again; the clobber makes the compiler
    // treat those writes as seen.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FormatFixed);

void BM_FormatFiberNumber(benchmark::State& state) {
  char text[MaxNumberTextLength];
  std::int32_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(FormatFiberNumberTo(text, ++n));
}
BENCHMARK(BM_FormatFiberNumber);

void BM_FormatGeneral(benchmark::State& state) {
  const std::vector<double> values = Coordinates();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(FormatGeneral(values[i++ & 4095]));
}
BENCHMARK(BM_FormatGeneral);

void BM_RoundArea(benchmark::State& state) {
  const std::vector<double> values = Coordinates();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(RoundArea(values[i++ & 4095]));
}
BENCHMARK(BM_RoundArea);

// One Print of `kind` with its count fields set so that it writes state.range(0) fibers in all: onto a
// surface that draws nothing (the marks still worked out), or without a diagram as tessaline-cli runs it.
void Print(benchmark::State& state, std::string_view kindName,
           const std::vector<std::pair<std::string, int>>& counts, bool withDiagram) {
  // The result is dereferenced at once, so kindName must be the name of an existing section kind.
  const SectionKind& kind = *FindSectionKind(kindName);
  const std::int64_t fibers = state.range(0);
  std::vector<std::string> values;
  // Each pair holds a field's symbol and the divisor for its share. The division drops the
  // remainder: 1000 / 3 sets 333 in each of the isection's three fields.
  for (const auto& count : counts) values.push_back(std::to_string(fibers / count.second));
  std::vector<FieldOverride> overrides;
  // Runs only once values is complete, so its growth cannot move a string that an override may
  // still view.
  for (std::size_t i = 0; i < counts.size(); ++i) overrides.emplace_back(counts[i].first, values[i]);
  const std::vector<std::string> texts = DefaultTextsWith(kind, overrides);
  NullListing listing;
  NullDiagram diagram(kind.diagramWidth, kind.diagramHeight);
  // The texts, listing and diagram are made before this loop, which leaves only RunPrint in the
  // measured time.
  for (auto _ : state) {
    if (withDiagram) {
      RunPrint(kind, texts, listing, diagram);
    } else {
      RunPrint(kind, texts, listing);
    }
  }
  // The library multiplies the count by the iterations and divides by the elapsed time: 1000
  // fibers over 500 iterations in 0.25 s show as 2,000,000 per second.
  state.counters["fibers/s"] =
      benchmark::Counter(static_cast<double>(fibers), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Print(benchmark::State& state, std::string_view kind,
              std::vector<std::pair<std::string, int>> counts) {
  Print(state, kind, counts, true);
}

// Set beside BM_Print at the same 1,000,000 fibers, the difference is what working out the diagram
// costs.
void BM_PrintListing(benchmark::State& state, std::string_view kind,
                     std::vector<std::pair<std::string, int>> counts) {
  Print(state, kind, counts, false);
}

// The field pairs are variadic because the preprocessor splits them at their commas; __VA_ARGS__
// joins them again inside the vector's braces. The last statement has no semicolon, so each use
// supplies it.
#define TESSALINE_PRINT_BENCHMARK(name, kind, ...)                                                      \
  BENCHMARK_CAPTURE(BM_Print, name, kind, std::vector<std::pair<std::string, int>>{__VA_ARGS__})        \
      ->Arg(1000)                                                                                       \
      ->Arg(100000)                                                                                     \
      ->Arg(1000000)                                                                                    \
      ->Unit(benchmark::kMillisecond);                                                                  \
  BENCHMARK_CAPTURE(BM_PrintListing, name, kind, std::vector<std::pair<std::string, int>>{__VA_ARGS__}) \
      ->Arg(1000000)                                                                                    \
      ->Unit(benchmark::kMillisecond)

TESSALINE_PRINT_BENCHMARK(pipe, "pipe", {"n", 1});
// The divisor belongs to the field and need not equal the number of fields: at 1000, n1 and n2
// both become 250.
TESSALINE_PRINT_BENCHMARK(box, "box", {"n1", 4}, {"n2", 4});
TESSALINE_PRINT_BENCHMARK(isection, "isection", {"n1", 3}, {"n2", 3}, {"n3", 3});
TESSALINE_PRINT_BENCHMARK(plate, "plate", {"n", 1});
TESSALINE_PRINT_BENCHMARK(circle, "circle", {"n", 1});
TESSALINE_PRINT_BENCHMARK(row, "row", {"n", 1});

}  // namespace
}  // namespace tessaline
