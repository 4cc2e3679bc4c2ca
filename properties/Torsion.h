#pragma once
// St Venant torsion of a solid part: its torsion constant J and its shear centre, from its outline.
//
// Closed forms where they are exact: a whole circle, or an annulus of two concentric circles,
// J = pi (D^4 - Di^4) / 32 about its centre; a single rectangle a x b (a >= b), the series
//   J = a b^3 / 3 (1 - 192 b / (pi^5 a) sum over odd n of tanh(n pi a / (2 b)) / n^5),
// its shear centre at its centre. Every other outline whose segments all run along its own axes (the
// box, the I-section, rectangles with rectangular holes) is solved for its warping function by finite
// elements: the outline is cut along every vertex's coordinates into blocks, the blocks into square-ish
// cells of nine-node quadrilaterals, and the Neumann problem solved with Eigen's sparse Cholesky. The
// same warping gives the shear centre (Trefftz's, which needs no Poisson's ratio). Every other outline
// (slanted edges, arcs, the rolled profiles' fillets) is solved on a mesh of six-node triangles
// (properties/OutlineMesh.h), its arcs' pieces curved; nullopt only where the mesh would need more
// points than it is allowed (a sliver, long and very thin) or the digits cannot resolve the outline.
//
//   the default pipe (D 200, t 10)  -> J = pi (200^4 - 180^4) / 32 = 17195000 pi, shear centre (0, 0)
//   a rect of a 100, b 200 -> J = 45736335.4... (0.229 a^3 b of the tables), at its reference point
//   the default box  (300 x 150 x 10) -> finite elements on the grid
//   the default ibeam (its root fillets), a polygon -> finite elements on triangles

#include <cstddef>
#include <optional>

#include "core/Extended.h"
#include "core/Outline.h"
#include "properties/OutlineMesh.h"
#include "properties/SectionProperties.h"

namespace tessaline {

// The closed form where the outline has one, else the finite elements of WarpingTorsion, else those of
// MeshedTorsion; nullopt for an outline none of them solves (or without area). The shear centre in
// section coordinates.
std::optional<TorsionProperties> OutlineTorsion(const Outline& outline);

// The series of a rectangle w x h: RectangleTorsion(100, 200) -> 45736335.4...; either order.
Extended RectangleTorsion(Extended w, Extended h);

// The finite-element solution for an outline whose segments all run along its own axes, with cells
// no larger than about `cellsAcross` to the thinnest block and at most `maxCells` cells in all (the
// cells grow to keep to it); nullopt for any other outline. Meant for the outlines OutlineTorsion
// gives it, and for tests that compare it with the closed forms (a rectangle within 0.01 %).
struct WarpingMesh {
  int cellsAcross = 6;
  std::size_t maxCells = 60000;
};
std::optional<TorsionProperties> WarpingTorsion(const Outline& outline, const WarpingMesh& mesh = {});

// The finite-element solution on triangles, for any outline of straight segments and arcs with holes;
// nullopt where MeshOutline gives no mesh. A rectangle turned 30 degrees -> within 0.01 % of the series.
std::optional<TorsionProperties> MeshedTorsion(const Outline& outline, const MeshSize& size = {});

}  // namespace tessaline
