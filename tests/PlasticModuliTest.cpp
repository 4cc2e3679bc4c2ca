// The plastic moduli against closed forms worked out by hand, a steel table's rolled profiles, and the
// fibers closing in on the exact value as they grow finer.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "properties/PlasticModuli.h"
#include "properties/PropertiesTable.h"
#include "properties/SectionProperties.h"

namespace tessaline {
namespace {

using Overrides = std::vector<FieldOverride>;

SectionProperties Properties(std::string_view kind, const Overrides& fields = {}) {
  const SectionKind& k = *FindSectionKind(kind);
  return PrintProperties(k, DefaultTextsWith(k, std::span<const FieldOverride>(fields)));
}

// The rows Wpl1 and Wpl2 of the table.
struct PlasticRows {
  PropertyRow wpl1, wpl2;
};

PlasticRows Rows(const SectionProperties& properties) {
  PlasticRows rows;
  for (const PropertyRow& row : FurtherPropertyRows(properties)) {
    if (row.label == "Wpl1") rows.wpl1 = row;
    if (row.label == "Wpl2") rows.wpl2 = row;
  }
  return rows;
}

void ExpectClose(const std::optional<Extended>& actual, long double expected, long double relative) {
  ASSERT_TRUE(actual.has_value());
  EXPECT_NEAR(static_cast<double>(*actual), static_cast<double>(expected),
              static_cast<double>(std::fabs(expected) * relative));
}

TEST(PlasticModuli, ExactValuesMeetTheClosedForms) {
  struct Case {
    const char* name;
    const char* kind;
    Overrides fields;
    long double wpl1, wpl2;
  };
  // isection: flanges b x tf outside a web tw x hw, h = hw + 2 tf: b tf (h - tf) + tw hw^2 / 4 about the
  // strong axis, 2 tf b^2 / 4 + hw tw^2 / 4 about the weak one.
  const Case cases[] = {
      {"rect b h^2 / 4",
       "rect",
       {{"a", "100"}, {"b", "200"}},
       100.0L * 200 * 200 / 4,
       200.0L * 100 * 100 / 4},
      {"rect far from the origin",
       "rect",
       {{"a", "100"}, {"b", "200"}, {"coord1", "1e6"}, {"coord2", "-3e6"}},
       100.0L * 200 * 200 / 4,
       200.0L * 100 * 100 / 4},
      {"rect turned a quarter",
       "rect",
       {{"a", "100"}, {"b", "200"}, {"theta", "90"}},
       200.0L * 100 * 100 / 4,
       100.0L * 200 * 200 / 4},
      {"disc D^3 / 6", "disc", {{"D", "100"}}, 1e6L / 6, 1e6L / 6},
      {"pipe (D^3 - Di^3) / 6",
       "pipe",
       {{"D", "219.1"}, {"t", "8"}},
       (219.1L * 219.1L * 219.1L - 203.1L * 203.1L * 203.1L) / 6,
       (219.1L * 219.1L * 219.1L - 203.1L * 203.1L * 203.1L) / 6},
      {"annulus as disc", "disc", {{"D", "400"}, {"Di", "300"}}, (64e6L - 27e6L) / 6, (64e6L - 27e6L) / 6},
      {"isection with equal flanges",
       "isection",
       {{"b1", "200"}, {"t1", "15"}, {"b2", "200"}, {"t2", "15"}, {"h", "270"}, {"t3", "9"}},
       200.0L * 15 * (300 - 15) + 9.0L * 270 * 270 / 4,
       2 * 15.0L * 200 * 200 / 4 + 270.0L * 9 * 9 / 4},
      // Top flange 200 x 30 (6000), bottom 100 x 20 (2000), web 10 x 200 (2000): half the area lies 25
      // below the top face, inside the top flange, where the centroid is 91 lower.
      {"isection with unequal flanges",
       "isection",
       {{"b1", "200"}, {"t1", "30"}, {"b2", "100"}, {"t2", "20"}, {"h", "200"}, {"t3", "10"}},
       200.0L * 25 * 12.5L + 200.0L * 5 * 2.5L + 2000.0L * 105 + 2000.0L * 215,
       30.0L * 200 * 200 / 4 + 20.0L * 100 * 100 / 4 + 200.0L * 10 * 10 / 4},
      {"plate turned upright",
       "plate",
       {{"a", "200"}, {"t", "10"}, {"theta", "90"}},
       10.0L * 200 * 200 / 4,
       200.0L * 10 * 10 / 4},
      // Bars are lumps of area: four of 314.2 on a circle of radius 100 at 0, 90, 180 and 270 degrees.
      {"circle of four bars", "circle", {{"n", "4"}}, 2 * 314.2L * 100, 2 * 314.2L * 100},
      {"one bar", "point", {{"coord1", "30"}, {"coord2", "-40"}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PlasticRows rows = Rows(Properties(c.kind, c.fields));
    ExpectClose(rows.wpl1.exact, c.wpl1, 1e-15L);
    ExpectClose(rows.wpl2.exact, c.wpl2, 1e-15L);
  }
}

TEST(PlasticModuli, AnOutlineOfArcsAndSlantedEdgesIsClippedExactly) {
  constexpr long double Pi = 3.14159265358979323846L;
  // A half disc of radius r above coordinate 1. About its axis of symmetry each quarter holds r^3 / 3;
  // across it, the line y = c below which lies half the area, c sqrt(r^2 - c^2) + r^2 asin(c / r) =
  // pi r^2 / 4 (solved here by Newton's method), gives Wpl1 = (4 (r^2 - c^2)^(3/2) - 2 r^3) / 3.
  const long double r = 10;
  Outline half;
  half.rings.push_back({{{10, 0, 1}, {-10, 0, 0}}, false});
  const PlasticModuli moduli = SectionPlasticModuli(std::vector<Outline>{half}, {});
  ExpectClose(moduli.wpl2, 2 * r * r * r / 3, 1e-17L);
  long double c = 4;
  for (int i = 0; i < 40; ++i) {
    const long double below = c * std::sqrt(r * r - c * c) + r * r * std::asin(c / r);
    c -= (below - Pi * r * r / 4) / (2 * std::sqrt(r * r - c * c));
  }
  ExpectClose(moduli.wpl1, (4 * std::pow(r * r - c * c, 1.5L) - 2 * r * r * r) / 3, 1e-17L);

  // A triangle of base 60 and height 90 standing on coordinate 1: the part above the equal-area line
  // is the triangle of height k = h / sqrt 2 at the apex, its centroid k / 3 above the line.
  Outline triangle;
  triangle.rings.push_back({{{-30, 0, 0}, {30, 0, 0}, {0, 90, 0}}, false});
  const long double k = 90 / std::sqrt(2.0L), line = 90 - k, half2 = 60.0L * 90 / 4;
  // Above: a triangle of area half2 with its centroid k/3 above the line; the whole's centroid is 30
  // above the base, so the first moment below about the line is the whole's less the upper's.
  const long double upper = half2 * (k / 3);
  const long double lower = 2 * half2 * (line - 30) + upper;
  const PlasticModuli tri = SectionPlasticModuli(std::vector<Outline>{triangle}, {});
  ExpectClose(tri.wpl1, upper + lower, 1e-17L);
  ExpectClose(tri.wpl2, 2 * (90.0L * 30 / 2) * 10, 1e-17L);  // each half 1350 at 10 from the axis
}

TEST(PlasticModuli, LumpsGoByTheirWeightedMedian) {
  struct Case {
    const char* name;
    std::vector<PlasticLump> lumps;
    long double wpl1;
  };
  const Case cases[] = {
      {"three of one", {{1, 0, 0}, {1, 0, 1}, {1, 0, 5}}, 5},
      {"a heavy lump holds the line", {{1, 0, 0}, {5, 0, 1}, {1, 0, 5}}, 5},
      // Half the area at -3: about -3 the sum is 4 + 7, about 1 it is 2 x 4 + 3.
      {"a tie: any line between gives the same", {{2, 0, -3}, {1, 0, 1}, {1, 0, 4}}, 11},
      {"one lump", {{7, 3, 3}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlasticSection section;
    section.fibers.push_back(std::make_shared<const std::vector<PlasticLump>>(c.lumps));
    ExpectClose(FibersPlasticModuli(section).wpl1, c.wpl1, 1e-18L);
    // The exact path with no outline takes the same lumps the same way.
    ExpectClose(SectionPlasticModuli({}, c.lumps).wpl1, c.wpl1, 1e-18L);
  }
  PlasticSection none;
  EXPECT_FALSE(FibersPlasticModuli(none).wpl1.has_value());
}

TEST(PlasticModuli, OutlinesAndLumpsTogether) {
  // A rectangle 100 x 200 (20000) about the origin and a lump of 20000 at coord2 1000: every line from
  // the rectangle's top to the lump halves the area, and about any of them the modulus is 2e7.
  Outline rect;
  rect.rings.push_back(RectangleRing(100, 200));
  const PlasticModuli moduli =
      SectionPlasticModuli(std::vector<Outline>{rect}, std::vector<PlasticLump>{{20000, 0, 1000}});
  ExpectClose(moduli.wpl1, 2e7L, 1e-17L);
  ExpectClose(moduli.wpl2, 200.0L * 100 * 100 / 4, 1e-17L);
}

TEST(PlasticModuli, TheWholeOfPartsIsTakenTogetherNotSummed) {
  // Two rectangles 100 x 200 at coord2 +-500: Wpl1 of the whole is 2 x 20000 x 500 about the middle
  // line, far from the sum of their own a b^2 / 4; about coordinate 2 they lie side by side.
  SectionProperties whole;
  whole.Add(Properties("rect", {{"a", "100"}, {"b", "200"}, {"coord2", "500"}}));
  whole.Add(Properties("rect", {{"a", "100"}, {"b", "200"}, {"coord2", "-500"}}));
  const PlasticRows rows = Rows(whole);
  ExpectClose(rows.wpl1.exact, 2e7L, 1e-17L);
  ExpectClose(rows.wpl2.exact, 2 * 200.0L * 100 * 100 / 4, 1e-17L);
  // The fibers' areas, 333.333333 each, a rounding short of a sixtieth of 20000.
  ExpectClose(rows.wpl1.fibers, 2e7L, 2e-9L);
}

TEST(PlasticModuli, RolledProfilesMeetTheSteelTable) {
  // The tables' Wpl,y and Wpl,z in cm^3 to their printed digits, fillets included.
  struct Case {
    const char* name;
    Overrides fields;
    long double wply, wplz, tolerance;  // mm^3
  };
  const Case cases[] = {
      {"IPE 300",
       {{"h", "300"}, {"b", "150"}, {"tw", "7.1"}, {"tf", "10.7"}, {"r", "15"}},
       628.4e3L,
       125.2e3L,
       50},
      {"HE 300 A",
       {{"h", "290"}, {"b", "300"}, {"tw", "8.5"}, {"tf", "14"}, {"r", "27"}},
       1383e3L,
       641.2e3L,
       500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PlasticRows rows = Rows(Properties("ibeam", c.fields));
    ASSERT_TRUE(rows.wpl1.exact && rows.wpl2.exact);
    EXPECT_NEAR(static_cast<double>(*rows.wpl1.exact), static_cast<double>(c.wply),
                static_cast<double>(c.tolerance));
    EXPECT_NEAR(static_cast<double>(*rows.wpl2.exact), static_cast<double>(c.wplz), 50);
  }
}

TEST(PlasticModuli, FibersCloseInOnTheExactValue) {
  // Counts that cut no fiber along the equal-area lines would make the fibers' sum exact by chance:
  // odd counts, each step three times finer, must bring the difference down at least threefold.
  struct Case {
    const char* name;
    const char* kind;
    std::vector<Overrides> finer;
  };
  const Case cases[] = {
      {"disc",
       "disc",
       {{{"nr", "3"}, {"nt", "9"}}, {{"nr", "9"}, {"nt", "27"}}, {{"nr", "27"}, {"nt", "81"}}}},
      {"rect",
       "rect",
       {{{"n1", "3"}, {"n2", "3"}}, {{"n1", "9"}, {"n2", "9"}}, {{"n1", "27"}, {"n2", "27"}}}},
      {"ibeam",
       "ibeam",
       {{{"n1", "5"}, {"n2", "5"}}, {{"n1", "15"}, {"n2", "15"}}, {{"n1", "45"}, {"n2", "45"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    long double last1 = INFINITY, last2 = INFINITY;
    for (const Overrides& fields : c.finer) {
      const PlasticRows rows = Rows(Properties(c.kind, fields));
      ASSERT_TRUE(rows.wpl1.difference && rows.wpl2.difference);
      const long double d1 = std::fabs(*rows.wpl1.difference), d2 = std::fabs(*rows.wpl2.difference);
      EXPECT_LT(3 * d1, last1);
      EXPECT_LT(3 * d2, last2);
      last1 = d1, last2 = d2;
    }
    EXPECT_LT(last1, 0.5L);
    EXPECT_LT(last2, 0.5L);
  }
}

TEST(PlasticModuli, ARowAlongOneAxisHasNoModulusAcrossTheOther) {
  // The plate turned upright: its fibers stand on coordinate 2, a rounding away from coord1 = 0, so
  // their Wpl2 is 0 where the strip's own is t^2 a / 4.
  const PlasticRows rows = Rows(Properties("plate", {{"theta", "90"}}));
  ASSERT_TRUE(rows.wpl2.fibers.has_value());
  EXPECT_EQ(*rows.wpl2.fibers, 0);
  ExpectClose(rows.wpl2.exact, 200.0L * 10 * 10 / 4, 1e-15L);
  // One bar: 0 both ways, and no difference to give.
  const PlasticRows bar = Rows(Properties("point", {{"coord1", "-453.32"}, {"coord2", "293.11"}}));
  EXPECT_EQ(bar.wpl1.fibers, std::optional<Extended>(0));
  EXPECT_EQ(bar.wpl1.exact, std::optional<Extended>(0));
  EXPECT_FALSE(bar.wpl1.difference.has_value());
}

// A spreadsheet of properties gains the plastic moduli after every column it had: its older columns
// keep their places, and the cells carry the table's texts.
TEST(PlasticModuli, SummaryColumnsComeLastWithTheTablesTexts) {
  const std::vector<std::string> columns = SummaryColumns();
  ASSERT_GE(columns.size(), 6u);
  EXPECT_EQ(columns[18 + 27], "shear c. 2");
  const std::vector<std::string> last(columns.end() - 6, columns.end());
  EXPECT_EQ(last, (std::vector<std::string>{"Wpl1", "Wpl1 exact", "Wpl1 difference %", "Wpl2", "Wpl2 exact",
                                            "Wpl2 difference %"}));
  const std::vector<std::string> cells = SummaryCells(Properties("rect", {{"a", "100"}, {"b", "200"}}));
  ASSERT_EQ(cells.size(), columns.size());
  EXPECT_EQ(cells[cells.size() - 5], "1000000");
  EXPECT_EQ(cells[cells.size() - 2], "500000");
}

}  // namespace
}  // namespace tessaline
