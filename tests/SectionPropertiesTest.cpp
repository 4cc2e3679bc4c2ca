// Section properties against closed forms worked out by hand, and the error a fiber layout makes.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/PrintErrors.h"
#include "diagram/CheckDiagram.h"
#include "properties/FiberMoments.h"
#include "properties/PropertiesTable.h"
#include "properties/SectionProperties.h"
#include "properties/Torsion.h"
#include "tests/PrintHarness.h"
#include "tests/TestSupport.h"

namespace tessaline {
namespace {

constexpr long double Pi = 3.14159265358979323846L;

SectionProperties Properties(std::string_view kind, testing::Fields fields = {},
                             std::string_view separator = ".") {
  const SectionKind& k = *FindSectionKind(kind);
  return PrintProperties(k, DefaultTextsWith(k, fields), separator);
}

void ExpectClose(long double actual, long double expected, long double relative = 1e-12L) {
  EXPECT_NEAR(static_cast<double>(actual), static_cast<double>(expected),
              static_cast<double>(std::fabs(expected) * relative + 1e-9L));
}

// The values of the six rows, "fibers" then "exact"; NAN where a value has no meaning.
struct Expected {
  long double area, centroid1, centroid2, i11, i22, i12;
};

void ExpectColumn(const std::array<PropertyRow, 6>& rows, bool fibers, const Expected& expected) {
  const long double values[6] = {expected.area, expected.centroid1, expected.centroid2,
                                 expected.i11,  expected.i22,       expected.i12};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(std::string(rows[i].label) + (fibers ? " of the fibers" : " exact"));
    const std::optional<Extended>& value = fibers ? rows[i].fibers : rows[i].exact;
    if (std::isnan(values[i])) {
      EXPECT_FALSE(value.has_value());
    } else {
      ASSERT_TRUE(value.has_value());
      ExpectClose(*value, values[i]);
    }
  }
}

TEST(AreaMoments, AFarAwayReferencePointCostsNoDigits) {
  // The default pipe 3 x 10^7 away from the origin: summing y^2 about the origin and subtracting the
  // square of the first moment would lose 11 of the 19 digits. The stored coordinates themselves are
  // good to about 2e-11 of the radius.
  const SectionProperties near = Properties("pipe");
  const SectionProperties far = Properties("pipe", {{"coord1", "1e7"}, {"coord2", "-3e7"}});
  const CentralMoments a = *near.fibers.Central(), b = *far.fibers.Central();
  ExpectClose(b.centroid1, 1e7L, 1e-15L);
  ExpectClose(b.centroid2, -3e7L, 1e-15L);
  ExpectClose(b.i11, a.i11, 1e-10L);
  ExpectClose(b.i22, a.i22, 1e-10L);
  EXPECT_NEAR(static_cast<double>(b.i12), 0, 1e-3);
}

TEST(SectionProperties, DefaultPipeAgainstTheRing) {
  const auto rows = PropertyRows(Properties("pipe"));
  // Fibers: 20 x 298.451302 on the centre line c = 95: I = A c^2 / 2.
  ExpectColumn(rows, true, {5969.02604L, 0, 0, 5969.02604L * 9025 / 2, 5969.02604L * 9025 / 2, 0});
  // Ring: 1900 pi and pi/64 (200^4 - 180^4) = 8597500 pi.
  ExpectColumn(rows, false, {1900 * Pi, 0, 0, 8597500 * Pi, 8597500 * Pi, 0});
  ExpectClose(*rows[0].difference, (5969.02604L - 1900 * Pi) / (1900 * Pi) * 100, 1e-9L);
  ExpectClose(*rows[3].difference, -100.0L * 100 / (190 * 190 + 100), 1e-6L);  // -0.276243 %
  EXPECT_FALSE(rows[1].difference);  // an exact value of 0 has no relative difference
  EXPECT_FALSE(rows[5].difference);
}

TEST(SectionProperties, DefaultBoxAgainstTheHollowRectangle) {
  const auto rows = PropertyRows(Properties("box"));
  // (200 * 200^3 - 180 * 180^3) / 12 about either axis.
  const long double exact = (200.0L * 200 * 200 * 200 - 180.0L * 180 * 180 * 180) / 12;
  ExpectColumn(rows, false, {7600, 0, 0, exact, exact, 0});
  // I11: top and bottom walls 2 x 2000 x 95^2; side walls 2 x 180 x 18^2 x 82.5 (cells of 18 about 0).
  // I22: top and bottom walls 2 x 200 x 20^2 x 82.5; side walls 2 x 1800 x 95^2.
  ExpectColumn(rows, true, {7600, 0, 0, 36100000 + 9622800, 13200000 + 32490000, 0});
  // The missing I11 is the walls' own stiffness 2 a t^3/12 plus the side walls' division 2 t c^3/(12 n2^2).
  ExpectClose(*rows[3].difference, -(2 * 200 * 1000 / 12.0L + 2 * 10 * 5832000 / 1200.0L) / exact * 100,
              1e-12L);
}

TEST(SectionProperties, DefaultISectionAgainstItsThreePlates) {
  const auto rows = PropertyRows(Properties("isection"));
  // I11: flanges 2 (300 x 10^3/12 + 3000 x 155^2), web 10 x 300^3/12; I22: 2 x 10 x 300^3/12 + 300 x 10^3/12.
  ExpectColumn(rows, false, {9000, 0, 0, 144200000 + 22500000, 45000000 + 25000, 0});
  // Fibers: flanges on their mid-lines, the web's 10 cells of 30: 300 x 2 (15^2 + 45^2 + ... + 135^2).
  ExpectColumn(rows, true, {9000, 0, 0, 144150000 + 22275000, 44550000, 0});
}

TEST(SectionProperties, AsymmetricISectionHasItsCentroidOffTheReferencePoint) {
  // b1 x t1 = 200 x 10 at y = 205, b2 x t2 = 300 x 20 at y = -210, web 8 x 400 at 0.
  const auto rows = PropertyRows(Properties("isection", {{"b1", "200"},
                                                         {"t1", "10"},
                                                         {"b2", "300"},
                                                         {"t2", "20"},
                                                         {"h", "400"},
                                                         {"t3", "8"},
                                                         {"coord2", "1000"}}));
  const long double area = 2000 + 6000 + 3200;
  const long double c2 = (2000 * 205.0L - 6000 * 210.0L) / area;
  const long double i11 = 200 * 1000 / 12.0L + 2000 * (205 - c2) * (205 - c2) + 300 * 8000 / 12.0L +
                          6000 * (210 + c2) * (210 + c2) + 8 * 64e6L / 12 + 3200 * c2 * c2;
  const long double i22 = 10 * 8e6L / 12 + 20 * 27e6L / 12 + 400 * 512 / 12.0L;
  ExpectColumn(rows, false, {area, 0, 1000 + c2, i11, i22, 0});
}

TEST(SectionProperties, RotatedPlateAgainstTheTurnedStrip) {
  // 200 x 10 at 30 degrees: along the strip t a^3/12, across it a t^3/12.
  const long double along = 10 * 8e6L / 12, across = 200 * 1000 / 12.0L;
  const long double s = 0.5L, c = std::sqrt(3.0L) / 2;
  const auto rows = PropertyRows(Properties("plate", {{"theta", "30"}}));
  ExpectColumn(
      rows, false,
      {2000, 0, 0, along * s * s + across * c * c, along * c * c + across * s * s, (along - across) * s * c});
  // The ten fibers on the axis: along (1 - 1/10^2), nothing across.
  const long double fibers = along * 0.99L;
  ExpectColumn(rows, true, {2000, 0, 0, fibers * s * s, fibers * c * c, fibers * s * c});

  // -45 degrees about (5, 7) in three cells: I12 changes sign.
  const auto turned =
      PropertyRows(Properties("plate", {{"theta", "-45"}, {"n", "3"}, {"coord1", "5"}, {"coord2", "7"}}));
  ExpectColumn(turned, false,
               {2000, 5, 7, (along + across) / 2, (along + across) / 2, -(along - across) / 2});
  ExpectClose(*turned[1].difference, 0, 1e-12L);
}

TEST(SectionProperties, PipeErrorIsTheWallsOwnStiffnessWhateverTheCount) {
  struct Pipe {
    const char* D;
    const char* t;
    long double d, w;
  };
  for (const Pipe pipe :
       {Pipe{"200", "10", 200, 10}, Pipe{"406.4", "12.5", 406.4L, 12.5L}, Pipe{"60", "15", 60, 15}}) {
    const long double own =
        -100 * pipe.w * pipe.w / ((pipe.d - pipe.w) * (pipe.d - pipe.w) + pipe.w * pipe.w);
    for (const int n : {3, 4, 7, 20, 36, 100, 1000}) {
      SCOPED_TRACE(std::string("D = ") + pipe.D + ", t = " + pipe.t + ", n = " + std::to_string(n));
      const auto rows =
          PropertyRows(Properties("pipe", {{"D", pipe.D}, {"t", pipe.t}, {"n", std::to_string(n)}}));
      EXPECT_NEAR(static_cast<double>(*rows[3].difference), static_cast<double>(own), 1e-5);
      EXPECT_NEAR(static_cast<double>(*rows[4].difference), static_cast<double>(own), 1e-5);
    }
  }
  // Below three fibers the layout is not round: two fibers on the 2-axis carry no I22.
  const auto two = PropertyRows(Properties("pipe", {{"n", "2"}}));
  ExpectClose(*two[3].fibers, 5969.026042L * 9025, 1e-12L);
  EXPECT_EQ(*two[4].fibers, 0);
  EXPECT_EQ(*two[4].difference, -100);
}

TEST(SectionProperties, DivisionAlongAWallCostsOneOverNSquared) {
  for (const int n : {1, 2, 3, 5, 10, 40, 200}) {
    SCOPED_TRACE("n = " + std::to_string(n));
    const std::string count = std::to_string(n);
    // The plate along coordinate 1: exactly the division's share of I22.
    const auto plate = PropertyRows(Properties("plate", {{"n", count}}));
    EXPECT_NEAR(static_cast<double>(*plate[4].difference), -100.0 / (n * n), 1e-6);
    // The I-section's web along coordinate 2: the flanges' own stiffness, then the web's 1/n^2.
    const auto section = PropertyRows(Properties("isection", {{"n3", count}}));
    const double missing = 2 * 25000.0 + 22500000.0 / (n * n);
    EXPECT_NEAR(static_cast<double>(*section[3].difference), -100 * missing / 166700000, 1e-9);
  }
}

TEST(SectionProperties, BarsAreTheirPoints) {
  // Only the area's six-decimal rounding separates the fibers from the bars as typed.
  const auto circle = PropertyRows(Properties("circle", {{"A", "314.15926535"}}));
  const long double i = 20 * 314.15926535L * 100 * 100 / 2;
  ExpectColumn(circle, false, {20 * 314.15926535L, 0, 0, i, i, 0});
  ExpectClose(*circle[0].difference, (314.159265L - 314.15926535L) / 314.15926535L * 100, 1e-9L);

  struct Case {
    const char* name;
    const char* kind;
    testing::Fields fields;
    Expected exact;
  };
  const long double nan = NAN;
  const Case cases[] = {
      {"circle of one bar: at (X0 + R, Y0)",
       "circle",
       {{"n", "1"}, {"coord1", "10"}},
       {314.2L, 110, 0, 0, 0, 0}},
      {"circle of two bars on the 1-axis", "circle", {{"n", "2"}}, {628.4L, 0, 0, 0, 628.4L * 10000, 0}},
      {"circle of no bars", "circle", {{"n", "-3"}}, {0, nan, nan, nan, nan, nan}},
      // 10 bars 20 apart: the sum of squared distances from the middle is 20^2 x 10 (10^2 - 1)/12 = 33000.
      {"row along coordinate 1", "row", {}, {3142, 0, 0, 0, 314.2L * 33000, 0}},
      {"row along coordinate 2", "row", {{"theta", "90"}}, {3142, 0, 0, 314.2L * 33000, 0, 0}},
      {"row of one bar", "row", {{"n", "1"}, {"coord2", "4"}}, {314.2L, 0, 4, 0, 0, 0}},
      {"point",
       "point",
       {{"A", "314.15926535"}, {"coord1", "12.5"}, {"coord2", "-3"}},
       {314.15926535L, 12.5L, -3, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectColumn(PropertyRows(Properties(c.kind, c.fields)), false, c.exact);
  }
}

TEST(SectionProperties, NoiseOfAVanishingMomentIsZeroButASmallMomentStays) {
  // A vertical row: cos of the stored right angle is 6.1e-17, so I22 and I12 are noise, not moments.
  const auto vertical = PropertyRows(Properties("row", {{"theta", "90"}}));
  EXPECT_EQ(*vertical[4].fibers, 0);
  EXPECT_EQ(*vertical[5].fibers, 0);
  EXPECT_FALSE(vertical[5].difference);
  // A plate turned by a thousandth of a degree has a real I12 of about 1.7e-5 of its I22.
  const auto tilted = PropertyRows(Properties("plate", {{"theta", "0.001"}}));
  ExpectClose(*tilted[5].exact,
              (10 * 8e6L / 12 - 200 * 1000 / 12.0L) * std::sin(Pi / 180000) * std::cos(Pi / 180000), 1e-12L);
  EXPECT_GT(*tilted[5].fibers, 100);
}

// A single bar far from its circle's centre: its exact I is A d^2 - A d^2 about the centre, whose
// rounding is no moment (it printed -3.64E-12 and a difference of 100 %).
TEST(SectionProperties, TheMomentsOfASingleBarAreZeroWhereverItLies) {
  struct Case {
    testing::Fields fields;
  };
  const Case cases[] = {
      {{{"D", "469.01"}, {"A", "775.7"}, {"n", "1"}, {"coord1", "-453.32"}, {"coord2", "293.11"}}},
      {{{"D", "1e6"}, {"A", "0.3"}, {"n", "1"}, {"coord1", "7.7"}, {"coord2", "-1e5"}}},
      {{{"D", "0.0733"}, {"A", "1e-4"}, {"n", "1"}, {"coord1", "123.456"}}},
  };
  for (const Case& c : cases) {
    const auto rows = PropertyRows(Properties("circle", c.fields));
    for (std::size_t i = 3; i < 6; ++i) {
      SCOPED_TRACE(rows[i].label);
      EXPECT_EQ(*rows[i].exact, 0);
      EXPECT_EQ(*rows[i].fibers, 0);
      EXPECT_FALSE(rows[i].difference);
    }
  }
}

TEST(SectionProperties, APrintWithoutFibersHasNoCentroid) {
  const SectionProperties none = Properties("pipe", {{"n", "-3"}});
  EXPECT_EQ(none.fiberCount, 0);
  const auto rows = PropertyRows(none);
  EXPECT_EQ(*rows[0].fibers, 0);
  EXPECT_EQ(*rows[0].difference, -100);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_FALSE(rows[i].fibers) << rows[i].label;
    EXPECT_FALSE(rows[i].difference) << rows[i].label;
    EXPECT_TRUE(rows[i].exact) << rows[i].label;
  }
}

TEST(SectionProperties, DimensionsAreReadWithTheDecimalSymbolOfThePrint) {
  const SectionProperties comma = Properties("pipe", {{"D", "219,1"}, {"t", "8"}, {"n", "6"}}, ",");
  const SectionProperties point = Properties("pipe", {{"D", "219.1"}, {"t", "8"}, {"n", "6"}}, ".");
  EXPECT_EQ(comma.exact.Area(), point.exact.Area());
  EXPECT_EQ(comma.fibers.Area(), point.fibers.Area());
}

TEST(SectionProperties, ThePrintsFailuresComeThrough) {
  EXPECT_THROW_MSG(Properties("pipe", {{"n", "0"}}), ArithmeticError, "Floating point division by zero");
  EXPECT_THROW_MSG(Properties("box", {{"t", "150"}}), InputError,
                   "请输入正确数据 Please input the right data");
  EXPECT_THROW_MSG(Properties("plate", {{"a", "x"}}), ConversionError,
                   "'x' is not a valid floating point value");
}

TEST(FiberMoments, PassesEveryLineOnAndStartsAgainWithEachPrint) {
  const SectionKind& pipe = *FindSectionKind("pipe");
  const std::vector<std::string> texts = DefaultTexts(pipe);
  LineListing plain, wrapped;
  NullDiagram diagram(220, 250);
  RunPrint(pipe, texts, plain, diagram);
  FiberMoments moments(&wrapped);
  RunPrint(pipe, texts, moments, diagram);
  RunPrint(pipe, texts, moments, diagram);
  EXPECT_EQ(wrapped.lines(), plain.lines());
  EXPECT_EQ(moments.FiberCount(), 20);
  EXPECT_EQ(moments.Moments().Area(), PrintProperties(pipe, texts).fibers.Area());
}

TEST(PropertiesTable, AlignsEveryBlockInOneSetOfColumns) {
  const SectionProperties pipe = Properties("pipe");
  const SectionProperties point = Properties("point");
  SectionProperties whole = pipe;
  whole.Add(point);
  const std::vector<PropertiesBlock> blocks = {
      {"part 1: pipe", pipe}, {"part 2: point", point}, {"whole", whole}};
  const std::vector<std::string> expected = {
      "                   fibers             exact  difference %",
      "part 1: pipe, 20 fibers",
      "area           5969.02604  5969.02604182061      0.000000",
      "centroid 1       0.000000          0.000000             -",
      "centroid 2       0.000000          0.000000             -",
      "I11         26935230.0055  27009842.8392382     -0.276243",
      "I22         26935230.0055  27009842.8392382     -0.276243",
      "I12                     0                 0             -",
      "I1             26935230.0055  27009842.8392382     -0.276243",
      "I2             26935230.0055  27009842.8392382     -0.276243",
      "angle                      -                 -             -",
      "r1                 67.175144         67.268120     -0.138217",
      "r2                 67.175144         67.268120     -0.138217",
      "Wel1        287062.958269972  270098.428392382      6.280870",
      "Wel2        287062.958269972  270098.428392382      6.280870",
      "J                          -  54019685.6784765             -",
      "shear c. 1                 -          0.000000             -",
      "shear c. 2                 -          0.000000             -",
      "Wpl1        362488.837516827  361333.333333333      0.319789",
      "Wpl2        362488.837516827  361333.333333333      0.319789",
      "part 2: point, 1 fiber",
      "area                   20                20      0.000000",
      "centroid 1       0.000000          0.000000             -",
      "centroid 2       0.000000          0.000000             -",
      "I11                     0                 0             -",
      "I22                     0                 0             -",
      "I12                     0                 0             -",
      "I1                         0                 0             -",
      "I2                         0                 0             -",
      "angle                      -                 -             -",
      "r1                  0.000000          0.000000             -",
      "r2                  0.000000          0.000000             -",
      "Wel1                       -                 -             -",
      "Wel2                       -                 -             -",
      "J                          -                 0             -",
      "shear c. 1                 -                 -             -",
      "shear c. 2                 -                 -             -",
      "Wpl1                       0                 0             -",
      "Wpl2                       0                 0             -",
      "whole, 21 fibers",
      "area           5989.02604  5989.02604182061      0.000000",
      "centroid 1       0.000000          0.000000             -",
      "centroid 2       0.000000          0.000000             -",
      "I11         26935230.0055  27009842.8392382     -0.276243",
      "I22         26935230.0055  27009842.8392382     -0.276243",
      "I12                     0                 0             -",
      "I1             26935230.0055  27009842.8392382     -0.276243",
      "I2             26935230.0055  27009842.8392382     -0.276243",
      "angle                      -                 -             -",
      "r1                 67.062887         67.155707     -0.138217",
      "r2                 67.062887         67.155707     -0.138217",
      "Wel1        287062.958269972  270098.428392382      6.280870",
      "Wel2        287062.958269972  270098.428392382      6.280870",
      "J                          -                 -             -",
      "shear c. 1                 -                 -             -",
      "shear c. 2                 -                 -             -",
      "Wpl1        362488.837516827  361333.333333333      0.319789",
      "Wpl2        362488.837516827  361333.333333333      0.319789",
      "J and the shear centre are each part's own: a section of several parts has none",
  };
  EXPECT_EQ(PropertiesTable(blocks), expected);

  const std::vector<PropertiesBlock> empty = {{"pipe", Properties("pipe", {{"n", "-1"}})}};
  const std::vector<std::string> table = PropertiesTable(empty);
  ASSERT_EQ(table.size(), 20u);
  EXPECT_EQ(table[1], "pipe, 0 fibers");
  EXPECT_EQ(table[2], "area             0  5969.02604182061   -100.000000");
  EXPECT_EQ(table[5], "I11              -  27009842.8392382             -");
}

// The further rows against closed forms: a rectangle b h^2 / 6 and h / sqrt(12), a strip turned by
// 30 degrees with its strong axis at -60, and the section's own J.
TEST(SectionProperties, PrincipalAxesRadiiModuliAndTorsion) {
  const auto row = [](const std::vector<PropertyRow>& rows, std::string_view label) {
    for (const PropertyRow& r : rows)
      if (r.label == label) return r;
    ADD_FAILURE() << label;
    return PropertyRow{};
  };
  const std::vector<PropertyRow> rect = FurtherPropertyRows(
      Properties("rect", {{"a", "100"}, {"b", "200"}, {"n1", "5"}, {"n2", "10"}, {"coord1", "40"}}));
  ExpectClose(*row(rect, "I1").exact, 100 * 8e6L / 12);
  ExpectClose(*row(rect, "I2").exact, 200 * 1e6L / 12);
  EXPECT_EQ(*row(rect, "angle").exact, 0);
  ExpectClose(*row(rect, "r1").exact, 200 / std::sqrt(12.0L));
  ExpectClose(*row(rect, "Wel1").exact, 100 * 40000 / 6.0L);
  ExpectClose(*row(rect, "Wel2").exact, 200 * 10000 / 6.0L);
  ExpectClose(*row(rect, "J").exact, RectangleTorsion(100, 200));
  ExpectClose(*row(rect, "shear c. 1").exact, 40);
  EXPECT_FALSE(row(rect, "J").fibers);
  // The fibers' moduli take the outermost fibers' distance: 5 x 10 cells of 20 x 20, centres 90 from the
  // middle along 2.
  ExpectClose(
      *row(rect, "Wel1").fibers,
      *PropertyRows(Properties("rect", {{"a", "100"}, {"b", "200"}, {"n1", "5"}, {"n2", "10"}}))[3].fibers /
          90);

  const std::vector<PropertyRow> plate = FurtherPropertyRows(Properties("plate", {{"theta", "30"}}));
  ExpectClose(*row(plate, "angle").exact, -60);
  ExpectClose(*row(plate, "angle").fibers, -60);
  ExpectClose(*row(plate, "I1").exact, 10 * 8e6L / 12);
  ExpectClose(*row(plate, "I2").exact, 200 * 1000 / 12.0L);
  const std::vector<PropertyRow> upright =
      FurtherPropertyRows(Properties("rect", {{"a", "300"}, {"b", "200"}}));
  EXPECT_EQ(*row(upright, "angle").exact, 90);

  const std::vector<PropertyRow> bar = FurtherPropertyRows(Properties("point"));
  EXPECT_EQ(*row(bar, "J").exact, 0);
  EXPECT_FALSE(row(bar, "shear c. 1").exact);
  EXPECT_FALSE(row(bar, "Wel1").exact);  // no distance to divide by
  EXPECT_FALSE(row(FurtherPropertyRows(Properties("pipe")), "angle").exact);
}

// The table of one section as a spreadsheet row: the table's own texts, a blank cell where it has "-".
TEST(PropertiesTable, OneSectionAsARowOfCells) {
  const std::array<std::string, 18> columns = PropertiesColumns();
  EXPECT_EQ(columns[0], "area");
  EXPECT_EQ(columns[1], "area exact");
  EXPECT_EQ(columns[2], "area difference %");
  EXPECT_EQ(columns[3], "centroid 1");
  EXPECT_EQ(columns[10], "I11 exact");
  EXPECT_EQ(columns[17], "I12 difference %");
  const std::array<std::string, 18> pipe = {"5969.02604",
                                            "5969.02604182061",
                                            "0.000000",
                                            "0.000000",
                                            "0.000000",
                                            "",
                                            "0.000000",
                                            "0.000000",
                                            "",
                                            "26935230.0055",
                                            "27009842.8392382",
                                            "-0.276243",
                                            "26935230.0055",
                                            "27009842.8392382",
                                            "-0.276243",
                                            "0",
                                            "0",
                                            ""};
  EXPECT_EQ(PropertiesCells(Properties("pipe")), pipe);
  const std::array<std::string, 18> none = PropertiesCells(Properties("pipe", {{"n", "-1"}}));
  EXPECT_EQ(none[0], "0");
  EXPECT_EQ(none[2], "-100.000000");
  EXPECT_EQ(none[3], "");
  EXPECT_EQ(none[9], "");
  EXPECT_EQ(none[10], "27009842.8392382");
}

}  // namespace
}  // namespace tessaline
