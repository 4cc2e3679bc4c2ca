// The lines between a solid region's cells: small cases of each kind written out line by line, and every
// solid kind against its own Print: no line runs through a fiber, a line or ring lies between every two
// fibers that follow one another (or the outline's face), and every line lies within the outline's bounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "core/CellLines.h"
#include "sections/Sections.h"

namespace tessaline {
namespace {

// Checks the lines between a section's cells against numbers written out by hand and against the
// fibers the same section prints. Expand flattens ladders, fans and rings into segments and
// circles in a fixed order, so the written-out cases can be compared index by index. The sweep
// over the solid kinds collects a Print's fibers in FiberListing, in printed order, and uses the
// distance and crossing helpers to relate them to the lines. There the outline serves twice: its
// faces may part two fibers as well, and its bounds must hold the lines.
struct Segment {
  double x1, y1, x2, y2;
};
struct Circle {
  double c1, c2, r;
};

// Every line of every family, each segment from its lower end (by coordinate 1, then 2), in sorted order.
struct Expanded {
  std::vector<Segment> segments;
  std::vector<Circle> circles;
};

// Both lists of a comparison must pass through here, since they are then matched by index. Two
// segments that agree to a millionth in all four numbers would have no fixed order, so a case
// should keep its lines further apart.
void SortSegments(std::vector<Segment>& segments) {
  // Rounded for the order only, so that -0 and 1e-14 sort as 0 does.
  const auto key = [](const Segment& s) {
    // The array compares x1 first, then y1, x2 and y2: (-150, -250, -150, 250) precedes (-150,
    // -250, 150, -250) by its x2.
    return std::array{std::round(s.x1 * 1e6), std::round(s.y1 * 1e6), std::round(s.x2 * 1e6),
                      std::round(s.y2 * 1e6)};
  };
  std::sort(segments.begin(), segments.end(),
            [&key](const Segment& a, const Segment& b) { return key(a) < key(b); });
}

Expanded Expand(const CellLines& cells) {
  Expanded out;
  const auto add = [&out](ReferencePoint a, ReferencePoint b) {
    // A fan's line at 210 degrees runs from (-43.3, -25) out to (-173.2, -100); swapped, it starts
    // at the outer end, as the written-out cases do. Without this the direction a family draws in
    // would decide the result.
    if (std::tie(b.coord1, b.coord2) < std::tie(a.coord1, a.coord2)) std::swap(a, b);
    out.segments.push_back({a.coord1, a.coord2, b.coord1, b.coord2});
  };
  for (const CellLadder& ladder : cells.ladders) {
    for (std::int32_t i = 0; i < ladder.count; ++i) {
      const auto [from, to] = LadderLine(ladder, i);
      add(from, to);
    }
  }
  for (const CellFan& fan : cells.fans) {
    for (std::int32_t i = 0; i < fan.count; ++i) {
      const double phi = (fan.startDegrees + i * fan.stepDegrees) * std::numbers::pi / 180;
      const double c = std::cos(phi), s = std::sin(phi);
      add({fan.centre.coord1 + fan.inner * c, fan.centre.coord2 + fan.inner * s},
          {fan.centre.coord1 + fan.outer * c, fan.centre.coord2 + fan.outer * s});
    }
  }
  for (const CellRings& rings : cells.rings) {
    for (std::int32_t i = 0; i < rings.count; ++i)
      out.circles.push_back({rings.centre.coord1, rings.centre.coord2, rings.first + i * rings.step});
  }
  SortSegments(out.segments);
  // The radius alone settles the order because the circles of one written-out case share a centre.
  // Rings may also step inwards, so the order they are made in is not enough.
  std::sort(out.circles.begin(), out.circles.end(),
            [](const Circle& a, const Circle& b) { return a.r < b.r; });
  return out;
}

std::vector<std::string> Texts(const SectionKind& kind, std::span<const FieldOverride> fields) {
  return DefaultTextsWith(kind, fields);
}

// The name must be a known kind that has cells, since both pointers are used at once. The texts
// are read with '.' whatever the locale.
CellLines CellsOf(std::string_view name, std::span<const FieldOverride> fields) {
  const SectionKind& kind = *FindSectionKind(name);
  const std::vector<std::string> texts = Texts(kind, fields);
  return kind.cells(FieldsBySymbol(kind, texts, "."));
}

struct Case {
  const char* name;
  const char* kind;
  // A field not named here keeps the kind's default: the first case sets only n1 and n2, so it
  // also fixes the default 300 x 500.
  std::vector<FieldOverride> fields;
  std::vector<Segment> segments;  // each from its lower end
  std::vector<Circle> circles;    // by radius
  bool clipped = false;
};

// The numbers follow from the fields. A pipe of D = 200 and t = 10 in two layers has circles at
// radii 90, 95 and 100, and its radial lines run from 90 to 100 about the centre.
TEST(CellLines, EachKindsLinesWrittenOut) {
  // In the box, t = 20 in two layers puts the faces 10 apart: the outside at 100 and 50, the face
  // between at 90 and 40, the hollow at 80 and 30. Only the face between is expected as whole
  // sides. In the polygon, the 3 x 2 grid over 300 x 20 cuts at 0, 100, 200, 300 and at 0, 10, 20;
  // the turn by 90 degrees takes (300, 20) to (-20, 300).
  const std::vector<Case> cases{
      {"rect 300 x 500 in 3 x 2: 4 lines across its width, 3 across its height",
       "rect",
       {{"n1", "3"}, {"n2", "2"}},
       {{-150, -250, -150, 250},
        {-150, -250, 150, -250},
        {-150, 0, 150, 0},
        {-150, 250, 150, 250},
        {-50, -250, -50, 250},
        {50, -250, 50, 250},
        {150, -250, 150, 250}},
       {}},
      {"rect turned by 90 and moved: its width upwards",
       "rect",
       {{"a", "4"}, {"b", "2"}, {"n1", "2"}, {"n2", "1"}, {"theta", "90"}, {"coord1", "10"}},
       {{9, -2, 9, 2}, {9, -2, 11, -2}, {9, 0, 11, 0}, {9, 2, 11, 2}, {11, -2, 11, 2}},
       {}},
      {"annulus in 3 rings of 4 sectors from 30 degrees",
       "disc",
       {{"D", "400"}, {"Di", "100"}, {"nr", "3"}, {"nt", "4"}, {"theta", "30"}},
       {{-173.20508075688772, -100, -43.30127018922193, -25},
        {-100, 173.20508075688772, -25, 43.30127018922193},
        {25, -43.30127018922193, 100, -173.20508075688772},
        {43.30127018922193, 25, 173.20508075688772, 100}},
       {{0, 0, 50}, {0, 0, 100}, {0, 0, 150}, {0, 0, 200}}},
      {"solid disc in 2 rings, one sector: no radial line, no circle at the centre",
       "disc",
       {{"D", "100"}, {"nr", "2"}, {"nt", "1"}, {"coord1", "7"}, {"coord2", "-3"}},
       {},
       {{7, -3, 25}, {7, -3, 50}}},
      {"pipe of two layers in 4 sectors, the first on coordinate 1",
       "pipe",
       {{"D", "200"}, {"t", "10"}, {"n", "4"}, {"layers", "2"}, {"coord1", "5"}},
       {{-95, 0, -85, 0}, {5, -100, 5, -90}, {5, 90, 5, 100}, {95, 0, 105, 0}},
       {{5, 0, 90}, {5, 0, 95}, {5, 0, 100}}},
      {"plate of two layers in 2 cells, turned upright",
       "plate",
       {{"a", "200"}, {"t", "10"}, {"n", "2"}, {"layers", "2"}, {"theta", "90"}},
       {{-5, -100, -5, 100},
        {-5, -100, 5, -100},
        {-5, 0, 5, 0},
        {-5, 100, 5, 100},
        {0, -100, 0, 100},
        {5, -100, 5, 100}},
       {}},
      {"box of two layers: the face between them, each layer's walls' cells",
       "box",
       {{"a", "200"}, {"b", "100"}, {"t", "20"}, {"n1", "2"}, {"n2", "1"}, {"layers", "2"}},
       {{-100, -50, -100, -40}, {-100, -40, -90, -40}, {-100, 40, -90, 40},  {-100, 40, -100, 50},
        {-90, -40, -90, -30},   {-90, -40, -90, 40},   {-90, -40, 90, -40},  {-90, -30, -80, -30},
        {-90, 30, -80, 30},     {-90, 30, -90, 40},    {-90, 40, 90, 40},    {0, -50, 0, -40},
        {0, -40, 0, -30},       {0, 30, 0, 40},        {0, 40, 0, 50},       {80, -30, 90, -30},
        {80, 30, 90, 30},       {90, -40, 90, -30},    {90, -40, 90, 40},    {90, -40, 100, -40},
        {90, 30, 90, 40},       {90, 40, 100, 40},     {100, -50, 100, -40}, {100, 40, 100, 50}},
       {}},
      {"I-section: each flange's cells and faces, the web's",
       "isection",
       {{"b1", "200"},
        {"t1", "10"},
        {"b2", "100"},
        {"t2", "20"},
        {"h", "100"},
        {"t3", "10"},
        {"n1", "2"},
        {"n2", "1"},
        {"n3", "2"}},
       {{-100, 50, -100, 60},
        {-100, 50, 100, 50},
        {-100, 60, 100, 60},
        {-50, -70, -50, -50},
        {-50, -70, 50, -70},
        {-50, -50, 50, -50},
        {-5, -50, -5, 50},
        {-5, -50, 5, -50},
        {-5, 0, 5, 0},
        {-5, 50, 5, 50},
        {0, 50, 0, 60},
        {5, -50, 5, 50},
        {50, -70, 50, -50},
        {100, 50, 100, 60}},
       {}},
      {"polygon turned by 90: the grid over its own bounds, turned with it, clipped when drawn",
       "polygon",
       {{"points", "0 0; 300 0; 300 20; 0 20"}, {"n1", "3"}, {"n2", "2"}, {"theta", "90"}},
       {{-20, 0, -20, 300},
        {-20, 0, 0, 0},
        {-20, 100, 0, 100},
        {-20, 200, 0, 200},
        {-20, 300, 0, 300},
        {-10, 0, -10, 300},
        {0, 0, 0, 300}},
       {},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CellLines cells = CellsOf(c.kind, c.fields);
    EXPECT_EQ(cells.clipToOutline, c.clipped);
    const Expanded got = Expand(cells);
    // Sorted by the same key as the expanded lines, so a case may list its segments in whatever
    // order reads best. Its circles are not sorted again and must stand by ascending radius.
    std::vector<Segment> expected = c.segments;
    SortSegments(expected);
    // Fatal, because the loop below indexes both lists by one counter.
    ASSERT_EQ(got.segments.size(), c.segments.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(got.segments[i].x1, expected[i].x1, 1e-9);
      EXPECT_NEAR(got.segments[i].y1, expected[i].y1, 1e-9);
      EXPECT_NEAR(got.segments[i].x2, expected[i].x2, 1e-9);
      EXPECT_NEAR(got.segments[i].y2, expected[i].y2, 1e-9);
    }
    ASSERT_EQ(got.circles.size(), c.circles.size());
    for (std::size_t i = 0; i < c.circles.size(); ++i) {
      EXPECT_NEAR(got.circles[i].c1, c.circles[i].c1, 1e-9);
      EXPECT_NEAR(got.circles[i].c2, c.circles[i].c2, 1e-9);
      EXPECT_NEAR(got.circles[i].r, c.circles[i].r, 1e-9);
    }
  }
}

// The first ladder's lines run along coordinate 2 and step by (3, 1); the 1 only slides a line
// along itself, so the spacing is 3.
TEST(CellLines, SpacingOfEachFamily) {
  // A ladder's step across its lines, whichever way it points; nested frames by their inset.
  EXPECT_DOUBLE_EQ(Spacing(CellLadder{{0, 0}, {0, 5}, {3, 1}, {3, 1}, 4}), 3);
  // The ends step by (1, -1) and (-1, -1): each line is 2 shorter than the one before and lies 1
  // below it, as the sides of nested frames do.
  EXPECT_DOUBLE_EQ(Spacing(CellLadder{{-9, 9}, {9, 9}, {1, -1}, {-1, -1}, 4}), 1);
  // A line whose two ends coincide has no direction to measure across, and the spacing is 0.
  EXPECT_EQ(Spacing(CellLadder{{2, 2}, {2, 2}, {1, 0}, {1, 0}, 4}), 0);
  // Rings that step inwards by -25 are still 25 apart.
  EXPECT_DOUBLE_EQ(Spacing(CellRings{{0, 0}, 200, -25, 8}), 25);
  // A fan is measured along its outer arc: 200 times a quarter turn, pi / 2, is 100 pi.
  EXPECT_NEAR(Spacing(CellFan{{0, 0}, 0, 200, 0, 90, 4}), 100 * std::numbers::pi, 1e-12);
}

// The fibers a Print writes.
class FiberListing : public RebarListing {
 public:
  void Clear() override { fibers.clear(); }
  void AppendLine(std::string_view) override {}
  void AppendFiber(const Fiber& fiber, std::string_view, std::string_view) override {
    fibers.push_back(fiber);
  }
  // Kept in printed order, which the sweep depends on: it asks for a line between each fiber and
  // its successor.
  std::vector<Fiber> fibers;
};

double DistanceToSegment(double p1, double p2, const Segment& s) {
  const double d1 = s.x2 - s.x1, d2 = s.y2 - s.y1;
  const double length2 = d1 * d1 + d2 * d2;
  // t is the foot of the perpendicular as a fraction of the segment, held to its ends. For (5, 3)
  // and the segment (0, 0) to (2, 0) it is 10 / 4, held to 1, so the distance is taken to (2, 0).
  // A segment of no length is measured from its start.
  const double t = length2 == 0 ? 0 : std::clamp(((p1 - s.x1) * d1 + (p2 - s.y1) * d2) / length2, 0.0, 1.0);
  return std::hypot(p1 - (s.x1 + t * d1), p2 - (s.y1 + t * d2));
}

bool SegmentsCross(const Fiber& a, const Fiber& b, const Segment& s) {
  const auto side = [](double x1, double y1, double x2, double y2, double px, double py) {
    // The cross product: positive when the point lies left of the direction from 1 to 2, negative
    // on the right, zero on the line.
    return (x2 - x1) * (py - y1) - (y2 - y1) * (px - x1);
  };
  const double d1 = side(s.x1, s.y1, s.x2, s.y2, a.coord1, a.coord2);
  const double d2 = side(s.x1, s.y1, s.x2, s.y2, b.coord1, b.coord2);
  const double d3 = side(a.coord1, a.coord2, b.coord1, b.coord2, s.x1, s.y1);
  const double d4 = side(a.coord1, a.coord2, b.coord1, b.coord2, s.x2, s.y2);
  // The fibers must lie on different sides of the drawn line, and its ends on different sides of
  // the fibers' path or on it. For fibers (0, -1) and (0, 1) and a line from (0, 0) to (5, 0), d3
  // is 0 and d4 is -10: the line just reaches the path, and the test for zero counts it.
  return ((d1 < 0) != (d2 < 0)) && ((d3 <= 0) != (d4 <= 0) || d3 == 0 || d4 == 0);
}

// The segment from a to b meets the circle: some point of it lies at the radius, by continuity.
bool CrossesCircle(const Fiber& a, const Fiber& b, const Circle& c) {
  const double nearest = DistanceToSegment(c.c1, c.c2, {a.coord1, a.coord2, b.coord1, b.coord2});
  // Along a straight path the distance from the centre is greatest at one of the ends, so two
  // values suffice.
  const double farthest =
      std::max(std::hypot(a.coord1 - c.c1, a.coord2 - c.c2), std::hypot(b.coord1 - c.c1, b.coord2 - c.c2));
  // Both fibers may lie outside the circle: from (3, 0) to (0, 3) the path comes within 2.12 of
  // the origin, so a radius of 2.5 is met.
  return nearest <= c.r && c.r <= farthest;
}

struct KindCase {
  const char* kind;
  std::vector<FieldOverride> fields;
};

TEST(CellLines, EverySolidKindAgainstItsPrint) {
  const std::vector<KindCase> cases{
      {"pipe", {}},
      {"pipe", {{"n", "7"}, {"layers", "3"}, {"coord1", "-40"}}},
      {"box", {}},
      {"box", {{"a", "300"}, {"b", "200"}, {"t", "30"}, {"n1", "5"}, {"n2", "3"}, {"layers", "3"}}},
      {"isection", {}},
      {"isection", {{"b2", "150"}, {"t2", "20"}, {"n1", "4"}, {"n2", "3"}, {"n3", "5"}, {"layers", "2"}}},
      {"plate", {}},
      {"plate", {{"n", "5"}, {"layers", "3"}, {"theta", "30"}, {"coord2", "12"}}},
      {"disc", {}},
      {"disc", {{"Di", "150"}, {"nr", "3"}, {"nt", "7"}, {"theta", "20"}, {"coord1", "100"}}},
      {"rect", {}},
      {"rect", {{"n1", "4"}, {"n2", "3"}, {"theta", "-35"}, {"coord1", "15"}, {"coord2", "-8"}}},
      {"polygon", {}},
      {"polygon",
       {{"points", "0 0; 200 0; 200 30; 60 30; 60 150; 0 150"}, {"n1", "7"}, {"n2", "9"}, {"theta", "25"}}},
      {"ibeam", {}},
      {"rhs", {{"theta", "15"}}},
      {"angle", {}},
      {"channel", {}},
  };
  // Keeps the table above complete: a kind that gains an outline fails here until it has a case,
  // and one with an outline but no cells, or the reverse, fails too.
  for (const SectionKind& kind : SectionKinds()) {
    const bool listed =
        std::any_of(cases.begin(), cases.end(), [&kind](const KindCase& c) { return c.kind == kind.name; });
    EXPECT_EQ(kind.cells != nullptr, kind.outline != nullptr) << kind.name;
    EXPECT_TRUE(listed || kind.outline == nullptr) << kind.name << " has a solid region and no case here";
  }
  for (const KindCase& c : cases) {
    const SectionKind& kind = *FindSectionKind(c.kind);
    const std::vector<std::string> texts = Texts(kind, c.fields);
    SCOPED_TRACE(texts.front() + " " + c.kind);
    FiberListing listing;
    RunPrint(kind, texts, listing);
    // With a single fiber there would be no pair to part and the sweep would prove nothing.
    ASSERT_GT(listing.fibers.size(), 1u);
    const FieldsBySymbol read(kind, texts, ".");
    const Expanded lines = Expand(kind.cells(read));
    // A cell may also end at the outline (a box's innermost layer at its hollow): its straight sides and
    // whole circles part fibers too.
    Expanded faces;
    for (const PlacedRing& ring : PlacedRings(kind.outline(read))) {
      if (ring.whole)
        faces.circles.push_back({ring.whole->centre.coord1, ring.whole->centre.coord2, ring.whole->radius});
      for (std::size_t i = 0; i < ring.segments.size(); ++i) {
        // Arcs are left out, so fibers that only an arc parts would fail below.
        if (ring.segments[i].arc) continue;
        // Each segment stores just its start; its end is the next one's start, and the last closes
        // the ring on the first.
        const ReferencePoint from = ring.segments[i].from,
                             to = ring.segments[(i + 1) % ring.segments.size()].from;
        faces.segments.push_back({from.coord1, from.coord2, to.coord1, to.coord2});
      }
    }

    // Within the outline's own bounds, back in its own axes, which a millionth of its size may round past.
    const Outline outline = kind.outline(read);
    const OutlineBox box = *OwnBounds(outline);
    const double cos = std::cos(static_cast<double>(outline.radians)),
                 sin = std::sin(static_cast<double>(outline.radians));
    const double size = static_cast<double>(std::max(box.max1 - box.min1, box.max2 - box.min2)),
                 slack = 1e-6 * size;
    // Undoes the outline's shift and then its turn. With the origin at 0 and a turn of 90 degrees,
    // (-20, 300) goes back to u = 300, v = 20. r widens the point to a circle and is 0 for a
    // line's end.
    const auto inside = [&](double x1, double x2, double r) {
      const double d1 = x1 - static_cast<double>(outline.origin1),
                   d2 = x2 - static_cast<double>(outline.origin2);
      const double u = cos * d1 + sin * d2, v = cos * d2 - sin * d1;
      return u - r >= box.min1 - slack && u + r <= box.max1 + slack && v - r >= box.min2 - slack &&
             v + r <= box.max2 + slack;
    };
    // Both ends inside are enough, since a rectangle is convex.
    for (const Segment& line : lines.segments) {
      EXPECT_TRUE(inside(line.x1, line.y1, 0) && inside(line.x2, line.y2, 0))
          << line.x1 << " " << line.y1 << " " << line.x2 << " " << line.y2;
    }
    for (const Circle& circle : lines.circles)
      EXPECT_TRUE(inside(circle.c1, circle.c2, circle.r)) << circle.r;

    for (std::size_t k = 0; k < listing.fibers.size(); ++k) {
      const Fiber& fiber = listing.fibers[k];
      // Distance is asked of the cell lines alone, not of the outline's faces. A failure ends the
      // whole test, so later cases are not reached.
      for (const Segment& s : lines.segments)
        ASSERT_GT(DistanceToSegment(fiber.coord1, fiber.coord2, s), slack) << "fiber " << k << " on a line";
      for (const Circle& circle : lines.circles)
        ASSERT_GT(std::fabs(std::hypot(fiber.coord1 - circle.c1, fiber.coord2 - circle.c2) - circle.r), slack)
            << "fiber " << k << " on a ring";
      if (k + 1 == listing.fibers.size()) continue;
      const Fiber& next = listing.fibers[k + 1];
      const auto parts = [&](const Expanded& drawn) {
        return std::any_of(drawn.segments.begin(), drawn.segments.end(),
                           [&](const Segment& s) { return SegmentsCross(fiber, next, s); }) ||
               std::any_of(drawn.circles.begin(), drawn.circles.end(),
                           [&](const Circle& circle) { return CrossesCircle(fiber, next, circle); });
      };
      // The outline's faces count only when no cell line parts the two fibers.
      const bool parted = parts(lines) || parts(faces);
      ASSERT_TRUE(parted) << "no line between fibers " << k << " and " << k + 1;
    }
  }
}

}  // namespace
}  // namespace tessaline
