/*
 * Runs the box section on chosen field texts and checks the printed fiber lines, the recorded
 * drawing and the failure that RunSection returns in one PrintOutcome. The fibers come in four
 * groups, clockwise from the top left: n1 cells in the top and bottom walls, n2 in each side wall.
 * The top and bottom walls own the corners, so the side walls cover only the clear height b - 2t.
 * Fields left out keep their defaults, here a = b = 200, t = 10, n1 = n2 = 10 and start = 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/PrintHarness.h"

namespace tessaline::testing {
namespace {

using Shape = DrawnShape::Kind;

DrawnShape Line(int x1, int y1, int x2, int y2, int width) {
  return {Shape::Line, x1, y1, x2, y2, clBlue, width};
}
DrawnShape Box(int x1, int y1, int x2, int y2) {
  return {Shape::Rectangle, x1, y1, x2, y2, clBlue, 5};
}

// The strokes drawn with the marks' pen, in drawing order.
std::vector<DrawnShape> Marks(const PrintOutcome& out) {
  std::vector<DrawnShape> marks;
  for (const DrawnShape& line : out.Of(Shape::Line)) {
    // Width alone tells the marks from the outline: the two joint lines are drawn with a pen of 5.
    if (line.penWidth == 2) marks.push_back(line);
  }
  return marks;
}

TEST(BoxSection, DefaultsGoOnceRoundClockwiseFromTheTopLeft) {
  const PrintOutcome out = RunSection("box");
  ASSERT_EQ(out.failure, Failure::None);
  ASSERT_EQ(out.lines.size(), 82u);
  EXPECT_EQ(out.lines[0], "*Transverse Shear");
  EXPECT_EQ(out.lines[1], "1e+10,1e+10");
  // First and last fiber of each group; side walls step by c/n2 = 18 over the clear height 180.
  const FiberCase cases[] = {
      {0, 1, "_PickedSet2,200,-90.000000,95.000000"},    {9, 10, "_PickedSet2,200,90.000000,95.000000"},
      {10, 11, "_PickedSet2,180,95.000000,81.000000"},   {19, 20, "_PickedSet2,180,95.000000,-81.000000"},
      {20, 21, "_PickedSet2,200,90.000000,-95.000000"},  {29, 30, "_PickedSet2,200,-90.000000,-95.000000"},
      {30, 31, "_PickedSet2,180,-95.000000,-81.000000"}, {39, 40, "_PickedSet2,180,-95.000000,81.000000"},
  };
  // The top cells are 200 / 10 = 20 wide, so the first has its centre at -100 + 10 = -90 and an
  // area of 20 * 10 = 200; it lies at 100 - 5 = 95, the middle of the wall.
  ExpectFibers(out, cases);
  for (std::size_t k = 0; k < 40; ++k) EXPECT_EQ(out.Keyword(k), KeywordLine(static_cast<int>(k) + 1));
}

TEST(BoxSection, DefaultsDrawTheTubeAndOneStrokePerCellStart) {
  const PrintOutcome out = RunSection("box");
  ASSERT_EQ(out.ops.front().kind, DrawOp::Kind::Erase);
  // The walls are drawn 15 pixels thick, not to scale: here 10 units would be 10 pixels, and the
  // wide box below, at 2/3 pixel per unit, has the same 15.
  EXPECT_EQ(out.Of(Shape::Rectangle), (std::vector{Box(10, 25, 210, 225), Box(25, 40, 195, 210)}));
  const std::vector<DrawnShape> lines = out.Of(Shape::Line);
  ASSERT_EQ(lines.size(), 42u);
  EXPECT_EQ(lines[0], Line(10, 210, 209, 210, 5));
  EXPECT_EQ(lines[1], Line(10, 40, 209, 40, 5));
  const std::vector<DrawnShape> marks = Marks(out);
  ASSERT_EQ(marks.size(), 40u);
  // Top marks step 200 / 10 = 20 pixels over the full width, side marks 170 / 10 = 17 between the
  // joints. The bottom runs from right to left and the left wall upwards, following the fibers
  // round.
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(marks[i], Line(10 + 20 * i, 25, 10 + 20 * i, 40, 2));
    EXPECT_EQ(marks[10 + i], Line(210, 40 + 17 * i, 195, 40 + 17 * i, 2));
    EXPECT_EQ(marks[20 + i], Line(210 - 20 * i, 225, 210 - 20 * i, 210, 2));
    EXPECT_EQ(marks[30 + i], Line(10, 210 - 17 * i, 25, 210 - 17 * i, 2));
  }
  // The pen is set again before every mark.
  std::size_t widths = 0;
  for (const DrawOp& op : out.ops) widths += op.kind == DrawOp::Kind::PenWidth && op.a == 2;
  EXPECT_EQ(widths, 40u);
}

TEST(BoxSection, TheLongerSideIsDrawn200PixelsAndHalvesGoToEven) {
  const PrintOutcome wide = RunSection("box", {{"a", "300"}, {"b", "150"}, {"n1", "6"}, {"n2", "4"}});
  ASSERT_EQ(wide.failure, Failure::None);
  EXPECT_EQ(wide.Data(0), "_PickedSet2,500,-125.000000,70.000000");
  EXPECT_EQ(wide.Of(Shape::Rectangle), (std::vector{Box(10, 75, 210, 175), Box(25, 90, 195, 160)}));
  EXPECT_EQ(wide.Of(Shape::Line).at(0), Line(10, 160, 209, 160, 5));
  EXPECT_EQ(wide.Of(Shape::Line).at(1), Line(10, 90, 209, 90, 5));
  const std::vector<DrawnShape> marks = Marks(wide);
  ASSERT_EQ(marks.size(), 20u);
  // Groups 1 and 3 divide 200 px into sixths; groups 2 and 4 divide the 70 px between the joints into
  // quarters, so 107.5 and 142.5 land on the even neighbours.
  const int top[] = {10, 43, 77, 110, 143, 177};
  const int bottom[] = {210, 177, 143, 110, 77, 43};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(marks[i], Line(top[i], 75, top[i], 90, 2));
    EXPECT_EQ(marks[10 + i], Line(bottom[i], 175, bottom[i], 160, 2));
  }
  const int right[] = {90, 108, 125, 142};
  const int left[] = {160, 142, 125, 108};
  // Steps of 17.5 pixels: 90 + 17.5 = 107.5 goes to 108 and 90 + 52.5 = 142.5 to 142. The left
  // wall counts down from 160 and meets the same halves, so both walls get the same pixels.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(marks[6 + i], Line(210, right[i], 195, right[i], 2));
    EXPECT_EQ(marks[16 + i], Line(10, left[i], 25, left[i], 2));
  }

  // Upright: kx = a/b = 0.5, ky = 1.
  const PrintOutcome tall = RunSection("box", {{"a", "150"}, {"b", "300"}});
  ASSERT_EQ(tall.failure, Failure::None);
  EXPECT_EQ(tall.Data(0), "_PickedSet2,150,-67.500000,145.000000");
  EXPECT_EQ(tall.Of(Shape::Rectangle), (std::vector{Box(60, 25, 160, 225), Box(75, 40, 145, 210)}));
  EXPECT_EQ(tall.Of(Shape::Line).at(0), Line(60, 210, 159, 210, 5));

  // Sixteen cells of 12.5 px along the top and bottom walls.
  const std::vector<DrawnShape> sixteen = Marks(RunSection("box", {{"n1", "16"}}));
  ASSERT_EQ(sixteen.size(), 52u);
  EXPECT_EQ(sixteen[1].x1, 22);
  EXPECT_EQ(sixteen[3].x1, 48);
  // The bottom marks follow 16 top and 10 right ones and count down from 210: 210 - 12.5 = 197.5
  // goes to 198, and 210 - 37.5 = 172.5 to 172.
  EXPECT_EQ(sixteen[16 + 10 + 1].x1, 198);
  EXPECT_EQ(sixteen[16 + 10 + 3].x1, 172);
}

// Walls that overlap (2t > a or 2t > b) or a negative wall are refused, not only t > a or t > b.
TEST(BoxSection, CheckRefusesWallsThatOverlap) {
  // Equality passes: 2 * 75 = 150 is accepted and 2 * 75.001 = 150.002 refused, once against b and
  // once against a, so neither comparison can be dropped unnoticed.
  const CheckCase cases[] = {
      {"default", {{"a", "200"}, {"b", "200"}, {"t", "10"}}, true},
      {"solid bar t = a/2 = b/2", {{"a", "200"}, {"b", "200"}, {"t", "100"}}, true},
      {"2t = b exactly", {{"a", "300"}, {"b", "150"}, {"t", "75"}}, true},
      {"zero wall", {{"a", "200"}, {"b", "200"}, {"t", "0"}}, true},
      {"2t > b only", {{"a", "300"}, {"b", "150"}, {"t", "75.001"}}, false},
      {"2t > a only", {{"a", "150"}, {"b", "300"}, {"t", "75.001"}}, false},
      {"b/2 < t < b", {{"a", "200"}, {"b", "200"}, {"t", "150"}}, false},
      {"t = a = b", {{"a", "10"}, {"b", "10"}, {"t", "10"}}, false},
      {"t > a", {{"a", "200"}, {"b", "300"}, {"t", "250"}}, false},
      {"negative wall", {{"a", "200"}, {"b", "200"}, {"t", "-10"}}, false},
  };
  ExpectCheck("box", cases, {Failure::None, "", 82});
}

TEST(BoxSection, SolidBarHasSideWallsOfNoArea) {
  // With t = 100 the clear height is 200 - 2 * 100 = 0: the side cells keep their numbers and
  // lines but have area 0 and all lie at height 0. The top cells are 100 by 100, centred at 50.
  const PrintOutcome out = RunSection("box", {{"t", "100"}, {"n1", "2"}, {"n2", "2"}});
  ASSERT_EQ(out.failure, Failure::None);
  const std::vector<std::string> expected = {
      "*Transverse Shear", "1e+10,1e+10",
      KeywordLine(1),      "_PickedSet2,10000,-50.000000,50.000000",
      KeywordLine(2),      "_PickedSet2,10000,50.000000,50.000000",
      KeywordLine(3),      "_PickedSet2,0,50.000000,0.000000",
      KeywordLine(4),      "_PickedSet2,0,50.000000,0.000000",
      KeywordLine(5),      "_PickedSet2,10000,50.000000,-50.000000",
      KeywordLine(6),      "_PickedSet2,10000,-50.000000,-50.000000",
      KeywordLine(7),      "_PickedSet2,0,-50.000000,0.000000",
      KeywordLine(8),      "_PickedSet2,0,-50.000000,0.000000",
  };
  EXPECT_EQ(out.lines, expected);
}

struct CountCase {
  const char* name;
  Fields fields;
  std::size_t fibers;
  std::vector<std::pair<std::size_t, int>> numbers;  // fiber index, its number
  std::size_t marks;
};

TEST(BoxSection, NegativeCountsEmptyTheirGroupsButStillEnterTheNumbers) {
  // Each group's first number is the one before's plus that group's count, even a negative one.
  // With n1 = -2 the right wall starts at 1 - 2 = -1 and ends at 8, the empty bottom takes 9 back
  // to 7, and the left wall runs from 7 to 16.
  const CountCase cases[] = {
      {"n1 = -2", {{"n1", "-2"}}, 20, {{0, -1}, {9, 8}, {10, 7}, {19, 16}}, 20},
      {"n2 = -3", {{"n2", "-3"}}, 20, {{0, 1}, {9, 10}, {10, 8}, {19, 17}}, 20},
      {"both -1", {{"n1", "-1"}, {"n2", "-1"}}, 0, {}, 0},
      {"start 0", {{"start", "0"}}, 40, {{0, 0}, {39, 39}}, 40},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PrintOutcome out = RunSection("box", c.fields);
    EXPECT_EQ(out.failure, Failure::None);
    EXPECT_EQ(out.lines.size(), 2 + 2 * c.fibers);
    for (const auto& [index, number] : c.numbers) EXPECT_EQ(out.Keyword(index), KeywordLine(number));
    EXPECT_EQ(out.Of(Shape::Rectangle).size(), 2u);
    EXPECT_EQ(Marks(out).size(), c.marks);
  }
  EXPECT_EQ(RunSection("box", {{"n1", "-2"}}).Data(0), "_PickedSet2,180,95.000000,81.000000");
}

TEST(BoxSection, FailuresStopWhereTheyArise) {
  // The message tells which quotient failed first. With n1 = n2 = 0 and t = 100, the area in group
  // 1 is 200 * 100 / 0, a division by zero, while that in group 2 would be 0 / 0, an invalid
  // operation; the first is expected. A length of 1e400 fits an extended value, so it overflows a
  // double instead of failing to convert. In the last case the 22 lines are two headings and ten
  // fibers, and 14 is two rectangles, two joint lines and ten marks.
  const FailureCase cases[] = {
      {"bad length", {{"a", "2OO"}}, Failure::Conversion, "'2OO' is not a valid floating point value", 0, 0},
      {"every field is read before the check",
       {{"t", "300"}, {"start", "x"}},
       Failure::Conversion,
       "'x' is not a valid integer value",
       0,
       0},
      {"every field is read before a zero count",
       {{"n1", "0"}, {"coord2", ""}},
       Failure::Conversion,
       "'' is not a valid floating point value",
       0,
       0},
      {"n1 = 0", {{"n1", "0"}}, Failure::Arithmetic, "Floating point division by zero", 0, 0},
      {"n1 = 0 with a zero wall",
       {{"n1", "0"}, {"t", "0"}},
       Failure::Arithmetic,
       "Invalid floating point operation",
       0,
       0},
      {"n2 = 0", {{"n2", "0"}}, Failure::Arithmetic, "Floating point division by zero", 0, 0},
      {"n2 = 0 with no clear height",
       {{"n2", "0"}, {"t", "100"}},
       Failure::Arithmetic,
       "Invalid floating point operation",
       0,
       0},
      {"A1 before A2",
       {{"n1", "0"}, {"n2", "0"}, {"t", "100"}},
       Failure::Arithmetic,
       "Floating point division by zero",
       0,
       0},
      {"b = 0 in the scale",
       {{"b", "0"}, {"t", "0"}},
       Failure::Arithmetic,
       "Floating point division by zero",
       0,
       0},
      {"a = b = 0 in the scale",
       {{"a", "0"}, {"b", "0"}, {"t", "0"}},
       Failure::Arithmetic,
       "Invalid floating point operation",
       0,
       0},
      {"length beyond a double", {{"a", "1e400"}}, Failure::Arithmetic, "Floating point overflow", 0, 0},
      // Group 1 fits; the first right-wall fiber lies at 1e308 + 0.85e308.
      {"right wall beyond a double",
       {{"a", "1.7e308"}, {"coord1", "1e308"}},
       Failure::Arithmetic,
       "Floating point overflow",
       22,
       14},
  };
  ExpectFailures("box", cases);
}

}  // namespace
}  // namespace tessaline::testing
