#include "core/Outline.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "core/ExtendedTrig.h"

namespace tessaline {
namespace {

// pi to binary128: the extended Pi and what it leaves out.
const Wide WidePi = Wide(Pi) + Wide(-5.016557612668332023557327080330757e-20L);

// A sum kept as an unevaluated pair (Knuth's two-sum), so that terms that cancel leave exactly nothing:
// the first moments of a ring symmetric about the origin are 0, not rounding noise.
struct WideSum {
  Wide high = 0, low = 0;
  void Add(Wide x) {
    const Wide sum = high + x;
    const Wide back = sum - high;
    low += (high - (sum - back)) + (x - back);
    high = sum;
  }
  void Add(const WideSum& other, int sign) {
    Add(sign * other.high);
    Add(sign * other.low);
  }
  Extended Value() const { return static_cast<Extended>(high + low); }
};

struct RingSums {
  WideSum area, first1, first2, second11, second22, second12;
  void Add(const RingSums& other, int sign) {
    area.Add(other.area, sign);
    first1.Add(other.first1, sign);
    first2.Add(other.first2, sign);
    second11.Add(other.second11, sign);
    second22.Add(other.second22, sign);
    second12.Add(other.second12, sign);
  }
};

// The straight segment from (x0, y0) to (x1, y1): Green's theorem, its terms about the origin.
void AddLine(RingSums& sums, Wide x0, Wide y0, Wide x1, Wide y1) {
  const Wide cross = x0 * y1 - x1 * y0;
  sums.area.Add(cross / 2);
  sums.first1.Add(cross * (x0 + x1) / 6);
  sums.first2.Add(cross * (y0 + y1) / 6);
  sums.second11.Add(cross * (y0 * y0 + y0 * y1 + y1 * y1) / 12);
  sums.second22.Add(cross * (x0 * x0 + x0 * x1 + x1 * x1) / 12);
  sums.second12.Add(cross * (x0 * y1 + 2 * x0 * y0 + 2 * x1 * y1 + x1 * y0) / 24);
}

// Below this angle (radians) the differences of an arc's angle and its sines cancel: series instead.
constexpr Extended SeriesBelow = 1;

// The series of sum over k >= from of (-1)^(k+1) x^(2k+1) / (2k+1)! * weight(k), to the binary128
// format's digits for x < 2.
template <typename Weight>
Wide OddSeries(Wide x, int from, Weight weight) {
  Wide term = x, sum = 0;  // x^(2k+1) / (2k+1)! from k = 0
  for (int k = 0; k <= 20; ++k) {
    if (k >= from) sum += (k % 2 == 1 ? term : -term) * weight(k);
    term = term * x * x / ((2 * k + 2) * (2 * k + 3));
  }
  return sum;
}

// The arc from (x0, y0) to (x1, y1) of bulge b: its chord by Green's theorem, then the circular segment
// between chord and arc added (b > 0, the arc to the right of its direction) or taken away (b < 0) in
// closed form. With beta = |b|, half the arc's angle has sine 2 beta / (1 + beta^2) and cosine
// (1 - beta^2) / (1 + beta^2), so that all but the angle itself is rational in the chord and beta: a half
// circle (beta = 1) is exact to binary128 and a pipe's two circles cancel cleanly.
void AddArc(RingSums& sums, Wide x0, Wide y0, Wide x1, Wide y1, Extended bulge) {
  AddLine(sums, x0, y0, x1, y1);
  const int sign = bulge > 0 ? 1 : -1;
  const Wide beta = std::fabs(bulge);
  const Wide dx = x1 - x0, dy = y1 - y0;
  const Wide chord2 = dx * dx + dy * dy;
  // N: the chord turned a quarter towards the arc, as long as the chord.
  const Wide n1 = sign * dy, n2 = -sign * dx;
  const Wide q = 1 + beta * beta;
  const Wide sinHalf = 2 * beta / q, cosHalf = (1 - beta * beta) / q;
  const Wide sinAngle = 2 * sinHalf * cosHalf, cosAngle = cosHalf * cosHalf - sinHalf * sinHalf;
  const Wide sinDouble = 2 * sinAngle * cosAngle;
  const Wide angle = beta == 1 ? WidePi : Wide(4 * ExtendedAtan(static_cast<Extended>(beta)));
  // angle - sin angle; 2 angle - sin 2 angle; angle - 4/3 sin angle + 1/6 sin 2 angle.
  Wide f1, f2, f3;
  if (angle < Wide(SeriesBelow)) {
    const auto one = [](int) { return Wide(1); };
    f1 = OddSeries(angle, 1, one);
    f2 = OddSeries(2 * angle, 1, one);
    f3 = -OddSeries(angle, 2,
                    [](int k) { return Wide(Extended(std::ldexp(1.0L, 2 * k + 1)) / 6) - Wide(4) / 3; });
  } else {
    f1 = angle - sinAngle;
    f2 = 2 * angle - sinDouble;
    f3 = angle - 4 * sinAngle / 3 + sinDouble / 6;
  }
  // The circle: r^2 = chord^2 (1 + beta^2)^2 / (16 beta^2), its centre O behind the chord's middle.
  const Wide r2 = chord2 * q * q / (16 * beta * beta);
  const Wide behind = (1 - beta * beta) / (4 * beta);
  const Wide o1 = (x0 + x1) / 2 - behind * n1, o2 = (y0 + y1) / 2 - behind * n2;
  // About O, u along the chord and w along N: area, integral of w (chord^3 / 12, whatever the angle),
  // of u^2 and of w^2; the integral of u w is 0.
  const Wide area = r2 / 2 * f1;
  const Wide uu = r2 * r2 / 8 * f3 / chord2, ww = r2 * r2 / 16 * f2 / chord2;  // over chord^2: u = d / |d|
  const Wide g1 = chord2 * n1 / 12, g2 = chord2 * n2 / 12;  // the first moment about O as a vector
  sums.area.Add(sign * area);
  sums.first1.Add(sign * (area * o1 + g1));
  sums.first2.Add(sign * (area * o2 + g2));
  sums.second11.Add(sign * (area * o2 * o2 + 2 * o2 * g2 + uu * dy * dy + ww * n2 * n2));
  sums.second22.Add(sign * (area * o1 * o1 + 2 * o1 * g1 + uu * dx * dx + ww * n1 * n1));
  sums.second12.Add(sign * (area * o1 * o2 + o1 * g2 + o2 * g1 + uu * dx * dy + ww * n1 * n2));
}

RingSums SumsOf(const OutlineRing& ring) {
  RingSums sums;
  const std::size_t n = ring.vertices.size();
  for (std::size_t i = 0; i < n; ++i) {
    const OutlineVertex& from = ring.vertices[i];
    const OutlineVertex& to = ring.vertices[(i + 1) % n];
    // A segment of no length encloses nothing (a pipe's hole of radius 0).
    if (from.x1 == to.x1 && from.x2 == to.x2) continue;
    if (from.bulge == 0)
      AddLine(sums, from.x1, from.x2, to.x1, to.x2);
    else
      AddArc(sums, from.x1, from.x2, to.x1, to.x2, from.bulge);
  }
  return sums;
}

// The length of (dx, dy) as every platform rounds it (the C libraries' hypot differ in the last bits);
// the extended range holds the squares of any double.
Extended Distance(Extended dx, Extended dy) {
  return std::sqrt(dx * dx + dy * dy);
}

// An arc's circle and the sides of its chord, in the extended format.
struct ArcCircle {
  Extended c1, c2, radius;
  Extended n1, n2;  // towards the arc
};

ArcCircle CircleOf(const OutlineVertex& from, const OutlineVertex& to) {
  const Extended beta = std::fabs(from.bulge);
  const int sign = from.bulge > 0 ? 1 : -1;
  const Extended dx = static_cast<Extended>(to.x1 - from.x1), dy = static_cast<Extended>(to.x2 - from.x2);
  const Extended n1 = sign * dy, n2 = -sign * dx;
  const Extended behind = (1 - beta * beta) / (4 * beta);
  return {static_cast<Extended>((from.x1 + to.x1) / 2) - behind * n1,
          static_cast<Extended>((from.x2 + to.x2) / 2) - behind * n2,
          Distance(dx, dy) * (1 + beta * beta) / (4 * beta), n1, n2};
}

// The points where the arc from `from` to `to` meets the tangents of its circle along the section's
// axes, the own axes turned by `radians`: the circle's points on the arc's side of the chord.
std::vector<std::pair<Extended, Extended>> ArcExtremes(const OutlineVertex& from, const OutlineVertex& to,
                                                       Extended radians) {
  const ArcCircle circle = CircleOf(from, to);
  const Extended c = radians == 0 ? 1 : Cos(radians), s = radians == 0 ? 0 : Sin(radians);
  std::vector<std::pair<Extended, Extended>> points;
  for (const auto& [e1, e2] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
    // The section's direction (e1, e2) in the own axes.
    const Extended u1 = c * e1 + s * e2, u2 = c * e2 - s * e1;
    const Extended p1 = circle.c1 + u1 * circle.radius, p2 = circle.c2 + u2 * circle.radius;
    const Extended f1 = static_cast<Extended>(from.x1), f2 = static_cast<Extended>(from.x2);
    if ((p1 - f1) * circle.n1 + (p2 - f2) * circle.n2 > 0) points.emplace_back(p1, p2);
  }
  return points;
}

bool IsWholeCircle(const OutlineRing& ring) {
  return ring.vertices.size() == 2 && std::fabs(ring.vertices[0].bulge) == 1 &&
         ring.vertices[1].bulge == ring.vertices[0].bulge;
}

}  // namespace

OutlineRing RectangleRing(Wide w, Wide h, Wide c1, Wide c2, bool hole) {
  const Wide left = c1 - w / 2, right = c1 + w / 2;
  const Wide bottom = c2 - h / 2, top = c2 + h / 2;
  return {{{left, bottom}, {right, bottom}, {right, top}, {left, top}}, hole};
}

OutlineRing CircleRing(Wide radius, Wide c1, Wide c2, bool hole) {
  return {{{c1 + radius, c2, 1}, {c1 - radius, c2, 1}}, hole};
}

AreaMoments OutlineMoments(const Outline& outline) {
  RingSums total;
  for (const OutlineRing& ring : outline.rings) {
    const RingSums sums = SumsOf(ring);
    const int orientation = sums.area.Value() < 0 ? -1 : 1;
    total.Add(sums, ring.hole ? -orientation : orientation);
  }
  const Extended s1 = total.first1.Value(), s2 = total.first2.Value();
  const Extended s11 = total.second11.Value(), s22 = total.second22.Value(), s12 = total.second12.Value();
  // Turned as a part's moments are turned (TurnedMoments); s12 is 0 for a shape symmetric in its axes.
  const Extended c = Cos(outline.radians), s = Sin(outline.radians);
  const PoleSums sums{total.area.Value(),
                      c * s1 - s * s2,
                      s * s1 + c * s2,
                      s22 * s * s + s11 * c * c + 2 * s12 * s * c,
                      s22 * c * c + s11 * s * s - 2 * s12 * s * c,
                      (s22 - s11) * s * c + s12 * (c * c - s * s)};
  return AreaMoments(outline.origin1, outline.origin2, sums);
}

std::optional<OutlineBox> OwnBounds(const Outline& outline) {
  std::optional<OutlineBox> box;
  const auto include = [&box](Extended x1, Extended x2) {
    if (!box) {
      box = OutlineBox{x1, x2, x1, x2};
      return;
    }
    box->min1 = std::fmin(box->min1, x1);
    box->min2 = std::fmin(box->min2, x2);
    box->max1 = std::fmax(box->max1, x1);
    box->max2 = std::fmax(box->max2, x2);
  };
  for (const OutlineRing& ring : outline.rings) {
    const std::size_t n = ring.vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
      const OutlineVertex& from = ring.vertices[i];
      include(static_cast<Extended>(from.x1), static_cast<Extended>(from.x2));
      if (from.bulge == 0) continue;
      for (const auto& [p1, p2] : ArcExtremes(from, ring.vertices[(i + 1) % n], 0)) include(p1, p2);
    }
  }
  return box;
}

ReferencePoint Placed(const Outline& outline, Wide x1, Wide x2) {
  const Extended c = Cos(outline.radians), s = Sin(outline.radians);
  const Extended u = static_cast<Extended>(x1), v = static_cast<Extended>(x2);
  return {Store(outline.origin1 + c * u - s * v), Store(outline.origin2 + s * u + c * v)};
}

std::vector<PlacedRing> PlacedRings(const Outline& outline) {
  constexpr Extended Degrees = 180 / Pi;
  std::vector<PlacedRing> placed;
  for (const OutlineRing& ring : outline.rings) {
    PlacedRing drawn;
    drawn.hole = ring.hole;
    const std::size_t n = ring.vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
      const OutlineVertex& from = ring.vertices[i];
      const OutlineVertex& to = ring.vertices[(i + 1) % n];
      PlacedSegment segment;
      segment.from = Placed(outline, from.x1, from.x2);
      if (from.bulge != 0) {
        const ArcCircle circle = CircleOf(from, to);
        segment.arc = true;
        segment.circle = {Placed(outline, circle.c1, circle.c2), Store(circle.radius)};
        const Extended start = ExtendedAtan2(static_cast<Extended>(from.x2) - circle.c2,
                                             static_cast<Extended>(from.x1) - circle.c1) +
                               outline.radians;
        segment.startDegrees = Store(start * Degrees);
        segment.sweepDegrees = Store(4 * ExtendedAtan(from.bulge) * Degrees);
        for (const auto& [p1, p2] : ArcExtremes(from, to, outline.radians))
          segment.extremes.push_back(Placed(outline, p1, p2));
      }
      drawn.segments.push_back(segment);
    }
    if (IsWholeCircle(ring)) {
      const OutlineVertex& a = ring.vertices[0];
      const OutlineVertex& b = ring.vertices[1];
      drawn.whole = PlacedCircle{
          Placed(outline, (a.x1 + b.x1) / 2, (a.x2 + b.x2) / 2),
          Store(Distance(static_cast<Extended>(b.x1 - a.x1), static_cast<Extended>(b.x2 - a.x2)) / 2)};
    }
    placed.push_back(std::move(drawn));
  }
  return placed;
}

}  // namespace tessaline
