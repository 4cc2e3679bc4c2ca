// The outline's integrator against independent closed forms and an independent integrator (many-sided
// polygons by the shoelace sums), and every solid kind's exact section, now its outline's moments,
// against the closed forms it had before, to the digits the properties table prints.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/AreaMoments.h"
#include "core/NumberText.h"
#include "core/Outline.h"
#include "sections/Sections.h"

namespace tessaline {
namespace {

// Taken from the standard library in the extended format; ClosedForm further down uses the capital
// Pi from the included headers instead.
constexpr Extended pi = std::numbers::pi_v<Extended>;

// The shoelace sums of a polygon about the origin, in the extended format; positive counter-clockwise.
CentralMoments PolygonMoments(const std::vector<std::pair<Extended, Extended>>& corners) {
  // The sums s1 and s2 are the first moments, the integrals of x and y over the area. s11
  // integrates y squared and s22 x squared, because I11 is about the 1-axis.
  Extended area = 0, s1 = 0, s2 = 0, s11 = 0, s22 = 0, s12 = 0;
  const std::size_t n = corners.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto [x0, y0] = corners[i];
    // The remainder joins the last corner to the first, so the caller must not repeat the first
    // corner at the end.
    const auto [x1, y1] = corners[(i + 1) % n];
    // Twice the signed area of the triangle from the origin to this edge. Each sum weighs that
    // triangle, and the parts outside the polygon cancel between edges.
    const Extended cross = x0 * y1 - x1 * y0;
    area += cross / 2;
    s1 += cross * (x0 + x1) / 6;
    s2 += cross * (y0 + y1) / 6;
    s11 += cross * (y0 * y0 + y0 * y1 + y1 * y1) / 12;
    s22 += cross * (x0 * x0 + x0 * x1 + x1 * x1) / 12;
    s12 += cross * (x0 * y1 + 2 * x0 * y0 + 2 * x1 * y1 + x1 * y0) / 24;
  }
  // The area must not be zero. For a clockwise polygon both the first moments and the area are
  // negative, so the centroid still comes out right while the area and second moments keep the
  // wrong sign.
  const Extended c1 = s1 / area, c2 = s2 / area;
  // The parallel-axis rule moves the second moments from the origin to the centroid.
  return {area, c1, c2, s11 - area * c2 * c2, s22 - area * c1 * c1, s12 - area * c1 * c2};
}

// The arc from `from` to `to` of `bulge` as `steps` chords' corners (its start included, its end not).
void AppendArc(std::vector<std::pair<Extended, Extended>>& corners, std::pair<Extended, Extended> from,
               std::pair<Extended, Extended> to, Extended bulge, int steps) {
  // The bulge is the tangent of a quarter of the arc's angle: 1 gives 4 * 45 = 180 degrees, a half
  // circle. A negative bulge runs clockwise.
  const Extended angle = 4 * std::atan(bulge);
  const Extended dx = to.first - from.first, dy = to.second - from.second;
  const Extended chord = std::hypot(dx, dy);
  // The half angle lies between 0 and 180 degrees, so its sine and the radius are positive. A
  // bulge of 0 would divide by zero; straight sides must be added as corners instead.
  const Extended radius = chord / (2 * std::sin(std::fabs(angle) / 2));
  // The centre lies on the chord's bisector, to the left of its direction for a counter-clockwise arc.
  const Extended towards = radius * std::cos(angle / 2) * (angle > 0 ? 1 : -1);
  const Extended c1 = (from.first + to.first) / 2 - dy / chord * towards;
  const Extended c2 = (from.second + to.second) / 2 + dx / chord * towards;
  const Extended start = std::atan2(from.second - c2, from.first - c1);
  // The end point is left out so that the caller can add it as the next corner without doubling
  // it.
  for (int k = 0; k < steps; ++k) {
    const Extended at = start + angle * k / steps;
    corners.emplace_back(c1 + std::fabs(radius) * std::cos(at), c2 + std::fabs(radius) * std::sin(at));
  }
}

CentralMoments CentralOf(const Outline& outline) {
  // Central has no value for an outline without area, so this helper must be given one that has
  // some.
  return *OutlineMoments(outline).Central();
}

void ExpectNear(const CentralMoments& got, const CentralMoments& want, Extended relative) {
  // Centroids and I12 may be zero, where an error relative to the value itself would mean nothing.
  // They are measured against the square root of the area and against I11 + I22.
  const Extended size = std::sqrt(std::fabs(want.area));
  const Extended moment = std::fabs(want.i11) + std::fabs(want.i22);
  // Both sides are rounded to double first. With a tolerance of 1e-17 an area of 28.27 may differ
  // by 2.8e-16, less than the step between doubles there, so the two must round to the same
  // double.
  EXPECT_NEAR(static_cast<double>(got.area), static_cast<double>(want.area), relative * std::fabs(want.area));
  EXPECT_NEAR(static_cast<double>(got.centroid1), static_cast<double>(want.centroid1), relative * size);
  EXPECT_NEAR(static_cast<double>(got.centroid2), static_cast<double>(want.centroid2), relative * size);
  EXPECT_NEAR(static_cast<double>(got.i11), static_cast<double>(want.i11), relative * moment);
  EXPECT_NEAR(static_cast<double>(got.i22), static_cast<double>(want.i22), relative * moment);
  EXPECT_NEAR(static_cast<double>(got.i12), static_cast<double>(want.i12), relative * moment);
}

TEST(OutlineMoments, LinesAndHalfCirclesAgainstClosedForms) {
  const Extended r = 3, r4 = r * r * r * r;
  const Extended half = 4 * r / (3 * pi);  // a half disc's centroid from its diameter
  // I11 is known about the diameter, pi r^4 / 8, and is moved to the centroid: for r = 3 that is
  // 31.81 - 14.14 * 1.273^2 = 8.89. I22 needs no shift, as the centroid lies on its axis.
  const CentralMoments upperHalfDisc{pi * r * r / 2, 0, half, pi * r4 / 8 - pi * r * r / 2 * half * half,
                                     pi * r4 / 8,    0};
  // The square's lower half less the lower half disc that a clockwise half circle bites out of it.
  AreaMoments bitten;
  bitten.AddPart(RectangleMoments(2 * r, r, 0, -r / 2));
  // A part with negative area and moments is taken away. The half disc is mirrored below the
  // diameter, so its centroid is at -half while its own moments stay the same.
  bitten.AddPart({-upperHalfDisc.area, 0, -half, -upperHalfDisc.i11, -upperHalfDisc.i22, 0});
  struct Case {
    const char* name;
    Outline outline;
    CentralMoments want;
  };
  // The third number of a vertex is the bulge of the side that starts there, and a side without
  // one is straight. Clockwise rings must give the same positive results as counter-clockwise
  // ones. In the annulus the hole has a third of the radius, which leaves 1 - 1/9 = 8/9 of the
  // area and 1 - 1/81 = 80/81 of the moments.
  const std::vector<Case> cases{
      {"rectangle off the origin", {{RectangleRing(2, 6, 0, 10)}}, RectangleMoments(2, 6, 0, 10)},
      {"rectangle clockwise", {{{{{-1, 7}, {-1, 13}, {1, 13}, {1, 7}}}}}, RectangleMoments(2, 6, 0, 10)},
      {"circle", {{CircleRing(r, 5, -2)}}, {pi * r * r, 5, -2, pi * r4 / 4, pi * r4 / 4, 0}},
      {"circle clockwise",
       {{{{{5 + r, -2, -1}, {5 - r, -2, -1}}}}},
       {pi * r * r, 5, -2, pi * r4 / 4, pi * r4 / 4, 0}},
      {"upper half disc", {{{{{r, 0, 1}, {-r, 0}}}}}, upperHalfDisc},
      {"square bitten by a concave half circle",
       {{{{{-r, -r}, {r, -r}, {r, 0, -1}, {-r, 0}}}}},
       *bitten.Central()},
      {"annulus as a ring and a hole",
       {{CircleRing(r), CircleRing(r / 3, 0, 0, true)}},
       {pi * r * r * 8 / 9, 0, 0, pi / 4 * r4 * 80 / 81, pi / 4 * r4 * 80 / 81, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(CentralOf(c.outline), c.want, 1e-17L);
  }
}

TEST(OutlineMoments, ArcsOfAnyBulgeAgainstManySidedPolygons) {
  // From a sliver (where the closed form's differences cancel) to nearly a whole circle, both ways.
  for (const Extended bulge :
       {1e-6L, 0.01L, 0.2L, 0.26L, 0.4142L, 0.7L, 1.0L, 1.6L, 2.5L, 8.0L, -0.3L, -1.0L, -2.5L, -8.0L}) {
    SCOPED_TRACE(static_cast<double>(bulge));
    // A triangle whose long side is the arc, off the origin and turned so that no sum is trivial.
    const std::pair<Extended, Extended> a{12, 3}, b{40, 17}, c{20, 30};
    const Outline outline{{{{{a.first, a.second, bulge}, {b.first, b.second}, {c.first, c.second}}}}};
    std::vector<std::pair<Extended, Extended>> corners;
    // The chords cut off about (angle / steps)^2 / 6 of a disc's area, at most some 1.6e-10 for
    // nearly a whole circle, which stays within the 1e-9 allowed below.
    AppendArc(corners, a, b, bulge, 200000);
    corners.push_back(b);
    corners.push_back(c);
    CentralMoments want = PolygonMoments(corners);
    // The triangle has an area of 322 and its long side a squared length of 980. At a bulge of -1
    // the half disc takes away pi * 980 / 8 = 385, which leaves -63. The centroid is a ratio of
    // two negative sums and needs no change.
    if (want.area < 0) {  // a ring that runs clockwise on the whole counts counter-clockwise
      want.area = -want.area;
      want.i11 = -want.i11;
      want.i22 = -want.i22;
      want.i12 = -want.i12;
    }
    ExpectNear(CentralOf(outline), want, 1e-9L);
  }
}

TEST(OutlineMoments, TurnedAndMovedAsTheRectangleIs) {
  // The ring is laid out about its own centre, then turned by 70 degrees and moved to (-40, 25).
  const Outline turned{{RectangleRing(300, 120)}, -40, 25, pi * 70 / 180};
  const CentralMoments got = CentralOf(turned);
  // The side of 300 lies along the 1-axis before the turn, so the first moment passed, 120 * 300^3
  // / 12, is the one along the strip.
  const CentralMoments want = TurnedMoments(300 * 120, -40, 25, 120.0L * 300 * 300 * 300 / 12,
                                            300.0L * 120 * 120 * 120 / 12, pi * 70 / 180);
  ExpectNear(got, want, 1e-17L);
  // An empty outline has no centroid, and the answer must be an absent value rather than a
  // division by a zero area.
  EXPECT_FALSE(OutlineMoments(Outline{}).Central().has_value());
}

TEST(OutlineMoments, SymmetricRingsLeaveNoFirstMoment) {
  // Far from the origin and huge, the centroid must still be the reference point itself.
  const Outline pipe{{CircleRing(Wide(1e12L)), CircleRing(Wide(1e12L) - 3, 0, 0, true)}, 1e12L, -7};
  const CentralMoments got = CentralOf(pipe);
  EXPECT_EQ(got.centroid1, 1e12L);
  EXPECT_EQ(got.centroid2, -7);
  // pi (R^2 - r^2) = pi (2R - 3) 3, to the extended format's digits although R^2 has 24.
  EXPECT_LT(std::fabs(got.area / (pi * (2e12L - 3) * 3) - 1), 1e-18L);
}

TEST(OutlineBounds, ArcsReachBeyondTheirVertices) {
  const std::optional<OutlineBox> circle = OwnBounds({{CircleRing(5, 1, 0)}});
  ASSERT_TRUE(circle);
  // The ends along the 1-axis are vertices of the ring and so exact. The top and bottom lie inside
  // the arcs and are computed, hence the tolerance there.
  EXPECT_EQ(circle->min1, -4);
  EXPECT_EQ(circle->max1, 6);
  EXPECT_NEAR(static_cast<double>(circle->min2), -5, 1e-15);
  EXPECT_NEAR(static_cast<double>(circle->max2), 5, 1e-15);
  // The upper half disc reaches r above its diameter, not below.
  const std::optional<OutlineBox> half = OwnBounds({{{{{3, 0, 1}, {-3, 0}}}}});
  ASSERT_TRUE(half);
  // A box taken from the whole circle would reach down to -3 here; only the part of it that the
  // arc sweeps may count.
  EXPECT_EQ(half->min2, 0);
  EXPECT_NEAR(static_cast<double>(half->max2), 3, 1e-15);
  EXPECT_FALSE(OwnBounds(Outline{}).has_value());
}

TEST(PlacedRings, AsTheHeadersGiveThem) {
  const SectionKind& pipe = *FindSectionKind("pipe");
  const std::vector<std::string> pipeTexts = DefaultTexts(pipe);
  const std::vector<PlacedRing> rings = PlacedRings(pipe.outline(FieldsBySymbol(pipe, pipeTexts, ".")));
  ASSERT_EQ(rings.size(), 2u);
  // Only a ring that is a full circle has a value in whole, and the lines below read through it,
  // so the test must stop here if either lacks one.
  ASSERT_TRUE(rings[0].whole && rings[1].whole);
  // The default pipe has D = 200 and t = 10: an outer radius of 100 and an inner one of 90.
  EXPECT_EQ(rings[0].whole->radius, 100);
  EXPECT_EQ(rings[1].whole->radius, 90);
  EXPECT_EQ(rings[0].whole->centre.coord1, 0);
  EXPECT_FALSE(rings[0].hole);
  EXPECT_TRUE(rings[1].hole);
  // A whole circle still lists its two half-circle segments, for a caller that draws segment by
  // segment.
  ASSERT_EQ(rings[0].segments.size(), 2u);
  EXPECT_TRUE(rings[0].segments[0].arc);
  EXPECT_EQ(rings[0].segments[0].startDegrees, 0);
  EXPECT_NEAR(rings[0].segments[0].sweepDegrees, 180, 1e-12);

  const SectionKind& rect = *FindSectionKind("rect");
  const std::vector<std::string> rectTexts = DefaultTextsWith(rect, {{"theta", "90"}});
  const std::vector<PlacedRing> turned = PlacedRings(rect.outline(FieldsBySymbol(rect, rectTexts, ".")));
  ASSERT_EQ(turned.size(), 1u);
  EXPECT_FALSE(turned[0].whole);
  // A turn by 90 degrees takes (x, y) to (-y, x). The unturned rectangle is 300 by 500, so its
  // lower left corner (-150, -250) comes first as (250, -150), and the others follow
  // counter-clockwise.
  const std::vector<std::pair<double, double>> expected{{250, -150}, {250, 150}, {-250, 150}, {-250, -150}};
  ASSERT_EQ(turned[0].segments.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_FALSE(turned[0].segments[i].arc);
    EXPECT_NEAR(turned[0].segments[i].from.coord1, expected[i].first, 1e-12) << i;
    EXPECT_NEAR(turned[0].segments[i].from.coord2, expected[i].second, 1e-12) << i;
  }
  const SectionKind& disc = *FindSectionKind("disc");
  const std::vector<std::string> discTexts = DefaultTexts(disc);
  EXPECT_EQ(disc.outline(FieldsBySymbol(disc, discTexts, ".")).rings.size(), 1u) << "no hole without Di";
}

// The closed forms the solid kinds had, about the reference point: the independent check.
CentralMoments ClosedForm(const SectionKind& kind, const FieldsBySymbol& in) {
  const std::string name(kind.name);
  const Extended X0 = in.Real("coord1"), Y0 = in.Real("coord2");
  // Everything is summed about the reference point and the offset is added to the centroid at the
  // end, so an offset of 1e12 never enters the second moments.
  AreaMoments moments(0, 0);
  if (name == "pipe" || name == "disc") {
    const Extended D = in.Real("D");
    const Extended d = name == "pipe" ? D - 2 * in.Real("t") : in.Real("Di");
    // D - d is not formed for a pipe, because with D = 123456.789 and t = 0.0123 the subtraction
    // would lose digits that 2 t still has.
    const Extended wall = name == "pipe" ? 2 * in.Real("t") : D - d;
    // D^4 - d^4 in factors, again to avoid a difference of large numbers. For 200 and 180 it is
    // 72400 * 380 * 20 / 64 = 8597500 times pi.
    const Extended i = (Pi / 64) * ((D * D + d * d) * (D + d) * wall);
    moments.AddPart({(Pi / 4) * ((D + d) * wall), 0, 0, i, i, 0});
  } else if (name == "box") {
    // The side walls have only the clear height c, so the corners are not counted twice: 2 * 2000
    // + 2 * 1800 = 7600 for a box of 200 by 200 by 10.
    const Extended a = in.Real("a"), b = in.Real("b"), t = in.Real("t"), c = b - 2 * t;
    moments.AddPart(RectangleMoments(a, t, 0, (b - t) / 2));
    moments.AddPart(RectangleMoments(t, c, (a - t) / 2, 0));
    moments.AddPart(RectangleMoments(a, t, 0, -(b - t) / 2));
    moments.AddPart(RectangleMoments(t, c, -(a - t) / 2, 0));
  } else if (name == "isection") {
    const Extended b1 = in.Real("b1"), t1 = in.Real("t1"), b2 = in.Real("b2"), t2 = in.Real("t2");
    const Extended h = in.Real("h"), t3 = in.Real("t3");
    // The reference point is the middle of the web and h is the web alone, so a flange of 10 on a
    // web of 300 has its centre at 155.
    moments.AddPart(RectangleMoments(b1, t1, 0, (h + t1) / 2));
    moments.AddPart(RectangleMoments(b2, t2, 0, -(h + t2) / 2));
    moments.AddPart(RectangleMoments(t3, h, 0, 0));
  } else {
    const Extended a = in.Real("a"), b = in.Real(name == "plate" ? "t" : "b");
    moments.AddPart(
        TurnedMoments(a * b, 0, 0, (b * a * a * a) / 12, (a * b * b * b) / 12, in.Radians("theta")));
  }
  CentralMoments central = *moments.Central();
  central.centroid1 += X0;
  central.centroid2 += Y0;
  return central;
}

// The table's texts: what the properties table prints of each value (its noise snapped as it snaps).
std::vector<std::string> Printed(const CentralMoments& m) {
  const Extended scale = std::fabs(m.i11) + std::fabs(m.i22);
  // A moment that should vanish leaves rounding noise that differs between the two methods. Below
  // 1e-12 of I11 + I22 it becomes 0, or the texts would never agree.
  const auto snapped = [scale](Extended v) { return std::fabs(v) <= 1e-12L * scale ? 0 : v; };
  return {FormatGeneral(m.area),         FormatFixed(m.centroid1),      FormatFixed(m.centroid2),
          FormatGeneral(snapped(m.i11)), FormatGeneral(snapped(m.i22)), FormatGeneral(snapped(m.i12))};
}

struct KindCase {
  const char* name;
  const char* kind;
  std::vector<FieldOverride> fields;
};

TEST(SolidKinds, ExactSectionsPrintAsTheirClosedForms) {
  std::vector<KindCase> cases;
  for (const char* kind : {"pipe", "box", "isection", "plate", "disc", "rect"})
    cases.push_back({"defaults", kind, {}});
  // Thin walls, far offsets and extreme sizes are where digits get lost. The huge pipe's D^4 is
  // 1.6e609 and the tiny one's 1.6e-391, both outside the range of a double but within the
  // extended format.
  const std::vector<KindCase> awkward{
      {"thin pipe off the origin",
       "pipe",
       {{"D", "406.4"}, {"t", "3.2"}, {"coord1", "150"}, {"coord2", "-75"}}},
      {"pipe of a wall 1e-7 of its diameter",
       "pipe",
       {{"D", "123456.789"}, {"t", "0.0123"}, {"coord1", "1e12"}}},
      {"pipe with a wall of half its diameter", "pipe", {{"D", "3.3"}, {"t", "1.65"}}},
      {"huge pipe", "pipe", {{"D", "2e152"}, {"t", "1.03e151"}, {"coord1", "3e150"}}},
      {"tiny pipe", "pipe", {{"D", "2e-98"}, {"t", "1.03e-99"}}},
      {"box thin wall far away",
       "box",
       {{"a", "123456.789"}, {"b", "86419.7523"}, {"t", "0.0123"}, {"coord2", "-1e12"}}},
      {"box longer than wide", "box", {{"a", "500"}, {"b", "200"}, {"t", "16"}, {"coord2", "40"}}},
      {"I-section uneven and far away",
       "isection",
       {{"b1", "100.1"},
        {"t1", "0.37"},
        {"b2", "55.5"},
        {"t2", "1.9"},
        {"h", "1234.5"},
        {"t3", "0.21"},
        {"coord2", "-1e12"}}},
      {"huge I-section", "isection", {{"b1", "2e102"}, {"t1", "1.2e101"}, {"h", "4.5e102"}, {"t3", "9e100"}}},
      {"thin plate turned 30 degrees",
       "plate",
       {{"a", "1000"}, {"t", "0.001"}, {"theta", "30"}, {"coord1", "1e6"}}},
      {"plate turned -120 degrees",
       "plate",
       {{"a", "180"}, {"t", "40"}, {"theta", "-120"}, {"coord2", "60"}}},
      {"plate turned 1e20 degrees", "plate", {{"theta", "1e20"}}},
      {"annular disc, Di near D", "disc", {{"D", "406.4"}, {"Di", "406.3936"}, {"coord1", "-3.7e8"}}},
      {"tiny disc", "disc", {{"D", "4e-98"}, {"Di", "1.234e-98"}}},
      {"rectangle turned 70 degrees",
       "rect",
       {{"a", "300"}, {"b", "120"}, {"theta", "70"}, {"coord1", "-40"}}},
      {"rectangle turned 90 degrees", "rect", {{"theta", "90"}}},
      {"slender rectangle turned 123.456 degrees",
       "rect",
       {{"a", "0.3"}, {"b", "77.7"}, {"theta", "123.456"}}},
  };
  cases.insert(cases.end(), awkward.begin(), awkward.end());
  for (const KindCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + ": " + c.name);
    const SectionKind& kind = *FindSectionKind(c.kind);
    const std::vector<std::string> texts = DefaultTextsWith(kind, c.fields);
    const FieldsBySymbol in(kind, texts, ".");
    // Texts are compared, not numbers, so the outline's result must agree with the closed form in
    // each printed digit and no tolerance has to be chosen.
    EXPECT_EQ(Printed(*ExactSection(kind, in).Central()), Printed(ClosedForm(kind, in)));
  }
}

}  // namespace
}  // namespace tessaline
