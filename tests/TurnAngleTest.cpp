#include "generators/TurnAngle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "diagram/CheckDiagram.h"

namespace tessaline {
namespace {

// Largest distance from the library's Cos and Sin over a dense sweep of one turn either way.
TEST(FastCosSin, StaysWithinAQuarterOfItsToleranceOverOneTurnEitherWay) {
  Extended worst = 0;
  Extended worstAt = 0;
  const auto check = [&](Extended x) {
    const CosSin fast = FastCosSin(x);
    const Extended error = std::max(std::fabs(fast.cos - Cos(x)), std::fabs(fast.sin - Sin(x)));
    if (error > worst) {
      worst = error;
      worstAt = x;
    }
  };
  constexpr int Steps = 1 << 20;
  for (int i = -Steps; i <= Steps; ++i) check(TwoPi * i / Steps);
  // The angles the pipe and the circle actually use, for many counts, and the quadrant boundaries.
  for (int n = 1; n <= 720; ++n) {
    const Extended m = static_cast<double>(TwoPi / n);
    for (int k = 0; k < n; ++k) {
      check(k * m + m / 2);
      check(k * -m);
    }
  }
  for (int j = -4; j <= 4; ++j) {
    Extended x = j * (Pi / 2);
    for (int step = 0; step < 64; ++step) {
      check(x);
      x = std::nextafter(x, 10.0L);
    }
  }
  EXPECT_LE(worst, FastTrigTolerance / 4) << "at " << static_cast<double>(worstAt);
}

TEST(TurnAngle, GivesExactlyWhatTheLibraryValueGives) {
  // Formulas whose result the fast value cannot decide fall back to the library's value.
  for (int n = 1; n <= 400; ++n) {
    const Extended m = static_cast<double>(TwoPi / n);
    for (int k = 0; k < n; ++k) {
      const Extended x = k * m + m / 2;
      const TurnAngle angle(x);
      const auto coordinate = [](Extended f) { return Store(f * 95.0L + 0.0L); };
      const auto pixel = [](Extended f) { return rnd(110 + 100 * f); };
      ASSERT_EQ(angle.OfCos(coordinate), coordinate(Cos(x)));
      ASSERT_EQ(angle.OfSin(coordinate), coordinate(Sin(x)));
      ASSERT_EQ(angle.OfCos(pixel), pixel(Cos(x)));
      ASSERT_EQ(angle.OfSin(pixel), pixel(Sin(x)));
    }
  }
}

TEST(TurnAngle, OutsideOneTurnUsesTheLibrary) {
  const TurnAngle angle(1e10L);
  EXPECT_EQ(angle.OfCos([](Extended f) { return f; }), Cos(1e10L));
  EXPECT_EQ(TurnAngle(1e19L).OfSin([](Extended f) { return f; }), 0);
}

}  // namespace
}  // namespace tessaline
