#pragma once
// A mesh of six-node triangles that covers an outline of straight segments and arcs, holes included, for
// the finite elements of the torsion (properties/Torsion.h).
//
// The boundary is cut into pieces no longer than the size asked for, arcs by halving (a half arc's
// bulge is b / (1 + sqrt(1 + b^2)), so no sine is needed), and the inside filled with a triangular
// lattice of that size kept clear of the boundary. A piece whose circle on it as diameter holds another
// point is halved until none does, which puts every piece among the edges of the Delaunay triangulation
// of all the points; the triangles then lie wholly inside the solid or wholly outside it, and those
// inside are kept. Walls thinner than the size are met by pieces of about twice their thickness, so a
// long thin sliver needs many: past `maxPoints` there is no mesh. The mid-side node of a piece of an arc
// lies on the arc. Plain + - * / and sqrt only, so that every system gives the same mesh.
//
//   a square of side 2 with size 1 -> 4 pieces a side and a lattice inside, area 4 to the last digits
//   a pipe's annulus -> its circles by 2^k pieces each, the triangles between them

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "core/Outline.h"

namespace tessaline {

struct MeshSize {
  int across = 40;                // pieces and lattice spacing: the larger side of the bounds over this
  std::size_t maxPoints = 60000;  // the most corner nodes before the halvings; more gives no mesh
  int halvings = 1;               // each triangle of the Delaunay mesh split in four so many times
};

struct TriangleMesh {
  // In the outline's own axes less (offset1, offset2), the middle of its bounds, over `scale`, the power
  // of two at or above its larger side, for digits.
  double offset1 = 0, offset2 = 0;
  long double scale = 1;
  std::vector<std::array<double, 2>> nodes;
  // Corners counter-clockwise, then the mid-side nodes of the sides 0-1, 1-2, 2-0.
  std::vector<std::array<int, 6>> triangles;
};

// The mesh of the solid; nullopt for an outline without area, one whose digits cannot resolve it, or one
// that would need more points than allowed.
std::optional<TriangleMesh> MeshOutline(const Outline& outline, const MeshSize& size = {});

}  // namespace tessaline
