// Whole sections: fiber layers through a wall, and the solid regions (disc, rectangle), against values
// worked out by hand and against the closed forms of the section as typed.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "properties/PropertiesTable.h"
#include "properties/SectionProperties.h"
#include "sections/Sections.h"
#include "tests/PrintHarness.h"

namespace tessaline::testing {
namespace {

// The properties table's rows of one Print.
std::array<PropertyRow, 6> Rows(std::string_view kind, Fields fields) {
  const SectionKind& k = *FindSectionKind(kind);
  return PropertyRows(PrintProperties(k, DefaultTextsWith(k, fields)));
}

constexpr std::size_t Area = 0, Centroid1 = 1, Centroid2 = 2, I11 = 3, I22 = 4, I12 = 5;

long double Difference(const std::array<PropertyRow, 6>& rows, std::size_t row) {
  EXPECT_TRUE(rows[row].difference.has_value()) << rows[row].label;
  return rows[row].difference.value_or(NAN);
}

// Fibers on each layer's centre line leave out only the layers' own stiffness, which falls like
// 1/layers^2: for the default pipe about -0.276 %, -0.069 %, -0.017 % with 1, 2 and 4 layers.
TEST(Layers, ThePipesMomentErrorFallsLikeOneOverLayersSquared) {
  const long double one = Difference(Rows("pipe", {}), I11);
  EXPECT_NEAR(static_cast<double>(one), -0.276243, 1e-6);
  for (const char* layers : {"2", "4", "8"}) {
    SCOPED_TRACE(layers);
    const std::array<PropertyRow, 6> rows = Rows("pipe", {{"layers", layers}});
    const long double L = std::stold(layers);
    EXPECT_NEAR(static_cast<double>(Difference(rows, I11) * L * L / one), 1.0, 0.01);
    EXPECT_NEAR(static_cast<double>(Difference(rows, Area)), 0.0, 1e-6);
  }
}

// A 200 x 20 plate along coordinate 1: one row of fibers has no moment about its own axis (-100 %);
// L rows at t/L apart give a t^3/12 (1 - 1/L^2).
TEST(Layers, APlatesOutOfPlaneMomentComesFromItsRows) {
  EXPECT_NEAR(static_cast<double>(Difference(Rows("plate", {{"t", "20"}}), I11)), -100.0, 1e-9);
  for (const int L : {2, 3, 4, 10}) {
    SCOPED_TRACE(L);
    const std::array<PropertyRow, 6> rows = Rows("plate", {{"t", "20"}, {"layers", std::to_string(L)}});
    // Within the areas' rounding to six decimals.
    EXPECT_NEAR(static_cast<double>(Difference(rows, I11)), -100.0 / (L * L), 1e-6);
    EXPECT_NEAR(static_cast<double>(Difference(rows, I22)), -1.0, 1e-6);  // the ten cells along a, as before
  }
  // Turned, the rows turn with the plate: the same errors about its own axes show in I12 and both moments.
  const std::array<PropertyRow, 6> turned =
      Rows("plate", {{"t", "20"}, {"layers", "4"}, {"theta", "90"}, {"n", "1000"}});
  EXPECT_NEAR(static_cast<double>(Difference(turned, I22)), -100.0 / 16, 1e-6);
}

// With cells fine enough along the walls, what is left is the walls' own stiffness through their
// thickness, and it falls like 1/layers^2 too.
TEST(Layers, TheBoxAndTheISectionGainTheirWallsOwnStiffness) {
  for (const char* kind : {"box", "isection"}) {
    SCOPED_TRACE(kind);
    // The cells along the walls that I11 depends on: the box's side walls, the I-section's web.
    const auto withLayers = [&](std::string_view layers) {
      return std::string_view(kind) == "box" ? Rows(kind, {{"n2", "1000"}, {"layers", layers}})
                                             : Rows(kind, {{"n3", "1000"}, {"layers", layers}});
    };
    const long double one = Difference(withLayers("1"), I11);
    EXPECT_LT(one, -0.01);
    for (const char* layers : {"2", "4"}) {
      SCOPED_TRACE(layers);
      const std::array<PropertyRow, 6> rows = withLayers(layers);
      const long double L = std::stold(layers);
      EXPECT_NEAR(static_cast<double>(Difference(rows, I11) * L * L / one), 1.0, 0.05);
      EXPECT_NEAR(static_cast<double>(Difference(rows, Area)), 0.0, 1e-6);
    }
  }
}

// Layer by layer from the outer face, each layer in the order of one layer, numbered on.
TEST(Layers, OrderAndPlaces) {
  const PrintOutcome pipe = RunSection("pipe", {{"n", "4"}, {"layers", "2"}});
  ASSERT_EQ(pipe.lines.size(), 2u + 2 * 8);
  // Rings of wall 5 at radii 92.5 and 87.5, at 45, 135, 225 and 315 degrees.
  const FiberCase pipeFibers[] = {
      {0, 1, "_PickedSet2,765.763209,68.942911,68.942911"},
      {3, 4, "_PickedSet2,765.763209,68.942911,-68.942911"},
      {4, 5, "_PickedSet2,726.493301,65.407377,65.407377"},
      {7, 8, "_PickedSet2,726.493301,65.407377,-65.407377"},
  };
  ExpectFibers(pipe, pipeFibers);

  // Box 200 x 100, walls 10 in two layers of 5: the outer tube 200 x 100, the inner 190 x 90.
  const PrintOutcome box = RunSection("box", {{"b", "100"}, {"n1", "1"}, {"n2", "1"}, {"layers", "2"}});
  const FiberCase boxFibers[] = {
      {0, 1, "_PickedSet2,1000,0.000000,47.500000"},  {1, 2, "_PickedSet2,450,97.500000,0.000000"},
      {2, 3, "_PickedSet2,1000,0.000000,-47.500000"}, {3, 4, "_PickedSet2,450,-97.500000,0.000000"},
      {4, 5, "_PickedSet2,950,0.000000,42.500000"},   {5, 6, "_PickedSet2,400,92.500000,0.000000"},
      {6, 7, "_PickedSet2,950,0.000000,-42.500000"},  {7, 8, "_PickedSet2,400,-92.500000,0.000000"},
  };
  ExpectFibers(box, boxFibers);

  // I-section: flanges 300 x 10 over a web 300 x 10, in two layers: rows 2.5 inside each flange's faces,
  // the web's columns 2.5 either side of its centre line, the left one first.
  const PrintOutcome ish = RunSection("isection", {{"n1", "1"}, {"n2", "1"}, {"n3", "1"}, {"layers", "2"}});
  const FiberCase isectionFibers[] = {
      {0, 1, "_PickedSet2,1500,0.000000,157.500000"},  {1, 2, "_PickedSet2,1500,0.000000,-157.500000"},
      {2, 3, "_PickedSet2,1500,-2.500000,0.000000"},   {3, 4, "_PickedSet2,1500,0.000000,152.500000"},
      {4, 5, "_PickedSet2,1500,0.000000,-152.500000"}, {5, 6, "_PickedSet2,1500,2.500000,0.000000"},
  };
  ExpectFibers(ish, isectionFibers);

  // Plate 200 x 10 in two strips, the one away from the coordinate-2 axis first.
  const PrintOutcome plate = RunSection("plate", {{"n", "2"}, {"layers", "2"}});
  const FiberCase plateFibers[] = {
      {0, 1, "_PickedSet2,500,-50.000000,-2.500000"},
      {1, 2, "_PickedSet2,500,50.000000,-2.500000"},
      {2, 3, "_PickedSet2,500,-50.000000,2.500000"},
      {3, 4, "_PickedSet2,500,50.000000,2.500000"},
  };
  ExpectFibers(plate, plateFibers);
  // One mark per fiber, each within its layer's share of the drawn wall.
  EXPECT_EQ(plate.Of(DrawnShape::Kind::Line).size(), 4u + 4u);
}

TEST(SolidRegions, HandWorkedDiscsAndRectangles) {
  // Annulus 200 / 100 in four sectors: each cell pi/4 (100^2 - 50^2) = 5890.486225 at
  // 2/3 (100^2 + 100·50 + 50^2) / 150 · sin(pi/4) / (pi/4) = 70.0246 from the centre, at 45° first.
  const PrintOutcome annulus = RunSection("disc", {{"D", "200"}, {"Di", "100"}, {"nr", "1"}, {"nt", "4"}});
  ASSERT_EQ(annulus.lines.size(), 2u + 2 * 4);
  EXPECT_EQ(annulus.Keyword(0), "*rebar,element=beam,material=C30,name=rebar-001");
  EXPECT_EQ(annulus.Data(0), "_PickedSet2,5890.486225,49.514871,49.514871");
  EXPECT_EQ(annulus.Data(2), "_PickedSet2,5890.486225,-49.514871,-49.514871");

  // A solid disc in two whole rings (one sector each): both at the centre, the outer ring first.
  const PrintOutcome rings = RunSection("disc", {{"D", "100"}, {"nr", "2"}, {"nt", "1"}, {"coord1", "5"}});
  ASSERT_EQ(rings.lines.size(), 2u + 2 * 2);
  EXPECT_EQ(rings.Data(0), "_PickedSet2,5890.486225,5.000000,0.000000");
  EXPECT_EQ(rings.Data(1), "_PickedSet2,1963.495408,5.000000,0.000000");

  // Rectangle 300 x 500 in 3 x 2 cells of 100 x 250, row by row from the top, turned by 90°.
  const PrintOutcome rect = RunSection("rect", {{"n1", "3"}, {"n2", "2"}});
  const FiberCase rectFibers[] = {
      {0, 1, "_PickedSet2,25000,-100.000000,125.000000"},
      {2, 3, "_PickedSet2,25000,100.000000,125.000000"},
      {3, 4, "_PickedSet2,25000,-100.000000,-125.000000"},
      {5, 6, "_PickedSet2,25000,100.000000,-125.000000"},
  };
  for (const FiberCase& c : rectFibers) EXPECT_EQ(rect.Data(c.index), c.data);
  const PrintOutcome turned = RunSection("rect", {{"n1", "3"}, {"n2", "2"}, {"theta", "90"}});
  EXPECT_EQ(turned.Data(0), "_PickedSet2,25000,-125.000000,-100.000000");

  // The outline in blue and one mark per fiber.
  EXPECT_EQ(rect.Of(DrawnShape::Kind::Ellipse).size(), 6u);
  EXPECT_EQ(annulus.Of(DrawnShape::Kind::Ellipse).size(), 2u + 4u);
}

TEST(SolidRegions, AreaAndCentroidExactMomentsConverge) {
  // A rectangle's area and centroid are exact, and I11 = a b^3/12 (1 - 1/n2^2).
  for (const int n2 : {1, 2, 5, 40}) {
    SCOPED_TRACE(n2);
    const std::array<PropertyRow, 6> rows =
        Rows("rect", {{"n2", std::to_string(n2)}, {"coord1", "30"}, {"coord2", "-20"}});
    EXPECT_NEAR(static_cast<double>(Difference(rows, Area)), 0.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(*rows[Centroid1].fibers), 30.0, 1e-9);
    EXPECT_NEAR(static_cast<double>(*rows[Centroid2].fibers), -20.0, 1e-9);
    EXPECT_NEAR(static_cast<double>(Difference(rows, I11)), -100.0 / (n2 * n2), 1e-9);
  }
  // A solid disc's area is exact; its moment's error falls as the rings and sectors grow.
  long double previous = INFINITY;
  for (const char* n : {"2", "4", "8", "16", "32"}) {
    SCOPED_TRACE(n);
    const std::array<PropertyRow, 6> rows = Rows("disc", {{"nr", n}, {"nt", "64"}});
    EXPECT_NEAR(static_cast<double>(Difference(rows, Area)), 0.0, 1e-6);
    const long double error = std::fabs(Difference(rows, I11));
    EXPECT_LT(error, previous);
    previous = error;
  }
  EXPECT_LT(previous, 0.1);
}

// A turned rectangle one cell deep is the turned plate, fiber for fiber.
TEST(SolidRegions, ATurnedRectangleOneCellDeepIsTheTurnedPlate) {
  for (const char* theta : {"0", "37", "-120", "1e6"}) {
    SCOPED_TRACE(theta);
    const PrintOutcome plate = RunSection("plate", {{"n", "7"}, {"theta", theta}, {"coord1", "3"}});
    const PrintOutcome rect = RunSection("rect", {{"a", "200"},
                                                  {"b", "10"},
                                                  {"n1", "7"},
                                                  {"n2", "1"},
                                                  {"theta", theta},
                                                  {"coord1", "3"},
                                                  {"material", "iSteel01"}});
    EXPECT_EQ(rect.lines, plate.lines);
    const std::array<PropertyRow, 6> p = Rows("plate", {{"n", "7"}, {"theta", theta}});
    const std::array<PropertyRow, 6> r =
        Rows("rect", {{"a", "200"}, {"b", "10"}, {"n1", "7"}, {"n2", "1"}, {"theta", theta}});
    for (std::size_t row = 0; row < 6; ++row) EXPECT_EQ(r[row].exact, p[row].exact) << p[row].label;
  }
}

// An annulus one ring deep lies within the centroid shift of the pipe's ring of the same wall: its cells'
// centroids sit t^2/(12 c) outside the centre line and pull in by c (1 - sin(h)/h) for half-sector h.
TEST(SolidRegions, AnAnnulusOneRingDeepIsNearlyThePipe) {
  const PrintOutcome pipe = RunSection("pipe", {{"D", "200"}, {"t", "10"}, {"n", "20"}});
  const PrintOutcome disc = RunSection("disc", {{"D", "200"}, {"Di", "180"}, {"nr", "1"}, {"nt", "20"}});
  ASSERT_EQ(pipe.lines.size(), disc.lines.size());
  const double c = 95, t = 10, h = 3.14159265358979 / 20;
  const double shift = t * t / (12 * c) + c * (1 - std::sin(h) / h);
  for (std::size_t k = 0; k < 20; ++k) {
    SCOPED_TRACE(k);
    double pipeArea, pipe1, pipe2, discArea, disc1, disc2;
    ASSERT_EQ(std::sscanf(pipe.Data(k).c_str(), "_PickedSet2,%lf,%lf,%lf", &pipeArea, &pipe1, &pipe2), 3);
    ASSERT_EQ(std::sscanf(disc.Data(k).c_str(), "_PickedSet2,%lf,%lf,%lf", &discArea, &disc1, &disc2), 3);
    EXPECT_NEAR(discArea, pipeArea, 1e-6);
    EXPECT_LE(std::hypot(disc1 - pipe1, disc2 - pipe2), shift + 1e-6);
    EXPECT_GT(std::hypot(disc1 - pipe1, disc2 - pipe2), shift / 4);  // it does move
  }
}

TEST(SolidRegions, BadGeometryAndCountsAreRefusedByName) {
  const std::string refused = "请输入正确数据 Please input the right data: ";
  struct Case {
    const char* kind;
    Fields fields;
    std::string message;
  };
  const Case cases[] = {
      {"disc", {{"Di", "401"}}, refused + "Di must not exceed D"},
      {"disc", {{"Di", "400"}}, refused + "Di must be less than D: a ring of no width has no area"},
      {"disc", {{"Di", "-1"}}, refused + "Di must not be negative"},
      {"disc", {{"D", "0"}}, refused + "D must be greater than 0"},
      {"disc", {{"D", "-400"}, {"Di", "-500"}}, refused + "D must be greater than 0"},
      {"disc", {{"nr", "0"}}, refused + "nr must be 1 or more, not '0'"},
      {"disc", {{"nt", "-32"}}, refused + "nt must be 1 or more, not '-32'"},
      {"rect", {{"a", "-300"}}, refused + "a must be greater than 0"},
      {"rect", {{"b", "0"}}, refused + "b must be greater than 0"},
      {"rect", {{"n1", "0"}}, refused + "n1 must be 1 or more, not '0'"},
      {"rect", {{"n2", "-2147483648"}}, refused + "n2 must be 1 or more, not '-2147483648'"},
      {"pipe", {{"layers", "0"}}, refused + "layers must be 1 or more, not '0'"},
      {"box", {{"layers", "-1"}}, refused + "layers must be 1 or more, not '-1'"},
      {"isection", {{"layers", "0"}}, refused + "layers must be 1 or more, not '0'"},
      {"plate", {{"layers", "-7"}}, refused + "layers must be 1 or more, not '-7'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const PrintOutcome out = RunSection(c.kind, c.fields);
    EXPECT_EQ(out.failure, Failure::Input);
    EXPECT_EQ(out.message, c.message);
    EXPECT_TRUE(out.lines.empty());
  }
  // A count that is not a whole number fails as every count does.
  const PrintOutcome text = RunSection("pipe", {{"layers", "two"}});
  EXPECT_EQ(text.failure, Failure::Conversion);
  EXPECT_EQ(text.message, "'two' is not a valid integer value");
}

}  // namespace
}  // namespace tessaline::testing
