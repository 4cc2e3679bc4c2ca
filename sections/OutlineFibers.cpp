/*
 * Draws an outline and writes its fibers, and offers the small helpers that build its rings.
 * PrintOutlineFibers reads the fields first, then strokes each ring, then writes the header and
 * one fiber for each covered cell. Drawing and fibers share one cosine and sine of theta, so the
 * marks fall inside the turned outline.
 */
#include "sections/OutlineFibers.h"

#include <cmath>

#include "core/ExtendedTrig.h"
#include "core/NumberText.h"
#include "core/OutlineCells.h"

namespace tessaline {

void PrintOutlineFibers(PrintFrame& print, const Outline& outline) {
  const std::int32_t n1 = print.Count("n1");
  const std::int32_t n2 = print.Count("n2");
  const ReferencePoint origin = print.Point();
  const Extended theta = print.Real("theta");
  const RebarSettings& settings = print.ReadSettings();
  const Extended thetaR = Store((Pi * theta) / 180);
  const OutlineBox box = *OwnBounds(outline);

  CheckDiagram& diagram = print.Diagram();
  const int xc = print.Xc(), yc = print.Yc();
  const Extended mid1 = (box.min1 + box.max1) / 2, mid2 = (box.min2 + box.max2) / 2;
  // Pixels per unit, set by the longer side of the unturned box: 300 by 300 gives 2/3.
  const Extended k = 200 / std::fmax(box.max1 - box.min1, box.max2 - box.min2);
  const Extended c = Cos(thetaR), s = Sin(thetaR);
  const auto screenX = [&](Extended u, Extended v) {
    return rnd(xc + (c * (u - mid1) - s * (v - mid2)) * k);
  };
  // Subtracted from yc because screen y grows downwards.
  const auto screenY = [&](Extended u, Extended v) {
    return rnd(yc - (s * (u - mid1) + c * (v - mid2)) * k);
  };
  SetPen(diagram, clBlue, 5);
  for (const OutlineRing& ring : outline.rings) {
    const std::size_t n = ring.vertices.size();
    const auto at = [&](std::size_t i) {
      return std::pair{static_cast<Extended>(ring.vertices[i % n].x1),
                       static_cast<Extended>(ring.vertices[i % n].x2)};
    };
    diagram.MoveTo(screenX(at(0).first, at(0).second), screenY(at(0).first, at(0).second));
    for (std::size_t i = 0; i < n; ++i) {
      const auto [x0, y0] = at(i);
      const auto [x1, y1] = at(i + 1);
      const Extended bulge = ring.vertices[i].bulge;
      if (bulge != 0) {
        // An arc in steps of a 64th of a turn at most, from its circle.
        const Extended dx = x1 - x0, dy = y1 - y0, behind = (1 - bulge * bulge) / (4 * bulge);
        // The centre lies on the chord's perpendicular bisector, left of the direction of travel
        // when behind is positive. A quarter circle's bulge, about 0.414, gives behind = 1/2; a
        // half circle's, 1, gives 0, the chord's middle.
        const Extended o1 = x0 + dx / 2 - behind * dy, o2 = y0 + dy / 2 + behind * dx;
        // Our own arc tangent and the root of a sum of squares: the same pixels on every platform.
        const Extended start = ExtendedAtan2(y0 - o2, x0 - o1);
        const Extended r = std::sqrt((x0 - o1) * (x0 - o1) + (y0 - o2) * (y0 - o2));
        // The bulge is the tangent of a quarter of the sweep, so its sign carries the turning
        // direction into phi.
        const Extended sweep = 4 * ExtendedAtan(bulge);
        const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (TwoPi / 64))));
        // The end point is left to the LineTo after this block, which uses the vertex itself and
        // so joins the next segment without rounding.
        for (int step = 1; step < steps; ++step) {
          const Extended phi = start + sweep * step / steps;
          const Extended u = o1 + r * Cos(phi), v = o2 + r * Sin(phi);
          diagram.LineTo(screenX(u, v), screenY(u, v));
        }
      }
      diagram.LineTo(screenX(x1, y1), screenY(x1, y1));
    }
  }

  // The cells are found twice: once to count them for the header, then to write them.
  print.AppendHeader(ForEachCoveredCell(outline, n1, n2, [](const OutlineCell&) {}));
  const Extended X0 = origin.coord1, Y0 = origin.coord2;
  std::int64_t offset = 0;
  ForEachCoveredCell(outline, n1, n2, [&](const OutlineCell& cell) {
    const Extended u = cell.c1, v = cell.c2;
    print.AppendFiber({FiberNumber(settings.firstNumber, offset++), RoundArea(cell.area),
                       Store((c * u - s * v) + X0), Store((s * u + c * v) + Y0)});
    // Tested after AppendFiber, so fibers and their numbers are the same with or without marks.
    if (!print.Marks()) return;
    const int px = screenX(u, v), py = screenY(u, v);
    SetPen(diagram, clBlue, 2);
    diagram.Ellipse(px - 2, py - 2, px + 2, py + 2);
  });
}

Extended QuarterBulge() {
  return std::sqrt(Extended(2)) - 1;
}

void AddVertex(OutlineRing& ring, Wide x1, Wide x2, Extended bulge) {
  if (!ring.vertices.empty() && ring.vertices.back().x1 == x1 && ring.vertices.back().x2 == x2) {
    ring.vertices.back().bulge = bulge;
    return;
  }
  ring.vertices.push_back({x1, x2, bulge});
}

// The dropped vertex's bulge goes with it, as its segment had no length.
void CloseRing(OutlineRing& ring) {
  if (ring.vertices.size() > 1 && ring.vertices.back().x1 == ring.vertices.front().x1 &&
      ring.vertices.back().x2 == ring.vertices.front().x2)
    ring.vertices.pop_back();
}

// Bulges stay, since a shift leaves each arc's shape alone.
void MoveRing(OutlineRing& ring, Wide d1, Wide d2) {
  for (OutlineVertex& vertex : ring.vertices) {
    vertex.x1 += d1;
    vertex.x2 += d2;
  }
}

}  // namespace tessaline
