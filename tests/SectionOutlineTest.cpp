// The outline of each solid kind against its exact section: the shapes, holes taken away, have the exact
// area, centroid and second moments, so a wrong size, place, hole or turn of a shape shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/AreaMoments.h"
#include "sections/Sections.h"

namespace tessaline {
namespace {

// The moments of a polygon about the pole, from its edges (Green's theorem); positive counter-clockwise.
CentralMoments PolygonMoments(const OutlinePolygon& polygon, ReferencePoint pole) {
  Extended area = 0, s1 = 0, s2 = 0, s11 = 0, s22 = 0, s12 = 0;
  const std::size_t n = polygon.corners.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Extended x0 = Extended(polygon.corners[i].coord1) - pole.coord1;
    const Extended y0 = Extended(polygon.corners[i].coord2) - pole.coord2;
    const Extended x1 = Extended(polygon.corners[(i + 1) % n].coord1) - pole.coord1;
    const Extended y1 = Extended(polygon.corners[(i + 1) % n].coord2) - pole.coord2;
    const Extended cross = x0 * y1 - x1 * y0;
    area += cross / 2;
    s1 += cross * (x0 + x1) / 6;
    s2 += cross * (y0 + y1) / 6;
    s11 += cross * (y0 * y0 + y0 * y1 + y1 * y1) / 12;
    s22 += cross * (x0 * x0 + x0 * x1 + x1 * x1) / 12;
    s12 += cross * (x0 * y1 + 2 * x0 * y0 + 2 * x1 * y1 + x1 * y0) / 24;
  }
  const Extended c1 = s1 / area, c2 = s2 / area;
  return {area,
          c1 + pole.coord1,
          c2 + pole.coord2,
          s11 - area * c2 * c2,
          s22 - area * c1 * c1,
          s12 - area * c1 * c2};
}

CentralMoments Negated(CentralMoments part) {
  part.area = -part.area;
  part.i11 = -part.i11;
  part.i22 = -part.i22;
  part.i12 = -part.i12;
  return part;
}

CentralMoments OutlineMoments(const SectionOutline& outline, ReferencePoint pole) {
  AreaMoments sum(pole.coord1, pole.coord2);
  for (const OutlinePolygon& polygon : outline.polygons) {
    const CentralMoments part = PolygonMoments(polygon, pole);
    EXPECT_GT(part.area, 0) << "corners counter-clockwise";
    sum.AddPart(polygon.hole ? Negated(part) : part);
  }
  for (const OutlineCircle& circle : outline.circles) {
    const Extended r = circle.radius;
    const Extended i = std::numbers::pi_v<Extended> * r * r * r * r / 4;
    const CentralMoments part{
        std::numbers::pi_v<Extended> * r * r, circle.centre.coord1, circle.centre.coord2, i, i, 0};
    sum.AddPart(circle.hole ? Negated(part) : part);
  }
  return *sum.Central();
}

void ExpectOutlineIsExact(const SectionKind& kind, const std::vector<std::string>& texts) {
  ASSERT_NE(kind.outline, nullptr);
  const FieldsBySymbol in(kind, texts, ".");
  const CentralMoments exact = *kind.exact(in).Central();
  const CentralMoments drawn =
      OutlineMoments(kind.outline(in), {Store(in.Real("coord1")), Store(in.Real("coord2"))});
  // The corners are doubles: the outline agrees to some digits short of a double's sixteen.
  const double scale = std::sqrt(static_cast<double>(exact.area));
  const double moment = static_cast<double>(std::max(exact.i11, exact.i22));
  EXPECT_NEAR(static_cast<double>(drawn.area), static_cast<double>(exact.area), 1e-12 * exact.area);
  EXPECT_NEAR(static_cast<double>(drawn.centroid1), static_cast<double>(exact.centroid1), 1e-9 * scale);
  EXPECT_NEAR(static_cast<double>(drawn.centroid2), static_cast<double>(exact.centroid2), 1e-9 * scale);
  EXPECT_NEAR(static_cast<double>(drawn.i11), static_cast<double>(exact.i11), 1e-11 * moment);
  EXPECT_NEAR(static_cast<double>(drawn.i22), static_cast<double>(exact.i22), 1e-11 * moment);
  EXPECT_NEAR(static_cast<double>(drawn.i12), static_cast<double>(exact.i12), 1e-11 * moment);
}

TEST(SectionOutline, EverySolidKindAtItsDefaultsIsItsExactSection) {
  int solid = 0;
  for (const SectionKind& kind : SectionKinds()) {
    if (kind.outline == nullptr) continue;
    SCOPED_TRACE(std::string(kind.name));
    ++solid;
    ExpectOutlineIsExact(kind, DefaultTexts(kind));
  }
  // pipe, box, isection, plate, disc, rect; the bars are drawn as their fibers alone.
  EXPECT_EQ(solid, 6);
  for (const char* bars : {"circle", "row", "point"})
    EXPECT_EQ(FindSectionKind(bars)->outline, nullptr) << bars;
}

struct Case {
  const char* name;
  const char* kind;
  std::vector<FieldOverride> fields;
};

TEST(SectionOutline, MovedTurnedAndUnevenSectionsAreTheirExactSections) {
  const std::vector<Case> cases{
      {"thin pipe off the origin",
       "pipe",
       {{"D", "406.4"}, {"t", "3.2"}, {"coord1", "150"}, {"coord2", "-75"}}},
      {"box longer than wide, off the origin",
       "box",
       {{"a", "500"}, {"b", "200"}, {"t", "16"}, {"coord2", "40"}}},
      {"I-section with uneven flanges",
       "isection",
       {{"b1", "200"},
        {"t1", "12"},
        {"b2", "320"},
        {"t2", "25"},
        {"h", "450"},
        {"t3", "9"},
        {"coord1", "-30"}}},
      {"plate turned 30 degrees", "plate", {{"a", "250"}, {"t", "20"}, {"theta", "30"}, {"coord1", "100"}}},
      {"plate turned -120 degrees",
       "plate",
       {{"a", "180"}, {"t", "40"}, {"theta", "-120"}, {"coord2", "60"}}},
      {"annular disc off the origin",
       "disc",
       {{"D", "600"}, {"Di", "350"}, {"coord1", "20"}, {"coord2", "20"}}},
      {"rectangle turned 70 degrees",
       "rect",
       {{"a", "300"}, {"b", "120"}, {"theta", "70"}, {"coord1", "-40"}}},
      {"rectangle turned 90 degrees", "rect", {{"theta", "90"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SectionKind& kind = *FindSectionKind(c.kind);
    ExpectOutlineIsExact(kind, DefaultTextsWith(kind, c.fields));
  }
}

TEST(SectionOutline, ShapesAsTheHeaderGivesThem) {
  const SectionKind& pipe = *FindSectionKind("pipe");
  const std::vector<std::string> pipeTexts = DefaultTexts(pipe);
  const SectionOutline ring = pipe.outline(FieldsBySymbol(pipe, pipeTexts, "."));
  ASSERT_EQ(ring.circles.size(), 2u);
  EXPECT_TRUE(ring.polygons.empty());
  EXPECT_EQ(ring.circles[0].radius, 100);
  EXPECT_FALSE(ring.circles[0].hole);
  EXPECT_EQ(ring.circles[1].radius, 90);
  EXPECT_TRUE(ring.circles[1].hole);

  const SectionKind& rect = *FindSectionKind("rect");
  const std::vector<std::string> rectTexts = DefaultTextsWith(rect, {{"theta", "90"}});
  const SectionOutline turned = rect.outline(FieldsBySymbol(rect, rectTexts, "."));
  ASSERT_EQ(turned.polygons.size(), 1u);
  const std::vector<std::pair<double, double>> expected{{250, -150}, {250, 150}, {-250, 150}, {-250, -150}};
  ASSERT_EQ(turned.polygons[0].corners.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(turned.polygons[0].corners[i].coord1, expected[i].first, 1e-12) << i;
    EXPECT_NEAR(turned.polygons[0].corners[i].coord2, expected[i].second, 1e-12) << i;
  }

  const OutlinePolygon box = OutlineRectangle(2, 6, 0, 10);
  const std::vector<std::pair<double, double>> corners{{-1, 7}, {1, 7}, {1, 13}, {-1, 13}};
  ASSERT_EQ(box.corners.size(), corners.size());
  for (std::size_t i = 0; i < corners.size(); ++i) {
    EXPECT_EQ(box.corners[i].coord1, corners[i].first) << i;
    EXPECT_EQ(box.corners[i].coord2, corners[i].second) << i;
  }
}

TEST(SectionOutline, ADiscWithoutInnerDiameterIsOneCircle) {
  const SectionKind& disc = *FindSectionKind("disc");
  const std::vector<std::string> texts = DefaultTexts(disc);
  const SectionOutline solid = disc.outline(FieldsBySymbol(disc, texts, "."));
  ASSERT_EQ(solid.circles.size(), 1u);
  EXPECT_EQ(solid.circles[0].radius, 200);
}

}  // namespace
}  // namespace tessaline
