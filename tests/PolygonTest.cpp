// The polygon: its text, its cells against an independent clipping of each cell, and its fibers against
// the rectangle's and its exact section.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/OutlineCells.h"
#include "core/PolygonText.h"
#include "core/PrintErrors.h"
#include "properties/SectionProperties.h"
#include "sections/Sections.h"
#include "tests/PrintHarness.h"
#include "tests/TestSupport.h"

namespace tessaline {
namespace {

using testing::Failure;
using testing::PrintOutcome;
using testing::RunSection;

// What stands before the field name in a refusal's message; the cases below spell out just the
// rest.
const std::string Refused = std::string(InputErrorText) + ": ";

TEST(PolygonText, ReadsPointsBulgesAndHoles) {
  const OutlineRing strip = ReadOuterRing("0 0; 300 0; 300 20; 0 20");
  ASSERT_EQ(strip.vertices.size(), 4u);
  EXPECT_EQ(strip.vertices[2].x1, 300);
  EXPECT_EQ(strip.vertices[2].x2, 20);
  EXPECT_FALSE(strip.hole);
  // A whole circle as two half circles; a ";" after the last point, a last point equal to the first and
  // runs of spaces and tabs are let pass; a decimal comma reads with its separator.
  const OutlineRing circle = ReadOuterRing("  1 0  1 ;\t-1 0 1;");
  // Two points are enough because an arc joins them, and the ";" at the end opens no third point.
  ASSERT_EQ(circle.vertices.size(), 2u);
  EXPECT_EQ(circle.vertices[1].x1, -1);
  EXPECT_EQ(circle.vertices[1].bulge, 1);
  // The ring closes itself, so a repeated first point is dropped; kept, it would add a side of no
  // length.
  EXPECT_EQ(ReadOuterRing("0 0; 1 0; 1 1; 0 0").vertices.size(), 3u);
  // The separator belongs to the call: the same "1,5" is refused further down, where the call
  // leaves it out.
  const OutlineRing comma = ReadOuterRing("0 0; 1,5 0; 1,5 2,25", ",");
  EXPECT_EQ(comma.vertices[2].x2, 2.25);

  const OutlineRing square = ReadOuterRing("0 0; 100 0; 100 100; 0 100");
  // "|" parts the holes. The second has two points, and the bulge on its last one belongs to the
  // side that leads back to the first.
  const std::vector<OutlineRing> holes = ReadHoles("10 10; 20 10; 20 20 | 30 30; 40 30 1", square);
  ASSERT_EQ(holes.size(), 2u);
  EXPECT_TRUE(holes[0].hole && holes[1].hole);
  EXPECT_EQ(holes[1].vertices[1].bulge, 1);
  // A blank holes field means a plate without holes, whereas blank points are refused.
  EXPECT_TRUE(ReadHoles("  ", strip).empty());
  EXPECT_TRUE(ReadHoles("", strip).empty());
}

// Every refusal names the field, the ring and the point, in exact words.
TEST(PolygonText, RefusesBadRingsNamingFieldRingAndPoint) {
  struct Case {
    const char* points;
    const char* holes;
    const char* message;
  };
  // Rings and points count from 1 within their own field, and a closing repeat is dropped before
  // counting, so "0 0; 1 0; 0 0" has 2 points. The self-crossing ring is given in both directions;
  // its sides 1 and 4 swap places, so the message stays the same. Overlap includes a hole lying
  // wholly inside another, as in the pair refused against ring 1 and the one against ring 2. In
  // the last case the half circle from (85, 30) to (85, 70) has radius 20 and reaches x = 105,
  // past the side at 100.
  const Case cases[] = {
      {"", "", "points, ring 1: 0 points, not 3 or more (or 2 with an arc)"},
      {"0 0; 1 0", "", "points, ring 1: 2 points, not 3 or more (or 2 with an arc)"},
      {"0 0; 1 0; 0 0", "", "points, ring 1: 2 points, not 3 or more (or 2 with an arc)"},
      {"0 0; 1,5 0; 1 1", "", "points, ring 1, point 2, number 1: '1,5' is not a valid floating point value"},
      {"0 0; 1 0; 1 x", "", "points, ring 1, point 3, number 2: 'x' is not a valid floating point value"},
      {"0 0; 1 0; 1 1 1e400", "", "points, ring 1, point 3, number 3: '1e400' is out of range"},
      {"0 0; -1e309 0; 1 1", "", "points, ring 1, point 2, number 1: '-1e309' is out of range"},
      {"0 0 0; 1 0 0 0; 1 1", "", "points, ring 1, point 2: 4 numbers, not 2 or 3"},
      {"0 0; 5; 1 1", "", "points, ring 1, point 2: 1 numbers, not 2 or 3"},
      {"0 0;; 1 0; 1 1", "", "points, ring 1, point 2: 0 numbers, not 2 or 3"},
      {"0 0; 1 1; 2 2", "", "points, ring 1: no area"},
      {"0 0; 10 0; 10 10; 5 -5; 0 10", "",
       "points, ring 1: the segment from point 1 crosses the segment from point 4"},
      {"0 10; 5 -5; 10 10; 10 0; 0 0", "",
       "points, ring 1: the segment from point 1 crosses the segment from point 4"},
      {"0 0; 10 0; 5 0; 5 5", "", "points, ring 1, point 2: the ring turns back on itself"},
      {"0 0; 1 0; 1 1 | 2 2; 3 2; 3 3", "", "points: the outer ring alone; holes go in the field holes"},
      {"0 0; 100 0; 100 100; 0 100", "500 5; 510 5; 510 15",
       "holes, ring 1, point 1: outside the outer ring"},
      {"0 0; 100 0; 100 100; 0 100", "10 10; 20 10; 20 20 | 50 50; 150 50; 50 60",
       "holes, ring 2, point 2: outside the outer ring"},
      {"0 0; 100 0; 100 100; 0 100", "-10 40; 110 40; 110 60; -10 60 | 1 1; 2 1; 2 2",
       "holes, ring 1, point 1: outside the outer ring"},
      {"0 0; 100 0; 100 100; 0 100", "1 1; 50 1; 50 50 | 10 2; 40 2; 40 30",
       "holes, ring 2: overlaps ring 1"},
      {"0 0; 100 0; 100 100; 0 100", "1 1; 5 1; 5 5 | 20 20; 30 20; 25 30 | 22 21; 28 21; 25 25",
       "holes, ring 3: overlaps ring 2"},
      {"0 0; 100 0; 100 100; 0 100", "10 10; 20 10; 20 20 | 30 30; 40 30",
       "holes, ring 2: 2 points, not 3 or more (or 2 with an arc)"},
      {"0 0; 100 0; 100 100; 0 100", "10 10; 20 10; 20 z",
       "holes, ring 1, point 3, number 2: 'z' is not a valid floating point value"},
      {"0 0; 100 0; 100 100; 0 100", "50 50; 1e300 50; 1e300 60",
       "holes, ring 1, point 2: outside the outer ring"},
      // An arc of the hole reaches out of the outer ring though its points lie inside.
      {"0 0; 100 0; 100 100; 0 100", "85 30 1; 85 70 0", "holes, ring 1, point 1: outside the outer ring"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.points) + " / " + c.holes);
    // Either read may refuse, so both stand in one block: a bad outer ring throws before ReadHoles
    // is reached.
    EXPECT_THROW_MSG(
        {
          const OutlineRing outer = ReadOuterRing(c.points);
          ReadHoles(c.holes, outer);
        },
        InputError, Refused + c.message);
  }
}

// A refusal at a point says which ring and point, and PointPlace finds that point's text.
TEST(PolygonText, ARefusedPointIsFoundInItsText) {
  struct Case {
    const char* points;
    const char* holes;
    std::size_t ring, point;
    const char* text;  // of the point, as PointPlace cuts it out
  };
  const Case cases[] = {
      {"0 0; 10 0; 1x 10", "", 1, 3, "1x 10"},
      {"0 0;  10 0 0 0 ; 10 10", "", 1, 2, "10 0 0 0"},
      {"0 0; 10 0; 10 10; 5 -5; 0 10", "", 1, 1, "0 0"},
      {"0 0; 100 0; 100 100; 0 100", "1 1; 2 1; 2 2 | 50 50;150 50; 50 60", 2, 2, "150 50"},
      {"0 0; 100 0; 100 100; 0 100", "1 1; 2 1; 2 2 | 50 50; 60 50; 50 y", 2, 3, "50 y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.points) + " / " + c.holes);
    try {
      // The inner call runs first, so a case with empty holes is refused by ReadOuterRing.
      ReadHoles(c.holes, ReadOuterRing(c.points));
      ADD_FAILURE() << "not refused";
    } catch (const RingPointError& error) {
      EXPECT_EQ(error.Ring(), c.ring);
      EXPECT_EQ(error.Point(), c.point);
      // The error's ring number counts within one field, so PointPlace must get the text of the
      // field that was refused: the holes where a case has them, else the points.
      const std::string_view field = *c.holes != '\0' ? c.holes : c.points;
      const auto place = PointPlace(field, error.Ring(), error.Point());
      ASSERT_TRUE(place);
      EXPECT_EQ(field.substr(place->first, place->second), c.text);
    }
  }
  // The pair is offset and length. "0 0; 10 0; " takes 11 characters, so the third point starts at
  // 11 and is 5 long. In the next line the offset, 20, counts from the start of the whole field,
  // not of ring 2.
  EXPECT_EQ(PointPlace("0 0; 10 0; 1x 10", 1, 3), (std::pair<std::size_t, std::size_t>{11, 5}));
  EXPECT_EQ(PointPlace("1 1; 2 1; 2 2 | 5 5;6 5", 2, 2), (std::pair<std::size_t, std::size_t>{20, 3}));
  // A point or ring past the end of the text gives nullopt, not the nearest place.
  EXPECT_EQ(PointPlace("0 0; 1 0", 1, 3), std::nullopt);
  EXPECT_EQ(PointPlace("0 0; 1 0", 2, 1), std::nullopt);
  // A refusal of a whole ring names no point.
  EXPECT_THROW(
      {
        try {
          // The inner catch comes first and would swallow a RingPointError, so the outer check
          // passes just when an InputError without a point escapes.
          ReadOuterRing("0 0; 1 1; 2 2");
        } catch (const RingPointError&) {
          ADD_FAILURE() << "a point named";
        }
      },
      InputError);
}

TEST(PolygonText, RingTextReadsBackToTheSameRing) {
  // A straight side's bulge of 0 is left out, while the circle's two bulges of 1 are written. The
  // circle of radius 0.1 about (3, 0) has its points at 3.1 and 2.9, here with a decimal comma.
  EXPECT_EQ(RingText(RectangleRing(2, 1)), "-1 -0.5; 1 -0.5; 1 0.5; -1 0.5");
  EXPECT_EQ(RingText(CircleRing(0.1, 3), ","), "3,1 0 1; 2,9 0 1");
  const OutlineRing ring = ReadOuterRing("0.1 1e-7; 1e22 3 -0.25; 123456.789 98765.4321");
  EXPECT_EQ(RingText(ring), "0.1 1e-07; 1e+22 3 -0.25; 123456.789 98765.4321");
  const OutlineRing back = ReadOuterRing(RingText(ring));
  for (std::size_t i = 0; i < ring.vertices.size(); ++i) {
    // Compared for exact equality: the text must carry enough digits to give back the same double.
    EXPECT_EQ(back.vertices[i].x1, ring.vertices[i].x1);
    EXPECT_EQ(back.vertices[i].x2, ring.vertices[i].x2);
    EXPECT_EQ(back.vertices[i].bulge, ring.vertices[i].bulge);
  }
}

// Keeps the cells in the order they are visited, which the comparisons by index below depend on.
std::vector<OutlineCell> Cells(const Outline& outline, int n1, int n2) {
  std::vector<OutlineCell> cells;
  ForEachCoveredCell(outline, n1, n2, [&](const OutlineCell& cell) { cells.push_back(cell); });
  return cells;
}

TEST(OutlineCells, TheHeadersExamples) {
  // Two columns and one row over a 2 x 2 square make cells 1 wide and 2 high: area 2, centroids at
  // -0.5 and 0.5.
  const std::vector<OutlineCell> square = Cells({{RectangleRing(2, 2)}}, 2, 1);
  ASSERT_EQ(square.size(), 2u);
  EXPECT_EQ(square[0].row, 0);
  EXPECT_EQ(square[0].column, 0);
  EXPECT_EQ(square[0].area, 2);
  EXPECT_EQ(square[0].c1, -0.5);
  EXPECT_EQ(square[0].c2, 0);
  EXPECT_EQ(square[1].column, 1);
  EXPECT_EQ(square[1].c1, 0.5);
  // One column and two rows cut the circle into half discs. Row 0 is the upper one, so its
  // centroid lies at +4 / (3π), about 0.424, and that of row 1 at the same distance below.
  const std::vector<OutlineCell> circle = Cells({{CircleRing(1)}}, 1, 2);
  ASSERT_EQ(circle.size(), 2u);
  EXPECT_EQ(circle[0].row, 0);
  EXPECT_EQ(circle[1].row, 1);
  for (const OutlineCell& cell : circle) {
    EXPECT_NEAR(static_cast<double>(cell.area), std::numbers::pi / 2, 1e-15);
    EXPECT_NEAR(static_cast<double>(cell.c1), 0, 1e-15);
    EXPECT_NEAR(static_cast<double>(cell.c2), (cell.row == 0 ? 4 : -4) / (3 * std::numbers::pi), 1e-15);
  }
}

// An independent reference: each ring as a polygon of short chords, clipped to the cell by
// Sutherland-Hodgman, area and first moments by the shoelace.
struct Sums {
  // First moments rather than centroids, because moments of several rings can be added with a
  // sign; the division by area waits until the sum is complete.
  long double area = 0, first1 = 0, first2 = 0;
};

using Path = std::vector<std::pair<long double, long double>>;

// Turns a ring into straight chords, perTurn of them to a full circle. Each side adds its start
// point and, on an arc, the points between; its end comes in as the next side's start, so no point
// is doubled.
Path Chords(const OutlineRing& ring, int perTurn) {
  Path path;
  const std::size_t n = ring.vertices.size();
  for (std::size_t i = 0; i < n; ++i) {
    const long double x0 = static_cast<long double>(ring.vertices[i].x1),
                      y0 = static_cast<long double>(ring.vertices[i].x2);
    const long double x1 = static_cast<long double>(ring.vertices[(i + 1) % n].x1),
                      y1 = static_cast<long double>(ring.vertices[(i + 1) % n].x2);
    // The bulge belongs to the side that starts at this vertex, and the last side runs back to
    // vertex 0.
    const long double b = ring.vertices[i].bulge;
    path.emplace_back(x0, y0);
    // A straight side must leave here: its sweep is 0, and the division by tan(half) below would
    // give no finite centre.
    if (b == 0) continue;
    // The circle through the ends whose arc turns by 4 atan(b).
    const long double sweep = 4 * std::atan(b), half = sweep / 2;
    // The centre lies on the chord's perpendicular bisector, d to the left of its direction; a
    // negative d puts it on the right. For the side from (100, 0) to (100, 100) with bulge 0.5,
    // tan(half) is 4/3, so d = 50 / (4/3) = 37.5, the centre is (62.5, 50) and the radius 62.5.
    // The arc then reaches x = 125.
    const long double mx = (x0 + x1) / 2, my = (y0 + y1) / 2, dx = x1 - x0, dy = y1 - y0;
    const long double d = std::hypot(dx, dy) / 2 / std::tan(half);
    const long double cx = mx - d * dy / std::hypot(dx, dy), cy = my + d * dx / std::hypot(dx, dy);
    const long double r = std::hypot(x0 - cx, y0 - cy), start = std::atan2(y0 - cy, x0 - cx);
    // At least two steps, so that even a very flat arc gets one point off its chord.
    const int steps = std::max(2, static_cast<int>(std::fabs(sweep) / (2 * std::numbers::pi) * perTurn));
    for (int k = 1; k < steps; ++k) {
      // sweep carries the bulge's sign, so a negative bulge runs clockwise from the same start
      // angle.
      const long double phi = start + sweep * k / steps;
      path.emplace_back(cx + r * std::cos(phi), cy + r * std::sin(phi));
    }
  }
  return path;
}

// Cuts the path at one line, x = limit for axis 0 and y = limit for axis 1, and keeps one side.
// Points on the line count as inside. A concave path may come out with pieces joined by edges
// running to and fro along the line; these cancel in Shoelace. An empty path stays empty.
Path ClipSide(const Path& in, int axis, long double limit, bool keepAbove) {
  Path out;
  const auto inside = [&](const std::pair<long double, long double>& p) {
    const long double v = axis == 0 ? p.first : p.second;
    return keepAbove ? v >= limit : v <= limit;
  };
  for (std::size_t i = 0; i < in.size(); ++i) {
    const auto& a = in[i];
    const auto& b = in[(i + 1) % in.size()];
    if (inside(a)) out.push_back(a);
    // The ends lie on different sides, so va and vb differ and the division is defined. From 2 to
    // 10 with limit 5, t = 3 / 8. Pushing the crossing after a keeps the points in path order.
    if (inside(a) != inside(b)) {
      const long double va = axis == 0 ? a.first : a.second, vb = axis == 0 ? b.first : b.second;
      const long double t = (limit - va) / (vb - va);
      out.emplace_back(a.first + t * (b.first - a.first), a.second + t * (b.second - a.second));
    }
  }
  return out;
}

// Sums signed triangles from the origin: a counterclockwise path gives a positive area, a
// clockwise one a negative area with its moments negated too. The unit square gives area 1 and
// first moments 0.5. An empty path gives zeros.
Sums Shoelace(const Path& path) {
  Sums sums;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const auto& [x0, y0] = path[i];
    const auto& [x1, y1] = path[(i + 1) % path.size()];
    const long double cross = x0 * y1 - x1 * y0;
    sums.area += cross / 2;
    sums.first1 += cross * (x0 + x1) / 6;
    sums.first2 += cross * (y0 + y1) / 6;
  }
  return sums;
}

struct ShapeCase {
  const char* name;
  const char* points;
  const char* holes;
  // Columns across and rows down the outline's bounding box.
  int n1, n2;
};

// Chosen to differ in what they stress: both directions of travel, concave corners, several holes,
// arcs of either sign, a hole closed by a straight chord, a grid of a single cell, and a sliver
// that slants through the rows of its box.
const ShapeCase Shapes[] = {
    {"angle 100x100x10", "0 0; 100 0; 100 10; 10 10; 10 100; 0 100", "", 40, 40},
    {"angle clockwise, odd cells", "0 100; 10 100; 10 10; 100 10; 100 0; 0 0", "", 7, 13},
    {"notched slab with two holes", "0 0; 600 0; 600 250; 400 250; 400 150; 200 150; 200 250; 0 250",
     "50 50; 150 50; 150 100; 50 100 | 450 100; 500 50; 550 100; 500 150", 23, 11},
    {"disc with a bore", "200 0 1; -200 0 1", "60 0 -1; -60 0 -1", 16, 16},
    {"arcs both ways and an arc hole", "0 0; 100 0 0.5; 100 100; 0 100 -0.3", "60 60 1; 60 80", 33, 17},
    {"circle in one cell", "5 0 1; -5 0 1", "", 1, 1},
    {"thin tilted sliver", "0 0; 1000 1; 1000 2; 0 1.5", "", 50, 3},
};

// The outer ring must come first, since the holes are checked against rings[0]. ReadHoles has
// finished with it before the first push_back can move the vector's contents.
Outline ShapeOutline(const ShapeCase& shape) {
  Outline outline{{ReadOuterRing(shape.points)}};
  for (OutlineRing& hole : ReadHoles(shape.holes, outline.rings[0])) outline.rings.push_back(hole);
  return outline;
}

TEST(OutlineCells, EachCellAsAnIndependentClippingGivesIt) {
  for (const ShapeCase& shape : Shapes) {
    SCOPED_TRACE(shape.name);
    const Outline outline = ShapeOutline(shape);
    // The grid spans the outline's own bounds, so cell sizes follow from the shape: the angle's
    // 100 in 40 columns gives w = 2.5.
    const OutlineBox box = *OwnBounds(outline);
    const long double w = (box.max1 - box.min1) / shape.n1, h = (box.max2 - box.min2) / shape.n2;
    std::vector<Path> rings;
    std::vector<int> signs;
    for (const OutlineRing& ring : outline.rings) {
      rings.push_back(Chords(ring, 1 << 14));
      // Makes the result independent of the direction a ring is written in. A clockwise outer ring
      // has negative area and sign -1, so it counts as positive; a counterclockwise hole has
      // positive area and sign -1, a clockwise hole negative area and sign 1, so both are taken
      // away.
      signs.push_back((Shoelace(rings.back()).area > 0) != ring.hole ? 1 : -1);
    }
    std::vector<OutlineCell> expected;
    for (int row = 0; row < shape.n2; ++row) {
      for (int column = 0; column < shape.n1; ++column) {
        // Rows count down from the upper edge and columns from the left, the order in which the
        // cells under test arrive.
        const long double left = box.min1 + column * w, top = box.max2 - row * h;
        Sums sums;
        for (std::size_t k = 0; k < rings.size(); ++k) {
          // Four cuts in turn: left, right, bottom, top. Each works on what the one before left
          // over.
          const Path cell = ClipSide(
              ClipSide(ClipSide(ClipSide(rings[k], 0, left, true), 0, left + w, false), 1, top - h, true), 1,
              top, false);
          const Sums s = Shoelace(cell);
          sums.area += signs[k] * s.area;
          sums.first1 += signs[k] * s.first1;
          sums.first2 += signs[k] * s.first2;
        }
        // Leaves out empty cells and slivers below a millionth of a cell, which also keeps the
        // divisions by area away from zero.
        if (sums.area > 1e-6 * w * h)
          expected.push_back({row, column, sums.area, sums.first1 / sums.area, sums.first2 / sums.area});
      }
    }
    const std::vector<OutlineCell> cells = Cells(outline, shape.n1, shape.n2);
    // The chords lose a little of each arc: cells with an arc edge agree to about a millionth.
    const double tolerance = 1e-5 * static_cast<double>(w * h), place = 1e-5 * static_cast<double>(w + h);
    std::size_t j = 0;
    for (const OutlineCell& cell : cells) {
      // The same threshold as for the expected cells; without it an extra sliver would shift j and
      // each later pair would be compared wrongly.
      if (cell.area <= 1e-6 * w * h) continue;  // a sliver the chords may miss
      ASSERT_LT(j, expected.size());
      SCOPED_TRACE("row " + std::to_string(cell.row) + " column " + std::to_string(cell.column));
      EXPECT_EQ(cell.row, expected[j].row);
      EXPECT_EQ(cell.column, expected[j].column);
      EXPECT_NEAR(static_cast<double>(cell.area), static_cast<double>(expected[j].area), tolerance);
      EXPECT_NEAR(static_cast<double>(cell.c1), static_cast<double>(expected[j].c1), place);
      EXPECT_NEAR(static_cast<double>(cell.c2), static_cast<double>(expected[j].c2), place);
      ++j;
    }
    // The loop notices surplus cells; this notices missing ones.
    EXPECT_EQ(j, expected.size());
  }
}

// Over the cells, the areas add up to the outline's area and the first moments to its first moments,
// to the extended format's digits, whatever the shape.
TEST(OutlineCells, AreasAndFirstMomentsAddUpToTheOutlines) {
  for (const ShapeCase& shape : Shapes) {
    SCOPED_TRACE(shape.name);
    const Outline outline = ShapeOutline(shape);
    const CentralMoments exact = *OutlineMoments(outline).Central();
    long double area = 0, first1 = 0, first2 = 0;
    const std::int64_t count = ForEachCoveredCell(outline, shape.n1, shape.n2, [&](const OutlineCell& cell) {
      area += cell.area;
      // Area times centroid turns a cell back into its first moment, which can be summed.
      first1 += cell.area * cell.c1;
      first2 += cell.area * cell.c2;
    });
    EXPECT_GT(count, 0);
    // Doubles next to 1 are farther from it than 1e-16, so the ratio, divided in long double, must
    // round to exactly 1.
    EXPECT_NEAR(static_cast<double>(area / exact.area), 1, 1e-16);
    // A length typical of the shape, so the centroid's tolerance grows with its size.
    const long double size = std::sqrt(exact.area);
    EXPECT_NEAR(static_cast<double>(first1 / area), static_cast<double>(exact.centroid1), 1e-15 * size);
    EXPECT_NEAR(static_cast<double>(first2 / area), static_cast<double>(exact.centroid2), 1e-15 * size);
  }
}

// A polygon that is a rectangle gives the rectangle's fibers: the same cells, numbers and digits.
TEST(PolygonSection, ARectangleGivesTheRectsFibers) {
  struct Case {
    const char* a;
    const char* b;
    const char* n1;
    const char* n2;
    const char* theta;
    const char* coord1;
    const char* coord2;
  };
  const Case cases[] = {
      {"300", "500", "6", "10", "0", "0", "0"},        {"300", "500", "6", "10", "30", "5", "0"},
      {"400", "250", "7", "9", "-45", "12.5", "-30"},  {"1000", "80", "40", "3", "90", "0", "0"},
      {"35", "35", "11", "13", "17.5", "-100", "250"}, {"1200", "600", "24", "12", "180", "0", "1000"},
      {"0.8", "0.3", "3", "7", "1e-3", "0.1", "0.2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " x " + c.b + " in " + c.n1 + " x " + c.n2 + " turned " + c.theta);
    const double a = std::stod(c.a) / 2, b = std::stod(c.b) / 2;
    // The ring is centred on the origin like the rectangle, so theta, coord1 and coord2 mean the
    // same in both runs. RingText gives back the same doubles, so the text costs no precision.
    const std::string points = RingText(RectangleRing(2 * a, 2 * b));
    const PrintOutcome rect = RunSection("rect", {{"a", c.a},
                                                  {"b", c.b},
                                                  {"n1", c.n1},
                                                  {"n2", c.n2},
                                                  {"theta", c.theta},
                                                  {"coord1", c.coord1},
                                                  {"coord2", c.coord2}});
    const PrintOutcome polygon = RunSection("polygon", {{"points", points},
                                                        {"n1", c.n1},
                                                        {"n2", c.n2},
                                                        {"theta", c.theta},
                                                        {"coord1", c.coord1},
                                                        {"coord2", c.coord2}});
    ASSERT_EQ(rect.failure, Failure::None);
    ASSERT_EQ(polygon.failure, Failure::None) << polygon.message;
    // Compares the text itself: a difference in the last printed digit, or in a fiber's order or
    // number, fails.
    EXPECT_EQ(polygon.lines, rect.lines);
  }
}

// The angle 100 x 100 x 10 in 40 x 40 cells: area and first moments equal the exact ones to the printed
// digits, the second moments within 0.1 %.
TEST(PolygonSection, AnAngleMatchesItsExactSection) {
  const SectionKind& kind = *FindSectionKind("polygon");
  const SectionProperties properties = PrintProperties(
      kind, DefaultTextsWith(
                kind, {{"points", "0 0; 100 0; 100 10; 10 10; 10 100; 0 100"}, {"n1", "40"}, {"n2", "40"}}));
  const CentralMoments exact = *properties.exact.Central(), fibers = *properties.fibers.Central();
  // The legs are 100 x 10 and 10 x 90: 1000 + 900 = 1900. Their centroid lies at (1000 · 50 + 900
  // · 5) / 1900 = 545 / 19, about 28.68, which the check on exact.centroid1 uses.
  EXPECT_EQ(exact.area, 1900);
  EXPECT_NEAR(static_cast<double>(fibers.area), 1900, 1e-9);
  EXPECT_NEAR(static_cast<double>(fibers.centroid1), static_cast<double>(exact.centroid1), 1e-9);
  EXPECT_NEAR(static_cast<double>(fibers.centroid2), static_cast<double>(exact.centroid2), 1e-9);
  EXPECT_NEAR(static_cast<double>(exact.centroid1), 545.0 / 19, 1e-12);
  // Cells of 2.5 fit the legs' width of 10, so no cell is cut. Lumping each at its centre leaves
  // out its own second moment, together 1900 · 2.5² / 12, about 990 of 1.80e6 or 0.055 %, which
  // the tolerance of 0.1 % allows for.
  for (const auto of : {&CentralMoments::i11, &CentralMoments::i22, &CentralMoments::i12})
    EXPECT_NEAR(static_cast<double>(fibers.*of / exact.*of), 1, 1e-3);
}

// A bad outline stops the Print before anything is written or drawn, as an input check.
TEST(PolygonSection, ABadOutlineWritesNothing) {
  const PrintOutcome crossing = RunSection("polygon", {{"points", "0 0; 10 0; 10 10; 5 -5; 0 10"}});
  EXPECT_EQ(crossing.failure, Failure::Input);
  EXPECT_EQ(crossing.message,
            Refused + "points, ring 1: the segment from point 1 crosses the segment from point 4");
  EXPECT_TRUE(crossing.lines.empty());
  EXPECT_EQ(crossing.ops.size(), 1u);  // the erase
  // The first hole point, (90, 90), is inside; (110, 90) is the one named. An error in the holes
  // field stops the run as early as one in the points.
  const PrintOutcome outside =
      RunSection("polygon", {{"points", "0 0; 100 0; 100 100; 0 100"}, {"holes", "90 90; 110 90; 110 110"}});
  EXPECT_EQ(outside.failure, Failure::Input);
  EXPECT_EQ(outside.message, Refused + "holes, ring 1, point 2: outside the outer ring");
  EXPECT_TRUE(outside.lines.empty());
}

}  // namespace
}  // namespace tessaline
