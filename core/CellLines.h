#pragma once
// The lines between a solid region's cells, as its fibers divide it, in section coordinates: what a
// drawing of the region's mesh needs, worked out from the kind's fields without printing. The lines come
// in families of evenly spaced ones (a ladder of straight lines, concentric rings, a fan of radial lines),
// each family given by its first line, its step and its count, so that a mesh of a million cells is a few
// numbers and a drawing can leave out a family whose lines would run together.
//
//   a rect 300 x 500 in 3 x 2 cells about (0, 0): a ladder of 4 lines from (-150, -250) to (-150, 250),
//     step (100, 0), and one of 3 lines from (-150, 250) to (150, 250), step (0, -250)
//   a disc of D = 400 in 8 rings of 32 sectors: rings about the reference point from radius 200 in steps
//     of -25, 8 of them (the centre is no line); a fan of 32 radial lines from 0 to 200, every 11.25
//     degrees from theta

#include <cstdint>
#include <utility>
#include <vector>

#include "core/Extended.h"
#include "core/Outline.h"
#include "core/RebarListing.h"

namespace tessaline {

// `count` straight lines: line i runs from `from` + i `fromStep` to `to` + i `toStep`. Parallel lines
// share one step; nested rectangles' sides have steps of their own at either end.
struct CellLadder {
  ReferencePoint from, to;
  ReferencePoint fromStep, toStep;  // each a displacement
  std::int32_t count = 0;
};

// `count` whole circles about `centre`, of radius first + i step.
struct CellRings {
  ReferencePoint centre;
  double first = 0;
  double step = 0;
  std::int32_t count = 0;
};

// `count` radial lines about `centre` from radius `inner` to `outer`, line i at startDegrees + i
// stepDegrees counter-clockwise from coordinate 1.
struct CellFan {
  ReferencePoint centre;
  double inner = 0, outer = 0;
  double startDegrees = 0, stepDegrees = 0;
  std::int32_t count = 0;
};

struct CellLines {
  std::vector<CellLadder> ladders;
  std::vector<CellRings> rings;
  std::vector<CellFan> fans;
  // The lines cross the whole of the region's bounds and show its cells only clipped to its outline
  // (a grid over an outline's box); otherwise they lie within the solid as they are.
  bool clipToOutline = false;

  bool Empty() const { return ladders.empty() && rings.empty() && fans.empty(); }
};

// A line in the section's own axes of an outline, from (from1, from2) to (to1, to2).
struct OwnLine {
  Wide from1 = 0, from2 = 0, to1 = 0, to2 = 0;
};

// `count` copies of `first`, each moved by (step1, step2) from the one before, in the own axes of
// `placement` and placed as it places its outline (turned, then moved to its reference point).
// ParallelLadder(Outline{{}, 10, 0}, {0, 0, 0, 5}, 2, 0, 3) -> lines at coordinate 1 = 10, 12, 14 from
// coordinate 2 = 0 to 5; turned by 90 degrees the same ladder runs upwards from (10, 0).
CellLadder ParallelLadder(const Outline& placement, OwnLine first, Wide step1, Wide step2,
                          std::int32_t count);

// The grid of n1 x n2 equal cells over the outline's own bounds, turned and moved with it, as
// ForEachCoveredCell cuts it (core/OutlineCells.h): n1 + 1 lines across coordinate 1 from the left, n2 + 1
// across coordinate 2 from the top; clipToOutline set. Needs n1, n2 >= 1 and an outline with a vertex.
// A square of side 2 about (0, 0) in 2 x 1 -> lines at x = -1, 0, 1 from y = -1 to 1 and at y = 1, -1.
CellLines OutlineGridLines(const Outline& outline, std::int32_t n1, std::int32_t n2);

// Line `i` of the ladder, 0 <= i < count: its ends.
std::pair<ReferencePoint, ReferencePoint> LadderLine(const CellLadder& ladder, std::int32_t i);

// How far apart neighbouring lines of a family lie: a ladder's least step across its first line (0 for a
// first line of no length), the rings' step, the fan's gap at its outer radius.
double Spacing(const CellLadder& ladder);
double Spacing(const CellRings& rings);
double Spacing(const CellFan& fan);

}  // namespace tessaline
