#pragma once
// The Print of a kind that is its outline: the polygon and the rolled profiles. The outline, in its own axes,
// is drawn to fit the 200-pixel square about its box's middle, turned by theta as the section is; its
// bounding box cut into n1 by n2 equal cells gives one fiber for each covered cell, with the covered part's
// area at its centroid, row by row from the top, each row left to right, turned by theta degrees about the
// outline's origin and moved to the reference point.

#include <cstdint>

#include "core/Outline.h"
#include "sections/PrintFrame.h"

namespace tessaline {

// Reads the fields every such kind ends with, n1, n2, coord1, coord2, theta and the settings, in that
// order, then draws the outline and writes the header and the fibers.
void PrintOutlineFibers(PrintFrame& print, const Outline& outline);

// The bulge of a quarter circle, counter-clockwise: tan(pi / 8).
Extended QuarterBulge();

// Adds the vertex (x1, x2) that the segment of `bulge` leaves, unless it is where the last one is,
// which then takes the bulge: a radius that fills a side leaves no straight segment of no length.
void AddVertex(OutlineRing& ring, Wide x1, Wide x2, Extended bulge = 0);
// The same for the vertex that closes the ring onto its first one.
void CloseRing(OutlineRing& ring);

// The ring moved by (d1, d2): for a profile whose reference point is its centroid.
void MoveRing(OutlineRing& ring, Wide d1, Wide d2);

}  // namespace tessaline
