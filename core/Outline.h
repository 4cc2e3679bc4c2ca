#pragma once
// A section's outline: rings of straight and circular-arc segments, some of them holes, in the section's
// own axes, and where those axes lie in the section (turned, then moved to the reference point). Its
// exact area, first and second moments are the rings' by Green's theorem, every segment in closed form;
// a drawing takes the rings turned and moved.
//
// A segment is a vertex and its bulge, as drawings keep them: the segment runs from its vertex to the
// next one, straight for a bulge of 0, otherwise on the circular arc whose bulge is tan(angle / 4),
// positive counter-clockwise. A half circle has bulge 1 (counter-clockwise) or -1; a whole circle is two
// half circles. Axes and signs of the moments as in core/AreaMoments.h.

#include <optional>
#include <vector>

#include "core/AreaMoments.h"
#include "core/Extended.h"
#include "core/RebarListing.h"

namespace tessaline {

// The outline's coordinates and sums: the 113-bit binary128 format (GCC's __float128, its arithmetic in
// libgcc on Linux and MinGW alike), so that a wall's inner face, D/2 - t, is exact beside its outer face
// however thin the wall, and the sums of rings that cancel (a thin pipe's pi (R^2 - r^2)) keep the
// extended format's digits.
__extension__ typedef __float128 Wide;

struct OutlineVertex {
  Wide x1 = 0;  // in the section's own axes, from their origin
  Wide x2 = 0;
  Extended bulge = 0;  // of the segment from this vertex to the next
};

struct OutlineRing {
  std::vector<OutlineVertex> vertices;  // the last joined back to the first; either orientation
  bool hole = false;
};

struct Outline {
  // The solid: what lies inside the rings that are not holes and outside those that are.
  std::vector<OutlineRing> rings;
  // The section's own axes turned by `radians` counter-clockwise about their origin, which lies at
  // (origin1, origin2) of the section: the reference point.
  Extended origin1 = 0;
  Extended origin2 = 0;
  Extended radians = 0;
};

// A rectangle w along axis 1 and h along axis 2 centred at (c1, c2), its corners counter-clockwise from
// the lower left: RectangleRing(2, 6, 0, 10) -> (-1, 7), (1, 7), (1, 13), (-1, 13).
OutlineRing RectangleRing(Wide w, Wide h, Wide c1 = 0, Wide c2 = 0, bool hole = false);
// A circle of `radius` about (c1, c2) as two half circles counter-clockwise from (c1 + radius, c2):
// CircleRing(5) -> (5, 0) bulge 1, (-5, 0) bulge 1.
OutlineRing CircleRing(Wide radius, Wide c1 = 0, Wide c2 = 0, bool hole = false);

// The area and the first and second moments of the solid, about the reference point in section
// coordinates, summed without losing digits to the rings' cancelling one another: a pipe of D = 200 and
// t = 10 -> area 1900 pi, I11 = I22 = pi/64 (200^4 - 180^4), as to within the last digits of the
// extended format. A ring whose signed area is negative (clockwise) counts as the same ring
// counter-clockwise. An outline without rings has no area (Central() is nullopt).
AreaMoments OutlineMoments(const Outline& outline);

// The smallest box with sides along the section's own axes that holds the outline, arcs included:
// CircleRing(5, 1, 0) -> {-4, -5, 6, 5}. nullopt for an outline without a vertex.
struct OutlineBox {
  Extended min1 = 0, min2 = 0, max1 = 0, max2 = 0;
};
std::optional<OutlineBox> OwnBounds(const Outline& outline);

// A point of the section's own axes in section coordinates, turned and moved, stored as doubles.
ReferencePoint Placed(const Outline& outline, Wide x1, Wide x2);

// The outline as drawn, in section coordinates.
struct PlacedCircle {
  ReferencePoint centre;
  double radius = 0;
};
struct PlacedSegment {
  ReferencePoint from;  // its start; it ends at the next segment's start
  bool arc = false;
  // For an arc: its circle, and where it starts and how far it turns, in degrees counter-clockwise
  // from coordinate 1; and where it reaches furthest along each coordinate, for a bounding box.
  PlacedCircle circle;
  double startDegrees = 0;
  double sweepDegrees = 0;
  std::vector<ReferencePoint> extremes;
};
struct PlacedRing {
  std::vector<PlacedSegment> segments;
  std::optional<PlacedCircle> whole;  // the ring is this one whole circle (two half circles)
  bool hole = false;
};
// The rings turned and moved: the pipe's defaults -> two whole circles about (0, 0) of radii 100 and 90.
std::vector<PlacedRing> PlacedRings(const Outline& outline);

}  // namespace tessaline
