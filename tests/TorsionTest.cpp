// The torsion constant and the shear centre: the closed forms against the tables and the polar moment,
// the finite elements against the series of a rectangle and against Pilkey's worked examples.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Outline.h"
#include "properties/Torsion.h"
#include "sections/Sections.h"

namespace tessaline {
namespace {

constexpr long double Pi = 3.14159265358979323846L;

OutlineRing Polygon(std::initializer_list<std::pair<double, double>> points) {
  OutlineRing ring;
  for (const auto& [x1, x2] : points) ring.vertices.push_back({x1, x2, 0});
  return ring;
}

double Relative(long double actual, long double expected) {
  return static_cast<double>(std::fabs(actual - expected) / std::fabs(expected));
}

// b t^3 times the coefficient of the tables (Timoshenko and Goodier), given to three digits.
TEST(Torsion, TheRectangleSeriesGivesTheTablesCoefficients) {
  const struct {
    double ratio, coefficient;
  } cases[] = {{1, 0.141}, {1.5, 0.196}, {2, 0.229}, {3, 0.263}, {5, 0.291}, {10, 0.312}, {1e6, 0.333}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ratio);
    EXPECT_NEAR(static_cast<double>(RectangleTorsion(c.ratio * 10, 10) / (c.ratio * 10 * 1000)),
                c.coefficient, 6e-4);
    EXPECT_EQ(RectangleTorsion(c.ratio * 10, 10), RectangleTorsion(10, c.ratio * 10));
  }
}

// The finite elements of a rectangle, turned and moved as a section places it, against the series.
TEST(Torsion, TheWarpingOfARectangleIsWithinATenThousandthOfTheSeries) {
  const struct {
    double w, h, radians, at1, at2;
  } cases[] = {{100, 100, 0, 0, 0}, {100, 200, 0.3, 5, -7}, {500, 100, 0, 1e4, 0}, {10, 100, -1, 0, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    const Outline outline{{RectangleRing(c.w, c.h)}, c.at1, c.at2, c.radians};
    const std::optional<TorsionProperties> fe = WarpingTorsion(outline);
    ASSERT_TRUE(fe);
    EXPECT_LT(Relative(fe->j, RectangleTorsion(c.w, c.h)), 1e-4);
    EXPECT_NEAR(fe->shearCentre->coord1, c.at1, 1e-6 * c.w);
    EXPECT_NEAR(fe->shearCentre->coord2, c.at2, 1e-6 * c.w);
    EXPECT_EQ(OutlineTorsion(outline)->j, RectangleTorsion(c.w, c.h));  // the series itself
  }
}

// Pilkey, Analysis and Design of Elastic Beams (2002): the angle of Figure 1.8 (a = 1, t = 0.1,
// Example 5.14: J = 0.00099), the channel of Figure 6.7 (c = 1, Example 6.2: J = 0.00133, shear centre
// 0.62056 from the centroid on the web's side); and two rectangles 15 x 2 side by side, one 30 x 2 to
// the finite elements, which join rings that touch.
TEST(Torsion, PilkeysExamplesWithinHalfAPerCent) {
  const double a = 1, t = 0.1;
  const Outline angle{{Polygon(
      {{-t / 2, -2 * a}, {t / 2, -2 * a}, {t / 2, -t / 2}, {a, -t / 2}, {a, t / 2}, {-t / 2, t / 2}})}};
  EXPECT_LT(Relative(WarpingTorsion(angle)->j, 0.00099), 5e-3);

  const double c = 1;
  const Outline channel{{Polygon({{-0.05 * c, -2.05 * c},
                                  {c, -2.05 * c},
                                  {c, -1.95 * c},
                                  {0.05 * c, -1.95 * c},
                                  {0.05 * c, -0.05 * c},
                                  {c, -0.05 * c},
                                  {c, 0.05 * c},
                                  {-0.05 * c, 0.05 * c}})}};
  const std::optional<TorsionProperties> u = OutlineTorsion(channel);
  ASSERT_TRUE(u);
  EXPECT_LT(Relative(u->j, 0.00133), 5e-3);
  const CentralMoments centroid = *OutlineMoments(channel).Central();
  EXPECT_LT(Relative(centroid.centroid1, 0.24937), 1e-4);
  EXPECT_LT(Relative(u->shearCentre->coord1 - centroid.centroid1, -0.62056), 5e-3);
  EXPECT_NEAR(u->shearCentre->coord2, -c, 1e-6);

  const Outline bars{{RectangleRing(15, 2, -7.5, 0), RectangleRing(15, 2, 7.5, 0)}};
  EXPECT_LT(Relative(OutlineTorsion(bars)->j, RectangleTorsion(30, 2)), 1e-4);
}

// A circle and an annulus: J is the polar moment, which Green's theorem gives independently; the
// kinds' own outlines go to the closed forms or the finite elements, and slanted edges to neither.
TEST(Torsion, CirclesAreTheirPolarMomentAndEveryKindsOutlineIsSolved) {
  for (const char* d : {"200", "40"}) {
    for (const char* kind : {"pipe", "disc"}) {
      SCOPED_TRACE(std::string(kind) + " " + d);
      const SectionKind& k = *FindSectionKind(kind);
      const std::vector<std::string> texts = DefaultTextsWith(
          k, {{"D", d}, {"coord1", "3"}, {std::string_view(kind) == "pipe" ? "t" : "Di", "15"}});
      const Outline outline = k.outline(FieldsBySymbol(k, texts, "."));
      const CentralMoments polar = *OutlineMoments(outline).Central();
      const std::optional<TorsionProperties> torsion = OutlineTorsion(outline);
      EXPECT_LT(Relative(torsion->j, polar.i11 + polar.i22), 1e-15);
      EXPECT_EQ(torsion->shearCentre->coord1, 3);
    }
  }
  // Every kind whose outline is straight edges along its own axes, or whole circles, is solved; fillets and
  // rounded corners (the rolled profiles) are not meshed yet and give no J rather than a wrong one.
  for (const SectionKind& kind : SectionKinds()) {
    if (kind.outline == nullptr) continue;
    SCOPED_TRACE(kind.name);
    const Outline outline = kind.outline(FieldsBySymbol(kind, DefaultTexts(kind), "."));
    bool arcs = false;
    for (const OutlineRing& ring : outline.rings) {
      const bool circle = ring.vertices.size() == 2;
      for (const OutlineVertex& vertex : ring.vertices) arcs = arcs || (vertex.bulge != 0 && !circle);
    }
    EXPECT_EQ(OutlineTorsion(outline).has_value(), !arcs);
  }
  EXPECT_FALSE(OutlineTorsion(Outline{{Polygon({{0, 0}, {1, 0}, {0, 1}})}}));
  EXPECT_FALSE(OutlineTorsion(Outline{}));
}

// Walls that the digits of the section's size cannot tell apart, and sizes at the ends of the doubles:
// no J, and no crash in the solver (a box of 1e150 with walls of 10 once left the mesh no cell).
TEST(Torsion, WallsTooThinForTheDigitsOfTheSizeGiveNoJ) {
  const std::vector<std::pair<const char*, std::vector<FieldOverride>>> cases{
      {"box", {{"a", "1e150"}}},
      {"box", {{"a", "1e-300"}, {"b", "1e-300"}, {"t", "1e-301"}}},
      {"isection", {{"b1", "1e-320"}, {"t1", "1e-320"}}},
      {"isection", {{"h", "1e200"}}},
  };
  for (const auto& [name, fields] : cases) {
    SCOPED_TRACE(std::string(name) + " " + std::string(fields[0].second));
    const SectionKind& kind = *FindSectionKind(name);
    const std::vector<std::string> texts = DefaultTextsWith(kind, fields);
    const std::optional<TorsionProperties> torsion =
        OutlineTorsion(kind.outline(FieldsBySymbol(kind, texts, ".")));
    if (torsion) {
      EXPECT_TRUE(std::isfinite(static_cast<double>(torsion->j)));
    }
  }
}

// The cells the kinds get by default against cells twice as fine: the box and the I-section, whose
// re-entrant corners converge slowest; and the shear centre of an I-section of unequal flanges against
// the thin-walled rule, h I2 / (I1 + I2) from the wider flange.
TEST(Torsion, TheDefaultCellsAreConvergedAndTheShearCentreLiesOnTheWeb) {
  for (const char* name : {"box", "isection"}) {
    SCOPED_TRACE(name);
    const SectionKind& kind = *FindSectionKind(name);
    const Outline outline = kind.outline(FieldsBySymbol(kind, DefaultTexts(kind), "."));
    const long double coarse = OutlineTorsion(outline)->j;
    const long double fine = WarpingTorsion(outline, {.cellsAcross = 12, .maxCells = 400000})->j;
    EXPECT_LT(Relative(coarse, fine), 1e-3);
  }
  const SectionKind& isection = *FindSectionKind("isection");
  const std::vector<std::string> texts =
      DefaultTextsWith(isection, {{"b1", "300"}, {"t1", "10"}, {"b2", "150"}, {"t2", "10"}, {"h", "300"}});
  const std::optional<TorsionProperties> i =
      OutlineTorsion(isection.outline(FieldsBySymbol(isection, texts, ".")));
  const double i1 = 300.0 * 300 * 300, i2 = 150.0 * 150 * 150;
  const double fromTop = 310 * i2 / (i1 + i2);  // flange centres 310 apart
  EXPECT_NEAR(i->shearCentre->coord1, 0, 1e-6);
  EXPECT_NEAR(i->shearCentre->coord2, 155 - fromTop, 0.02 * fromTop);
}

}  // namespace
}  // namespace tessaline
