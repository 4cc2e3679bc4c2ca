/*
 * Turns the text of a polygon into rings of vertices and back, and refuses faulty text by throwing
 * an error that names the ring and point. Text is cut at '|' into rings, at ';' into points and at
 * blanks into numbers; a ring is then flattened to chords, scaled and given to Boost.Geometry for
 * the checks, while the ring handed back keeps its arcs. The outer ring must be read before the
 * holes, because its box sets the scale for them and its chords are what they must lie within.
 */
#include "core/PolygonText.h"

// GCC 12 sees Boost.Geometry's rescaling policy as maybe uninitialised once inlined here; it is not.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>

#include "core/PrintErrors.h"
#include "core/Readers.h"

namespace tessaline {
namespace {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint, true, false>;  // clockwise, as Boost.Geometry keeps its own, open

// Where a ring lies in the texts: "points, ring 1" or "holes, ring 3".
struct RingPlace {
  // A view, so the field's name must outlive the place.
  std::string_view field;
  std::size_t ring;  // 0 for a list of points, which is no ring
  std::string Name() const {
    return ring == 0 ? std::string(field) : std::string(field) + ", ring " + std::to_string(ring);
  }
  // Points are named from 1, so a caller that holds an index adds 1 first.
  std::string Point(std::size_t point) const { return Name() + ", point " + std::to_string(point); }
};

[[noreturn]] void Refuse(const std::string& detail) {
  throw InputError(detail);
}

// The refusal of a point: its place, then what is wrong there.
[[noreturn]] void RefuseAt(const RingPlace& place, std::size_t point, const std::string& detail) {
  // The numbers travel beside the message, counted from 1 as PointPlace takes them.
  throw RingPointError(place.Point(point) + detail, place.ring, point);
}

// Empty parts are kept, so n separators give n + 1 parts and an empty text gives one empty part:
// "1 2;" -> "1 2", "". The parts are views into the text.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

bool Blank(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

// Unlike Split, a run of blanks separates once and blanks at the ends give nothing: " 3  4 " ->
// "3", "4".
std::vector<std::string_view> Numbers(std::string_view text) {
  std::vector<std::string_view> numbers;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(" \t", at)) != std::string_view::npos) {
    const std::size_t end = std::min(text.find_first_of(" \t", at), text.size());
    numbers.push_back(text.substr(at, end - at));
    at = end;
  }
  return numbers;
}

// The points of one ring's text, each with its optional third number (0 when not given).
std::vector<OutlineVertex> ReadPoints(std::string_view text, const RingPlace& place,
                                      std::string_view separator) {
  std::vector<std::string_view> points = Split(text, ';');
  // One closing ';' is allowed. A blank part anywhere else stays and is refused below as 0
  // numbers, so that the point numbers in messages match the text.
  if (points.size() > 1 && Blank(points.back())) points.pop_back();
  std::vector<OutlineVertex> read;
  for (std::size_t p = 0; p < points.size(); ++p) {
    const std::vector<std::string_view> numbers = Numbers(points[p]);
    if (numbers.size() != 2 && numbers.size() != 3) {
      if (points.size() == 1 && numbers.empty()) break;  // no point at all: too few, below
      RefuseAt(place, p + 1, ": " + std::to_string(numbers.size()) + " numbers, not 2 or 3");
    }
    Extended values[3] = {0, 0, 0};
    for (std::size_t k = 0; k < numbers.size(); ++k) {
      const std::string where = ", number " + std::to_string(k + 1) + ": ";
      try {
        values[k] = ReadReal(numbers[k], separator);
      } catch (const ConversionError& error) {
        RefuseAt(place, p + 1, where + error.what());
      }
      // Written as a negated comparison so that NaN is refused along with infinities and whatever
      // a double cannot hold; the cast below relies on it.
      if (!(std::fabs(values[k]) <= std::numeric_limits<double>::max()))
        RefuseAt(place, p + 1, where + "'" + std::string(numbers[k]) + "' is out of range");
      // Rounded to double, the type that RingText writes from and Boost.Geometry's points hold.
      values[k] = static_cast<double>(values[k]);
    }
    read.push_back({values[0], values[1], values[2]});
  }
  return read;
}

OutlineRing ReadRing(std::string_view text, const RingPlace& place, bool hole, std::string_view separator) {
  OutlineRing ring{ReadPoints(text, place, separator), hole};
  // The ring closes itself, so a last point that repeats the first would only add a segment of no
  // length: "0 0; 4 0; 4 3; 0 0" keeps three vertices. The repeated point's bulge is dropped with
  // it.
  if (ring.vertices.size() > 1 && ring.vertices.back().x1 == ring.vertices.front().x1 &&
      ring.vertices.back().x2 == ring.vertices.front().x2)
    ring.vertices.pop_back();
  const bool arc = std::any_of(ring.vertices.begin(), ring.vertices.end(),
                               [](const OutlineVertex& v) { return v.bulge != 0; });
  // Two points enclose something only when an arc joins them: "-5 0 1; 5 0 1" is a circle of
  // radius 5.
  if (ring.vertices.size() < 2 || (ring.vertices.size() == 2 && !arc))
    Refuse(place.Name() + ": " + std::to_string(ring.vertices.size()) +
           " points, not 3 or more (or 2 with an arc)");
  return ring;
}

// A ring as Boost.Geometry takes it, clockwise, its arcs as chords; for each point and for each
// chord (from the point to the next), the ring's segment it lies on, by the segment's first point.
struct Chords {
  BPolygon polygon;
  // Indices from 0 into the ring's vertices, one for each point of the polygon. The two lists
  // differ only when the polygon was reversed.
  std::vector<std::size_t> from;
  std::vector<std::size_t> chordFrom;
};

// Boost.Geometry takes its coordinates to a grid of integers, which overflows far from the origin: the
// chords are given about the middle of the outer ring's box, in units of its larger half side.
struct Frame {
  // A coordinate x becomes (x - middle1) / unit: a box from 100 to 104 by 0 to 2 has its middle at
  // (102, 1) and unit 2, so x = 104 becomes 1. The outer ring thus spans -1 to 1 at most.
  Extended middle1 = 0, middle2 = 0, unit = 1;
};

// The ring's arcs as chords, in the extended format: the points, and for each the ring's point it stems from.
std::vector<std::pair<Extended, Extended>> ChordPoints(const OutlineRing& ring,
                                                       std::vector<std::size_t>& from) {
  // `from` is appended to in step with the points, so it must come in empty for the indices to
  // match.
  std::vector<std::pair<Extended, Extended>> points;
  const std::size_t n = ring.vertices.size();
  for (std::size_t i = 0; i < n; ++i) {
    const OutlineVertex& a = ring.vertices[i];
    const OutlineVertex& b = ring.vertices[(i + 1) % n];
    const Extended x0 = static_cast<Extended>(a.x1), y0 = static_cast<Extended>(a.x2);
    points.emplace_back(x0, y0);
    from.push_back(i);
    // A segment adds its start but not its end, which the next vertex adds; a straight one is done
    // here.
    if (a.bulge == 0) continue;
    const Extended dx = static_cast<Extended>(b.x1) - x0, dy = static_cast<Extended>(b.x2) - y0;
    const Extended sweep = 4 * std::atan(a.bulge);
    // A chord spans at most 1/64 of a turn: a half circle, bulge 1, gets 32. The least is 2, so
    // that a flat arc still has a point off its chord and a ring of two vertices still makes a
    // polygon of three points.
    const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (TwoPi / 64))));
    // The point at a fraction f of the arc, from the chord: the arc's bulge-angle rotation of the
    // chord's direction, scaled to the sub-chord.
    const Extended cx = x0 + dx / 2 - (1 - a.bulge * a.bulge) / (4 * a.bulge) * dy;
    // The centre lies on the chord's perpendicular through its middle, to the left for a bulge
    // between 0 and 1: from (0, 0) to (2, 0) with bulge 0.5 the factor is 0.75 / 2 = 0.375, the
    // centre (1, 0.75) and the radius 1.25.
    const Extended cy = y0 + dy / 2 + (1 - a.bulge * a.bulge) / (4 * a.bulge) * dx;
    const Extended start = std::atan2(y0 - cy, x0 - cx);
    const Extended r = std::hypot(x0 - cx, y0 - cy);
    // Only the inner points are computed, so the vertices stay exactly as given. The sweep has the
    // bulge's sign, which makes a negative bulge step clockwise.
    for (int k = 1; k < steps; ++k) {
      const Extended phi = start + sweep * k / steps;
      points.emplace_back(cx + r * std::cos(phi), cy + r * std::sin(phi));
      from.push_back(i);
    }
  }
  return points;
}

// Measured on the chord points, so that a bulging arc widens the box. The ring needs at least one
// vertex, as the first point is read unconditionally.
Frame FrameOf(const OutlineRing& outer) {
  std::vector<std::size_t> from;
  const std::vector<std::pair<Extended, Extended>> points = ChordPoints(outer, from);
  Extended min1 = points[0].first, max1 = min1, min2 = points[0].second, max2 = min2;
  for (const auto& [x, y] : points) {
    min1 = std::fmin(min1, x), max1 = std::fmax(max1, x);
    min2 = std::fmin(min2, y), max2 = std::fmax(max2, y);
  }
  // Half the larger side, one unit for both axes, keeps the shape undistorted. When all points
  // coincide it is 0, and 1 stands in to avoid dividing by zero.
  const Extended unit = std::fmax(max1 - min1, max2 - min2) / 2;
  return {(min1 + max1) / 2, (min2 + max2) / 2, unit > 0 ? unit : 1};
}

// The ring as Boost.Geometry takes it, in the frame; nullopt naming the ring's point whose chords reach
// beyond `reach` units of it.
Chords ChordsOf(const OutlineRing& ring, const Frame& frame, Extended reach,
                std::optional<std::size_t>* beyond = nullptr) {
  Chords chords;
  auto& points = chords.polygon.outer();
  for (const auto& [x, y] : ChordPoints(ring, chords.from)) {
    const Extended u = (x - frame.middle1) / frame.unit, v = (y - frame.middle2) / frame.unit;
    // Only the first such point is noted. This has to come before the point is appended, while
    // points.size() is still its index.
    if (beyond != nullptr && !beyond->has_value() && !(std::fabs(u) <= reach && std::fabs(v) <= reach))
      *beyond = chords.from[points.size()];
    points.emplace_back(static_cast<double>(u), static_cast<double>(v));
  }
  chords.chordFrom = chords.from;
  // The area is negative when the ring runs counter-clockwise, against the polygon type's order.
  // Only the chords are turned round, never the caller's ring.
  if (bg::area(chords.polygon) < 0) {
    // Reversed, chord k runs back along the chord that ended at point k.
    const std::size_t m = points.size();
    std::reverse(points.begin(), points.end());
    std::reverse(chords.from.begin(), chords.from.end());
    // With four straight segments `from` is now 3, 2, 1, 0. Chord 0 runs from vertex 3 to vertex
    // 2, which is the segment from vertex 2, so it takes the next entry; the last chord wraps
    // round to entry 0.
    for (std::size_t k = 0; k < m; ++k) chords.chordFrom[k] = chords.from[(k + 1) % m];
  }
  return chords;
}

// Boost.Geometry's validity visitor, noting the first failure and the chords it found at fault.
class FailureNote {
 public:
  template <bg::validity_failure_type Failure>
  bool apply() {
    return Note(Failure);
  }
  template <bg::validity_failure_type Failure, typename Data>
  bool apply(const Data& data) {
    // The failure is a template argument, so the turn's fields are compiled only for the failure
    // whose data has them.
    if constexpr (Failure == bg::failure_self_intersections) {
      const auto& turn = *boost::begin(data);
      segments_ = std::pair{static_cast<std::size_t>(turn.operations[0].seg_id.segment_index),
                            static_cast<std::size_t>(turn.operations[1].seg_id.segment_index)};
    }
    return Note(Failure);
  }
  template <bg::validity_failure_type Failure, typename Data1, typename Data2>
  bool apply(const Data1&, const Data2& data) {
    // The second datum of a spike is the point where the ring turns back, in the frame's units.
    if constexpr (Failure == bg::failure_spikes) spike_ = BPoint(bg::get<0>(data), bg::get<1>(data));
    return Note(Failure);
  }

  bg::validity_failure_type failure() const { return failure_; }
  std::optional<std::pair<std::size_t, std::size_t>> segments() const { return segments_; }
  std::optional<BPoint> spike() const { return spike_; }

 private:
  bool Note(bg::validity_failure_type failure) {
    // True lets the check go on, false ends it with this failure. Repeated points pass because
    // they leave the shape as it is.
    if (failure == bg::no_failure || failure == bg::failure_duplicate_points) return true;
    failure_ = failure;
    return false;
  }
  bg::validity_failure_type failure_ = bg::no_failure;
  std::optional<std::pair<std::size_t, std::size_t>> segments_;
  std::optional<BPoint> spike_;
};

void CheckRing(const OutlineRing& ring, const Chords& chords, const RingPlace& place) {
  // Taken as a solid on its own, so that a hole is measured like an outer ring.
  const Outline alone{{OutlineRing{ring.vertices, false}}};
  // Both the exact area with its arcs and the area of the chords, scaled and rounded to double,
  // must differ from 0; the negated form also catches NaN.
  if (!(std::fabs(OutlineMoments(alone).Central()->area) > 0) || !(std::fabs(bg::area(chords.polygon)) > 0))
    Refuse(place.Name() + ": no area");
  FailureNote note;
  if (bg::is_valid(chords.polygon, note, bg::default_strategy())) return;
  if (const auto segments = note.segments()) {
    // Chord numbers are led back to the segments as written, so a crossing on an arc names the
    // arc's first point. The remainder keeps the index within the list.
    std::size_t a = chords.chordFrom[segments->first % chords.chordFrom.size()] + 1;
    std::size_t b = chords.chordFrom[segments->second % chords.chordFrom.size()] + 1;
    // The lower number comes first in the message and is the point the error carries.
    if (a > b) std::swap(a, b);
    if (a == b) RefuseAt(place, a, ": the segment from it crosses itself");
    throw RingPointError(place.Name() + ": the segment from point " + std::to_string(a) +
                             " crosses the segment from point " + std::to_string(b),
                         place.ring, a);
  }
  if (const auto spike = note.spike()) {
    const auto& points = chords.polygon.outer();
    // The spike is matched by exact equality with the polygon's points; if none matches, the
    // general refusal below applies.
    for (std::size_t k = 0; k < points.size(); ++k) {
      if (bg::get<0>(points[k]) == bg::get<0>(*spike) && bg::get<1>(points[k]) == bg::get<1>(*spike))
        RefuseAt(place, chords.from[k] + 1, ": the ring turns back on itself");
    }
  }
  Refuse(place.Name() + ": the ring crosses itself");
}

}  // namespace

// A plain list gets none of the ring checks: one point is enough, and a last point equal to the
// first is kept.
std::vector<ListedPoint> ReadPointList(std::string_view text, std::string_view field,
                                       std::string_view decimalSeparator) {
  const RingPlace place{field, 0};
  if (text.find('|') != std::string_view::npos)
    Refuse(std::string(field) + ": one list of points, without '|'");
  std::vector<ListedPoint> points;
  for (const OutlineVertex& point : ReadPoints(text, place, decimalSeparator)) {
    // A third number of 0 and one left out both arrive as 0, so "1 2 0" and "1 2" alike give no
    // third value.
    points.push_back({static_cast<Extended>(point.x1), static_cast<Extended>(point.x2),
                      point.bulge != 0 ? std::optional<Extended>(point.bulge) : std::nullopt});
  }
  if (points.empty()) Refuse(std::string(field) + ": no point");
  return points;
}

OutlineRing ReadOuterRing(std::string_view text, std::string_view decimalSeparator) {
  const RingPlace place{"points", 1};
  if (text.find('|') != std::string_view::npos)
    Refuse("points: the outer ring alone; holes go in the field holes");
  OutlineRing ring = ReadRing(text, place, false, decimalSeparator);
  // In its own frame the ring stays within 1 unit, so the reach of 2 has nothing to catch and no
  // place is asked for.
  CheckRing(ring, ChordsOf(ring, FrameOf(ring), 2), place);
  return ring;
}

std::vector<OutlineRing> ReadHoles(std::string_view text, const OutlineRing& outer,
                                   std::string_view decimalSeparator) {
  std::vector<OutlineRing> holes;
  // A wholly blank text means no holes, but a blank part beside a '|' is read as a ring and
  // refused for its 0 points.
  if (Blank(text)) return holes;
  // Outer ring and holes share this one frame; their polygons could not be compared otherwise.
  const Frame frame = FrameOf(outer);
  const Chords outside = ChordsOf(outer, frame, 2);
  std::vector<Chords> chords;
  const std::vector<std::string_view> texts = Split(text, '|');
  for (std::size_t h = 0; h < texts.size(); ++h) {
    const RingPlace place{"holes", h + 1};
    holes.push_back(ReadRing(texts[h], place, true, decimalSeparator));
    // A point beyond the outer ring's box lies outside it, however far.
    std::optional<std::size_t> beyond;
    // For an outer box from 0 to 4 both ways, x = 6 becomes 2 and is refused here, while x = 4.5
    // becomes 1.25 and is left to the within test below.
    chords.push_back(ChordsOf(holes.back(), frame, 1.5L, &beyond));
    if (beyond) RefuseAt(place, *beyond + 1, ": outside the outer ring");
    CheckRing(holes.back(), chords.back(), place);
    if (!bg::within(chords.back().polygon, outside.polygon)) {
      // The first of the ring's own points whose chords leave the outer ring.
      const auto& points = chords.back().polygon.outer();
      std::optional<std::size_t> first;
      for (std::size_t k = 0; k < points.size(); ++k) {
        // The polygon may have been reversed, so the lowest vertex is searched for rather than the
        // first one met. A point on the outer ring's boundary is not to blame.
        if (!bg::covered_by(points[k], outside.polygon) && (!first || chords.back().from[k] < *first))
          first = chords.back().from[k];
      }
      if (first) RefuseAt(place, *first + 1, ": outside the outer ring");
      // No point lies outside, yet the hole is not within: a chord leaves between its ends, as
      // across a notch.
      Refuse(place.Name() + ": crosses the outer ring");
    }
    // Testing against the earlier holes alone meets each pair once. Holes may share boundary but
    // no interior, so one hole inside another is refused too.
    for (std::size_t other = 0; other < h; ++other) {
      if (!bg::disjoint(chords[other].polygon, chords.back().polygon) &&
          !bg::touches(chords[other].polygon, chords.back().polygon))
        Refuse(place.Name() + ": overlaps ring " + std::to_string(other + 1));
    }
  }
  return holes;
}

// Gives the offset and length of a point's text without the blanks around it: in "0 0; 4 0 | 1 1;
// 2 1", ring 2, point 1 -> {11, 3}. Ring 0, a plain list, starts at the beginning as ring 1 does.
std::optional<std::pair<std::size_t, std::size_t>> PointPlace(std::string_view text, std::size_t ring,
                                                              std::size_t point) {
  std::size_t begin = 0;
  for (std::size_t r = 1; r < ring; ++r) {
    begin = text.find('|', begin);
    if (begin == std::string_view::npos) return std::nullopt;
    ++begin;
  }
  const std::size_t ringEnd = std::min(text.find('|', begin), text.size());
  for (std::size_t p = 1; p < point; ++p) {
    begin = text.find(';', begin);
    // A ';' past the ring's end belongs to a later ring, so this ring has too few points.
    if (begin == std::string_view::npos || begin >= ringEnd) return std::nullopt;
    ++begin;
  }
  const std::size_t end = std::min(text.find(';', begin), ringEnd);
  const std::string_view place = text.substr(begin, end - begin);
  const std::size_t first = place.find_first_not_of(" \t");
  // A blank point has no text to mark, so its start is given with length 0.
  if (first == std::string_view::npos) return std::pair{begin, std::size_t{0}};
  return std::pair{begin + first, place.find_last_not_of(" \t") - first + 1};
}

bool RingCovers(const OutlineRing& ring, Extended x1, Extended x2) {
  const Frame frame = FrameOf(ring);
  const Chords chords = ChordsOf(ring, frame, std::numeric_limits<Extended>::infinity());
  const Extended u = (x1 - frame.middle1) / frame.unit, v = (x2 - frame.middle2) / frame.unit;
  // The ring spans at most 1 unit from the middle, so a point beyond 2 cannot be covered; far
  // values and NaN never reach Boost.Geometry.
  if (!(std::fabs(u) <= 2 && std::fabs(v) <= 2)) return false;
  // Points on the boundary count as covered, and an arc's boundary is its chords.
  return bg::covered_by(BPoint(static_cast<double>(u), static_cast<double>(v)), chords.polygon);
}

// The text has the form ReadPoints takes, for the same decimal separator: vertices (0, 0) and (4,
// 0) with bulge 1 on the second -> "0 0; 4 0 1".
std::string RingText(const OutlineRing& ring, std::string_view decimalSeparator) {
  std::string text;
  const auto number = [&](double value) {
    char buffer[32];
    // to_chars ignores the locale and gives the shortest digits that read back as the same double,
    // at most 24 characters, so the buffer suffices.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    for (const char* c = buffer; c != end; ++c) {
      if (*c == '.')
        text += decimalSeparator;
      else
        text += *c;
    }
  };
  for (std::size_t i = 0; i < ring.vertices.size(); ++i) {
    if (i > 0) text += "; ";
    number(static_cast<double>(ring.vertices[i].x1));
    text += ' ';
    number(static_cast<double>(ring.vertices[i].x2));
    // A bulge of 0 is left out, since ReadPoints fills it in.
    if (ring.vertices[i].bulge != 0) {
      text += ' ';
      number(static_cast<double>(ring.vertices[i].bulge));
    }
  }
  return text;
}

}  // namespace tessaline
