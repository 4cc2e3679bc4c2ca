#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/NumberText.h"
#include "core/Readers.h"
#include "diagram/CheckDiagram.h"
#include "sections/TurnAngle.h"
#include "tests/PrintHarness.h"
#include "tests/TestSupport.h"

namespace tessaline {
namespace {

// The largest distance of an approximation from the library's Cos and Sin, and where it lies.
struct WorstError {
  Extended error = 0;
  Extended at = 0;
  void Check(Extended x, const CosSin& approximation) {
    const Extended e = std::max(std::fabs(approximation.cos - Cos(x)), std::fabs(approximation.sin - Sin(x)));
    if (e > error) {
      error = e;
      at = x;
    }
  }
};

// The table made when building holds the library's values, bit for bit, at every point.
TEST(FastCosSin, TheTablesPointsAreTheLibrarysValues) {
  for (int i = 0; i < FastTrigPointCount; ++i) {
    SCOPED_TRACE(i);
    const Extended x = static_cast<Extended>(i) / FastTrigSteps;
    EXPECT_EQ(FastTrigPoints[i].cos, Cos(x));
    EXPECT_EQ(FastTrigPoints[i].sin, Sin(x));
  }
  EXPECT_GT(FastTrigPointCount - 1, TwoPi * FastTrigSteps);
}

TEST(FastCosSin, StaysWithinAQuarterOfItsToleranceOverOneTurnEitherWay) {
  WorstError worst;
  constexpr int Steps = 1 << 20;
  for (int i = -Steps; i <= Steps; ++i) {
    const Extended x = TwoPi * i / Steps;
    worst.Check(x, FastCosSin(x));
  }
  // The circle's angles i·h and i·(−h) for many counts.
  for (int n = 1; n <= 720; ++n) {
    const Extended h = static_cast<double>(TwoPi / n);
    for (int i = 0; i < n; ++i) {
      worst.Check(i * h, FastCosSin(i * h));
      worst.Check(i * -h, FastCosSin(i * -h));
    }
  }
  // Next to every quadrant boundary and half-way point, where the reduction changes.
  for (int j = -8; j <= 8; ++j) {
    Extended x = j * (Pi / 4);
    for (int step = 0; step < 64; ++step) {
      worst.Check(x, FastCosSin(x));
      worst.Check(-x, FastCosSin(-x));
      x = std::nextafter(x, 10.0L);
    }
  }
  EXPECT_LE(worst.error, FastTrigTolerance / 4) << "at " << static_cast<double>(worst.at);
}

TEST(TurnAngle, PipeAnglesStayWithinAQuarterOfTheTolerance) {
  WorstError worst;
  for (int n = 1; n <= 3000; n += (n < 200 ? 1 : 97)) {
    const Extended m = static_cast<double>(TwoPi / n);
    const Extended half = m / 2;
    for (int k = 0; k < n; ++k) {
      worst.Check(k * m + half, TurnAngle(k * m + half).Approximation());
      worst.Check(k * -m, (-TurnAngle(k * m)).Approximation());
    }
  }
  EXPECT_LE(worst.error, FastTrigTolerance / 4) << "at " << static_cast<double>(worst.at);
}

TEST(TurnAngle, GivesExactlyWhatTheLibraryValueGives) {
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
  // A formula the approximation cannot decide: the identity differs at its two ends.
  EXPECT_EQ(TurnAngle(1).OfCos([](Extended f) { return f; }), Cos(1));
}

TEST(TurnAngle, FailuresAtTheEndsOfTheIntervalAreLeftToTheExactValue) {
  // Near the double range's edge one end overflows; the library's value decides whether it fails.
  const Extended big = 1.7976931348623157e308L;
  const TurnAngle zero(0);
  EXPECT_EQ(zero.OfCos([&](Extended f) { return Store(f * big); }), 1.7976931348623157e308);
  EXPECT_THROW_MSG(zero.OfCos([&](Extended f) { return Store(f * big * 2); }), ArithmeticError,
                   "Floating point overflow");
}

TEST(TurnAngle, OutsideOneTurnUsesTheLibrary) {
  EXPECT_EQ(TurnAngle(1e10L).OfCos([](Extended f) { return f; }), Cos(1e10L));
  EXPECT_EQ(TurnAngle(1e19L).OfSin([](Extended f) { return f; }), 0);
}

}  // namespace
}  // namespace tessaline

namespace tessaline::testing {
namespace {

// The pipe's and the circle's listings and marks, against their formulas evaluated with the library's
// Cos and Sin alone: the fast trigonometry must not change one byte or one pixel.
TEST(TurnAngle, PipeAndCircleEqualTheirFormulasWithTheLibrary) {
  const int counts[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,  11,   12,
                        13, 16, 17, 20, 24, 30, 36, 48, 97, 360, 1001, 4099};
  for (const int n : counts) {
    SCOPED_TRACE(n);
    const std::string count = std::to_string(n);
    const PrintOutcome pipe =
        RunSection("pipe", {{"D", "406.4"}, {"t", "12.5"}, {"n", count}, {"coord1", "-17.25"}});
    const PrintOutcome circle = RunSection("circle", {{"D", "300"}, {"n", count}, {"coord2", "3.5"}});
    ASSERT_EQ(pipe.lines.size(), 2 + 2u * n);
    ASSERT_EQ(circle.lines.size(), 2 + 2u * n);
    const auto pipeMarks = pipe.Of(DrawnShape::Kind::Line);
    const auto dots = circle.Of(DrawnShape::Kind::Ellipse);
    const Extended m = Store(Divide(TwoPi, n));
    const Extended c = Store((406.4L - 12.5L) / 2);
    const Extended h = m;  // the circle's angle step is the same 2 pi / n
    for (int k = 0; k < n; ++k) {
      const Extended theta = k * m + m / 2;
      const std::string pipeData = "," + FormatFixed(Store(Cos(theta) * c + -17.25L)) + "," +
                                   FormatFixed(Store(Sin(theta) * c + 0.0L));
      ASSERT_TRUE(pipe.Data(k).ends_with(pipeData)) << pipe.Data(k);
      const Extended phi = k * -m;
      const DrawnShape mark{DrawnShape::Kind::Line,
                            rnd(110 + 100 * Cos(phi)),
                            rnd(125 - 100 * Sin(phi)),
                            rnd(110 + 90 * Cos(phi)),
                            rnd(125 - 90 * Sin(phi)),
                            clBlue,
                            2};
      ASSERT_EQ(pipeMarks.at(k), mark);

      const std::string circleData = "," + FormatFixed(Store(Cos(k * h) * 150.0L + 0.0L)) + "," +
                                     FormatFixed(Store(Sin(k * h) * 150.0L + 3.5L));
      ASSERT_TRUE(circle.Data(k).ends_with(circleData)) << circle.Data(k);
      const Extended xd = 100 * Cos(k * -h) + 110, yd = 125 - 100 * Sin(k * -h);
      const DrawnShape dot{
          DrawnShape::Kind::Ellipse, rnd(xd + 2), rnd(yd + 2), rnd(xd - 2), rnd(yd - 2), clBlue, 5};
      ASSERT_EQ(dots.at(k), dot);
    }
  }
}

// The disc's fibers through the fast values are those of its formula with the library's Cos and Sin:
// angles within a turn, past it either way and far beyond it, radii up to where a coordinate overflows.
TEST(TurnAngle, DiscEqualsItsFormulaWithTheLibrary) {
  struct Case {
    const char* D;
    const char* Di;
    int nr, nt;
    const char* theta;
    const char* coord1;
  };
  const Case cases[] = {
      {"400", "0", 8, 32, "0", "0"},          {"400", "0", 3, 97, "30", "12.5"},
      {"400", "100", 4, 36, "-400", "-3"},    {"381.4", "0", 5, 360, "359.9", "0"},
      {"1000", "0", 2, 1001, "1e5", "7"},     {"1e150", "3e149", 3, 17, "45", "1e149"},
      {"1e154", "0", 2, 24, "-90", "-1e154"}, {"2", "1", 1, 4099, "-0.001", "1e-3"},
      {"400", "0", 1, 1, "10", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "D " << c.D << ", theta " << c.theta << ", " << c.nr << " x " << c.nt);
    const PrintOutcome disc = RunSection("disc", {{"D", c.D},
                                                  {"Di", c.Di},
                                                  {"nr", std::to_string(c.nr)},
                                                  {"nt", std::to_string(c.nt)},
                                                  {"theta", c.theta},
                                                  {"coord1", c.coord1}});
    ASSERT_EQ(disc.lines.size(), 2 + 2u * c.nr * c.nt);
    const Extended X0 = Store(ReadReal(c.coord1, ".")), Y0 = 0;
    const Extended thetaR = Store((Pi * Store(ReadReal(c.theta, "."))) / 180);
    const Extended R = Store(ReadReal(c.D, ".")) / 2, Ri = Store(ReadReal(c.Di, ".")) / 2;
    const Extended width = (R - Ri) / c.nr, sector = TwoPi / c.nt, half = Pi / c.nt;
    const Extended pull = c.nt == 1 ? 0 : Sin(half) / half;
    for (int k = 0; k < c.nr; ++k) {
      const Extended outer = R - k * width, inner = k + 1 == c.nr ? Ri : R - (k + 1) * width;
      const Extended radius =
          (2 * (outer * outer + outer * inner + inner * inner)) / (3 * (outer + inner)) * pull;
      for (int s = 0; s < c.nt; ++s) {
        const Extended phi = thetaR + (s + 0.5L) * sector;
        const std::string data = "," + FormatFixed(Store(Cos(phi) * radius + X0)) + "," +
                                 FormatFixed(Store(Sin(phi) * radius + Y0));
        ASSERT_TRUE(disc.Data(k * c.nt + s).ends_with(data))
            << disc.Data(k * c.nt + s) << " against " << data;
      }
    }
  }
}

}  // namespace
}  // namespace tessaline::testing
