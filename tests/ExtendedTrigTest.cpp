// ExtendedCos and ExtendedSin against libquadmath's cosq and sinq: 113 bits, enough to tell the correctly
// rounded extended value, and one unit in the last place, from any other.

#include <gtest/gtest.h>
#include <quadmath.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "core/ExtendedTrig.h"

namespace tessaline {
namespace {

__extension__ typedef __float128 Quad;

struct Verdict {
  bool correctlyRounded;  // or the true value too near a half-way point to tell
  bool withinOneUnit;
};

// `ours` against the reference `exact`, both at x.
Verdict Judge(Extended ours, Quad exact) {
  const Extended nearest = static_cast<Extended>(exact);
  const Extended unit = std::fabs(std::nextafter(nearest, 2 * nearest) - nearest);
  const Quad error = fabsq(static_cast<Quad>(ours) - exact);
  // How far the true value is from the half-way point next to `nearest`, in units; the reference is
  // good to 2^-110 or so of them.
  const Quad halfWay = fabsq(fabsq(static_cast<Quad>(nearest) - exact) - static_cast<Quad>(unit) / 2);
  const bool tooNear = halfWay < static_cast<Quad>(unit * 0x1p-40L);
  return {ours == nearest || tooNear, error <= static_cast<Quad>(unit)};
}

void ExpectBoth(Extended x) {
  SCOPED_TRACE(::testing::Message() << "x = " << std::hexfloat << x);
  const Verdict cos = Judge(ExtendedCos(x), cosq(static_cast<Quad>(x)));
  const Verdict sin = Judge(ExtendedSin(x), sinq(static_cast<Quad>(x)));
  EXPECT_TRUE(cos.withinOneUnit);
  EXPECT_TRUE(cos.correctlyRounded);
  EXPECT_TRUE(sin.withinOneUnit);
  EXPECT_TRUE(sin.correctlyRounded);
}

TEST(ExtendedTrig, HeaderExamples) {
  EXPECT_EQ(ExtendedCos(0), 1);
  EXPECT_EQ(ExtendedSin(0), 0);
  EXPECT_TRUE(std::signbit(ExtendedSin(-0.0L)));
  EXPECT_EQ(ExtendedSin(Pi), -5.01655761266833202345e-20L);
  EXPECT_EQ(ExtendedCos(Pi / 2), -2.50827880633416601173e-20L);
  EXPECT_EQ(ExtendedCos(Pi), -1);
  EXPECT_EQ(ExtendedCos(1.74532925199432957688e18L), 0.125510274998976266713L);
  EXPECT_TRUE(std::isnan(ExtendedCos(std::numeric_limits<Extended>::quiet_NaN())));
  EXPECT_TRUE(std::isnan(ExtendedSin(std::numeric_limits<Extended>::quiet_NaN())));
}

TEST(ExtendedTrig, TinyArgumentsGiveTheirSineAndACosineOfOne) {
  for (const Extended x :
       {0x1p-34L, -0x1p-40L, 0x1.fffffffffffffffep-34L, 1e-300L, 0x1p-16445L,
        std::numeric_limits<Extended>::min(), std::numeric_limits<Extended>::denorm_min()}) {
    SCOPED_TRACE(::testing::Message() << "x = " << std::hexfloat << x);
    EXPECT_EQ(ExtendedSin(x), x);
    EXPECT_EQ(ExtendedCos(x), 1);
  }
  ExpectBoth(0x1p-33L);  // the first argument the series takes
  ExpectBoth(0x1.0000000000000002p-33L);
}

// Every 1/1024 of pi/4, plus a little, across eight turns either way: all quadrants, both signs, the switch
// to the reduction at 1/2, and the points where the nearest multiple of pi/2 changes.
TEST(ExtendedTrig, CorrectlyRoundedOnADenseSweepOfEightTurns) {
  for (int i = -4 * 16 * 1024; i <= 4 * 16 * 1024; ++i) {
    const Extended x = static_cast<Extended>(i) / 1024 * Pi / 4 + 0x1p-68L * i;
    ExpectBoth(x);
    if (::testing::Test::HasFailure()) return;
  }
}

// Random arguments of every magnitude from 2^-33 to 2^63, their exponent uniform.
TEST(ExtendedTrig, CorrectlyRoundedAtRandomArgumentsUpToTwoToTheSixtyThree) {
  std::mt19937_64 random(20261220);
  std::uniform_int_distribution<int> exponent(-33, 62);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t significand = random() | (std::uint64_t(1) << 63);
    const Extended x = std::ldexp(static_cast<Extended>(significand), exponent(random) - 63);
    ExpectBoth(i % 2 ? -x : x);
    if (::testing::Test::HasFailure()) return;
  }
  ExpectBoth(std::nextafter(0x1p63L, 0.0L));
}

// For every binary exponent the extended values nearest to a multiple of pi/2 (found from the continued
// fraction of 2^e 2/pi: the closest, 0xfb3ab09a4ba1d149 2^-15, lies 2^-68.9 pi/2 from 351706309551275
// pi/2) and their neighbours, where an inexact reduction loses every bit of the result.
TEST(ExtendedTrig, CorrectlyRoundedNextToMultiplesOfHalfPi) {
  struct Hard {
    int exponent;
    std::uint64_t significand;
  };
  const Hard hard[] = {
      {0, 0xc90fdaa22168c235},  {1, 0xc90fdaa22168c235},  {2, 0xfb53d14aa9c2f2c2},  {3, 0xfb53d14aa9c2f2c2},
      {4, 0xfb53d14aa9c2f2c2},  {5, 0xe87a54cb76a1208d},  {6, 0xb3121eb865c14cf7},  {7, 0xb3121eb865c14cf7},
      {8, 0xcdc639c1ee3136c2},  {9, 0x8cfa9dccae6cf42c},  {10, 0x8cfa9dccae6cf42c}, {11, 0x8cfa9dccae6cf42c},
      {12, 0x8cfa9dccae6cf42c}, {13, 0x8cfa9dccae6cf42c}, {14, 0x8cfa9dccae6cf42c}, {15, 0xf689068ea8831991},
      {16, 0xd34a5f1b7ce7dc86}, {17, 0xb0171b0e337b83ea}, {18, 0xb0171b0e337b83ea}, {19, 0xb0171b0e337b83ea},
      {20, 0xb0171b0e337b83ea}, {21, 0xc84d32b0ce81b9f1}, {22, 0xc84d32b0ce81b9f1}, {23, 0xac3cc9666150bbf2},
      {24, 0xac3cc9666150bbf2}, {25, 0xe5543065303d69ee}, {26, 0xe5543065303d69ee}, {27, 0xf39a0a24e3f8956d},
      {28, 0xf39a0a24e3f8956d}, {29, 0x9a09018f04f2c2d4}, {30, 0x9a09018f04f2c2d4}, {31, 0x9a09018f04f2c2d4},
      {32, 0x9a09018f04f2c2d4}, {33, 0x9a09018f04f2c2d4}, {34, 0xda2e3b2aea86f020}, {35, 0xda2e3b2aea86f020},
      {36, 0xa3a2ac602fe53418}, {37, 0x885ce4fad2945614}, {38, 0x885ce4fad2945614}, {39, 0x818b73217b401e93},
      {40, 0xd5924ce4197e8637}, {41, 0xd5924ce4197e8637}, {42, 0xa54acf0e149e0e4a}, {43, 0x89be57366683b693},
      {44, 0x941bda3591e6c6ae}, {45, 0x941bda3591e6c6ae}, {46, 0xab5c94d71f534c7e}, {47, 0xab5c94d71f534c7e},
      {48, 0xfb3ab09a4ba1d149}, {49, 0xfb3ab09a4ba1d149}, {50, 0xfb3ab09a4ba1d149}, {51, 0xfb3ab09a4ba1d149},
      {52, 0xfb3ab09a4ba1d149}, {53, 0x9cd62ceb2c2a49c2}, {54, 0x82b27ac3fa233d77}, {55, 0xa4d2e387f0db7b15},
      {56, 0xa4d2e387f0db7b15}, {57, 0xa4d2e387f0db7b15}, {58, 0x8cf410d20c7f2a29}, {59, 0x98e37a2cfead529f},
      {60, 0x92ebc57f85963e64}, {61, 0x92ebc57f85963e64}, {62, 0x92ebc57f85963e64},
  };
  for (const Hard& h : hard) {
    for (const int step : {-2, -1, 0, 1, 2}) {
      const Extended x = std::ldexp(static_cast<Extended>(h.significand + step), h.exponent - 63);
      ExpectBoth(x);
      ExpectBoth(-x);
    }
  }
  // The extended values nearest to the first 20000 multiples and their neighbours.
  const Quad halfPi = acosq(0);
  for (int k = 1; k <= 20000; ++k) {
    const Extended nearest = static_cast<Extended>(k * halfPi);
    ExpectBoth(nearest);
    ExpectBoth(std::nextafter(nearest, 0.0L));
    ExpectBoth(std::nextafter(nearest, 2 * nearest));
    if (::testing::Test::HasFailure()) return;
  }
}

// The arc tangent of the extended arithmetic alone, which outlines' arcs take on every platform, against
// atanq: within two units in the last place over tiny, ordinary and huge arguments of both signs.
TEST(ExtendedTrig, AtanWithinTwoUnitsOfTheTrueValue) {
  std::mt19937_64 random(20261220);
  std::vector<Extended> arguments{
      0, 1e-300L, 1e-10L, 0.0984914033571642L, 0.1L, 0.5L, 1, 1.0000000001L, 2, 10, 1e10L, 1e30L, 1e4000L};
  for (int i = 0; i < 20000; ++i)
    arguments.push_back(std::ldexp(std::uniform_real_distribution<double>(0.5, 1)(random),
                                   static_cast<int>(random() % 80) - 40));
  for (const Extended magnitude : arguments) {
    for (const Extended x : {magnitude, -magnitude}) {
      SCOPED_TRACE(::testing::Message() << "x = " << std::hexfloat << x);
      const Quad exact = atanq(static_cast<Quad>(x));
      const Extended nearest = static_cast<Extended>(exact);
      const Extended unit = std::fabs(std::nextafter(nearest, 2 * nearest) - nearest);
      EXPECT_LE(fabsq(static_cast<Quad>(ExtendedAtan(x)) - exact), static_cast<Quad>(2 * unit));
      if (::testing::Test::HasFailure()) return;
    }
  }
  EXPECT_EQ(ExtendedAtan(0), 0);
  EXPECT_TRUE(std::signbit(ExtendedAtan(-0.0L)));
}

TEST(ExtendedTrig, Atan2TakesTheQuadrantOfItsPoint) {
  const struct {
    Extended y, x, expected;
  } cases[] = {{0, 1, 0},        {1, 1, Pi / 4},   {1, 0, Pi / 2},        {1, -1, 3 * Pi / 4},
               {0, -1, Pi},      {-0.0L, -1, -Pi}, {-1, -1, -3 * Pi / 4}, {-1, 0, -Pi / 2},
               {-1, 1, -Pi / 4}, {0, 0, 0},        {-0.0L, 0, -0.0L},     {0, -0.0L, Pi}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.y << ", " << c.x);
    const Extended ours = ExtendedAtan2(c.y, c.x);
    EXPECT_NEAR(static_cast<double>(ours), static_cast<double>(c.expected), 1e-18);
    EXPECT_EQ(std::signbit(ours), std::signbit(c.expected));
  }
  for (const Extended y : {3.0L, -2e-5L, 7e20L})
    for (const Extended x : {-1.5L, 4e3L, -9e-7L}) {
      const Quad exact = atan2q(static_cast<Quad>(y), static_cast<Quad>(x));
      EXPECT_LE(fabsq(static_cast<Quad>(ExtendedAtan2(y, x)) - exact), static_cast<Quad>(4e-19L))
          << y << " " << x;
    }
}

}  // namespace
}  // namespace tessaline
