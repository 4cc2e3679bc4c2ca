#pragma once
// An outline cut into a grid of n1 by n2 equal cells over its own bounding box: for each cell that the
// solid covers, the area and centroid of the covered part, which is the outline clipped to the cell with
// its arcs kept as arcs, integrated in closed form.
//
// Each segment of the outline is split where it crosses the grid's lines, and each piece adds its terms
// to the one cell it lies in; a cell's covered part then follows by Green's theorem from its own pieces
// and those above it in its column, so that the work grows with the cells and the crossings, never with
// the vertices times the cells. Sums in binary128 (core/Outline.h's Wide), one rounding to the extended
// format: over the cells the areas add up to the outline's area and the first moments to its first
// moments, whatever the shape.

#include <cstdint>
#include <functional>

#include "core/Extended.h"
#include "core/Outline.h"

namespace tessaline {

struct OutlineCell {
  std::int32_t row = 0;     // from the top, 0 .. n2 - 1
  std::int32_t column = 0;  // from the left, 0 .. n1 - 1
  Extended area = 0;        // of the covered part
  Extended c1 = 0, c2 = 0;  // its centroid, in the outline's own axes
};

// Calls `visit` for every covered cell, row by row from the top, each row left to right, and gives the
// number of cells visited. The grid spans OwnBounds(outline); a cell counts as covered when its covered
// part is more than 2^-40 of the cell (less is the rounding of a vertex that lies on a grid line). The
// outline's placement (turn, reference point) plays no part. Needs n1, n2 >= 1 and an outline of some
// area: a square of side 2 about (0, 0) in 2 x 1 cells -> {0, 0, 2, -0.5, 0}, {0, 1, 2, 0.5, 0}; a circle
// of radius 1 in 1 x 2 cells -> {0, 0, pi/2, 0, 4/(3 pi)}, {1, 0, pi/2, 0, -4/(3 pi)}.
std::int64_t ForEachCoveredCell(const Outline& outline, std::int32_t n1, std::int32_t n2,
                                const std::function<void(const OutlineCell&)>& visit);

}  // namespace tessaline
