#pragma once
// Cosine and sine of the angles of a ring (within one turn either way) without calling the library for
// every fiber: a fast extended approximation decides the result whenever every value within its error
// bound gives the same stored double or pixel, and the library's Cos or Sin decides it otherwise. So the
// results are always exactly those of Cos and Sin.

#include "generators/Extended.h"
#include "generators/PrintErrors.h"

namespace tessaline {

// cos x and sin x for |x| < 2 pi, in extended precision.
struct CosSin {
  Extended cos;
  Extended sin;
};
CosSin FastCosSin(Extended x);

// The largest distance allowed between FastCosSin and the library's Cos and Sin; a dense sweep of the
// range checks that they stay within a quarter of it.
inline constexpr Extended FastTrigTolerance = 0x1p-59L;

class TurnAngle {
 public:
  explicit TurnAngle(Extended radians);
  // The angle turned the other way, without a second approximation: FastCosSin is symmetric.
  TurnAngle operator-() const;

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

  TurnAngle() = default;

  Extended radians_ = 0;
  bool fast_ = false;
  CosSin approximation_{};
};

}  // namespace tessaline
