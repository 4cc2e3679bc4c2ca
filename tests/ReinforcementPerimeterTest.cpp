/*
 * Prints rectangular bar cages through the shared harness and compares the listing and the drawn
 * shapes with values worked out by hand. A first case fixes the order, numbering and areas of a
 * twelve-bar cage line by line. The next varies the counts and the turn and looks for repeated
 * places, using the bar count as its yardstick. The last feeds in fields that must be refused and
 * expects a kind of failure and a message for each.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/PrintHarness.h"

namespace tessaline::testing {
namespace {

const std::string Refused = "请输入正确数据 Please input the right data: ";

// A rectangular column's cage: 2 n1 + 2 n2 - 4 bars, each corner once, numbered counter-clockwise from
// the corner at (-a/2, -b/2), the corner bars with their own area.
TEST(ReinforcementPerimeter, ACageHasEachCornerOnceCounterClockwiseFromTheFirst) {
  // Side a carries 3 bars at 300 / 2 = 150 and side b carries 5 at 500 / 4 = 125. The corners
  // therefore fall at indexes 0, 2, 6 and 8, where 490.9 must replace 314.16.
  const PrintOutcome out = RunSection(
      "perimeter",
      {{"a", "300"}, {"b", "500"}, {"n1", "3"}, {"n2", "5"}, {"A", "314.16"}, {"Acorner", "490.9"}});
  ASSERT_EQ(out.failure, Failure::None);
  ASSERT_EQ(out.lines.size(), 2 + 2 * 12u);
  const FiberCase cases[] = {
      {0, 1, "_PickedSet2,490.9,-150.000000,-250.000000"},
      {1, 2, "_PickedSet2,314.16,0.000000,-250.000000"},
      {2, 3, "_PickedSet2,490.9,150.000000,-250.000000"},
      {3, 4, "_PickedSet2,314.16,150.000000,-125.000000"},
      {4, 5, "_PickedSet2,314.16,150.000000,0.000000"},
      {5, 6, "_PickedSet2,314.16,150.000000,125.000000"},
      {6, 7, "_PickedSet2,490.9,150.000000,250.000000"},
      {7, 8, "_PickedSet2,314.16,0.000000,250.000000"},
      {8, 9, "_PickedSet2,490.9,-150.000000,250.000000"},
      {9, 10, "_PickedSet2,314.16,-150.000000,125.000000"},
      {10, 11, "_PickedSet2,314.16,-150.000000,0.000000"},
      {11, 12, "_PickedSet2,314.16,-150.000000,-125.000000"},
  };
  ExpectFibers(out, cases);
  EXPECT_EQ(out.shapes.size(), 12u);
  EXPECT_EQ(out.Of(DrawnShape::Kind::Ellipse).size(), 12u);
}

// No bar twice, whatever the counts and the turn; the corner area defaults to A.
TEST(ReinforcementPerimeter, NoBarTwice) {
  struct Case {
    const char* n1;
    const char* n2;
    const char* theta;
  };
  const Case cases[] = {
      {"2", "2", "0"}, {"2", "7", "30"}, {"6", "2", "-90"}, {"11", "13", "45"}, {"4", "4", "180"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.n1) + " x " + c.n2 + " at " + c.theta);
    const PrintOutcome out = RunSection("perimeter", {{"n1", c.n1}, {"n2", c.n2}, {"theta", c.theta}});
    ASSERT_EQ(out.failure, Failure::None);
    // Both counts include the corners, so the sum of the four sides has each corner twice and 4
    // comes off: 11 by 13 gives 22 + 26 - 4 = 44.
    const std::size_t bars = 2 * std::stoul(c.n1) + 2 * std::stoul(c.n2) - 4;
    ASSERT_EQ(out.lines.size(), 2 + 2 * bars);
    std::set<std::string> places;
    for (std::size_t k = 0; k < bars; ++k) {
      const std::string& data = out.Data(k);
      // Searching backwards from position 0 can match at the start alone, so this is a prefix
      // test; corner bars pass it too because Acorner is left at its default.
      EXPECT_EQ(data.rfind("_PickedSet2,314.2,", 0), 0u) << data;
      // The set name and area are the same on these lines, so two equal lines mean two bars at one
      // place to six decimals.
      EXPECT_TRUE(places.insert(data).second) << "twice: " << data;
      EXPECT_EQ(out.Keyword(k), KeywordLine(static_cast<int>(k) + 1));
    }
    EXPECT_EQ(out.shapes.size(), bars);
  }
  // Turned a quarter turn, bar 1 goes from (-150, -250) to (250, -150).
  const PrintOutcome turned = RunSection("perimeter", {{"theta", "90"}});
  // A quarter turn counter-clockwise takes (x, y) to (-y, x).
  EXPECT_EQ(turned.Data(0), "_PickedSet2,314.2,250.000000,-150.000000");
}

TEST(ReinforcementPerimeter, RefusalsNameTheField) {
  // Counts are tested at 1 and 0 and sides at 0 and below. With n1 = 1 and coord1 = "x" the range
  // error must win, so n1 is checked before coord1 is converted.
  const FailureCase cases[] = {
      {"one bar on side a",
       {{"n1", "1"}},
       Failure::Input,
       "请输入正确数据 Please input the right data: n1 must be 2 or more"},
      {"no bar on side b",
       {{"n2", "0"}},
       Failure::Input,
       "请输入正确数据 Please input the right data: n2 must be 2 or more"},
      {"flat",
       {{"a", "0"}},
       Failure::Input,
       "请输入正确数据 Please input the right data: a must be greater than 0"},
      {"negative side b",
       {{"b", "-500"}},
       Failure::Input,
       "请输入正确数据 Please input the right data: b must be greater than 0"},
      {"the check before a bad later field",
       {{"n1", "1"}, {"coord1", "x"}},
       Failure::Input,
       "请输入正确数据 Please input the right data: n1 must be 2 or more"},
      {"bad count", {{"n2", "5.5"}}, Failure::Conversion, "'5.5' is not a valid integer value"},
  };
  ExpectFailures("perimeter", cases);
}

}  // namespace
}  // namespace tessaline::testing
