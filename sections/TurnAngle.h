#pragma once
// Cosine and sine of the angles of a ring (within one turn either way) without calling the library for
// every fiber: a fast extended approximation decides the result whenever every value within its error
// bound gives the same stored double or pixel, and the library's Cos or Sin decides it otherwise. So the
// results are always exactly those of Cos and Sin.

#include <cassert>
#include <cmath>

#include "core/Extended.h"
#include "core/PrintErrors.h"

namespace tessaline {

// cos x and sin x, in extended precision.
struct CosSin {
  Extended cos;
  Extended sin;
};

// The largest distance allowed between FastCosSin and the library's Cos and Sin. Both stand within the
// library's error (an ulp, 2^-64 below 1) of the true value, the table's points being library values and
// the rest of the sum adding a few 2^-66: so less than 3.5 2^-64 apart. A dense sweep of the range
// checks that they stay within a quarter of it.
inline constexpr Extended FastTrigTolerance = 0x1p-62L;

// The library's cosine and sine at every multiple of 1/64 from 0 to just past 2 pi: exact binary points,
// so that x minus the nearest of them is exact. Written when building, by MakeRingTable.cpp.
inline constexpr int FastTrigSteps = 64;
inline constexpr int FastTrigPointCount = 404;  // 2 pi * 64 = 402.1
extern const CosSin (&FastTrigPoints)[FastTrigPointCount];

// cos x and sin x for |x| <= 2 pi.
inline CosSin FastCosSin(Extended x) {
  const bool negative = x < 0;
  const Extended a = std::fabs(x);
  // The nearest point, rounded in extended precision in the x87 rounding mode, which stays
  // round-to-nearest-even (a * 64 is exact), so that r follows from a in three operations; its index,
  // from that whole number through a double, is wanted only later (converting an extended value to an
  // integer directly switches the x87 rounding mode twice).
  const Extended nearest = __builtin_rintl(a * FastTrigSteps);
  const int i = static_cast<int>(static_cast<double>(nearest));
  assert(i >= 0 && i < FastTrigPointCount && "FastCosSin takes |x| <= 2 pi");
  const CosSin& p = FastTrigPoints[i];
  // |r| <= 1/128: the first omitted terms, r^9 / 9! and r^10 / 10!, are below 2^-80, and coefficients
  // in double precision are exact enough for the terms of r^3 and r^2 and beyond.
  const Extended r = a - nearest / FastTrigSteps;
  const Extended r2 = r * r;
  const Extended sinR = r + (r * r2) * (-1.0 / 6 + r2 * (1.0 / 120 + r2 * (-1.0 / 5040)));
  const Extended cosRMinus1 = r2 * (-0.5 + r2 * (1.0 / 24 + r2 * (-1.0 / 720 + r2 * (1.0 / 40320))));
  // cos(p + r) = cos p + (cos p (cos r - 1) - sin p sin r), and likewise for the sine.
  const Extended sin = p.sin + (p.sin * cosRMinus1 + p.cos * sinR);
  return {p.cos + (p.cos * cosRMinus1 - p.sin * sinR), negative ? -sin : sin};
}

class TurnAngle {
 public:
  explicit TurnAngle(Extended radians) : radians_(radians), fast_(std::fabs(radians) <= TwoPi) {
    if (fast_) approximation_ = FastCosSin(radians);
  }
  // The angle turned the other way, without a second approximation: FastCosSin is symmetric.
  TurnAngle operator-() const {
    TurnAngle turned = *this;
    turned.radians_ = -radians_;
    turned.approximation_.sin = -approximation_.sin;
    return turned;
  }

  // The fast approximation of Cos(radians) and Sin(radians).
  const CosSin& Approximation() const { return approximation_; }

  // formula(Cos(radians)) and formula(Sin(radians)). The formula must be monotone in its argument, as
  // any chain of rounded additions, multiplications by a constant, Store and rnd is.
  template <class Formula>
  auto OfCos(const Formula& formula) const {
    return Decide(approximation_.cos, formula, [this] { return Cos(radians_); });
  }
  template <class Formula>
  auto OfSin(const Formula& formula) const {
    return Decide(approximation_.sin, formula, [this] { return Sin(radians_); });
  }

 private:
  template <class Formula, class Exact>
  auto Decide(Extended approximate, const Formula& formula, const Exact& exact) const {
    if (fast_) {
      try {
        const auto low = formula(approximate - FastTrigTolerance);
        const auto high = formula(approximate + FastTrigTolerance);
        if (low == high) return low;
      } catch (const PrintError&) {
        // An end of the interval fails where the exact value may not: let the exact value decide.
      }
    }
    return formula(exact());
  }

  Extended radians_;
  bool fast_;
  CosSin approximation_{};
};

}  // namespace tessaline
