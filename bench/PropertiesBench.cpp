// What the properties add to a Print: the pipe of n fibers printed into a sink that only counts its
// lines, once plain and once through FiberMoments, and the closed forms alone.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "diagram/CheckDiagram.h"
#include "properties/FiberMoments.h"
#include "properties/PlasticModuli.h"
#include "properties/PropertiesTable.h"
#include "properties/SectionProperties.h"
#include "sections/Sections.h"

namespace tessaline {
namespace {

class CountingListing : public RebarListing {
 public:
  void Clear() override { bytes_ = 0; }
  void AppendLine(std::string_view line) override { bytes_ += line.size() + 1; }
  std::size_t bytes() const { return bytes_; }

 private:
  std::size_t bytes_ = 0;
};

std::vector<std::string> PipeTexts(std::int64_t n) {
  const SectionKind& pipe = *FindSectionKind("pipe");
  const std::string count = std::to_string(n);
  return DefaultTextsWith(pipe, {{"n", count}});
}

void PlainPrint(benchmark::State& state) {
  const SectionKind& pipe = *FindSectionKind("pipe");
  const std::vector<std::string> texts = PipeTexts(state.range(0));
  NullDiagram diagram(220, 250);
  CountingListing listing;
  for (auto _ : state) {
    RunPrint(pipe, texts, listing, diagram);
    benchmark::DoNotOptimize(listing.bytes());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void PrintWithProperties(benchmark::State& state) {
  const SectionKind& pipe = *FindSectionKind("pipe");
  const std::vector<std::string> texts = PipeTexts(state.range(0));
  NullDiagram diagram(220, 250);
  CountingListing listing;
  for (auto _ : state) {
    FiberMoments moments(&listing);
    RunPrint(pipe, texts, moments, diagram);
    const SectionProperties properties = PartProperties(pipe, FieldsBySymbol(pipe, texts, "."), moments);
    benchmark::DoNotOptimize(PropertyRows(properties));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ClosedForms(benchmark::State& state) {
  const std::vector<std::string> texts = PipeTexts(20);
  const SectionKind& pipe = *FindSectionKind("pipe");
  for (auto _ : state) benchmark::DoNotOptimize(ExactMoments(pipe, texts).Central());
}

// The plastic moduli alone, once the Print has summed its fibers: the fibers' weighted medians of the pipe
// of n fibers, and the exact moduli of a polygon of n vertices (a circle's), by bisection of its clipped
// halves.
void FibersPlastic(benchmark::State& state) {
  const SectionKind& pipe = *FindSectionKind("pipe");
  const SectionProperties properties = PrintProperties(pipe, PipeTexts(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(FibersPlasticModuli(properties.plastic));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void OutlinePlastic(benchmark::State& state) {
  Outline polygon;
  OutlineRing ring;
  const std::int64_t n = state.range(0);
  for (std::int64_t i = 0; i < n; ++i) {
    const Extended angle = 2 * Pi * i / n;
    ring.vertices.push_back({Wide(100 * std::cos(angle)), Wide(100 * std::sin(angle)), 0});
  }
  polygon.rings.push_back(ring);
  const std::vector<Outline> outlines{polygon};
  for (auto _ : state) benchmark::DoNotOptimize(SectionPlasticModuli(outlines, {}));
  state.SetItemsProcessed(state.iterations() * n);
}

// The exact moduli of the pipe's own outline, two circles of arcs: the clipping of arcs at each step of
// the search, as every batch row of a pipe, a disc or a profile with fillets pays it.
void PipeOutlinePlastic(benchmark::State& state) {
  const SectionKind& pipe = *FindSectionKind("pipe");
  const std::vector<Outline> outlines{pipe.outline(FieldsBySymbol(pipe, PipeTexts(40), "."))};
  for (auto _ : state) benchmark::DoNotOptimize(SectionPlasticModuli(outlines, {}));
}

BENCHMARK(PlainPrint)->Arg(1000)->Arg(100000);
BENCHMARK(PrintWithProperties)->Arg(1000)->Arg(100000);
BENCHMARK(ClosedForms);
BENCHMARK(FibersPlastic)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(OutlinePlastic)->Arg(4)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(PipeOutlinePlastic)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessaline
