#include "properties/PlasticModuli.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "core/ExtendedTrig.h"

namespace tessaline {
namespace {

// Steps that narrow the bracket of the equal-area line: more than enough halvings for the 113 bits of
// its place, so the line is as exact as the format holds it.
constexpr int MostSteps = 480;

enum class Across { Coord2, Coord1 };

Extended Along(const PlasticLump& lump, Across across) {
  return across == Across::Coord2 ? lump.coord2 : lump.coord1;
}

// The sum of a |v - c| over the lumps (v, area), about their weighted median c: the place of the lump
// at which the areas, summed in the order of the places, reach half their total. Found by selection, not
// by sorting, in place.
std::optional<Extended> LumpsModulus(std::vector<std::pair<double, double>>& lumps) {
  Extended total = 0;
  for (const auto& lump : lumps) total += lump.second;
  if (!(total > 0)) return std::nullopt;
  Extended need = total / 2;
  auto lo = lumps.begin(), hi = lumps.end();
  double c = lumps.front().first;
  while (hi - lo > 0) {
    const auto mid = lo + (hi - lo) / 2;
    std::nth_element(lo, mid, hi);
    Extended left = 0;
    for (auto it = lo; it != mid; ++it) left += it->second;
    c = mid->first;
    if (left >= need && mid != lo) {
      hi = mid;
    } else if (left + mid->second >= need) {
      break;
    } else {
      need -= left + mid->second;
      lo = mid + 1;
    }
  }
  Extended sum = 0;
  for (const auto& [v, area] : lumps) sum += area * std::fabs(Extended(v) - c);
  return sum;
}

std::optional<Extended> LumpsModulus(std::span<const std::vector<PlasticLump>* const> sets, Across across) {
  std::size_t count = 0;
  for (const std::vector<PlasticLump>* set : sets) count += set->size();
  if (count == 0) return std::nullopt;
  std::vector<std::pair<double, double>> lumps;
  lumps.reserve(count);
  for (const std::vector<PlasticLump>* set : sets) {
    for (const PlasticLump& lump : *set)
      lumps.emplace_back(across == Across::Coord2 ? lump.coord2 : lump.coord1, lump.area);
  }
  return LumpsModulus(lumps);
}

// The square root to binary128: the extended root, then one Newton step.
Wide WideSqrt(Wide a) {
  if (!(a > 0)) return 0;
  const Wide s = std::sqrt(static_cast<Extended>(a));
  return (s + a / s) / 2;
}

// A vertex with v the coordinate across the line and u the one along it, both from a common pole.
struct Vertex {
  Wide u, v;
  Extended bulge;
};

// The circle of an arc from a vertex to the next, found once, as core/Outline.cpp finds it: its centre
// behind the chord's middle, its start angle and its sweep. Only the crossings with a line change from one
// line to the next.
struct ArcCircle {
  int side = 0;  // +1 counter-clockwise, -1 clockwise; 0 for a straight segment
  Wide cu = 0, cv = 0, r2 = 0, r = 0;
  Extended start = 0, sweep = 0;
};

struct Ring {
  std::vector<Vertex> vertices;
  int sign;  // +1 where the ring adds solid on the left of its way, -1 where it takes it away
  std::vector<ArcCircle> circles;  // of each vertex's segment to the next
};

// The integrals of u dv and u v dv, over the boundary below the line v = c: with the cut along the line,
// where dv is 0, they are the area below and its first moment about v = 0.
struct Below {
  Wide area = 0, first = 0;
};

void AddLine(Below& sums, const Vertex& a, const Vertex& b) {
  const Wide dv = b.v - a.v;
  sums.area += dv * (a.u + b.u) / 2;
  sums.first += dv * (2 * a.u * a.v + a.u * b.v + b.u * a.v + 2 * b.u * b.v) / 6;
}

// The arc piece from a to b turning by `angle` on the circle about (cu, cv) of squared radius r2.
// With p = u - cu, q = v - cv: the integral of p dq is r2 angle / 2 + [p q] / 2, that of p q dq is -[p^3]
// / 3.
void AddArc(Below& sums, const Vertex& a, const Vertex& b, Wide cu, Wide cv, Wide r2, Extended angle) {
  const Wide pa = a.u - cu, qa = a.v - cv, pb = b.u - cu, qb = b.v - cv;
  const Wide dq = qb - qa;
  const Wide pdq = r2 * Wide(angle) / 2 + (pb * qb - pa * qa) / 2;
  sums.area += cu * dq + pdq;
  sums.first += cu * cv * dq + cu * (qb * qb - qa * qa) / 2 + cv * pdq - (pb * pb * pb - pa * pa * pa) / 3;
}

ArcCircle CircleOf(const Vertex& a, const Vertex& b) {
  if (a.bulge == 0 || (a.u == b.u && a.v == b.v)) return {};
  ArcCircle circle;
  circle.side = a.bulge > 0 ? 1 : -1;
  const Wide beta = std::fabs(a.bulge);
  const Wide du = b.u - a.u, dv = b.v - a.v;
  const Wide behind = (1 - beta * beta) / (4 * beta);
  circle.cu = (a.u + b.u) / 2 - behind * circle.side * dv;
  circle.cv = (a.v + b.v) / 2 + behind * circle.side * du;
  circle.r2 = (du * du + dv * dv) * (1 + beta * beta) * (1 + beta * beta) / (16 * beta * beta);
  circle.r = WideSqrt(circle.r2);
  circle.start =
      ExtendedAtan2(static_cast<Extended>(a.v - circle.cv), static_cast<Extended>(a.u - circle.cu));
  circle.sweep = std::fabs(4 * ExtendedAtan(a.bulge));
  return circle;
}

// The segment from a to b, its part below c (all of it with `whole`).
void AddSegment(Below& sums, const Vertex& a, const Vertex& b, const ArcCircle& circle, Wide c, bool whole) {
  if (a.u == b.u && a.v == b.v) return;
  if (a.bulge == 0) {
    if (whole || (a.v <= c && b.v <= c)) return AddLine(sums, a, b);
    if (a.v >= c && b.v >= c) return;
    const Vertex at{a.u + (c - a.v) / (b.v - a.v) * (b.u - a.u), c, 0};
    AddLine(sums, a.v < c ? a : at, a.v < c ? at : b);
    return;
  }
  const int side = circle.side;
  const Wide cu = circle.cu, cv = circle.cv, r2 = circle.r2, r = circle.r;
  const Extended start = circle.start, sweep = circle.sweep;
  const auto along = [&](Extended phi) {
    Extended s = std::fmod(side * (phi - start), TwoPi);
    if (s < 0) s += TwoPi;
    return s;
  };
  struct Cut {
    Extended along;
    Vertex at;
  };
  const Wide d = c - cv;
  // A circle that the line leaves on one side, or touches: all of the arc on that side.
  if (!whole && !(-d < r)) return;
  if (!whole && !(d < r)) whole = true;
  Cut cuts[4] = {{0, a}};
  int count = 1;
  if (!whole) {
    const Wide w = WideSqrt(r2 - d * d);
    // The angle whose sine is d / r, by the arc tangent every platform rounds alike.
    const Extended alpha = ExtendedAtan2(static_cast<Extended>(d), static_cast<Extended>(w));
    const Cut crossings[2] = {{along(alpha), {cu + w, c, 0}}, {along(Pi - alpha), {cu - w, c, 0}}};
    for (const Cut& cut : crossings) {
      if (cut.along > 0 && cut.along < sweep) cuts[count++] = cut;
    }
    if (count == 3 && cuts[2].along < cuts[1].along) std::swap(cuts[1], cuts[2]);
  }
  cuts[count++] = {sweep, b};
  for (int i = 0; i + 1 < count; ++i) {
    const Extended from = cuts[i].along, to = cuts[i + 1].along;
    if (!whole) {
      const Extended middle = start + side * (from + to) / 2;
      if (!(cv + r * Wide(ExtendedSin(middle)) < c)) continue;
    }
    AddArc(sums, cuts[i].at, cuts[i + 1].at, cu, cv, r2, side * (to - from));
  }
}

Below RingBelow(const Ring& ring, Wide c, bool whole) {
  Below sums;
  const std::size_t n = ring.vertices.size();
  for (std::size_t i = 0; i < n; ++i)
    AddSegment(sums, ring.vertices[i], ring.vertices[(i + 1) % n], ring.circles[i], c, whole);
  return sums;
}

// The outlines and lumps with v across the line, from a common pole; what lies below a line, and the
// modulus about it.
class HalfPlanes {
 public:
  HalfPlanes(std::span<const Outline* const> outlines, std::span<const PlasticLump> lumps, Across across,
             Extended pole1, Extended pole2) {
    for (const Outline* outline : outlines) {
      // The turn as core/Outline.cpp places the outline, by the cosine every platform rounds alike.
      const Extended cosine = outline->radians == 0 ? 1 : Cos(outline->radians);
      const Extended sine = outline->radians == 0 ? 0 : Sin(outline->radians);
      const Wide move1 = Wide(outline->origin1) - pole1, move2 = Wide(outline->origin2) - pole2;
      for (const OutlineRing& outlineRing : outline->rings) {
        Ring ring{{}, 1, {}};
        for (const OutlineVertex& vertex : outlineRing.vertices) {
          const Wide s1 = move1 + Wide(cosine) * vertex.x1 - Wide(sine) * vertex.x2;
          const Wide s2 = move2 + Wide(sine) * vertex.x1 + Wide(cosine) * vertex.x2;
          // Taking v along coordinate 1 mirrors the plane, which turns every arc the other way.
          ring.vertices.push_back(across == Across::Coord2 ? Vertex{s1, s2, vertex.bulge}
                                                           : Vertex{s2, s1, -vertex.bulge});
        }
        if (ring.vertices.empty()) continue;
        const std::size_t n = ring.vertices.size();
        for (std::size_t i = 0; i < n; ++i)
          ring.circles.push_back(CircleOf(ring.vertices[i], ring.vertices[(i + 1) % n]));
        const Below all = RingBelow(ring, 0, true);
        // Green's theorem wants the solid on the left: outer rings counter-clockwise, holes clockwise.
        ring.sign = (all.area >= 0) != outlineRing.hole ? 1 : -1;
        area_ += ring.sign * all.area;
        first_ += ring.sign * all.first;
        Widen(ring);
        rings_.push_back(std::move(ring));
      }
    }
    for (const PlasticLump& lump : lumps) {
      const Wide v = Wide(Along(lump, across)) - (across == Across::Coord2 ? pole2 : pole1);
      lumps_.emplace_back(v, Wide(lump.area));
      area_ += lump.area;
      first_ += v * Wide(lump.area);
      lo_ = std::min(lo_, v), hi_ = std::max(hi_, v), bounded_ = true;
    }
  }

  // Bisection for the line that leaves half the area on either side, then the modulus about it.
  std::optional<Extended> Modulus() const {
    if (!(area_ > 0) || !bounded_) return std::nullopt;
    // The equal-area line by false position with the Illinois halving of the end that stays, which
    // closes in on it in a few steps where the area below grows smoothly; every third step that has not
    // halved the bracket bisects it, for the steps where a lump makes the area jump.
    Wide lo = lo_, hi = hi_, excessLo = -area_, excessHi = area_;
    int kept = 0, unhalved = 0;
    // Close enough: at the equal-area line the modulus does not change to first order, so a line off
    // by an excess of area e moves it by about e^2 / (4 width), which for this e lies far below the
    // last digit of the extended format. Any closer would chase the rounding of the arcs' angles, which
    // are extended, not binary128, and so bisect to the end of the steps.
    const Wide enough = area_ * Wide(0x1p-56L);
    for (int i = 0; i < MostSteps; ++i) {
      const Wide width = hi - lo;
      Wide mid = (lo * excessHi - hi * excessLo) / (excessHi - excessLo);
      if (unhalved >= 3 || !(mid > lo && mid < hi)) mid = (lo + hi) / 2, unhalved = 0;
      if (!(mid > lo && mid < hi)) break;
      const Wide excess = 2 * AreaBelow(mid) - area_;
      if (excess < 0) {
        lo = mid, excessLo = excess;
        if (kept < 0) excessHi /= 2;
        kept = -1;
      } else if (excess > 0) {
        hi = mid, excessHi = excess;
        if (kept > 0) excessLo /= 2;
        kept = 1;
      } else {
        lo = hi = mid;
      }
      if (!(excess < -enough || excess > enough)) {
        lo = hi = mid;
        break;
      }
      unhalved = 2 * (hi - lo) > width ? unhalved + 1 : 0;
    }
    const Wide c = (lo + hi) / 2;
    // About c: the whole's first moment less twice the lower half's, which is negative.
    Wide below = 0, belowFirst = 0;
    for (const Ring& ring : rings_) {
      const Below half = RingBelow(ring, c, false);
      below += ring.sign * half.area;
      belowFirst += ring.sign * half.first;
    }
    for (const auto& [v, area] : lumps_) {
      if (v < c) below += area, belowFirst += area * v;
    }
    const Wide modulus = (first_ - c * area_) - 2 * (belowFirst - c * below);
    return static_cast<Extended>(modulus);
  }

 private:
  void Widen(const Ring& ring) {
    const std::size_t n = ring.vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
      const Vertex& a = ring.vertices[i];
      Wide reach = 0;
      if (a.bulge != 0) {
        // An arc keeps within its chord's length times the larger of 1 and its bulge of its start.
        const Vertex& b = ring.vertices[(i + 1) % n];
        const Wide du = b.u - a.u, dv = b.v - a.v, beta = std::fabs(a.bulge);
        reach = WideSqrt(du * du + dv * dv) * std::max<Wide>(beta, 1);
      }
      lo_ = std::min(lo_, a.v - reach), hi_ = std::max(hi_, a.v + reach), bounded_ = true;
    }
  }

  Wide AreaBelow(Wide c) const {
    Wide below = 0;
    for (const Ring& ring : rings_) below += ring.sign * RingBelow(ring, c, false).area;
    for (const auto& [v, area] : lumps_) {
      if (v < c) below += area;
      if (v == c) below += area / 2;
    }
    return below;
  }

  std::vector<Ring> rings_;
  std::vector<std::pair<Wide, Wide>> lumps_;
  Wide area_ = 0, first_ = 0;
  Wide lo_ = 0, hi_ = 0;
  bool bounded_ = false;
};

std::optional<Extended> OutlinesModulus(std::span<const Outline* const> outlines,
                                        std::span<const PlasticLump> lumps, Across across) {
  // A pole within the sections, so that the first moments about the line do not cancel away digits.
  Extended pole1 = 0, pole2 = 0;
  if (!outlines.empty()) pole1 = outlines.front()->origin1, pole2 = outlines.front()->origin2;
  return HalfPlanes(outlines, lumps, across, pole1, pole2).Modulus();
}

PlasticModuli Moduli(std::span<const Outline* const> outlines,
                     std::span<const std::vector<PlasticLump>* const> lumpSets) {
  if (outlines.empty())
    return {LumpsModulus(lumpSets, Across::Coord2), LumpsModulus(lumpSets, Across::Coord1)};
  std::vector<PlasticLump> lumps;
  for (const std::vector<PlasticLump>* set : lumpSets) lumps.insert(lumps.end(), set->begin(), set->end());
  return {OutlinesModulus(outlines, lumps, Across::Coord2), OutlinesModulus(outlines, lumps, Across::Coord1)};
}

std::vector<const std::vector<PlasticLump>*> Sets(const std::vector<PlasticLumps>& sets) {
  std::vector<const std::vector<PlasticLump>*> pointers;
  for (const PlasticLumps& set : sets) {
    if (set) pointers.push_back(set.get());
  }
  return pointers;
}

}  // namespace

void PlasticSection::Add(const PlasticSection& part) {
  fibers.insert(fibers.end(), part.fibers.begin(), part.fibers.end());
  outlines.insert(outlines.end(), part.outlines.begin(), part.outlines.end());
  bars.insert(bars.end(), part.bars.begin(), part.bars.end());
  exactKnown = exactKnown && part.exactKnown;
}

PlasticModuli FibersPlasticModuli(const PlasticSection& section) {
  return Moduli({}, Sets(section.fibers));
}

PlasticModuli ExactPlasticModuli(const PlasticSection& section) {
  if (!section.exactKnown) return {};
  std::vector<const Outline*> outlines;
  for (const auto& outline : section.outlines) outlines.push_back(outline.get());
  return Moduli(outlines, Sets(section.bars));
}

PlasticModuli SectionPlasticModuli(std::span<const Outline> outlines, std::span<const PlasticLump> lumps) {
  std::vector<const Outline*> pointers;
  for (const Outline& outline : outlines) pointers.push_back(&outline);
  const std::vector<PlasticLump> copy(lumps.begin(), lumps.end());
  const std::vector<const std::vector<PlasticLump>*> sets{&copy};
  return Moduli(pointers, sets);
}

}  // namespace tessaline
