/*
 * Runs the pipe section through the print harness and checks the listing, the drawing and the
 * failures it ends in. Fiber k of n, counted from 1, stands on the circle of radius (D - t) / 2 at
 * the angle (k - 1/2) 360 / n and has the area pi (D - t) t / n. The expected numbers follow from
 * that, moved by the reference point. The failure cases also pin the order of work: sizes, their
 * check, the count, then the division by it, with the listing begun later.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/PrintHarness.h"

namespace tessaline::testing {
namespace {

using Shape = DrawnShape::Kind;

// The colour and the closing 2 are the same for all marks, so comparing with a Mark checks them
// along with the end points; the circles have 5 in that place.
DrawnShape Mark(int x1, int y1, int x2, int y2) {
  return {Shape::Line, x1, y1, x2, y2, clBlue, 2};
}

TEST(PipeSection, DefaultsGiveTwentyFibersOnTheCentreLine) {
  const PrintOutcome out = RunSection("pipe");
  ASSERT_EQ(out.failure, Failure::None);
  // Two header lines, then a keyword line and a data line for each of the 20 fibers.
  ASSERT_EQ(out.lines.size(), 42u);
  EXPECT_EQ(out.lines[0], "*Transverse Shear");
  EXPECT_EQ(out.lines[1], "1e+10,1e+10");
  // The keyword line written out once, as KeywordLine spells it for the others.
  EXPECT_EQ(out.Keyword(0), "*rebar,element=beam,material=iSteel01,name=rebar-001");
  // Each case gives the fiber's index from 0, the number in its name and its data line. The first
  // stands at 9 degrees: 95 cos 9 = 93.830392 and 95 sin 9 = 14.861274.
  const FiberCase cases[] = {
      {0, 1, "_PickedSet2,298.451302,93.830392,14.861274"},
      {1, 2, "_PickedSet2,298.451302,84.645620,43.129097"},
      {19, 20, "_PickedSet2,298.451302,93.830392,-14.861274"},
  };
  ExpectFibers(out, cases);
}

TEST(PipeSection, DefaultsDrawTwoCirclesAndARadialMarkPerFiber) {
  const PrintOutcome out = RunSection("pipe");
  ASSERT_EQ(out.ops.front().kind, DrawOp::Kind::Erase);
  const auto ellipses = out.Of(Shape::Ellipse);
  ASSERT_EQ(ellipses.size(), 2u);
  EXPECT_EQ(ellipses[0], (DrawnShape{Shape::Ellipse, 10, 25, 210, 225, clBlue, 5}));
  EXPECT_EQ(ellipses[1], (DrawnShape{Shape::Ellipse, 20, 35, 200, 215, clBlue, 5}));
  // Marks lie at whole steps of 18 degrees from 0, half a step off the fibers, and so bound the
  // piece of wall each fiber stands for. The second, about the centre (110, 125), ends at 110 +
  // 100 cos 18 = 205 and 125 + 100 sin 18 = 156.
  const auto marks = out.Of(Shape::Line);
  ASSERT_EQ(marks.size(), 20u);
  EXPECT_EQ(marks[0], Mark(210, 125, 200, 125));
  EXPECT_EQ(marks[1], Mark(205, 156, 196, 153));
  EXPECT_EQ(marks[5], Mark(110, 225, 110, 215));
  EXPECT_EQ(marks[10], Mark(10, 125, 20, 125));
  EXPECT_EQ(marks[15], Mark(110, 25, 110, 35));
}

TEST(PipeSection, ReferencePointAndFirstNumberMoveTheListingOnly) {
  const PrintOutcome out = RunSection(
      "pipe",
      {{"D", "219.1"}, {"t", "8"}, {"n", "6"}, {"coord1", "100"}, {"coord2", "-50"}, {"start", "101"}});
  ASSERT_EQ(out.failure, Failure::None);
  ASSERT_EQ(out.lines.size(), 14u);
  // The first fiber is at 30 degrees on a radius of 105.55: 91.408981 + 100 and 52.775 - 50.
  const FiberCase cases[] = {
      {0, 101, "_PickedSet2,884.253612,191.408981,2.775000"},
      {1, 102, "_PickedSet2,884.253612,100.000000,55.550000"},
  };
  ExpectFibers(out, cases);
  // The mark at 60 degrees still runs between radii 100 and 90, so neither the new sizes nor the
  // reference point reach the drawing.
  EXPECT_EQ(out.Of(Shape::Line).at(1), Mark(160, 212, 155, 203));
}

// The half step shows most here: a single fiber lands at 180 degrees, hence -95, and two land at
// 90 and 270.
TEST(PipeSection, SmallCounts) {
  const PrintOutcome one = RunSection("pipe", {{"n", "1"}});
  ASSERT_EQ(one.lines.size(), 4u);
  EXPECT_EQ(one.Data(0), "_PickedSet2,5969.026042,-95.000000,0.000000");
  EXPECT_EQ(one.Of(Shape::Line), std::vector{Mark(210, 125, 200, 125)});

  const PrintOutcome two = RunSection("pipe", {{"n", "2"}});
  ASSERT_EQ(two.lines.size(), 6u);
  EXPECT_EQ(two.Data(0), "_PickedSet2,2984.513021,0.000000,95.000000");
  EXPECT_EQ(two.Data(1), "_PickedSet2,2984.513021,0.000000,-95.000000");
}

// A negative count is no failure, unlike zero, which fails in the division.
TEST(PipeSection, NegativeCountWritesTheHeaderAndDrawsTheCirclesOnly) {
  const PrintOutcome out = RunSection("pipe", {{"n", "-3"}});
  EXPECT_EQ(out.failure, Failure::None);
  EXPECT_EQ(out.lines, (std::vector<std::string>{"*Transverse Shear", "1e+10,1e+10"}));
  EXPECT_EQ(out.Of(Shape::Ellipse).size(), 2u);
  EXPECT_TRUE(out.Of(Shape::Line).empty());
}

// Numbering wraps from 2147483647 to -2147483648. A negative number keeps its sign after the
// hyphen of the name, which gives two hyphens in a row.
TEST(PipeSection, FirstNumbersAndNames) {
  EXPECT_EQ(RunSection("pipe", {{"start", "0"}}).Keyword(1),
            "*rebar,element=beam,material=iSteel01,name=rebar-001");
  EXPECT_EQ(RunSection("pipe", {{"start", "-5"}}).Keyword(0),
            "*rebar,element=beam,material=iSteel01,name=rebar--005");
  EXPECT_EQ(RunSection("pipe", {{"start", "2147483647"}}).Keyword(1),
            "*rebar,element=beam,material=iSteel01,name=rebar--2147483648");
  // The data line keeps the first 255 characters of the element name. The keyword line is
  // unaffected, as it has the fixed word beam there.
  const std::string longName(300, 'E');
  const PrintOutcome named = RunSection("pipe", {{"element", longName}, {"material", "S355 钢"}});
  EXPECT_EQ(named.Data(0), std::string(255, 'E') + ",298.451302,93.830392,14.861274");
  EXPECT_EQ(named.Keyword(0), "*rebar,element=beam,material=S355 钢,name=rebar-001");
}

TEST(PipeSection, CheckRejectsWallsThatCannotExist) {
  // A wall passes when 0 <= t <= D / 2, both ends included. The unreadable count given to
  // ExpectCheck makes an accepted wall stop at a conversion error, which tells it apart from a
  // refused one.
  const CheckCase cases[] = {
      {"default wall", {{"D", "200"}, {"t", "10"}}, true},
      {"solid disc t = D/2", {{"D", "200"}, {"t", "100"}}, true},
      {"zero wall", {{"D", "200"}, {"t", "0"}}, true},
      {"thicker than the radius", {{"D", "200"}, {"t", "100.001"}}, false},
      {"t = D", {{"D", "10"}, {"t", "10"}}, false},
      {"thicker than the diameter", {{"D", "200"}, {"t", "250"}}, false},
      {"negative wall", {{"D", "200"}, {"t", "-10"}}, false},
  };
  // The check passed and the count was read next.
  ExpectCheck("pipe", cases, {Failure::Conversion, "'x' is not a valid integer value", 0}, {{"n", "x"}});
}

// With t = D / 2 the radius is (200 - 100) / 2 = 50, and the first of four fibers at 45 degrees
// has 50 cos 45 = 35.355339 for both coordinates.
TEST(PipeSection, SolidDiscPutsFibersAtAQuarterOfTheDiameter) {
  const PrintOutcome out = RunSection("pipe", {{"D", "200"}, {"t", "100"}, {"n", "4"}});
  ASSERT_EQ(out.lines.size(), 10u);
  EXPECT_EQ(out.Data(0), "_PickedSet2,7853.981634,35.355339,35.355339");
}

TEST(PipeSection, FailuresStopWhereTheyArise) {
  // Zeros at the end of a case mean that it failed before any output. In the last case the first
  // fiber, at 45 degrees, moves the coordinate towards zero and is written, making four lines with
  // the header; the second, at 135 degrees, pushes it past the largest double.
  const FailureCase cases[] = {
      {"empty diameter", {{"D", ""}}, Failure::Conversion, "'' is not a valid floating point value", 0, 0},
      {"bad thickness",
       {{"t", "1,5"}},
       Failure::Conversion,
       "'1,5' is not a valid floating point value",
       0,
       0},
      {"check before a bad count",
       {{"t", "300"}, {"n", "x"}},
       Failure::Input,
       "请输入正确数据 Please input the right data",
       0,
       0},
      {"bad count", {{"n", "20.0"}}, Failure::Conversion, "'20.0' is not a valid integer value", 0, 0},
      {"zero count", {{"n", "0"}}, Failure::Arithmetic, "Floating point division by zero", 0, 0},
      {"zero count before a bad coordinate",
       {{"n", "0"}, {"coord1", "x"}},
       Failure::Arithmetic,
       "Floating point division by zero",
       0,
       0},
      {"bad first number",
       {{"start", "1.0"}},
       Failure::Conversion,
       "'1.0' is not a valid integer value",
       0,
       0},
      {"diameter beyond a double", {{"D", "1e400"}}, Failure::Arithmetic, "Floating point overflow", 0, 0},
      {"wall as thick as a 1e300 diameter: refused before its area overflows",
       {{"D", "1e300"}, {"t", "1e300"}, {"n", "1"}},
       Failure::Input,
       "请输入正确数据 Please input the right data",
       0,
       0},
      {"ring area (D t - t^2) pi beyond a double",
       {{"D", "1.7e308"}, {"t", "8e307"}, {"n", "1"}},
       Failure::Arithmetic,
       "Floating point overflow",
       0,
       0},
      {"second fiber beyond a double",
       {{"D", "1e300"}, {"n", "4"}, {"coord1", "-1.7976931348623157e308"}},
       Failure::Arithmetic,
       "Floating point overflow",
       4,
       3},
  };
  ExpectFailures("pipe", cases);
}

// The decimal symbol governs reading only: the same sizes typed with a comma or a point give
// identical listings. Under a comma locale a point is refused, not taken as a second spelling.
TEST(PipeSection, ReadsTheLocaleDecimalSymbolAndWritesPoints) {
  const PrintOutcome comma = RunSection("pipe", {{"D", "219,1"}, {"t", "8"}, {"n", "6"}}, ",");
  const PrintOutcome point = RunSection("pipe", {{"D", "219.1"}, {"t", "8"}, {"n", "6"}}, ".");
  ASSERT_EQ(comma.failure, Failure::None);
  EXPECT_EQ(comma.lines, point.lines);
  EXPECT_EQ(comma.Data(0), "_PickedSet2,884.253612,91.408981,52.775000");
  EXPECT_EQ(RunSection("pipe", {{"D", "219.1"}}, ",").message, "'219.1' is not a valid floating point value");
}

}  // namespace
}  // namespace tessaline::testing
