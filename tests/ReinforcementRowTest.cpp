/*
 * Prints rows of evenly spaced bars and checks the listing against the diagram, which follow
 * different rules. The listing uses the spacing, the rotation and the reference point as typed.
 * The diagram takes up the rotation and the count but stretches a row of two or more bars over a
 * fixed 200 pixels centred on (110, 125). The tests go from the defaults through rotations,
 * extreme angles, unusual spacings and counts and pixel rounding to failures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/PrintHarness.h"

namespace tessaline::testing {
namespace {

using Shape = DrawnShape::Kind;

// The corners are given upper left first, the order in which the row draws its dots.
DrawnShape Dot(int x1, int y1, int x2, int y2) {
  return {Shape::Ellipse, x1, y1, x2, y2, clBlue, 5};
}
// The dot centred on (x, y), which the diagram reaches only at whole positions.
DrawnShape DotAt(int x, int y) {
  return Dot(x - 2, y - 2, x + 2, y + 2);
}

TEST(ReinforcementRow, DefaultsSpreadTenBarsAlongTheAxis) {
  const PrintOutcome out = RunSection("row");
  ASSERT_EQ(out.failure, Failure::None);
  ASSERT_EQ(out.lines.size(), 22u);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(out.Keyword(i), KeywordLine(i + 1));
    // Ten bars at 20 span 9 * 20 = 180, so bar 1 lies at -90 and bar 10 at 90.
    EXPECT_EQ(out.Data(i), "_PickedSet2,314.2," + std::to_string(-90 + 20 * i) + ".000000,0.000000");
  }
  // Nine gaps share 200 pixels, 22.22 each, from x = 10. Dot 1 falls at 32.22 and goes to 32, dot
  // 3 at 76.67 and goes to 77.
  const std::vector<DrawnShape> expected = {
      Dot(8, 123, 12, 127),    Dot(30, 123, 34, 127),   Dot(52, 123, 56, 127),   Dot(75, 123, 79, 127),
      Dot(97, 123, 101, 127),  Dot(119, 123, 123, 127), Dot(141, 123, 145, 127), Dot(164, 123, 168, 127),
      Dot(186, 123, 190, 127), Dot(208, 123, 212, 127),
  };
  EXPECT_EQ(out.shapes, expected);
}

// Holds the two ends of a turned row, as data lines and as dots. Both ends are needed to tell a
// rotation from one in the opposite sense or from a shifted row.
struct RotationCase {
  const char* theta;
  const char* first;
  const char* last;
  DrawnShape firstDot;
  DrawnShape lastDot;
};

TEST(ReinforcementRow, Rotations) {
  // Screen y grows downwards, so a bar with a negative y in the listing has its dot below 125. At
  // 90 degrees the cosine leaves a tiny x, which must print as 0.000000 without a minus sign.
  const RotationCase cases[] = {
      {"0", "_PickedSet2,314.2,-90.000000,0.000000", "_PickedSet2,314.2,90.000000,0.000000",
       Dot(8, 123, 12, 127), Dot(208, 123, 212, 127)},
      // Dots at (110 -/+ 86.60, 125 +/- 50): up the screen from the lower left.
      {"30", "_PickedSet2,314.2,-77.942286,-45.000000", "_PickedSet2,314.2,77.942286,45.000000",
       Dot(21, 173, 25, 177), Dot(195, 73, 199, 77)},
      {"-30", "_PickedSet2,314.2,-77.942286,45.000000", "_PickedSet2,314.2,77.942286,-45.000000",
       Dot(21, 73, 25, 77), Dot(195, 173, 199, 177)},
      // 90 * cos 45° = 63.6396103...; dots at (110 -/+ 70.71, 125 -/+ 70.71).
      {"-45", "_PickedSet2,314.2,-63.639610,63.639610", "_PickedSet2,314.2,63.639610,-63.639610",
       Dot(37, 52, 41, 56), Dot(179, 194, 183, 198)},
      {"90", "_PickedSet2,314.2,0.000000,-90.000000", "_PickedSet2,314.2,0.000000,90.000000",
       Dot(108, 223, 112, 227), Dot(108, 23, 112, 27)},
  };
  for (const RotationCase& c : cases) {
    SCOPED_TRACE(c.theta);
    const PrintOutcome out = RunSection("row", {{"theta", c.theta}});
    ASSERT_EQ(out.failure, Failure::None);
    ASSERT_EQ(out.lines.size(), 22u);
    EXPECT_EQ(out.Data(0), c.first);
    EXPECT_EQ(out.Data(9), c.last);
    ASSERT_EQ(out.shapes.size(), 10u);
    EXPECT_EQ(out.shapes.front(), c.firstDot);
    EXPECT_EQ(out.shapes.back(), c.lastDot);
  }
}

// θr is stored before its cosine is taken: cos of the double nearest π/2 is 6.1232339957e-17, visible at
// a distance of 1e20 from the reference point.
TEST(ReinforcementRow, TheRotationIsStoredBeforeItsCosine) {
  const PrintOutcome out = RunSection("row", {{"d", "2e20"}, {"n", "2"}, {"theta", "90"}});
  ASSERT_EQ(out.failure, Failure::None);
  // With n = 2 the bars lie d / 2 = 1e20 from the centre, and 1e20 * 6.1232339957e-17 gives the
  // 6123.233996 seen here.
  EXPECT_EQ(out.Data(0), "_PickedSet2,314.2,-6123.233996,-1E20");
  EXPECT_EQ(out.Data(1), "_PickedSet2,314.2,6123.233996,1E20");
}

// 5.2846029059076024e20 degrees stores exactly 2^63 radians, where cos and sin become 0.
TEST(ReinforcementRow, RotationsFrom2To63RadiansCollapse) {
  // The limit is on the magnitude, so it is tried beyond 2^63, at it, and at its negative.
  for (const char* theta : {"1e21", "5.2846029059076024e20", "-5.2846029059076024e20"}) {
    SCOPED_TRACE(theta);
    const PrintOutcome out =
        RunSection("row", {{"theta", theta}, {"n", "3"}, {"coord1", "5"}, {"coord2", "7"}});
    ASSERT_EQ(out.failure, Failure::None);
    ASSERT_EQ(out.lines.size(), 8u);
    // With cosine and sine both 0 the offsets vanish, leaving the three bars on the reference
    // point (5, 7) and their dots on the diagram's centre.
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(out.Data(k), "_PickedSet2,314.2,5.000000,7.000000");
    EXPECT_EQ(out.shapes, (std::vector{DotAt(110, 125), DotAt(110, 125), DotAt(110, 125)}));
  }
  // A slightly smaller angle stays under 2^63 radians, so the rotation still acts. Bar 1 of three
  // is an end bar and must leave the centre; the middle bar would show nothing.
  const PrintOutcome below =
      RunSection("row", {{"theta", "5.284602905907602e20"}, {"n", "3"}, {"coord1", "5"}, {"coord2", "7"}});
  ASSERT_EQ(below.failure, Failure::None);
  EXPECT_NE(below.Data(0), "_PickedSet2,314.2,5.000000,7.000000");
  EXPECT_NE(below.shapes.front(), DotAt(110, 125));
}

// The data lines, one per bar, also set the expected length of the listing. Empty data means the
// two header lines alone.
struct RowCase {
  const char* name;
  Fields fields;
  std::vector<std::string> data;
  std::vector<DrawnShape> dots;
};

TEST(ReinforcementRow, SpacingsAndCounts) {
  // The listing starts at minus (n - 1) d / 2: for d = 0.1 and n = 3 that is -0.1, hence 0.9 from
  // a reference of 1. The dots ignore the size and sign of d. Counts of 0 and -3 give no bars and
  // no failure.
  const RowCase cases[] = {
      {"odd n: the middle bar on the reference point",
       {{"d", "0.1"}, {"n", "3"}, {"coord1", "1"}, {"coord2", "2"}},
       {"_PickedSet2,314.2,0.900000,2.000000", "_PickedSet2,314.2,1.000000,2.000000",
        "_PickedSet2,314.2,1.100000,2.000000"},
       {DotAt(10, 125), DotAt(110, 125), DotAt(210, 125)}},
      {"n = 2: d/2 either side",
       {{"n", "2"}},
       {"_PickedSet2,314.2,-10.000000,0.000000", "_PickedSet2,314.2,10.000000,0.000000"},
       {DotAt(10, 125), DotAt(210, 125)}},
      // A single bar is a valid row: its dot is drawn at the centre and the Print ends normally.
      {"n = 1",
       {{"n", "1"}, {"coord1", "3"}, {"coord2", "4"}},
       {"_PickedSet2,314.2,3.000000,4.000000"},
       {DotAt(110, 125)}},
      {"n = 1 turned",
       {{"n", "1"}, {"theta", "30"}},
       {"_PickedSet2,314.2,0.000000,0.000000"},
       {DotAt(110, 125)}},
      {"d = 0: the listing collapses, the dots do not",
       {{"d", "0"}, {"n", "3"}},
       {"_PickedSet2,314.2,0.000000,0.000000", "_PickedSet2,314.2,0.000000,0.000000",
        "_PickedSet2,314.2,0.000000,0.000000"},
       {DotAt(10, 125), DotAt(110, 125), DotAt(210, 125)}},
      {"negative d reverses the listing only",
       {{"d", "-20"}, {"n", "3"}},
       {"_PickedSet2,314.2,20.000000,0.000000", "_PickedSet2,314.2,0.000000,0.000000",
        "_PickedSet2,314.2,-20.000000,0.000000"},
       {DotAt(10, 125), DotAt(110, 125), DotAt(210, 125)}},
      {"area rounded to six decimals",
       {{"A", "314.15926535"}, {"n", "2"}},
       {"_PickedSet2,314.159265,-10.000000,0.000000", "_PickedSet2,314.159265,10.000000,0.000000"},
       {DotAt(10, 125), DotAt(210, 125)}},
      {"n = 0", {{"n", "0"}}, {}, {}},
      {"n = -3", {{"n", "-3"}}, {}, {}},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PrintOutcome out = RunSection("row", c.fields);
    ASSERT_EQ(out.failure, Failure::None);
    ASSERT_EQ(out.lines.size(), 2 + 2 * c.data.size());
    for (std::size_t k = 0; k < c.data.size(); ++k) EXPECT_EQ(out.Data(k), c.data[k]);
    // Dots are compared in every case, so an empty list demands that none is drawn.
    EXPECT_EQ(out.shapes, c.dots);
  }
}

TEST(ReinforcementRow, DotsOnHalfPixelsGoToTheEvenNeighbour) {
  // Sixteen gaps of 12.5 px: dot 1 at x = 22.5, dot 3 at x = 47.5.
  const PrintOutcome out = RunSection("row", {{"n", "17"}});
  ASSERT_EQ(out.shapes.size(), 17u);
  // Dot 1 at 22.5 goes down to 22 and dot 3 at 47.5 goes up to 48. Checking both tells
  // ties-to-even from rounding halves in one fixed direction.
  EXPECT_EQ(out.shapes[1], Dot(20, 123, 24, 127));
  EXPECT_EQ(out.shapes[3], Dot(46, 123, 50, 127));
}

TEST(ReinforcementRow, FailuresStopWhereTheyArise) {
  // Ten bars at 1e308 need a length of 9e308, which no double holds. With n = 2 the length fits,
  // but half of it taken from the lowest double overflows at the first bar, when the two header
  // lines are already listed; hence the 2.
  const FailureCase cases[] = {
      {"bad spacing", {{"d", ""}}, Failure::Conversion, "'' is not a valid floating point value"},
      {"bad count", {{"n", "ten"}}, Failure::Conversion, "'ten' is not a valid integer value"},
      {"bad rotation", {{"theta", "1,5"}}, Failure::Conversion, "'1,5' is not a valid floating point value"},
      {"row length beyond a double", {{"d", "1e308"}}, Failure::Arithmetic, "Floating point overflow"},
      {"first bar beyond a double",
       {{"d", "1e308"}, {"n", "2"}, {"coord1", "-1.7976931348623157e308"}},
       Failure::Arithmetic,
       "Floating point overflow",
       2},
  };
  ExpectFailures("row", cases);
}

}  // namespace
}  // namespace tessaline::testing
