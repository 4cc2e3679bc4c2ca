// The fast FormatFixed of doubles against the straightforward one through the C library's exact expansion,
// over random values of every magnitude and values crafted to sit on or next to a rounding boundary.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "core/NumberText.h"

namespace tessaline {
namespace {

void ExpectSameAsReference(double value) {
  char text[MaxNumberTextLength];
  ASSERT_EQ(std::string(FormatFixedTo(text, value)), FormatFixed(value)) << std::hexfloat << value;
}

TEST(FormatFixedFastPath, EqualsTheReferenceOnRandomDoubles) {
  std::mt19937_64 random(1);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> decade(-8, 18);
  for (int i = 0; i < 200000; ++i) {
    const double value = std::ldexp(1.0, 0) * mantissa(random) * std::pow(10.0, decade(random));
    ExpectSameAsReference((i & 1) != 0 ? value : -value);
  }
  // Random bit patterns, so every binary exponent and mantissa shape comes up.
  std::uniform_int_distribution<std::uint64_t> bits;
  for (int i = 0; i < 200000; ++i) {
    std::uint64_t pattern = bits(random);
    double value;
    std::memcpy(&value, &pattern, sizeof value);
    if (std::isfinite(value)) ExpectSameAsReference(value);
  }
}

TEST(FormatFixedFastPath, EqualsTheReferenceOnAndBesideRoundingBoundaries) {
  // Six-decimal halves (k + 0.5) * 10^-6, the eighteen-digit ties around them, powers of ten and of two,
  // and the doubles next to each, across the fast path's range and its edges.
  std::mt19937_64 random(2);
  for (int e = -7; e <= 17; ++e) {
    const double scale = std::pow(10.0, e);
    for (int i = 0; i < 4000; ++i) {
      const double halves =
          (std::floor(std::uniform_real_distribution<double>(1.0, 10.0)(random) * 1e6) + 0.5) * 1e-6;
      const double candidates[] = {halves * scale,
                                   scale,
                                   std::ldexp(1.0, e * 3 + i % 3),
                                   (i + 0.5) * 1e-6,
                                   static_cast<double>(i) + 0.0000005,
                                   i * 0.0078125};
      for (const double c : candidates) {
        ExpectSameAsReference(c);
        ExpectSameAsReference(std::nextafter(c, 0.0));
        ExpectSameAsReference(std::nextafter(c, 1e300));
      }
    }
  }
  const double edges[] = {0x1p-18,
                          1e11,
                          1e-6,
                          1e17,
                          9.999999999999999e16,
                          4.99e-7,
                          5e-7,
                          0.0,
                          -0.0,
                          1e18,
                          2.2250738585072014e-308,
                          4.9e-324,
                          1.7976931348623157e308,
                          1.1267045,
                          0.9999995,
                          98765432109876.55};
  for (const double c : edges) {
    ExpectSameAsReference(c);
    ExpectSameAsReference(std::nextafter(c, 0.0));
    ExpectSameAsReference(std::nextafter(c, 1e300));
  }
}

}  // namespace
}  // namespace tessaline
