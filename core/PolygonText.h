#pragma once
// The text of a polygon's rings, as typed in a field, a section file's cell or tessaline-cli: points
// separated by ";", the two coordinates of a point separated by spaces (so that a decimal comma reads),
// an optional third number being the bulge of the segment that starts at the point (core/Outline.h);
// in the holes field, rings separated by "|". Either orientation. A ";" after the last point and a last
// point equal to the first are let pass.
//
// A ring is refused, with an InputError naming the field, the ring and the point, when a number does not
// read or lies beyond a double, a point has not two or three numbers, it has fewer than three points
// (two where a bulge makes it enclose an area), it encloses no area or it crosses itself; a hole, when it
// lies outside the outer ring or overlaps another hole. The validity of the rings is Boost.Geometry's,
// with each arc taken as chords a 64th of a turn long or shorter.

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Outline.h"
#include "core/PrintErrors.h"

namespace tessaline {

// A refusal that names a point: the InputError, and which ring of its field and which point of the
// ring it names (both from 1), so that a window can show the point's text (PointPlace).
class RingPointError : public InputError {
 public:
  RingPointError(std::string_view detail, std::size_t ring, std::size_t point)
      : InputError(detail), ring_(ring), point_(point) {}
  std::size_t Ring() const { return ring_; }
  std::size_t Point() const { return point_; }

 private:
  std::size_t ring_;
  std::size_t point_;
};

// The outer ring of the field `points`.
// ReadOuterRing("0 0; 300 0; 300 20; 0 20") -> the four corners;
// ReadOuterRing("1 0 1; -1 0 1") -> a circle of radius 1;
// ReadOuterRing("0 0; 1 0") -> throws "...: points, ring 1: 2 points, not 3 or more (or 2 with an arc)"
// ReadOuterRing("0 0; 1,5 0; 1 1") -> throws
//   "...: points, ring 1, point 2, number 1: '1,5' is not a valid floating point value"
OutlineRing ReadOuterRing(std::string_view text, std::string_view decimalSeparator = ".");

// The holes of the field `holes` in the outer ring `outer`, each marked as a hole; none for a blank text.
// ReadHoles("10 10; 20 10; 20 20 | 30 30; 40 30; 40 40", outer) -> two holes;
// ReadHoles("500 5; 510 5; 510 15", outer of 300 by 20) -> throws
//   "...: holes, ring 1, point 1: outside the outer ring"
std::vector<OutlineRing> ReadHoles(std::string_view text, const OutlineRing& outer,
                                   std::string_view decimalSeparator = ".");

// A point of a list, and the optional third number typed after it.
struct ListedPoint {
  Extended x1 = 0;
  Extended x2 = 0;
  std::optional<Extended> third;
};

// A list of points in the same text, for bars at listed places: "x y [third]; ...", at least one, refused
// as a ring's numbers are, named by the field and the point (a RingPointError of ring 0). A third number of
// 0 counts as none.
// ReadPointList("0 0; 100 0 490.9", "points") -> {(0, 0)}, {(100, 0), 490.9}
// ReadPointList("", "points") -> throws "...: points: no point"
// ReadPointList("0 0; 1 x", "points") -> throws
//   "...: points, point 2, number 2: 'x' is not a valid floating point value"
std::vector<ListedPoint> ReadPointList(std::string_view text, std::string_view field,
                                       std::string_view decimalSeparator = ".");

// Where the text of point `point` of ring `ring` (both from 1) lies in a field's text: its first byte
// and its length, the blanks around it left out; nullopt when the text has no such point.
// PointPlace("0 0; 10 0; 1x 10", 1, 3) -> {11, 5};  PointPlace("1 1; 2 1; 2 2 | 5 5;6 5", 2, 2) -> {20, 3}
std::optional<std::pair<std::size_t, std::size_t>> PointPlace(std::string_view text, std::size_t ring,
                                                              std::size_t point);

// Whether the point (x1, x2) lies inside the ring or on it, the ring's arcs taken as chords.
// RingCovers(RectangleRing(2, 2), 0, 1) -> true;  RingCovers(CircleRing(1), 0.9, 0.9) -> false
bool RingCovers(const OutlineRing& ring, Extended x1, Extended x2);

// The ring as its text, every number in the shortest form that reads back to the same double, with
// `decimalSeparator`: RingText(RectangleRing(2, 1)) -> "-1 -0.5; 1 -0.5; 1 0.5; -1 0.5".
std::string RingText(const OutlineRing& ring, std::string_view decimalSeparator = ".");

}  // namespace tessaline
