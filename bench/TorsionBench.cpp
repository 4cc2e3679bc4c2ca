// The torsion constant and shear centre of an outline, on one thread: a polygon of 1,000 points (a
// wavy ring, on the triangles), the default I-section (on the grid) and the default rolled I-beam with
// its root fillets (on the triangles).

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Outline.h"
#include "properties/Torsion.h"
#include "sections/Sections.h"

namespace tessaline {
namespace {

Outline WavyPolygon(int points) {
  OutlineRing ring;
  for (int i = 0; i < points; ++i) {
    const double angle = 2 * 3.14159265358979323846 * i / points;
    const double radius = 100 + 10 * std::cos(12 * angle);
    ring.vertices.push_back({radius * std::cos(angle), radius * std::sin(angle), 0});
  }
  return Outline{{ring}};
}

Outline DefaultOutline(const char* name) {
  const SectionKind& kind = *FindSectionKind(name);
  return kind.outline(FieldsBySymbol(kind, DefaultTexts(kind), "."));
}

void Run(benchmark::State& state, const Outline& outline) {
  for (auto _ : state) benchmark::DoNotOptimize(OutlineTorsion(outline));
}

void PolygonOf1000Points(benchmark::State& state) {
  Run(state, WavyPolygon(1000));
}
void DefaultISection(benchmark::State& state) {
  Run(state, DefaultOutline("isection"));
}
void DefaultIBeam(benchmark::State& state) {
  Run(state, DefaultOutline("ibeam"));
}

BENCHMARK(PolygonOf1000Points)->Unit(benchmark::kMillisecond);
BENCHMARK(DefaultISection)->Unit(benchmark::kMillisecond);
BENCHMARK(DefaultIBeam)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessaline
