#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/PrintHarness.h"

namespace tessaline::testing {
namespace {

using Shape = DrawnShape::Kind;

// A dot as drawn: the corner (xd + 2, yd + 2) first, then (xd - 2, yd - 2).
DrawnShape Dot(int x1, int y1, int x2, int y2) {
  return {Shape::Ellipse, x1, y1, x2, y2, clBlue, 5};
}

TEST(ReinforcementCircle, DefaultsPutTwentyBarsCounterClockwiseFromTheAxis) {
  const PrintOutcome out = RunSection("circle");
  ASSERT_EQ(out.failure, Failure::None);
  ASSERT_EQ(out.lines.size(), 42u);
  const FiberCase cases[] = {
      {0, 1, "_PickedSet2,314.2,100.000000,0.000000"},
      {1, 2, "_PickedSet2,314.2,95.105652,30.901699"},
      {19, 20, "_PickedSet2,314.2,95.105652,-30.901699"},
  };
  ExpectFibers(out, cases);
}

// The dots follow one another clockwise on the screen, the mirror of the listing's order.
TEST(ReinforcementCircle, DefaultsDrawOneDotPerBarOnAFixedRing) {
  const PrintOutcome out = RunSection("circle");
  ASSERT_EQ(out.shapes.size(), 20u);
  EXPECT_EQ(out.Of(Shape::Ellipse).size(), 20u);
  EXPECT_EQ(out.shapes[0], Dot(212, 127, 208, 123));
  EXPECT_EQ(out.shapes[1], Dot(207, 158, 203, 154));
  EXPECT_EQ(out.shapes[5], Dot(112, 227, 108, 223));
  EXPECT_EQ(out.shapes[10], Dot(12, 127, 8, 123));
  EXPECT_EQ(out.shapes[15], Dot(112, 27, 108, 23));

  // From n = 3 on, the second dot lies below the centre line: at (60, 125 + 86.6).
  const PrintOutcome three = RunSection("circle", {{"n", "3"}});
  EXPECT_EQ(three.Data(1), "_PickedSet2,314.2,-50.000000,86.602540");
  EXPECT_EQ(three.shapes, (std::vector{Dot(212, 127, 208, 123), Dot(62, 214, 58, 210), Dot(62, 40, 58, 36)}));
}

struct BarCase {
  const char* name;
  Fields fields;
  std::vector<std::string> data;
  std::vector<DrawnShape> dots;  // empty: not checked
};

TEST(ReinforcementCircle, BarsAndTheirPlaces) {
  const BarCase cases[] = {
      // A cosine or sine of a rounded right angle prints "0.000000", never with a minus sign.
      {"n = 4",
       {{"n", "4"}},
       {"_PickedSet2,314.2,100.000000,0.000000", "_PickedSet2,314.2,0.000000,100.000000",
        "_PickedSet2,314.2,-100.000000,0.000000", "_PickedSet2,314.2,0.000000,-100.000000"},
       {}},
      {"one bar, the reference point moving the listing only",
       {{"n", "1"}, {"coord1", "3"}, {"coord2", "4"}},
       {"_PickedSet2,314.2,103.000000,4.000000"},
       {Dot(212, 127, 208, 123)}},
      {"negative diameter puts bar 1 opposite",
       {{"D", "-200"}, {"n", "2"}},
       {"_PickedSet2,314.2,-100.000000,0.000000", "_PickedSet2,314.2,100.000000,0.000000"},
       {Dot(212, 127, 208, 123), Dot(12, 127, 8, 123)}},
      {"area rounded to six decimals",
       {{"A", "314.15926535"}, {"n", "1"}},
       {"_PickedSet2,314.159265,100.000000,0.000000"},
       {}},
      // The step angle is stored: cos of the double nearest π/2 is π/2 minus it, 6.1232339957e-17, which a
      // radius of 1e20 makes visible (the unstored extended angle would give -2.5e-20).
      {"stored step angle",
       {{"D", "2e20"}, {"n", "4"}},
       {"_PickedSet2,314.2,1E20,0.000000", "_PickedSet2,314.2,6123.233996,1E20",
        "_PickedSet2,314.2,-1E20,12246.467991", "_PickedSet2,314.2,-18369.701987,-1E20"},
       {}},
      {"area below 0.0001", {{"A", "0.00005"}, {"n", "1"}}, {"_PickedSet2,5E-5,100.000000,0.000000"}, {}},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PrintOutcome out = RunSection("circle", c.fields);
    ASSERT_EQ(out.failure, Failure::None);
    ASSERT_EQ(out.lines.size(), 2 + 2 * c.data.size());
    for (std::size_t k = 0; k < c.data.size(); ++k) EXPECT_EQ(out.Data(k), c.data[k]);
    if (!c.dots.empty()) {
      EXPECT_EQ(out.shapes, c.dots);
    }
  }
}

TEST(ReinforcementCircle, CountsBelowOneAndFailures) {
  const FailureCase cases[] = {
      {"n = 0", {{"n", "0"}}, Failure::Arithmetic, "Floating point division by zero"},
      {"n = 0 after a bad field",
       {{"n", "0"}, {"element", "x"}, {"start", "-"}},
       Failure::Conversion,
       "'-' is not a valid integer value"},
      {"n = -3", {{"n", "-3"}}, Failure::None, "", 2},
      {"bad diameter",
       {{"D", "1e5000"}},
       Failure::Conversion,
       "'1e5000' is not a valid floating point value"},
      {"bar area beyond a double", {{"A", "1e400"}}, Failure::Arithmetic, "Floating point overflow"},
      {"first bar beyond a double",
       {{"D", "1e308"}, {"coord1", "1.7976931348623157e308"}},
       Failure::Arithmetic,
       "Floating point overflow",
       2},
  };
  ExpectFailures("circle", cases);
}

}  // namespace
}  // namespace tessaline::testing
