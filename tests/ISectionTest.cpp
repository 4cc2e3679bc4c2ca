/*
 * Checks a Print of the "isection" section against worked numbers. RunSection runs it with the
 * default fields, or with some replaced by name, and returns the failure, the output lines and the
 * drawing calls, which the tests compare with exact text and pixels. Fibers come in three groups,
 * top flange, bottom flange and web, and the marks in the drawing follow the same order of groups.
 * Each test makes its own runs, so none depends on another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/PrintHarness.h"

namespace tessaline::testing {
namespace {

using Shape = DrawnShape::Kind;

DrawnShape Mark(int x1, int y1, int x2, int y2) {
  return {Shape::Line, x1, y1, x2, y2, clBlue, 2};
}
DrawnShape Plate(int x1, int y1, int x2, int y2) {
  return {Shape::Rectangle, x1, y1, x2, y2, clBlue, 5};
}

TEST(ISection, DefaultsGiveTwoFlangesAndAWebFromTheBottomUp) {
  const PrintOutcome out = RunSection("isection");
  ASSERT_EQ(out.failure, Failure::None);
  // Two lines at the head and two for each of the 30 fibers: 2 + 2 * 30 = 62.
  ASSERT_EQ(out.lines.size(), 62u);
  // A case holds a fiber's index, its number and its data line. Plates of 300 x 10 with 10 fibers
  // each give the area 300 * 10 / 10 = 300. The first fiber lies at x = -150 + 15 = -135 and y =
  // 150 + 5 = 155.
  const FiberCase cases[] = {
      {0, 1, "_PickedSet2,300,-135.000000,155.000000"},    {9, 10, "_PickedSet2,300,135.000000,155.000000"},
      {10, 11, "_PickedSet2,300,-135.000000,-155.000000"}, {19, 20, "_PickedSet2,300,135.000000,-155.000000"},
      {20, 21, "_PickedSet2,300,0.000000,-135.000000"},    {29, 30, "_PickedSet2,300,0.000000,135.000000"},
  };
  ExpectFibers(out, cases);
  for (std::size_t k = 0; k < 30; ++k) EXPECT_EQ(out.Keyword(k), KeywordLine(static_cast<int>(k) + 1));
}

TEST(ISection, DefaultsDrawThreePlatesAndTheWebMarksFromTheTopDown) {
  const PrintOutcome out = RunSection("isection");
  // 102.5 and 117.5 go to the even neighbours: the web is 16 px wide.
  EXPECT_EQ(out.Of(Shape::Rectangle),
            (std::vector{Plate(10, 18, 210, 33), Plate(10, 233, 210, 248), Plate(102, 33, 118, 233)}));
  // A mark stands where a strip begins, every 200 / 10 = 20 px, so the far edge at 210 has none.
  // Web marks run down from y = 33 while the web's fibers run up, so their indexes do not
  // correspond.
  const std::vector<DrawnShape> marks = out.Of(Shape::Line);
  // This has to stop the test on a mismatch, because the loop indexes up to marks[29].
  ASSERT_EQ(marks.size(), 30u);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(marks[i], Mark(10 + 20 * i, 18, 10 + 20 * i, 33));
    EXPECT_EQ(marks[10 + i], Mark(10 + 20 * i, 233, 10 + 20 * i, 248));
    EXPECT_EQ(marks[20 + i], Mark(102, 33 + 20 * i, 118, 33 + 20 * i));
  }
  // The pen is set to width 2 once, before the header, and not again for the marks.
  std::vector<int> widths;
  for (const DrawOp& op : out.ops) {
    if (op.kind == DrawOp::Kind::PenWidth) widths.push_back(op.a);
  }
  EXPECT_EQ(widths, (std::vector{5, 2}));
}

TEST(ISection, SizesAndThicknessesHaveSeparateScales) {
  const PrintOutcome out = RunSection("isection", {{"b1", "200"},
                                                   {"t1", "10"},
                                                   {"b2", "300"},
                                                   {"t2", "20"},
                                                   {"h", "400"},
                                                   {"t3", "8"},
                                                   {"n1", "4"},
                                                   {"n2", "6"},
                                                   {"n3", "5"}});
  ASSERT_EQ(out.failure, Failure::None);
  ASSERT_EQ(out.lines.size(), 32u);
  // The areas are 200 * 10 / 4 = 500, 300 * 20 / 6 = 1000 and 400 * 8 / 5 = 640. The groups start
  // at the indexes 0, 4 and 4 + 6 = 10.
  const FiberCase fibers[] = {
      {0, 1, "_PickedSet2,500,-75.000000,205.000000"},
      {4, 5, "_PickedSet2,1000,-125.000000,-210.000000"},
      {10, 11, "_PickedSet2,640,0.000000,-160.000000"},
  };
  ExpectFibers(out, fibers);
  // kb1 = 0.5, kb2 = 0.75, kh = 1; kt1 = 0.5, kt2 = 1, kt3 = 0.4; 25.5 goes to 26.
  EXPECT_EQ(out.Of(Shape::Rectangle),
            (std::vector{Plate(60, 26, 160, 33), Plate(35, 233, 185, 248), Plate(107, 33, 113, 233)}));
  // The top flange is 0.5 * 200 = 100 px wide and has a mark every 100 / 4 = 25 px from 60; the
  // bottom one has 150 / 6 = 25 from 35, and the web 200 / 5 = 40 from 33.
  std::vector<int> xs, ys;
  for (const DrawnShape& mark : out.Of(Shape::Line)) {
    if (mark.x1 == mark.x2) {
      xs.push_back(mark.x1);  // a flange mark, across the thickness
    } else {
      ys.push_back(mark.y1);  // a web mark
    }
  }
  EXPECT_EQ(xs, (std::vector{60, 85, 110, 135, 35, 60, 85, 110, 135, 160}));
  EXPECT_EQ(ys, (std::vector{33, 73, 113, 153, 193}));
}

struct FactorCase {
  const char* name;
  Fields fields;
  std::vector<DrawnShape> plates;
};

// The largest member of a triple is drawn full size (200 px long or 15 px thick); on a tie the earlier
// member takes the factor 1, and equal members get equal factors.
TEST(ISection, FactorRuleTies) {
  // Fields not listed keep their defaults. With h = 150 the web is 100 px high about y = 133, from
  // 83 to 183, and the flanges move in with it. With t1 = t2 = 20 the web is 7.5 px wide, and
  // 106.25 and 113.75 become 106 and 114.
  const FactorCase cases[] = {
      {"all equal", {}, {Plate(10, 18, 210, 33), Plate(10, 233, 210, 248), Plate(102, 33, 118, 233)}},
      {"b1 = b2 > h",
       {{"h", "150"}},
       {Plate(10, 68, 210, 83), Plate(10, 183, 210, 198), Plate(102, 83, 118, 183)}},
      {"b2 = h > b1",
       {{"b1", "150"}},
       {Plate(60, 18, 160, 33), Plate(10, 233, 210, 248), Plate(102, 33, 118, 233)}},
      {"b1 = h > b2",
       {{"b2", "150"}},
       {Plate(10, 18, 210, 33), Plate(60, 233, 160, 248), Plate(102, 33, 118, 233)}},
      {"t1 = t2 > t3",
       {{"t1", "20"}, {"t2", "20"}},
       {Plate(10, 18, 210, 33), Plate(10, 233, 210, 248), Plate(106, 33, 114, 233)}},
      {"t2 = t3 > t1",
       {{"t2", "20"}, {"t3", "20"}},
       {Plate(10, 26, 210, 33), Plate(10, 233, 210, 248), Plate(102, 33, 118, 233)}},
      {"t1 = t3 > t2",
       {{"t1", "20"}, {"t3", "20"}},
       {Plate(10, 18, 210, 33), Plate(10, 233, 210, 240), Plate(102, 33, 118, 233)}},
      {"flange wider than the web is high",
       {{"b1", "600"}},
       {Plate(10, 68, 210, 83), Plate(60, 183, 160, 198), Plate(102, 83, 118, 183)}},
  };
  for (const FactorCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PrintOutcome out = RunSection("isection", c.fields);
    EXPECT_EQ(out.failure, Failure::None);
    EXPECT_EQ(out.Of(Shape::Rectangle), c.plates);
  }
}

TEST(ISection, AcceptsAnyNumbersWithoutACheck) {
  const PrintOutcome thick = RunSection("isection", {{"t1", "500"}});
  ASSERT_EQ(thick.failure, Failure::None);
  // The area is 300 * 500 / 10 = 15000, and y = 150 + 500 / 2 = 400.
  EXPECT_EQ(thick.Data(0), "_PickedSet2,15000,-135.000000,400.000000");

  const PrintOutcome negative = RunSection("isection", {{"h", "-300"}});
  ASSERT_EQ(negative.failure, Failure::None);
  ASSERT_EQ(negative.lines.size(), 62u);
  EXPECT_EQ(negative.Data(0), "_PickedSet2,300,-135.000000,-145.000000");
  // The negative height gives the web a negative area, -300 * 10 / 10 = -300, and puts its first
  // fiber at 150 - 15 = 135 instead of -135.
  EXPECT_EQ(negative.Data(20), "_PickedSet2,-300,0.000000,135.000000");
  // kh = -1 turns the drawing upside down: the top flange is drawn below the centre.
  EXPECT_EQ(negative.Of(Shape::Rectangle).at(0), Plate(10, 218, 210, 233));
}

struct CountCase {
  const char* name;
  Fields fields;
  std::size_t fibers;
  std::vector<std::pair<std::size_t, int>> numbers;  // fiber index, its number
};

TEST(ISection, NegativeCountsEmptyTheirOwnGroupOnly) {
  // A group's numbers start after the sum of the counts before it, negative ones included. With n1
  // = -4 the bottom flange starts at -4 + 1 = -3 and the web at -4 + 10 + 1 = 7. With n2 = -4 the
  // web also starts at 7, so the numbers 7 to 10 occur twice.
  const CountCase cases[] = {
      {"n1 = -4", {{"n1", "-4"}}, 20, {{0, -3}, {9, 6}, {10, 7}, {19, 16}}},
      {"n2 = -4", {{"n2", "-4"}}, 20, {{0, 1}, {9, 10}, {10, 7}, {19, 16}}},
      {"n3 = -1", {{"n3", "-1"}}, 20, {{0, 1}, {19, 20}}},
      {"all negative", {{"n1", "-1"}, {"n2", "-1"}, {"n3", "-1"}}, 0, {}},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PrintOutcome out = RunSection("isection", c.fields);
    EXPECT_EQ(out.failure, Failure::None);
    EXPECT_EQ(out.lines.size(), 2 + 2 * c.fibers);
    for (const auto& [index, number] : c.numbers) EXPECT_EQ(out.Keyword(index), KeywordLine(number));
    EXPECT_EQ(out.Of(Shape::Rectangle).size(), 3u);
    EXPECT_EQ(out.Of(Shape::Line).size(), c.fibers);
  }
  EXPECT_EQ(RunSection("isection", {{"n1", "-4"}}).Data(0), "_PickedSet2,300,-135.000000,-155.000000");
}

// Every failure comes before anything is drawn or written: the factors, then A1, A2, A3.
TEST(ISection, FailuresComeInTheOrderOfTheQuotients) {
  // The message tells which quotient failed first, as x / 0 reads differently from 0 / 0. The
  // largest size takes the factor 1 without a division, so b1 = 0 with b2 = -1 fails at -1 / 0.
  // The cases about order pair two faults with different messages: in "A1 before A2" the 3000 / 0
  // of the top flange is reported, not the 0 / 0 of the bottom one. In the last case 1e308 * 10
  // overflows.
  const FailureCase cases[] = {
      {"bad web height", {{"h", "3 00"}}, Failure::Conversion, "'3 00' is not a valid floating point value"},
      {"zero count after a bad field",
       {{"n1", "0"}, {"start", ""}},
       Failure::Conversion,
       "'' is not a valid integer value"},
      {"largest size 0",
       {{"b1", "0"}, {"b2", "-1"}, {"h", "-1"}},
       Failure::Arithmetic,
       "Floating point division by zero"},
      {"first quotient 0 / 0",
       {{"b1", "0"}, {"b2", "0"}, {"h", "-5"}},
       Failure::Arithmetic,
       "Invalid floating point operation"},
      {"second quotient only 0 / 0",
       {{"b1", "0"}, {"b2", "-5"}, {"h", "0"}},
       Failure::Arithmetic,
       "Floating point division by zero"},
      {"all sizes 0",
       {{"b1", "0"}, {"b2", "0"}, {"h", "0"}},
       Failure::Arithmetic,
       "Invalid floating point operation"},
      {"largest thickness 0",
       {{"t1", "0"}, {"t2", "0"}, {"t3", "-1"}},
       Failure::Arithmetic,
       "Invalid floating point operation"},
      {"sizes before thicknesses",
       {{"b1", "0"}, {"b2", "-1"}, {"h", "-1"}, {"t1", "0"}, {"t2", "0"}, {"t3", "0"}},
       Failure::Arithmetic,
       "Floating point division by zero"},
      {"factors before areas",
       {{"b1", "0"}, {"b2", "-1"}, {"h", "-1"}, {"n1", "0"}},
       Failure::Arithmetic,
       "Floating point division by zero"},
      {"n1 = 0", {{"n1", "0"}}, Failure::Arithmetic, "Floating point division by zero"},
      {"n1 = 0 with no top flange",
       {{"b1", "0"}, {"n1", "0"}},
       Failure::Arithmetic,
       "Invalid floating point operation"},
      {"n2 = 0 with no bottom flange",
       {{"t2", "0"}, {"n2", "0"}},
       Failure::Arithmetic,
       "Invalid floating point operation"},
      {"n3 = 0", {{"n3", "0"}}, Failure::Arithmetic, "Floating point division by zero"},
      {"A1 before A2",
       {{"n1", "0"}, {"b2", "0"}, {"n2", "0"}},
       Failure::Arithmetic,
       "Floating point division by zero"},
      {"A2 before A3",
       {{"b2", "0"}, {"n2", "0"}, {"n3", "0"}},
       Failure::Arithmetic,
       "Invalid floating point operation"},
      {"top flange area b1 t1 beyond a double",
       {{"b1", "1e308"}, {"n1", "1"}},
       Failure::Arithmetic,
       "Floating point overflow"},
  };
  ExpectFailures("isection", cases);
}

}  // namespace
}  // namespace tessaline::testing
