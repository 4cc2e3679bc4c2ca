#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "tests/PrintHarness.h"

namespace tessaline::testing {
namespace {

const std::string Refused = "请输入正确数据 Please input the right data: ";

// An arc over a whole turn from 0 is the circle: the same listing and the same diagram, byte for byte,
// whatever the count, the diameter (a negative one and a huge one, where a stored step shows) and the
// reference point.
TEST(ReinforcementArc, AWholeTurnFromZeroIsTheCircle) {
  const std::vector<std::vector<FieldOverride>> cases = {
      {},
      {{"n", "1"}},
      {{"n", "2"}},
      {{"n", "3"}, {"coord1", "3"}, {"coord2", "-4"}},
      {{"n", "4"}, {"D", "2e20"}},
      {{"n", "7"}, {"D", "-200"}, {"A", "314.15926535"}},
      {{"n", "36"}, {"D", "1234.5"}, {"start", "17"}},
      {{"n", "-3"}},
  };
  for (const std::vector<FieldOverride>& fields : cases) {
    SCOPED_TRACE(fields.empty() ? "defaults" : std::string(fields[0].second));
    const SectionKind& circle = *FindSectionKind("circle");
    const SectionKind& arc = *FindSectionKind("arc");
    LineListing circleListing, arcListing;
    RecordingDiagram circleDiagram(circle.diagramWidth, circle.diagramHeight);
    RecordingDiagram arcDiagram(arc.diagramWidth, arc.diagramHeight);
    RunPrint(circle, DefaultTextsWith(circle, fields), circleListing, circleDiagram);
    std::vector<FieldOverride> arcFields = fields;
    arcFields.push_back({"to", "360"});
    RunPrint(arc, DefaultTextsWith(arc, arcFields), arcListing, arcDiagram);
    EXPECT_EQ(arcListing.Text(), circleListing.Text());
    EXPECT_EQ(arcDiagram.ops(), circleDiagram.ops());
  }
  // A whole turn the other way lists the same bars in the other order after the first.
  const PrintOutcome back = RunSection("arc", {{"n", "4"}, {"from", "0"}, {"to", "-360"}});
  ASSERT_EQ(back.failure, Failure::None);
  EXPECT_EQ(back.Data(1), "_PickedSet2,314.2,0.000000,-100.000000");
  EXPECT_EQ(back.Data(3), "_PickedSet2,314.2,0.000000,100.000000");
}

// An open arc carries a bar at each end: the last bar is exactly where the first bar of the arc run the
// other way sits, at the stored angle of `to`, whatever the step's rounding makes of n - 1 steps.
TEST(ReinforcementArc, AnOpenArcHasBarsAtBothEnds) {
  struct Case {
    const char* from;
    const char* to;
    const char* n;
  };
  const Case cases[] = {{"0", "90", "3"},       {"-45", "45", "5"},     {"10", "70", "7"},
                        {"0.1", "359.9", "37"}, {"90", "-30", "13"},    {"33.3", "33.4", "2"},
                        {"0", "720", "9"},      {"1e-3", "271", "1000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.to + ", n = " + c.n);
    const PrintOutcome out =
        RunSection("arc", {{"D", "2e9"}, {"n", c.n}, {"from", c.from}, {"to", c.to}, {"coord1", "7"}});
    const PrintOutcome back =
        RunSection("arc", {{"D", "2e9"}, {"n", c.n}, {"from", c.to}, {"to", c.from}, {"coord1", "7"}});
    ASSERT_EQ(out.failure, Failure::None);
    ASSERT_EQ(back.failure, Failure::None);
    const std::size_t n = std::stoul(c.n);
    ASSERT_EQ(out.lines.size(), 2 + 2 * n);
    EXPECT_EQ(out.Data(n - 1), back.Data(0));
    EXPECT_EQ(back.Data(n - 1), out.Data(0));
    EXPECT_EQ(out.shapes.size(), n);
    EXPECT_EQ(out.shapes.back(), back.shapes.front());
  }

  const PrintOutcome quarter = RunSection("arc", {{"n", "3"}, {"from", "0"}, {"to", "90"}});
  EXPECT_EQ(quarter.Data(0), "_PickedSet2,314.2,100.000000,0.000000");
  EXPECT_EQ(quarter.Data(1), "_PickedSet2,314.2,70.710678,70.710678");
  EXPECT_EQ(quarter.Data(2), "_PickedSet2,314.2,0.000000,100.000000");
  EXPECT_EQ(quarter.Keyword(2), KeywordLine(3));
  // Drawn on the circle's ring, mirrored as the circle draws it.
  const PrintOutcome circle = RunSection("circle", {{"n", "4"}});
  EXPECT_EQ(quarter.shapes[0], circle.shapes[0]);
  EXPECT_EQ(quarter.shapes[2], circle.shapes[1]);
}

TEST(ReinforcementArc, RefusalsNameTheField) {
  const FailureCase cases[] = {
      {"one bar on an open arc",
       {{"n", "1"}, {"to", "90"}},
       Failure::Input,
       "请输入正确数据 Please input the right data: n must be 2 or more on an open arc"},
      {"no bar on an open arc",
       {{"n", "0"}, {"to", "90"}},
       Failure::Input,
       "请输入正确数据 Please input the right data: n must be 2 or more on an open arc"},
      {"from = to",
       {{"from", "30"}, {"to", "30"}},
       Failure::Input,
       "请输入正确数据 Please input the right data: to must differ from from"},
      {"the check before a bad later field",
       {{"n", "1"}, {"to", "90"}, {"coord1", "x"}},
       Failure::Input,
       "请输入正确数据 Please input the right data: n must be 2 or more on an open arc"},
      {"bad angle", {{"to", "ninety"}}, Failure::Conversion, "'ninety' is not a valid floating point value"},
      // A whole turn fails as the circle does.
      {"n = 0 on a whole turn", {{"n", "0"}}, Failure::Arithmetic, "Floating point division by zero"},
  };
  ExpectFailures("arc", cases);
}

// The exact section follows the arc: a half turn's bars pull the centroid to 2R/pi (the fibers' centroid
// matching it to the sum's accuracy), closed form or bar by bar.
TEST(ReinforcementArc, ExactSectionOfAnOpenArc) {
  for (const char* n : {"5", "4096", "4097", "100000"}) {
    SCOPED_TRACE(n);
    const SectionKind& arc = *FindSectionKind("arc");
    const std::vector<std::string> texts =
        DefaultTextsWith(arc, {{"n", n}, {"from", "-90"}, {"to", "90"}, {"A", "1"}});
    const FieldsBySymbol in(arc, texts, ".");
    const std::optional<CentralMoments> exact = arc.exact(in).Central();
    ASSERT_TRUE(exact);
    const double count = std::stod(n);
    EXPECT_DOUBLE_EQ(static_cast<double>(exact->area), count);
    EXPECT_NEAR(static_cast<double>(exact->centroid2), 0, 1e-9);
    // Bars at -90 + 180 i / (n - 1): the mean of cos is cot(pi / (2 (n - 1))) / (n - 1) ... about 2/pi.
    const double step = 3.14159265358979323846 / (count - 1);
    const double meanCos = 1 / std::tan(step / 2) / count;
    EXPECT_NEAR(static_cast<double>(exact->centroid1), 100 * meanCos, 1e-9);
    // I11: the sum of (R sin)^2 over bars symmetric about the axis; its mean is 1/2 + 1 / (2 n) of R^2.
    EXPECT_NEAR(static_cast<double>(exact->i11), 10000 * (count / 2 + 0.5), 1e-6 * 10000 * count);
  }
}

}  // namespace
}  // namespace tessaline::testing
