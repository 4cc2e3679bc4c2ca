/*
 * Runs the plate section through the print harness and compares its listing and drawing with
 * numbers worked out by hand. RunSection fills in default field texts, applies the overrides and
 * returns lines, shapes and failure together. The listing holds two header lines, then a keyword
 * line and a data line (area, two coordinates) per fiber. The drawing holds four wide outline
 * sides, then one thin mark per cell, so marks are indexed from 4. Unless a case overrides them,
 * the expected numbers rest on a = 200, t = 10, n = 10 and no rotation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/PrintHarness.h"

namespace tessaline::testing {
namespace {

using Shape = DrawnShape::Kind;

struct Point {
  int x, y;
  friend bool operator==(Point, Point) = default;
};

// A mark has pen width 2 against the outline's 5, so comparing whole shapes also catches one drawn
// in the other's place.
DrawnShape Mark(int x1, int y1, int x2, int y2) {
  return {Shape::Line, x1, y1, x2, y2, clBlue, 2};
}

// The closed outline P1 -> P2 -> P3 -> P4 -> P1, drawn with the wide pen.
std::vector<DrawnShape> Outline(Point p1, Point p2, Point p3, Point p4) {
  const auto side = [](Point from, Point to) {
    return DrawnShape{Shape::Line, from.x, from.y, to.x, to.y, clBlue, 5};
  };
  return {side(p1, p2), side(p2, p3), side(p3, p4), side(p4, p1)};
}

// The count is cut to what was drawn: a drawing that stopped early gives a shorter list and a
// failed comparison instead of a read past the end.
std::vector<DrawnShape> First(const std::vector<DrawnShape>& shapes, std::size_t n) {
  return {shapes.begin(), shapes.begin() + static_cast<std::ptrdiff_t>(std::min(n, shapes.size()))};
}

// A cell is 200 / 10 = 20 wide with area 20 · 10 = 200, and its fiber sits in the middle: -100 +
// 10 = -90 for the first, 90 for the last. The 22 lines are 2 of header and 2 for each of the 10
// fibers.
TEST(PlateSection, DefaultsCutTheWidthIntoTenCells) {
  const PrintOutcome out = RunSection("plate");
  ASSERT_EQ(out.failure, Failure::None);
  ASSERT_EQ(out.lines.size(), 22u);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(out.Keyword(i), KeywordLine(i + 1));
    EXPECT_EQ(out.Data(i), "_PickedSet2,200," + std::to_string(-90 + 20 * i) + ".000000,0.000000");
  }
  // Four sides and ten marks. A mark stands at its cell's left edge, so the first lies on the end
  // at x = 10 and the far end, 210, gets none.
  ASSERT_EQ(out.shapes.size(), 14u);
  EXPECT_EQ(First(out.shapes, 4), Outline({10, 140}, {210, 140}, {210, 110}, {10, 110}));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(out.shapes[4 + i], Mark(10 + 20 * i, 140, 10 + 20 * i, 110));
}

struct RotationCase {
  const char* name;
  Fields fields;
  const char* first;
  const char* last;
  std::vector<DrawnShape> outline;
  DrawnShape firstMark;  // on the outline's end P4-P1
};

TEST(PlateSection, Rotations) {
  // Fibers are turned first and shifted afterwards: at -45 with n = 3 the first starts at -66.67,
  // turns to (-47.14, 47.14) and prints as (-42.14, 54.14) after adding 5 and 7. The drawing turns
  // about pixel (110, 125) and ignores the shift. Pixel y grows downwards: at 30 degrees P1, 100
  // left of the centre and 15 below it, lands on (31, 188).
  const RotationCase cases[] = {
      {"0",
       {},
       "_PickedSet2,200,-90.000000,0.000000",
       "_PickedSet2,200,90.000000,0.000000",
       Outline({10, 140}, {210, 140}, {210, 110}, {10, 110}),
       Mark(10, 140, 10, 110)},
      {"30",
       {{"theta", "30"}},
       "_PickedSet2,200,-77.942286,-45.000000",
       "_PickedSet2,200,77.942286,45.000000",
       Outline({31, 188}, {204, 88}, {189, 62}, {16, 162}),
       Mark(31, 188, 16, 162)},
      // The stored right angle's cosine is about 6.1e-17: "0.000000", without a sign.
      {"90",
       {{"theta", "90"}},
       "_PickedSet2,200,0.000000,-90.000000",
       "_PickedSet2,200,0.000000,90.000000",
       Outline({125, 225}, {125, 25}, {95, 25}, {95, 225}),
       Mark(125, 225, 95, 225)},
      {"-45, turned clockwise",
       {{"theta", "-45"}, {"n", "3"}, {"coord1", "5"}, {"coord2", "7"}},
       "_PickedSet2,666.666667,-42.140452,54.140452",
       "_PickedSet2,666.666667,52.140452,-40.140452",
       Outline({29, 65}, {170, 206}, {191, 185}, {50, 44}),
       Mark(29, 65, 50, 44)},
  };
  for (const RotationCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PrintOutcome out = RunSection("plate", c.fields);
    ASSERT_EQ(out.failure, Failure::None);
    EXPECT_EQ(out.Data(0), c.first);
    EXPECT_EQ(out.lines.back(), c.last);
    EXPECT_EQ(First(out.shapes, 4), c.outline);
    ASSERT_GT(out.shapes.size(), 4u);
    EXPECT_EQ(out.shapes[4], c.firstMark);
  }
  const PrintOutcome three =
      RunSection("plate", {{"theta", "-45"}, {"n", "3"}, {"coord1", "5"}, {"coord2", "7"}});
  // The middle one of three cells lies on the reference point, so it prints coord1 and coord2
  // whatever the rotation.
  EXPECT_EQ(three.Data(1), "_PickedSet2,666.666667,5.000000,7.000000");
}

// θr is stored before its cosine is taken: cos of the double nearest π/2 is 6.1232339957e-17, visible at
// a distance of 5e19 from the reference point.
TEST(PlateSection, TheRotationIsStoredBeforeItsCosine) {
  // Two cells of width 1e20 put the fibers 5e19 to either side, and 5e19 · 6.1232339957e-17 =
  // 3061.616998. A cosine rounded to zero would lose that coordinate.
  const PrintOutcome out = RunSection("plate", {{"a", "2e20"}, {"t", "1"}, {"n", "2"}, {"theta", "90"}});
  ASSERT_EQ(out.failure, Failure::None);
  EXPECT_EQ(out.Data(0), "_PickedSet2,1E20,-3061.616998,-5E19");
  EXPECT_EQ(out.Data(1), "_PickedSet2,1E20,3061.616998,5E19");
}

// From |θr| = 2^63 on, cos and sin are 0: every fiber prints the reference point, and the outline and
// every mark shrink to the centre. 5.2846029059076024e20 degrees stores exactly 2^63 radians; the next
// double below it stores 2^63 - 1024, which still turns.
TEST(PlateSection, RotationsFrom2To63RadiansCollapse) {
  for (const char* theta : {"1e21", "5.2846029059076024e20", "-5.2846029059076024e20"}) {
    SCOPED_TRACE(theta);
    const PrintOutcome out =
        RunSection("plate", {{"theta", theta}, {"n", "3"}, {"coord1", "5"}, {"coord2", "7"}});
    ASSERT_EQ(out.failure, Failure::None);
    ASSERT_EQ(out.lines.size(), 8u);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(out.Data(k), "_PickedSet2,666.666667,5.000000,7.000000");
    ASSERT_EQ(out.shapes.size(), 7u);
    for (const DrawnShape& line : out.shapes) {
      EXPECT_EQ(line.kind, Shape::Line);
      // The outer parentheses keep the preprocessor from splitting the macro's argument at the
      // comma inside the braces.
      EXPECT_EQ((Point{line.x1, line.y1}), (Point{110, 125}));
      EXPECT_EQ((Point{line.x2, line.y2}), (Point{110, 125}));
    }
  }
  const PrintOutcome below =
      RunSection("plate", {{"theta", "5.284602905907602e20"}, {"n", "3"}, {"coord1", "5"}, {"coord2", "7"}});
  ASSERT_EQ(below.failure, Failure::None);
  // Fiber 0 tells the two sides of the limit apart; fiber 1 is the middle cell and prints the
  // reference point on both.
  EXPECT_NE(below.Data(0), "_PickedSet2,666.666667,5.000000,7.000000");
  EXPECT_EQ(below.Data(1), "_PickedSet2,666.666667,5.000000,7.000000");
}

TEST(PlateSection, CountsAndTheirCells) {
  const PrintOutcome one = RunSection("plate", {{"n", "1"}});
  EXPECT_EQ(one.lines, (std::vector<std::string>{"*Transverse Shear", "1e+10,1e+10", KeywordLine(1),
                                                 "_PickedSet2,2000,0.000000,0.000000"}));
  ASSERT_EQ(one.shapes.size(), 5u);
  EXPECT_EQ(one.shapes[4], Mark(10, 140, 10, 110));

  const PrintOutcome two = RunSection("plate", {{"n", "2"}});
  EXPECT_EQ(two.Data(0), "_PickedSet2,1000,-50.000000,0.000000");
  EXPECT_EQ(two.Data(1), "_PickedSet2,1000,50.000000,0.000000");

  const PrintOutcome thirds = RunSection("plate", {{"a", "100"}, {"n", "3"}});
  EXPECT_EQ(thirds.Data(0), "_PickedSet2,333.333333,-33.333333,0.000000");
  EXPECT_EQ(thirds.Data(1), "_PickedSet2,333.333333,0.000000,0.000000");
  EXPECT_EQ(thirds.Data(2), "_PickedSet2,333.333333,33.333333,0.000000");

  // Cells of 12.5 px: 22.5, 47.5, 72.5 and 97.5 go to the even neighbours.
  const PrintOutcome sixteen = RunSection("plate", {{"n", "16"}});
  ASSERT_EQ(sixteen.shapes.size(), 20u);
  const int xs[] = {10, 22, 35, 48, 60, 72, 85, 98, 110};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(sixteen.shapes[4 + i], Mark(xs[i], 140, xs[i], 110));

  // A negative count is not a failure: it yields no cells, which leaves the header and the bare
  // outline.
  const PrintOutcome negative = RunSection("plate", {{"n", "-3"}});
  EXPECT_EQ(negative.failure, Failure::None);
  EXPECT_EQ(negative.lines, (std::vector<std::string>{"*Transverse Shear", "1e+10,1e+10"}));
  EXPECT_EQ(negative.shapes, Outline({10, 140}, {210, 140}, {210, 110}, {10, 110}));
}

// A plate thicker than it is wide, or of negative thickness, is refused.
TEST(PlateSection, CheckRefusesImpossiblePlates) {
  // Both limits, t = 0 and t = a, are themselves accepted. In the negative width case t = -300 is
  // still below a = -200, so it is the sign of t that gets it refused.
  const CheckCase cases[] = {
      {"default", {{"a", "200"}, {"t", "10"}}, true},
      {"t = a", {{"a", "200"}, {"t", "200"}}, true},
      {"zero thickness", {{"a", "200"}, {"t", "0"}}, true},
      {"t = a + 0.001", {{"a", "200"}, {"t", "200.001"}}, false},
      {"negative thickness", {{"a", "200"}, {"t", "-10"}}, false},
      {"negative width", {{"a", "-200"}, {"t", "-300"}}, false},
  };
  ExpectCheck("plate", cases, {Failure::None, "", 22});
  EXPECT_EQ(RunSection("plate", {{"t", "0"}}).Data(0), "_PickedSet2,0,-90.000000,0.000000");
}

TEST(PlateSection, FailuresStopWhereTheyArise) {
  // The last two numbers of a case are the lines and shapes already out when it fails. With n = 0
  // both are 0, so the division comes before the header; 2000 / 0 is a division by zero, 0 / 0 an
  // invalid operation. In the last case the header, the outline and the first fiber with its mark
  // are out, 4 lines and 5 shapes, when 1.95e308 passes the largest double, about 1.798e308.
  const FailureCase cases[] = {
      {"bad rotation",
       {{"theta", "30°"}},
       Failure::Conversion,
       "'30°' is not a valid floating point value",
       0,
       0},
      {"every field is read before the check",
       {{"t", "300"}, {"start", "one"}},
       Failure::Conversion,
       "'one' is not a valid integer value",
       0,
       0},
      {"n = 0", {{"n", "0"}}, Failure::Arithmetic, "Floating point division by zero", 0, 0},
      {"n = 0 with zero thickness",
       {{"n", "0"}, {"t", "0"}},
       Failure::Arithmetic,
       "Invalid floating point operation",
       0,
       0},
      {"rotation beyond a double",
       {{"theta", "1e400"}},
       Failure::Arithmetic,
       "Floating point overflow",
       0,
       0},
      {"plate area a t beyond a double",
       {{"a", "1e308"}, {"n", "1"}},
       Failure::Arithmetic,
       "Floating point overflow",
       0,
       0},
      // The first fiber lies at 1.7e308 - 0.25e308, the second at 1.7e308 + 0.25e308.
      {"second fiber beyond a double",
       {{"a", "1e308"}, {"t", "1"}, {"n", "2"}, {"coord1", "1.7e308"}},
       Failure::Arithmetic,
       "Floating point overflow",
       4,
       5},
  };
  ExpectFailures("plate", cases);
}

}  // namespace
}  // namespace tessaline::testing
