#include "generators/TurnAngle.h"

#include <array>
#include <cmath>

namespace tessaline {
namespace {

// pi/2 in three pieces; the first two have 32 significant bits, so j * piece is exact for j <= 4.
constexpr Extended HalfPi1 = 0xc90fdaa2p-31L;
constexpr Extended HalfPi2 = 0x85a308d3p-65L;
constexpr Extended HalfPi3 = 0x98cc51701b839a25p-132L;  // the rest, to extended precision

// (-1)^k / n! for n = 2k + 1 (sine) or n = 2k (cosine).
constexpr Extended Term(int n) {
  Extended f = 1;
  for (int i = 2; i <= n; ++i) f *= i;
  return ((n / 2) % 2 == 0 ? 1 : -1) / f;
}

// Taylor series on |r| <= pi/4 + a little, up to r^19 / 19! and r^18 / 18!; the first omitted terms stay
// below 2^-68. Each series is a polynomial in r^2, split into its even and odd powers of r^4 so that
// four short Horner chains run side by side.
constexpr int Terms = 9;
constexpr std::array<Extended, Terms> SinTerms = {Term(3),  Term(5),  Term(7),  Term(9), Term(11),
                                                  Term(13), Term(15), Term(17), Term(19)};
constexpr std::array<Extended, Terms> CosTerms = {Term(2),  Term(4),  Term(6),  Term(8), Term(10),
                                                  Term(12), Term(14), Term(16), Term(18)};

CosSin Series(Extended r) {
  const Extended r2 = r * r;
  const Extended r4 = r2 * r2;
  Extended sinEven = SinTerms[8], sinOdd = SinTerms[7], cosEven = CosTerms[8], cosOdd = CosTerms[7];
  for (int i = 6; i >= 0; i -= 2) {
    sinEven = sinEven * r4 + SinTerms[i];
    cosEven = cosEven * r4 + CosTerms[i];
    if (i >= 1) {
      sinOdd = sinOdd * r4 + SinTerms[i - 1];
      cosOdd = cosOdd * r4 + CosTerms[i - 1];
    }
  }
  const Extended sinSum = sinEven + r2 * sinOdd;
  const Extended cosSum = cosEven + r2 * cosOdd;
  return {1 + r2 * cosSum, r + (r * r2) * sinSum};
}

}  // namespace

CosSin FastCosSin(Extended x) {
  const bool negative = x < 0;
  const Extended a = negative ? -x : x;
  // The nearest quadrant, found in double precision: converting an extended value to an integer would
  // switch the x87 rounding mode twice. Near a half-way point either neighbour serves.
  const int j = static_cast<int>(static_cast<double>(a) * 0.63661977236758134 + 0.5);
  const Extended r = ((a - j * HalfPi1) - j * HalfPi2) - j * HalfPi3;
  const CosSin series = Series(r);
  const Extended c = series.cos, s = series.sin;
  CosSin result;
  switch (j & 3) {
    case 0: result = {c, s}; break;
    case 1: result = {-s, c}; break;
    case 2: result = {-c, -s}; break;
    default: result = {s, -c}; break;
  }
  if (negative) result.sin = -result.sin;
  return result;
}

TurnAngle::TurnAngle(Extended radians) : radians_(radians), fast_(std::fabs(radians) <= TwoPi) {
  if (fast_) approximation_ = FastCosSin(radians);
}

TurnAngle TurnAngle::operator-() const {
  TurnAngle turned;
  turned.radians_ = -radians_;
  turned.fast_ = fast_;
  turned.approximation_ = {approximation_.cos, -approximation_.sin};
  return turned;
}

}  // namespace tessaline
