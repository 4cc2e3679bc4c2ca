// The torsion constant and the shear centre: the closed forms against the tables and the polar moment,
// the finite elements against the series of a rectangle and against Pilkey's worked examples.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Outline.h"
#include "properties/OutlineMesh.h"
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

// A circle and an annulus: J is the polar moment, which Green's theorem gives independently; every
// kind's own outline has a J below its polar moment.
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
  // Every kind's outline is solved: straight edges along its own axes and whole circles as before, and
  // slanted edges, fillets and rounded corners on the triangles.
  for (const SectionKind& kind : SectionKinds()) {
    if (kind.outline == nullptr) continue;
    SCOPED_TRACE(kind.name);
    const Outline outline = kind.outline(FieldsBySymbol(kind, DefaultTexts(kind), "."));
    const std::optional<TorsionProperties> torsion = OutlineTorsion(outline);
    ASSERT_TRUE(torsion);
    const CentralMoments polar = *OutlineMoments(outline).Central();
    EXPECT_GT(torsion->j, 0);
    EXPECT_LE(torsion->j, polar.i11 + polar.i22);  // the polar moment bounds J, a circle's only reaching it
  }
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

// The triangles against closed forms: a rectangle turned 30 degrees and moved against the series, as
// a polygon and as the kinds' turn; a thick pipe against pi (D^4 - Di^4) / 32; the equilateral
// triangle against Saint-Venant's sqrt(3) a^4 / 80, its shear centre at its centroid.
TEST(Torsion, TheTrianglesMeetTheClosedForms) {
  const long double c = 0.86602540378443864676L, s = 0.5L;  // cos and sin of 30 degrees
  const struct { double w, h; } rectangles[] = {{100, 200}, {100, 100}, {400, 100}};
  for (const auto& r : rectangles) {
    SCOPED_TRACE(std::to_string(r.w) + " x " + std::to_string(r.h));
    OutlineRing ring;
    for (const auto& [u, v] :
         {std::pair{-r.w / 2, -r.h / 2}, {r.w / 2, -r.h / 2}, {r.w / 2, r.h / 2}, {-r.w / 2, r.h / 2}})
      ring.vertices.push_back({Wide(30 + c * u - s * v), Wide(-20 + s * u + c * v), 0});
    const std::optional<TorsionProperties> turned = MeshedTorsion(Outline{{ring}});
    ASSERT_TRUE(turned);
    EXPECT_LT(Relative(turned->j, RectangleTorsion(r.w, r.h)), 1e-4);
    EXPECT_NEAR(turned->shearCentre->coord1, 30, 1e-4 * r.w);
    EXPECT_NEAR(turned->shearCentre->coord2, -20, 1e-4 * r.w);
    // The section's own turn and place go to the shear centre alone.
    const std::optional<TorsionProperties> placed =
        MeshedTorsion(Outline{{RectangleRing(r.w, r.h)}, 7, 9, 0.5});
    EXPECT_LT(Relative(placed->j, RectangleTorsion(r.w, r.h)), 1e-4);
    EXPECT_NEAR(placed->shearCentre->coord1, 7, 1e-4 * r.w);
    EXPECT_NEAR(placed->shearCentre->coord2, 9, 1e-4 * r.w);
  }

  const SectionKind& pipe = *FindSectionKind("pipe");
  for (const char* t : {"40", "60", "10"}) {
    SCOPED_TRACE(std::string("pipe t ") + t);
    const Outline outline = pipe.outline(FieldsBySymbol(pipe, DefaultTextsWith(pipe, {{"t", t}}), "."));
    const std::optional<TorsionProperties> meshed = MeshedTorsion(outline);
    ASSERT_TRUE(meshed);
    EXPECT_LT(Relative(meshed->j, OutlineTorsion(outline)->j), 1e-3);
  }

  const double a = 60;
  const Outline triangle{{Polygon({{0, 0}, {a, 0}, {a / 2, a * std::sqrt(3.0) / 2}})}};
  const std::optional<TorsionProperties> t = OutlineTorsion(triangle);
  ASSERT_TRUE(t);
  EXPECT_LT(Relative(t->j, std::sqrt(3.0L) * a * a * a * a / 80), 1e-4);
  EXPECT_NEAR(t->shearCentre->coord1, a / 2, 1e-5 * a);
  EXPECT_NEAR(t->shearCentre->coord2, a * std::sqrt(3.0) / 6, 1e-5 * a);
}

// Pilkey's angle and channel turned 30 degrees and moved, so that only the triangles solve them: J within
// half a per cent, the angle's shear centre where its legs' middle lines cross, the channel's 0.62056 c
// from its centroid on the web's side. And outlines the grid solves too (a hollow polygon, the box and the
// I-section), turned, within 0.3 % of the grid's J.
TEST(Torsion, TheTrianglesMeetPilkeysExamplesAndTheGrid) {
  const double c30 = 0.8660254037844386, s30 = 0.5;
  const auto turn = [&](const Outline& outline) {
    Outline turned;
    for (const OutlineRing& ring : outline.rings) {
      OutlineRing r{{}, ring.hole};
      for (const OutlineVertex& v : ring.vertices) {
        const double u = static_cast<double>(v.x1), w = static_cast<double>(v.x2);
        r.vertices.push_back({Wide(c30 * u - s30 * w + 3), Wide(s30 * u + c30 * w - 2), v.bulge});
      }
      turned.rings.push_back(r);
    }
    return turned;
  };
  // Turned back into the outline's axes less (3, -2).
  const auto back = [&](const ReferencePoint& p) {
    const double u = p.coord1 - 3, w = p.coord2 + 2;
    return std::pair{c30 * u + s30 * w, -s30 * u + c30 * w};
  };

  const double t = 0.1;
  const Outline angle{
      {Polygon({{-t / 2, -2}, {t / 2, -2}, {t / 2, -t / 2}, {1, -t / 2}, {1, t / 2}, {-t / 2, t / 2}})}};
  const std::optional<TorsionProperties> l = MeshedTorsion(turn(angle));
  ASSERT_TRUE(l);
  EXPECT_LT(Relative(l->j, 0.00099), 5e-3);
  // The legs' crossing of the thin-walled rule, to within 0.15 t; the grid's own pole to 1e-4.
  const auto [l1, l2] = back(*l->shearCentre);
  EXPECT_NEAR(l1, 0, 0.15 * t);
  EXPECT_NEAR(l2, 0, 0.15 * t);
  const std::optional<TorsionProperties> lGrid =
      WarpingTorsion(angle, {.cellsAcross = 12, .maxCells = 400000});
  EXPECT_NEAR(l1, lGrid->shearCentre->coord1, 1e-4);
  EXPECT_NEAR(l2, lGrid->shearCentre->coord2, 1e-4);

  const Outline channel{{Polygon({{-0.05, -2.05},
                                  {1, -2.05},
                                  {1, -1.95},
                                  {0.05, -1.95},
                                  {0.05, -0.05},
                                  {1, -0.05},
                                  {1, 0.05},
                                  {-0.05, 0.05}})}};
  const std::optional<TorsionProperties> u = MeshedTorsion(turn(channel));
  ASSERT_TRUE(u);
  EXPECT_LT(Relative(u->j, 0.00133), 5e-3);
  const auto [u1, u2] = back(*u->shearCentre);
  EXPECT_LT(Relative(u1 - 0.24937, -0.62056), 5e-3);
  EXPECT_NEAR(u2, -1, 1e-4);

  Outline hollow{
      {Polygon({{0, 0}, {120, 0}, {120, 80}, {0, 80}}), Polygon({{20, 15}, {100, 15}, {100, 45}, {20, 45}})}};
  hollow.rings[1].hole = true;
  std::vector<std::pair<std::string, Outline>> cases{{"hollow polygon", hollow}};
  for (const char* name : {"box", "isection", "polygon"}) {
    const SectionKind& kind = *FindSectionKind(name);
    cases.push_back({name, kind.outline(FieldsBySymbol(kind, DefaultTexts(kind), "."))});
  }
  for (const auto& [name, outline] : cases) {
    SCOPED_TRACE(name);
    const long double grid = WarpingTorsion(outline, {.cellsAcross = 12, .maxCells = 400000})->j;
    const std::optional<TorsionProperties> meshed = MeshedTorsion(turn(outline));
    ASSERT_TRUE(meshed);
    EXPECT_LT(Relative(meshed->j, grid), 3e-3);
    const std::optional<TorsionProperties> onGrid = WarpingTorsion(outline);
    const auto [m1, m2] = back(*meshed->shearCentre);
    const CentralMoments central = *OutlineMoments(outline).Central();
    const double size = std::sqrt(static_cast<double>(central.area));
    EXPECT_NEAR(m1, onGrid->shearCentre->coord1, 1e-3 * size);
    EXPECT_NEAR(m2, onGrid->shearCentre->coord2, 1e-3 * size);
  }
}

// Rolled I-sections with their root fillets against the It of the steel tables (the European tables of
// hot-rolled sections, in cm^4), which come from a formula for the fillets and differ from the St Venant
// solution by up to about 3 %; and the default triangles against triangles halved once more, within 0.2 %.
TEST(Torsion, RolledSectionsWithFilletsMeetTheTables) {
  const struct {
    const char *name, *h, *b, *tw, *tf, *r;
    double it;
  } profiles[] = {
      {"IPE 200", "200", "100", "5.6", "8.5", "12", 6.98e4},
      {"IPE 300", "300", "150", "7.1", "10.7", "15", 20.12e4},
      {"IPE 500", "500", "200", "10.2", "16", "21", 89.29e4},
      {"HE 200 A", "190", "200", "6.5", "10", "18", 20.98e4},
      {"HE 300 B", "300", "300", "11", "19", "27", 185.0e4},
  };
  const SectionKind& ibeam = *FindSectionKind("ibeam");
  for (const auto& p : profiles) {
    SCOPED_TRACE(p.name);
    const std::vector<std::string> texts =
        DefaultTextsWith(ibeam, {{"h", p.h}, {"b", p.b}, {"tw", p.tw}, {"tf", p.tf}, {"r", p.r}});
    const Outline outline = ibeam.outline(FieldsBySymbol(ibeam, texts, "."));
    const std::optional<TorsionProperties> torsion = OutlineTorsion(outline);
    ASSERT_TRUE(torsion);
    EXPECT_LT(Relative(torsion->j, p.it), 0.03);
    // Doubly symmetric: the shear centre at the centroid, not a hair off it where the mesh is not symmetric.
    EXPECT_NEAR(torsion->shearCentre->coord1, 0, 1e-9 * std::stod(p.h));
    EXPECT_NEAR(torsion->shearCentre->coord2, 0, 1e-9 * std::stod(p.h));
    const std::optional<TorsionProperties> fine =
        MeshedTorsion(outline, {.across = 40, .maxPoints = 60000, .halvings = 2});
    EXPECT_LT(Relative(torsion->j, fine->j), 2e-3);
  }
}

// A sliver, long, very thin and slanted (as a drawing can give): the pieces of its faces stand across
// from one another, so that it needs few points and no refinement, near b t^3 / 3; past the points
// allowed there is no mesh rather than endless work.
TEST(Torsion, ASliverIsSolvedInFewPointsAndBoundedByThoseAllowed) {
  const auto sliver = [](double length, double thickness) {
    const double c = 0.6, s = 0.8;
    return Outline{{Polygon({{0, 0},
                             {c * length, s * length},
                             {c * length - s * thickness, s * length + c * thickness},
                             {-s * thickness, c * thickness}})}};
  };
  for (const double t : {1.0, 1e-2, 1e-4}) {
    SCOPED_TRACE(t);
    const std::optional<TorsionProperties> thin = OutlineTorsion(sliver(1000, t));
    ASSERT_TRUE(thin);
    EXPECT_LT(Relative(thin->j, 1000 * t * t * t / 3 * (1 - 0.63 * t / 1000)), 1e-2);
  }
  EXPECT_FALSE(MeshOutline(sliver(1000, 1), {.maxPoints = 100}));
  EXPECT_FALSE(MeshedTorsion(sliver(1000, 1), {.maxPoints = 100}));
}

}  // namespace
}  // namespace tessaline
