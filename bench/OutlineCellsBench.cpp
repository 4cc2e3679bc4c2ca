// The polygon's clipping: 10^6 cells over an outline of 1,000 points, on one thread. The cells' work
// grows with the cells and the crossings of the grid's lines, not with the points times the cells.
// A wavy star of straight segments, and the same star of arcs (a bulge on every segment).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "core/OutlineCells.h"
#include "core/PolygonText.h"

namespace tessaline {
namespace {

Outline Star(int points, Extended bulge) {
  OutlineRing ring;
  for (int k = 0; k < points; ++k) {
    const Extended angle = TwoPi * k / points;
    const Extended radius = 500 + 60 * std::sin(7 * angle) + 25 * std::cos(31 * angle);
    ring.vertices.push_back({radius * std::cos(angle), radius * std::sin(angle), bulge});
  }
  return {{ring, CircleRing(120, 0, 0, true)}};
}

void Cells(benchmark::State& state, Extended bulge) {
  const Outline outline = Star(static_cast<int>(state.range(0)), bulge);
  const auto side = static_cast<std::int32_t>(state.range(1));
  std::int64_t cells = 0;
  for (auto _ : state) {
    Extended area = 0;
    cells = ForEachCoveredCell(outline, side, side, [&](const OutlineCell& cell) { area += cell.area; });
    benchmark::DoNotOptimize(area);
  }
  state.counters["covered"] = static_cast<double>(cells);
  state.counters["cells/s"] =
      benchmark::Counter(static_cast<double>(side) * side, benchmark::Counter::kIsIterationInvariantRate);
}

void StraightSegments(benchmark::State& state) {
  Cells(state, 0);
}
void ArcSegments(benchmark::State& state) {
  Cells(state, 0.01L);
}

BENCHMARK(StraightSegments)
    ->Args({1000, 1000})
    ->Args({1000, 100})
    ->Args({100000, 1000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ArcSegments)->Args({1000, 1000})->Unit(benchmark::kMillisecond);

// The check of a 1,000-point ring before it is cut: Boost.Geometry's validity.
void ReadAndCheckRing(benchmark::State& state) {
  const Outline outline = Star(static_cast<int>(state.range(0)), 0);
  const std::string text = RingText(outline.rings[0]);
  for (auto _ : state) benchmark::DoNotOptimize(ReadOuterRing(text));
}
BENCHMARK(ReadAndCheckRing)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaline
