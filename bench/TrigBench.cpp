// Speed of our ExtendedCos and ExtendedSin beside the C library's cosl and sinl, for the arguments a Print
// gives them: ring angles within a turn, and rotations of up to 1e20 degrees.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "core/ExtendedTrig.h"

namespace tessaline {
namespace {

std::vector<Extended> Arguments(Extended range) {
  std::mt19937_64 random(1);
  std::uniform_real_distribution<Extended> uniform(-range, range);
  std::vector<Extended> xs(4096);
  for (Extended& x : xs) x = uniform(random);
  return xs;
}

void Run(benchmark::State& state, Extended (*function)(Extended), Extended range) {
  const std::vector<Extended> xs = Arguments(range);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(function(xs[i]));
    i = (i + 1) % xs.size();
  }
}

Extended LibraryCos(Extended x) {
  return std::cos(x);
}
Extended LibrarySin(Extended x) {
  return std::sin(x);
}

BENCHMARK_CAPTURE(Run, library_cos_within_a_turn, LibraryCos, TwoPi);
BENCHMARK_CAPTURE(Run, extended_cos_within_a_turn, ExtendedCos, TwoPi);
BENCHMARK_CAPTURE(Run, library_sin_within_a_turn, LibrarySin, TwoPi);
BENCHMARK_CAPTURE(Run, extended_sin_within_a_turn, ExtendedSin, TwoPi);
BENCHMARK_CAPTURE(Run, library_cos_up_to_1e18, LibraryCos, 1e18L);
BENCHMARK_CAPTURE(Run, extended_cos_up_to_1e18, ExtendedCos, 1e18L);

}  // namespace
}  // namespace tessaline
