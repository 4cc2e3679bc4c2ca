// What the properties add to a Print: the pipe of n fibers printed into a sink that only counts its
// lines, once plain and once through FiberMoments, and the closed forms alone.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "diagram/CheckDiagram.h"
#include "properties/FiberMoments.h"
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

BENCHMARK(PlainPrint)->Arg(1000)->Arg(100000);
BENCHMARK(PrintWithProperties)->Arg(1000)->Arg(100000);
BENCHMARK(ClosedForms);

}  // namespace
}  // namespace tessaline
