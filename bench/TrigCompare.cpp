// Prints how often our ExtendedCos and ExtendedSin and the C library's cosl and sinl differ, and how often
// each is not the correctly rounded value (libquadmath's 113-bit cosq and sinq rounded), for random
// arguments in ranges up to 2^63. Usage: trig_compare [ARGUMENTS_PER_RANGE]   (default 1000000)

#include <quadmath.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "core/ExtendedTrig.h"

int main(int argc, char** argv) {
  using namespace tessaline;
  __extension__ typedef __float128 Quad;
  const long count = argc > 1 ? std::atol(argv[1]) : 1000000;
  std::mt19937_64 random(20261220);
  std::printf("%-12s %10s %14s %14s %14s %14s %14s\n", "|x| below", "arguments", "cos ours!=lib",
              "sin ours!=lib", "ours not CR", "lib cos !CR", "lib sin !CR");
  for (const Extended range : {0.785L, 1.0L, 6.3L, 1e3L, 1e7L, 1e12L, 1e18L, 9.2e18L}) {
    std::uniform_real_distribution<Extended> uniform(-range, range);
    long cosDiffer = 0, sinDiffer = 0, oursWrong = 0, libCosWrong = 0, libSinWrong = 0;
    for (long i = 0; i < count; ++i) {
      const Extended x = uniform(random);
      const Extended cos = ExtendedCos(x), sin = ExtendedSin(x), libCos = std::cos(x), libSin = std::sin(x);
      const Extended exactCos = static_cast<Extended>(cosq(static_cast<Quad>(x)));
      const Extended exactSin = static_cast<Extended>(sinq(static_cast<Quad>(x)));
      cosDiffer += cos != libCos;
      sinDiffer += sin != libSin;
      oursWrong += (cos != exactCos) + (sin != exactSin);
      libCosWrong += libCos != exactCos;
      libSinWrong += libSin != exactSin;
    }
    std::printf("%-12Lg %10ld %14ld %14ld %14ld %14ld %14ld\n", range, count, cosDiffer, sinDiffer, oursWrong,
                libCosWrong, libSinWrong);
  }
}
