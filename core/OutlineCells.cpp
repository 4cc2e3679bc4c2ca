#include "core/OutlineCells.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace tessaline {
namespace {

// The square root to binary128: the extended root, then one Newton step.
Wide WideSqrt(Wide a) {
  if (!(a > 0)) return 0;
  const Wide s = std::sqrt(static_cast<Extended>(a));
  return (s + a / s) / 2;
}

// The grid: column k spans left + k w .. left + (k + 1) w, row r spans top - (r + 1) h .. top - r h.
struct Grid {
  Wide left, top, w, h;
  std::int32_t n1, n2;
  Wide X(std::int64_t k) const { return left + k * w; }
  Wide Y(std::int64_t r) const { return top - r * h; }
  std::int32_t Column(Wide x) const { return Clamp((x - left) / w, n1); }
  std::int32_t Row(Wide y) const { return Clamp((top - y) / h, n2); }
  Wide CentreX(std::int32_t k) const { return left + (k + Wide(0.5)) * w; }
  Wide CentreY(std::int32_t r) const { return top - (r + Wide(0.5)) * h; }
  static std::int32_t Clamp(Wide place, std::int32_t count) {
    const Extended at = std::floor(static_cast<Extended>(place));
    if (!(at >= 0)) return 0;
    return at >= count ? count - 1 : static_cast<std::int32_t>(at);
  }
};

// The integrals of dx, y dx, x dx, x y dx and y^2 dx along the pieces of the boundary in one cell, in
// the coordinates of the cell's centre.
struct PieceSums {
  Wide dx = 0, ydx = 0, xdx = 0, xydx = 0, yydx = 0;
  void Add(const PieceSums& other) {
    dx += other.dx;
    ydx += other.ydx;
    xdx += other.xdx;
    xydx += other.xydx;
    yydx += other.yydx;
  }
};

struct Piece {
  std::int32_t row, column;
  PieceSums sums;
};

struct Point {
  Wide x, y;
};

// A point where a segment crosses a grid line, and how far along the segment it lies.
struct Cut {
  Wide along;
  Point at;
};

// The straight piece from a to b, both in the cell's coordinates.
PieceSums LineSums(Point a, Point b) {
  const Wide dx = b.x - a.x;
  return {dx, dx * (a.y + b.y) / 2, dx * (a.x + b.x) / 2,
          dx * (2 * a.x * a.y + a.x * b.y + b.x * a.y + 2 * b.x * b.y) / 6,
          dx * (a.y * a.y + a.y * b.y + b.y * b.y) / 3};
}

// The arc piece from a to b, turning by `angle` (radians, counter-clockwise positive, at most a quarter
// turn) on the circle of centre c and radius r, all in the cell's coordinates. With p = x - cx and
// q = y - cy: S = r^2 angle / 2 - [p q] / 2 is r^2 times the integral of sin^2, and the others follow.
PieceSums ArcSums(Point a, Point b, Point c, Wide r2, Extended angle) {
  const Wide pa = a.x - c.x, qa = a.y - c.y, pb = b.x - c.x, qb = b.y - c.y;
  const Wide dp = pb - pa;
  const Wide S = r2 * Wide(angle) / 2 - (pb * qb - pa * qa) / 2;
  const Wide dq2 = (qb * qb - qa * qa) / 2;
  const Wide dq3 = (qb * qb * qb - qa * qa * qa) / 3;
  const Wide dp3 = (pb * pb * pb - pa * pa * pa) / 3;
  return {dp, c.y * dp - S, (b.x * b.x - a.x * a.x) / 2, c.x * c.y * dp - c.x * S - c.y * dq2 - dq3,
          c.y * c.y * dp - 2 * c.y * S + r2 * dp - dp3};
}

class Cutter {
 public:
  explicit Cutter(const Grid& grid) : grid_(grid) {}

  void AddRing(const OutlineRing& ring, int sign) {
    const std::size_t n = ring.vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
      const OutlineVertex& from = ring.vertices[i];
      const OutlineVertex& to = ring.vertices[(i + 1) % n];
      if (from.x1 == to.x1 && from.x2 == to.x2) continue;
      if (from.bulge == 0)
        AddLine({from.x1, from.x2}, {to.x1, to.x2}, sign);
      else
        AddArc({from.x1, from.x2}, {to.x1, to.x2}, from.bulge, sign);
    }
  }

  std::vector<Piece>& pieces() { return pieces_; }

 private:
  // The grid lines strictly between lo and hi: k from first to last.
  static std::pair<std::int64_t, std::int64_t> Between(Wide lo, Wide hi, Wide origin, Wide step,
                                                       std::int32_t count, bool downwards) {
    Extended a = static_cast<Extended>((lo - origin) / step), b = static_cast<Extended>((hi - origin) / step);
    if (downwards) a = -a, b = -b;
    if (a > b) std::swap(a, b);
    // Held within the grid's lines, so that the conversions stay in range whatever the values.
    const Extended first = std::clamp<Extended>(std::floor(a), 1, count);
    const Extended last = std::clamp<Extended>(std::ceil(b), 0, count - 1);
    return {static_cast<std::int64_t>(first), static_cast<std::int64_t>(last)};
  }

  void AddLine(Point p, Point q, int sign) {
    std::vector<Cut>& cuts = cuts_;
    cuts.clear();
    cuts.push_back({0, p});
    if (p.x != q.x) {
      const auto [first, last] =
          Between(std::min(p.x, q.x), std::max(p.x, q.x), grid_.left, grid_.w, grid_.n1, false);
      for (std::int64_t k = first; k <= last; ++k) {
        const Wide x = grid_.X(k);
        if (!(x > std::min(p.x, q.x) && x < std::max(p.x, q.x))) continue;
        const Wide t = (x - p.x) / (q.x - p.x);
        cuts.push_back({t, {x, p.y + t * (q.y - p.y)}});
      }
    }
    if (p.y != q.y) {
      const auto [first, last] =
          Between(std::min(p.y, q.y), std::max(p.y, q.y), grid_.top, grid_.h, grid_.n2, true);
      for (std::int64_t r = first; r <= last; ++r) {
        const Wide y = grid_.Y(r);
        if (!(y > std::min(p.y, q.y) && y < std::max(p.y, q.y))) continue;
        const Wide t = (y - p.y) / (q.y - p.y);
        cuts.push_back({t, {p.x + t * (q.x - p.x), y}});
      }
    }
    cuts.push_back({1, q});
    std::sort(cuts.begin() + 1, cuts.end() - 1, [](const Cut& a, const Cut& b) { return a.along < b.along; });
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
      const Point a = cuts[i].at, b = cuts[i + 1].at;
      const Point middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
      const std::int32_t row = grid_.Row(middle.y), column = grid_.Column(middle.x);
      const Point c{grid_.CentreX(column), grid_.CentreY(row)};
      PieceSums sums = LineSums({a.x - c.x, a.y - c.y}, {b.x - c.x, b.y - c.y});
      Push(row, column, sums, sign);
    }
  }

  void AddArc(Point p, Point q, Extended bulge, int sign) {
    // The circle, as core/Outline.cpp finds it: its centre behind the chord's middle.
    const int side = bulge > 0 ? 1 : -1;
    const Wide beta = std::fabs(bulge);
    const Wide dx = q.x - p.x, dy = q.y - p.y;
    const Wide behind = (1 - beta * beta) / (4 * beta);
    const Point centre{(p.x + q.x) / 2 - behind * side * dy, (p.y + q.y) / 2 + behind * side * dx};
    const Wide r2 = (dx * dx + dy * dy) * (1 + beta * beta) * (1 + beta * beta) / (16 * beta * beta);
    const Wide r = WideSqrt(r2);
    const Extended start =
        std::atan2(static_cast<Extended>(p.y - centre.y), static_cast<Extended>(p.x - centre.x));
    const Extended sweep = std::fabs(4 * std::atan(bulge));
    // The place along the arc of the circle's point at angle phi: 0 .. sweep when the arc holds it.
    const auto along = [&](Extended phi) {
      Extended s = std::fmod(side * (phi - start), TwoPi);
      if (s < 0) s += TwoPi;
      return s;
    };
    std::vector<Cut>& cuts = cuts_;
    cuts.clear();
    cuts.push_back({0, p});
    const auto add = [&](Extended phi, Point at) {
      const Extended s = along(phi);
      if (s > 0 && s < sweep) cuts.push_back({s, at});
    };
    // The quarter points, so that no piece turns by more than a quarter, and where the arc reaches
    // furthest, so that the grid lines it crosses are known.
    Wide lo1 = std::min(p.x, q.x), hi1 = std::max(p.x, q.x), lo2 = std::min(p.y, q.y),
         hi2 = std::max(p.y, q.y);
    const Point quarters[] = {{centre.x + r, centre.y},
                              {centre.x, centre.y + r},
                              {centre.x - r, centre.y},
                              {centre.x, centre.y - r}};
    for (int k = 0; k < 4; ++k) {
      const Extended s = along(k * (Pi / 2));
      if (!(s > 0 && s < sweep)) continue;
      cuts.push_back({s, quarters[k]});
      lo1 = std::min(lo1, quarters[k].x), hi1 = std::max(hi1, quarters[k].x);
      lo2 = std::min(lo2, quarters[k].y), hi2 = std::max(hi2, quarters[k].y);
    }
    {
      const auto [first, last] = Between(lo1, hi1, grid_.left, grid_.w, grid_.n1, false);
      for (std::int64_t k = first; k <= last; ++k) {
        const Wide x = grid_.X(k);
        const Wide u = x - centre.x;
        if (!(u < r && -u < r)) continue;
        const Wide v = WideSqrt(r2 - u * u);
        const Extended alpha = std::acos(std::clamp(static_cast<Extended>(u / r), -1.0L, 1.0L));
        add(alpha, {x, centre.y + v});
        add(-alpha, {x, centre.y - v});
      }
    }
    {
      const auto [first, last] = Between(lo2, hi2, grid_.top, grid_.h, grid_.n2, true);
      for (std::int64_t k = first; k <= last; ++k) {
        const Wide y = grid_.Y(k);
        const Wide v = y - centre.y;
        if (!(v < r && -v < r)) continue;
        const Wide u = WideSqrt(r2 - v * v);
        const Extended beta2 = std::asin(std::clamp(static_cast<Extended>(v / r), -1.0L, 1.0L));
        add(beta2, {centre.x + u, y});
        add(Pi - beta2, {centre.x - u, y});
      }
    }
    cuts.push_back({sweep, q});
    std::sort(cuts.begin() + 1, cuts.end() - 1, [](const Cut& a, const Cut& b) { return a.along < b.along; });
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
      const Point a = cuts[i].at, b = cuts[i + 1].at;
      if (a.x == b.x && a.y == b.y) continue;
      // The arc's own middle picks the cell: a chord may lie on a grid line.
      const Extended mid = start + side * static_cast<Extended>(cuts[i].along + cuts[i + 1].along) / 2;
      const std::int32_t row = grid_.Row(centre.y + r * Wide(std::sin(mid)));
      const std::int32_t column = grid_.Column(centre.x + r * Wide(std::cos(mid)));
      const Point c{grid_.CentreX(column), grid_.CentreY(row)};
      const Point pa{a.x - c.x, a.y - c.y}, pb{b.x - c.x, b.y - c.y}, o{centre.x - c.x, centre.y - c.y};
      // The angle turned, from the radii to the ends: exact for short pieces.
      const Extended ua1 = static_cast<Extended>(a.x - centre.x), ua2 = static_cast<Extended>(a.y - centre.y);
      const Extended ub1 = static_cast<Extended>(b.x - centre.x), ub2 = static_cast<Extended>(b.y - centre.y);
      const Extended angle = std::atan2(ua1 * ub2 - ua2 * ub1, ua1 * ub1 + ua2 * ub2);
      Push(row, column, ArcSums(pa, pb, o, r2, angle), sign);
    }
  }

  void Push(std::int32_t row, std::int32_t column, PieceSums sums, int sign) {
    if (sign < 0) {
      sums.dx = -sums.dx, sums.ydx = -sums.ydx, sums.xdx = -sums.xdx;
      sums.xydx = -sums.xydx, sums.yydx = -sums.yydx;
    }
    pieces_.push_back({row, column, sums});
  }

  const Grid& grid_;
  std::vector<Piece> pieces_;
  std::vector<Cut> cuts_;
};

// The ring's area, positive counter-clockwise: its chords' by the shoelace, and each arc's circular
// segment between chord and arc, added for an arc that turns counter-clockwise.
Extended SignedArea(const OutlineRing& ring) {
  Wide area = 0;
  const std::size_t n = ring.vertices.size();
  for (std::size_t i = 0; i < n; ++i) {
    const OutlineVertex& from = ring.vertices[i];
    const OutlineVertex& to = ring.vertices[(i + 1) % n];
    area += (from.x1 * to.x2 - to.x1 * from.x2) / 2;
    if (from.bulge == 0) continue;
    const Wide beta = std::fabs(from.bulge);
    const Wide dx = to.x1 - from.x1, dy = to.x2 - from.x2;
    const Wide r2 = (dx * dx + dy * dy) * (1 + beta * beta) * (1 + beta * beta) / (16 * beta * beta);
    const Extended angle = 4 * std::atan(static_cast<Extended>(beta));
    const Wide segment = r2 / 2 * Wide(angle - std::sin(angle));
    area += from.bulge > 0 ? segment : -segment;
  }
  return static_cast<Extended>(area);
}

}  // namespace

std::int64_t ForEachCoveredCell(const Outline& outline, std::int32_t n1, std::int32_t n2,
                                const std::function<void(const OutlineCell&)>& visit) {
  assert(n1 >= 1 && n2 >= 1);
  const std::optional<OutlineBox> box = OwnBounds(outline);
  if (!box) return 0;
  const Grid grid{
      box->min1, box->max2, (Wide(box->max1) - box->min1) / n1, (Wide(box->max2) - box->min2) / n2, n1, n2};
  if (!(grid.w > 0 && grid.h > 0)) return 0;

  Cutter cutter(grid);
  for (const OutlineRing& ring : outline.rings) {
    // Green's theorem wants the solid on the left: outer rings counter-clockwise, holes clockwise.
    const bool counterClockwise = SignedArea(ring) >= 0;
    cutter.AddRing(ring, counterClockwise != ring.hole ? 1 : -1);
  }
  std::vector<Piece>& pieces = cutter.pieces();
  std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });

  // Down each column: the integrals of dx and x dx of the pieces above the row. A cell's covered part is
  // that of its column below its top minus that below its bottom; with the form -(y - Y) dx, which
  // vanishes on the line y = Y and on the columns' sides, the pieces alone give it: with coordinates
  // about the cell's centre, area = integral of (-h/2 - y) dx over the cell's pieces - h * (dx above),
  // first moment 1 = integral of x (-h/2 - y) dx - h * (x dx above), first moment 2 = integral of
  // (h^2/4 - y^2) / 2 dx (what lies above adds nothing about the centre).
  std::vector<Wide> dxAbove(static_cast<std::size_t>(n1), 0), xdxAbove(static_cast<std::size_t>(n1), 0);
  std::vector<PieceSums> inCell(static_cast<std::size_t>(n1));
  std::vector<std::int32_t> touched;
  std::vector<bool> isTouched(static_cast<std::size_t>(n1), false);
  const Wide h = grid.h, half = h / 2, quarter2 = h * h / 4;
  const Wide least = grid.w * grid.h * Wide(0x1p-40L);
  std::int64_t visited = 0;
  std::size_t next = 0;
  for (std::int32_t row = 0; row < n2; ++row) {
    touched.clear();
    for (; next < pieces.size() && pieces[next].row == row; ++next) {
      const std::int32_t column = pieces[next].column;
      if (!isTouched[column]) {
        isTouched[column] = true;
        inCell[column] = {};
        touched.push_back(column);
      }
      inCell[column].Add(pieces[next].sums);
    }
    const Wide centre2 = grid.CentreY(row);
    for (std::int32_t column = 0; column < n1; ++column) {
      Wide area = -h * dxAbove[column];
      Wide first1 = -h * xdxAbove[column];
      Wide first2 = 0;
      if (isTouched[column]) {
        const PieceSums& in = inCell[column];
        area += -half * in.dx - in.ydx;
        first1 += -half * in.xdx - in.xydx;
        first2 = (quarter2 * in.dx - in.yydx) / 2;
      }
      if (area > least) {
        ++visited;
        visit({row, column, static_cast<Extended>(area),
               static_cast<Extended>(grid.CentreX(column) + first1 / area),
               static_cast<Extended>(centre2 + first2 / area)});
      }
    }
    for (const std::int32_t column : touched) {
      dxAbove[column] += inCell[column].dx;
      xdxAbove[column] += inCell[column].xdx;
      isTouched[column] = false;
    }
  }
  return visited;
}

}  // namespace tessaline
