#include "properties/OutlineMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace tessaline {
namespace {

using Point = std::array<double, 2>;

// A piece of the boundary from point a to point b, straight or on the arc of its bulge; `apex` marks an
// end that is a vertex of the outline, where the pieces of two segments meet at any angle.
struct Piece {
  int a = 0, b = 0;
  double bulge = 0;
  int ring = 0;
  bool apexA = false, apexB = false;
};

// The middle of the arc from a to b of bulge `bulge` (the chord's middle for 0), and the bulge of each
// of its halves: tan(x / 2) = tan x / (1 + sqrt(1 + tan^2 x)).
Point ArcMiddle(const Point& a, const Point& b, double bulge) {
  const double d1 = b[0] - a[0], d2 = b[1] - a[1];
  return {(a[0] + b[0]) / 2 + bulge * d2 / 2, (a[1] + b[1]) / 2 - bulge * d1 / 2};
}
double HalfBulge(double bulge) {
  return bulge / (1 + std::sqrt(1 + bulge * bulge));
}

// Pieces of arcs turn at most a sixteenth of a circle: tan(22.5 degrees / 4).
constexpr double MostBulge = 0.09849140335716425;

double Squared(const Point& a, const Point& b) {
  const double d1 = b[0] - a[0], d2 = b[1] - a[1];
  return d1 * d1 + d2 * d2;
}

// Twice the signed area of a, b, c in the extended format: positive counter-clockwise.
long double Orient(const Point& a, const Point& b, const Point& c) {
  return (static_cast<long double>(b[0]) - a[0]) * (static_cast<long double>(c[1]) - a[1]) -
         (static_cast<long double>(b[1]) - a[1]) * (static_cast<long double>(c[0]) - a[0]);
}

// Positive when p lies inside the circle through a, b, c (counter-clockwise).
long double InCircle(const Point& a, const Point& b, const Point& c, const Point& p) {
  const long double ax = static_cast<long double>(a[0]) - p[0], ay = static_cast<long double>(a[1]) - p[1];
  const long double bx = static_cast<long double>(b[0]) - p[0], by = static_cast<long double>(b[1]) - p[1];
  const long double cx = static_cast<long double>(c[0]) - p[0], cy = static_cast<long double>(c[1]) - p[1];
  return (ax * ax + ay * ay) * (bx * cy - cx * by) + (bx * bx + by * by) * (cx * ay - ax * cy) +
         (cx * cx + cy * cy) * (ax * by - bx * ay);
}

std::uint64_t EdgeKey(int a, int b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}

struct PointKeyHash {
  std::size_t operator()(const std::pair<std::uint64_t, std::uint64_t>& k) const {
    return std::hash<std::uint64_t>()(k.first * 0x9E3779B97F4A7C15ULL ^ k.second);
  }
};

// The points, each once: boundary pieces of two rings that share a side share their points.
class PointSet {
 public:
  int Add(const Point& p) {
    const auto [it, added] = index_.try_emplace(Key(p), static_cast<int>(points.size()));
    if (added) points.push_back(p);
    return it->second;
  }
  std::vector<Point> points;

 private:
  static std::pair<std::uint64_t, std::uint64_t> Key(const Point& p) {
    const double x = p[0] + 0.0, y = p[1] + 0.0;  // -0 as 0
    std::uint64_t kx, ky;
    std::memcpy(&kx, &x, sizeof kx);
    std::memcpy(&ky, &y, sizeof ky);
    return {kx, ky};
  }
  std::unordered_map<std::pair<std::uint64_t, std::uint64_t>, int, PointKeyHash> index_;
};

// Buckets of a square grid over the bounds, for the near neighbours of a point or a piece.
class Buckets {
 public:
  Buckets(double lo1, double lo2, double extent, double cell)
      : lo1_(lo1),
        lo2_(lo2),
        cell_(cell),
        n_(std::max(1, static_cast<int>(std::ceil(extent / cell)) + 1)),
        lists_(static_cast<std::size_t>(n_) * n_) {}
  int Column(double x) const {
    return std::clamp(static_cast<int>(std::floor((x - lo1_) / cell_)), 0, n_ - 1);
  }
  int Row(double y) const { return std::clamp(static_cast<int>(std::floor((y - lo2_) / cell_)), 0, n_ - 1); }
  void Add(double min1, double min2, double max1, double max2, int item) {
    for (int i = Column(min1); i <= Column(max1); ++i)
      for (int j = Row(min2); j <= Row(max2); ++j)
        lists_[static_cast<std::size_t>(i) * n_ + j].push_back(item);
  }
  template <class Visit>
  void ForEach(double min1, double min2, double max1, double max2, Visit visit) const {
    for (int i = Column(min1); i <= Column(max1); ++i)
      for (int j = Row(min2); j <= Row(max2); ++j)
        for (int item : lists_[static_cast<std::size_t>(i) * n_ + j]) visit(item);
  }

 private:
  double lo1_, lo2_, cell_;
  int n_;
  std::vector<std::vector<int>> lists_;
};

double SegmentDistanceSquared(const Point& p, const Point& a, const Point& b) {
  const double d1 = b[0] - a[0], d2 = b[1] - a[1];
  const double length = d1 * d1 + d2 * d2;
  double t = length > 0 ? ((p[0] - a[0]) * d1 + (p[1] - a[1]) * d2) / length : 0;
  t = std::clamp(t, 0.0, 1.0);
  const Point q{a[0] + t * d1, a[1] + t * d2};
  return Squared(p, q);
}

// The Delaunay triangulation by Bowyer and Watson: each point's cavity of triangles whose circles hold
// it, filled again by a fan from the point.
class Delaunay {
 public:
  struct Triangle {
    std::array<int, 3> v;
    std::array<int, 3> n;  // the neighbour across the side opposite v[i]; -1 for none
    bool alive = true;
  };

  Delaunay(const std::vector<Point>& points, int super0) : points_(points) {
    triangles.push_back({{super0, super0 + 1, super0 + 2}, {-1, -1, -1}});
    startAt_.assign(points.size(), -1);
    endAt_.assign(points.size(), -1);
  }

  bool Insert(int p) {
    const int found = Locate(p);
    if (found < 0) return false;
    cavity_.clear();
    cavity_.push_back(found);
    triangles[found].alive = false;
    rim_.clear();
    for (std::size_t k = 0; k < cavity_.size(); ++k) {
      const int t = cavity_[k];
      for (int i = 0; i < 3; ++i) {
        const int o = triangles[t].n[i];
        if (o >= 0 && !triangles[o].alive) continue;  // in the cavity already
        if (o >= 0 && triangles[o].alive && Holds(o, p)) {
          triangles[o].alive = false;
          cavity_.push_back(o);
          continue;
        }
        rim_.push_back({triangles[t].v[(i + 1) % 3], triangles[t].v[(i + 2) % 3], o, t});
      }
    }
    // A rim side that p does not see from inside would make a triangle turned over: the predicates
    // could not decide, and the triangulation would be unsound.
    for (const Rim& r : rim_)
      if (Orient(points_[r.a], points_[r.b], points_[p]) <= 0) return false;
    newOnes_.clear();
    for (const Rim& r : rim_) {
      int t;
      if (!free_.empty()) {
        t = free_.back();
        free_.pop_back();
      } else {
        t = static_cast<int>(triangles.size());
        triangles.emplace_back();
      }
      triangles[t] = {{r.a, r.b, p}, {-1, -1, r.outside}, true};
      if (r.outside >= 0) {
        for (int i = 0; i < 3; ++i)
          if (triangles[r.outside].n[i] == r.inside) triangles[r.outside].n[i] = t;
      }
      startAt_[r.a] = t;
      endAt_[r.b] = t;
      newOnes_.push_back(t);
    }
    for (const int t : newOnes_) {
      // Across side (b, p) the new triangle starting at b; across (p, a) the one ending at a.
      triangles[t].n[0] = startAt_[triangles[t].v[1]];
      triangles[t].n[1] = endAt_[triangles[t].v[0]];
    }
    for (const Rim& r : rim_) startAt_[r.a] = endAt_[r.b] = -1;
    for (const int t : cavity_) free_.push_back(t);
    last_ = newOnes_.front();
    return true;
  }

  std::vector<Triangle> triangles;

 private:
  struct Rim {
    int a, b, outside, inside;
  };

  bool Holds(int t, int p) const {
    const Triangle& tri = triangles[t];
    return InCircle(points_[tri.v[0]], points_[tri.v[1]], points_[tri.v[2]], points_[p]) > 0;
  }

  // Walks from the last triangle made towards p; a triangle whose circle holds p where the walk fails.
  int Locate(int p) {
    int t = last_;
    for (std::size_t steps = 0; steps < triangles.size() + 3; ++steps) {
      const Triangle& tri = triangles[t];
      int next = -1;
      for (int i = 0; i < 3 && next < 0; ++i)
        if (Orient(points_[tri.v[(i + 1) % 3]], points_[tri.v[(i + 2) % 3]], points_[p]) < 0) next = tri.n[i];
      if (next < 0) return Holds(t, p) ? t : Scan(p);
      t = next;
    }
    return Scan(p);
  }
  int Scan(int p) const {
    for (std::size_t t = 0; t < triangles.size(); ++t)
      if (triangles[t].alive && Holds(static_cast<int>(t), p)) return static_cast<int>(t);
    return -1;
  }

  const std::vector<Point>& points_;
  std::vector<int> startAt_, endAt_, cavity_, newOnes_, free_;
  std::vector<Rim> rim_;
  int last_ = 0;
};

// Crossing number of the rings' chords at p: inside a ring that is no hole and outside every hole.
bool InsideSolid(const std::vector<Point>& points, const std::vector<Piece>& pieces,
                 const std::vector<bool>& holes, const Point& p) {
  std::vector<char> parity(holes.size(), 0);
  for (const Piece& piece : pieces) {
    const Point& a = points[piece.a];
    const Point& b = points[piece.b];
    if ((a[1] > p[1]) != (b[1] > p[1]) && p[0] < (b[0] - a[0]) * (p[1] - a[1]) / (b[1] - a[1]) + a[0])
      parity[piece.ring] ^= 1;
  }
  bool solid = false;
  for (std::size_t r = 0; r < holes.size(); ++r) {
    if (!parity[r]) continue;
    if (holes[r]) return false;
    solid = true;
  }
  return solid;
}

}  // namespace

std::optional<TriangleMesh> MeshOutline(const Outline& outline, const MeshSize& size) {
  const std::optional<OutlineBox> box = OwnBounds(outline);
  if (!box || size.across < 1) return std::nullopt;
  TriangleMesh mesh;
  mesh.offset1 = static_cast<double>((box->min1 + box->max1) / 2);
  mesh.offset2 = static_cast<double>((box->min2 + box->max2) / 2);
  const Extended span = std::max(box->max1 - box->min1, box->max2 - box->min2);
  if (!(span > 0) || !std::isfinite(span) || !std::isfinite(mesh.offset1) || !std::isfinite(mesh.offset2))
    return std::nullopt;
  // Coordinates over a power of two near the size, exactly: every outline is meshed at a size of about
  // 1, far from the ends of the doubles, and its J scales by the fourth power.
  int exponent = 0;
  std::frexp(span, &exponent);
  mesh.scale = std::ldexp(1.0L, exponent);
  const Wide scale = mesh.scale;
  const double extent = static_cast<double>(span / mesh.scale);
  const double h = extent / size.across;
  const double half = extent / 2;

  // The frame's eight points and the super triangle's three come first, far outside the outline.
  PointSet set;
  for (const auto& [f1, f2] : std::array<std::pair<double, double>, 8>{
           {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}}})
    set.Add({f1 * extent, f2 * extent});
  const int super0 = static_cast<int>(set.points.size());
  set.Add({0, 40 * extent});
  set.Add({-40 * extent, -20 * extent});
  set.Add({40 * extent, -20 * extent});
  const int firstOwn = static_cast<int>(set.points.size());

  // The boundary's pieces, each segment cut from its smaller end so that two rings sharing a side cut it
  // alike.
  std::vector<Piece> pieces;
  std::vector<bool> holes;
  for (const OutlineRing& ring : outline.rings) {
    const int r = static_cast<int>(holes.size());
    holes.push_back(ring.hole);
    const std::size_t n = ring.vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
      const OutlineVertex& from = ring.vertices[i];
      const OutlineVertex& to = ring.vertices[(i + 1) % n];
      Point p{static_cast<double>((from.x1 - Wide(mesh.offset1)) / scale),
              static_cast<double>((from.x2 - Wide(mesh.offset2)) / scale)};
      Point q{static_cast<double>((to.x1 - Wide(mesh.offset1)) / scale),
              static_cast<double>((to.x2 - Wide(mesh.offset2)) / scale)};
      double bulge = static_cast<double>(from.bulge);
      if (p == q) continue;
      const bool flip = q < p;
      if (flip) std::swap(p, q), bulge = -bulge;
      std::vector<Point> along{p};
      std::vector<double> bulges;
      if (bulge == 0) {
        const double parts = std::ceil(std::sqrt(Squared(p, q)) / h);
        if (!(parts < static_cast<double>(size.maxPoints))) return std::nullopt;
        const int k = std::max(1, static_cast<int>(parts));
        for (int j = 1; j < k; ++j)
          along.push_back({p[0] + (q[0] - p[0]) * j / k, p[1] + (q[1] - p[1]) * j / k});
        along.push_back(q);
        bulges.assign(static_cast<std::size_t>(k), 0.0);
      } else {
        // Halved until each piece is short enough and turns little enough.
        std::vector<std::pair<Point, double>> stack{{q, bulge}};
        while (!stack.empty()) {
          const auto [end, b] = stack.back();
          const Point& start = along.back();
          if ((Squared(start, end) <= h * h && std::fabs(b) <= MostBulge) || along.size() > size.maxPoints) {
            along.push_back(end);
            bulges.push_back(b);
            stack.pop_back();
          } else {
            const double halfBulge = HalfBulge(b);
            const Point middle = ArcMiddle(start, end, b);
            stack.back() = {end, halfBulge};
            stack.push_back({middle, halfBulge});
          }
        }
        if (along.size() > size.maxPoints) return std::nullopt;
      }
      if (flip) {
        std::reverse(along.begin(), along.end());
        std::reverse(bulges.begin(), bulges.end());
        for (double& b : bulges) b = -b;
      }
      for (std::size_t j = 0; j + 1 < along.size(); ++j) {
        const int a = set.Add(along[j]), b = set.Add(along[j + 1]);
        if (a == b) continue;
        pieces.push_back({a, b, bulges[j], r, j == 0, j + 2 == along.size()});
      }
      if (set.points.size() > size.maxPoints) return std::nullopt;
    }
  }
  if (pieces.empty()) return std::nullopt;

  // The lattice inside, kept three quarters of a piece clear of every piece, so that it stands outside
  // every piece's circle.
  {
    Buckets near(-half - h, -half - h, extent + 2 * h, h);
    for (std::size_t k = 0; k < pieces.size(); ++k) {
      const Point& a = set.points[pieces[k].a];
      const Point& b = set.points[pieces[k].b];
      const double reach = 0.75 * h;
      near.Add(std::min(a[0], b[0]) - reach, std::min(a[1], b[1]) - reach, std::max(a[0], b[0]) + reach,
               std::max(a[1], b[1]) + reach, static_cast<int>(k));
    }
    const double rise = h * std::sqrt(3.0) / 2;
    const int rows = static_cast<int>(std::ceil(extent / rise));
    const int columns = static_cast<int>(std::ceil(extent / h)) + 1;
    std::vector<std::vector<double>> crossings(holes.size());
    for (int row = 0; row < rows; ++row) {
      const double y = -half + (row + 0.5) * rise;
      if (y >= half) break;
      for (auto& c : crossings) c.clear();
      for (const Piece& piece : pieces) {
        const Point& a = set.points[piece.a];
        const Point& b = set.points[piece.b];
        if ((a[1] > y) != (b[1] > y))
          crossings[piece.ring].push_back((b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) + a[0]);
      }
      for (auto& c : crossings) std::sort(c.begin(), c.end());
      for (int column = 0; column < columns; ++column) {
        const Point p{-half + (column + (row % 2 ? 0.75 : 0.25)) * h, y};
        if (p[0] >= half) break;
        bool solid = false, hole = false;
        for (std::size_t r = 0; r < holes.size(); ++r) {
          const auto before =
              std::lower_bound(crossings[r].begin(), crossings[r].end(), p[0]) - crossings[r].begin();
          if (before % 2 == 0) continue;
          (holes[r] ? hole : solid) = true;
        }
        if (!solid || hole) continue;
        bool clear = true;
        near.ForEach(p[0], p[1], p[0], p[1], [&](int k) {
          if (clear &&
              SegmentDistanceSquared(p, set.points[pieces[k].a], set.points[pieces[k].b]) < 0.5625 * h * h)
            clear = false;
        });
        if (clear) set.Add(p);
      }
      if (set.points.size() > size.maxPoints) return std::nullopt;
    }
  }

  // Halves a piece at its middle; a straight piece from a vertex of the outline at a power of two times
  // the size from it, so that the pieces on either side of a sharp corner meet it at equal lengths and
  // stop encroaching on one another.
  const auto split = [&](std::size_t k, int on) {
    Piece piece = pieces[k];
    const Point a = set.points[piece.a], b = set.points[piece.b];
    // A point on a straight piece (the corner of a ring that touches this one along its side) is where
    // it splits, or no split would ever clear it.
    if (on >= 0 && piece.bulge == 0 && on != piece.a && on != piece.b &&
        SegmentDistanceSquared(set.points[on], a, b) <= 1e-24 * Squared(a, b)) {
      pieces[k] = {piece.a, on, 0, piece.ring, piece.apexA, true};
      pieces.push_back({on, piece.b, 0, piece.ring, true, piece.apexB});
      return true;
    }
    Point middle = ArcMiddle(a, b, piece.bulge);
    if (piece.bulge == 0 && piece.apexA != piece.apexB) {
      const double length = std::sqrt(Squared(a, b));
      double shell = h;
      while (shell > length * 2 / 3) shell /= 2;
      while (shell * 2 <= length * 2 / 3) shell *= 2;
      const double t = piece.apexA ? shell / length : 1 - shell / length;
      if (shell >= length / 3) middle = {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t};
    }
    const int m = set.Add(middle);
    if (m == piece.a || m == piece.b) return false;
    const double halfBulge = HalfBulge(piece.bulge);
    pieces[k] = {piece.a, m, halfBulge, piece.ring, piece.apexA, false};
    pieces.push_back({m, piece.b, halfBulge, piece.ring, false, piece.apexB});
    return true;
  };

  // Every piece whose circle holds another point is split, until none is. The points looked at are
  // counted: a sliver crowds its buckets, and past so many looks there is no mesh.
  std::size_t looks = 0;
  const std::size_t mostLooks = 40 * size.maxPoints;
  for (;;) {
    Buckets near(-half - h, -half - h, extent + 2 * h, h);
    for (int p = firstOwn; p < static_cast<int>(set.points.size()); ++p)
      near.Add(set.points[p][0], set.points[p][1], set.points[p][0], set.points[p][1], p);
    std::vector<std::pair<std::size_t, int>> encroached;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
      const Point& a = set.points[pieces[k].a];
      const Point& b = set.points[pieces[k].b];
      const Point m{(a[0] + b[0]) / 2, (a[1] + b[1]) / 2};
      const double r2 = Squared(a, b) / 4, r = std::sqrt(r2);
      int hit = -1;
      double nearest = 0;
      near.ForEach(m[0] - r, m[1] - r, m[0] + r, m[1] + r, [&](int p) {
        ++looks;
        if (p == pieces[k].a || p == pieces[k].b || !(Squared(set.points[p], m) < r2 * (1 + 1e-9))) return;
        const double off = SegmentDistanceSquared(set.points[p], a, b);
        if (hit < 0 || off < nearest) hit = p, nearest = off;
      });
      if (hit >= 0) encroached.push_back({k, hit});
      if (looks > mostLooks) return std::nullopt;
    }
    if (encroached.empty()) break;
    for (const auto& [k, on] : encroached)
      if (!split(k, on)) return std::nullopt;
    if (set.points.size() > size.maxPoints) return std::nullopt;
  }

  // The triangulation, in the order of a snake through the buckets, so that each walk is short; a piece
  // the predicates' rounding left out is split and the whole made again.
  std::unordered_set<std::uint64_t> boundary;
  std::vector<Delaunay::Triangle> triangles;
  for (int attempt = 0;; ++attempt) {
    std::vector<int> order;
    for (int p = 0; p < static_cast<int>(set.points.size()); ++p)
      if (p < super0 || p >= firstOwn) order.push_back(p);
    std::sort(order.begin(), order.end(), [&](int l, int r) {
      const double rowL = std::floor((set.points[l][1] + 2 * extent) / (2 * h));
      const double rowR = std::floor((set.points[r][1] + 2 * extent) / (2 * h));
      if (rowL != rowR) return rowL < rowR;
      const bool odd = std::fmod(rowL, 2) != 0;
      return odd ? set.points[l][0] > set.points[r][0] : set.points[l][0] < set.points[r][0];
    });
    Delaunay delaunay(set.points, super0);
    for (const int p : order)
      if (!delaunay.Insert(p)) return std::nullopt;
    std::unordered_set<std::uint64_t> edges;
    for (const Delaunay::Triangle& t : delaunay.triangles)
      if (t.alive)
        for (int i = 0; i < 3; ++i) edges.insert(EdgeKey(t.v[i], t.v[(i + 1) % 3]));
    std::vector<std::size_t> missing;
    for (std::size_t k = 0; k < pieces.size(); ++k)
      if (!edges.count(EdgeKey(pieces[k].a, pieces[k].b))) missing.push_back(k);
    if (missing.empty()) {
      triangles = std::move(delaunay.triangles);
      break;
    }
    if (attempt == 4) return std::nullopt;
    for (const std::size_t k : missing)
      if (!split(k, -1)) return std::nullopt;
    if (set.points.size() > size.maxPoints) return std::nullopt;
  }
  for (const Piece& piece : pieces) boundary.insert(EdgeKey(piece.a, piece.b));

  // The regions between the pieces: all inside the solid or all outside it, judged at the middle of
  // each one's largest triangle; a region reaching the frame lies outside.
  std::vector<int> region(triangles.size(), -1);
  std::vector<char> keep;
  for (std::size_t seed = 0; seed < triangles.size(); ++seed) {
    if (!triangles[seed].alive || region[seed] >= 0) continue;
    const int id = static_cast<int>(keep.size());
    std::vector<int> stack{static_cast<int>(seed)};
    region[seed] = id;
    bool frame = false;
    int largest = static_cast<int>(seed);
    long double largestArea = -1;
    while (!stack.empty()) {
      const int t = stack.back();
      stack.pop_back();
      const auto& v = triangles[t].v;
      for (int i = 0; i < 3; ++i) frame = frame || v[i] < firstOwn;
      const long double area = Orient(set.points[v[0]], set.points[v[1]], set.points[v[2]]);
      if (area > largestArea) largestArea = area, largest = t;
      for (int i = 0; i < 3; ++i) {
        const int o = triangles[t].n[i];
        if (o < 0 || !triangles[o].alive || region[o] >= 0) continue;
        if (boundary.count(EdgeKey(v[(i + 1) % 3], v[(i + 2) % 3]))) continue;
        region[o] = id;
        stack.push_back(o);
      }
    }
    const auto& v = triangles[largest].v;
    const Point centre{(set.points[v[0]][0] + set.points[v[1]][0] + set.points[v[2]][0]) / 3,
                       (set.points[v[0]][1] + set.points[v[1]][1] + set.points[v[2]][1]) / 3};
    keep.push_back(!frame && InsideSolid(set.points, pieces, holes, centre));
  }

  // The kept triangles, each split in four at its sides' middles `size.halvings` times (on the arc for
  // a piece of an arc), which puts two or more triangles across every wall however thin.
  std::unordered_map<std::uint64_t, Piece> pieceOf;
  for (const Piece& piece : pieces) pieceOf.emplace(EdgeKey(piece.a, piece.b), piece);
  std::vector<std::array<int, 3>> corners;
  for (std::size_t t = 0; t < triangles.size(); ++t)
    if (triangles[t].alive && keep[region[t]]) corners.push_back(triangles[t].v);
  const auto middleOf = [&](std::unordered_map<std::uint64_t, int>& middles, int a, int b) {
    const std::uint64_t key = EdgeKey(a, b);
    const auto [it, added] = middles.try_emplace(key, -1);
    if (!added) return it->second;
    const auto piece = pieceOf.find(key);
    if (piece == pieceOf.end()) {
      it->second = set.Add(ArcMiddle(set.points[a], set.points[b], 0));
    } else {
      const Piece whole = piece->second;
      it->second = set.Add(ArcMiddle(set.points[whole.a], set.points[whole.b], whole.bulge));
      const double halfBulge = HalfBulge(whole.bulge);
      pieceOf.erase(piece);
      pieceOf.emplace(EdgeKey(whole.a, it->second), Piece{whole.a, it->second, halfBulge, whole.ring});
      pieceOf.emplace(EdgeKey(it->second, whole.b), Piece{it->second, whole.b, halfBulge, whole.ring});
    }
    return it->second;
  };
  for (int level = 0; level < size.halvings; ++level) {
    if (corners.size() * 4 > size.maxPoints * 2) break;
    std::unordered_map<std::uint64_t, int> middles;
    std::vector<std::array<int, 3>> finer;
    finer.reserve(corners.size() * 4);
    for (const std::array<int, 3>& v : corners) {
      const int m01 = middleOf(middles, v[0], v[1]), m12 = middleOf(middles, v[1], v[2]),
                m20 = middleOf(middles, v[2], v[0]);
      finer.push_back({v[0], m01, m20});
      finer.push_back({m01, v[1], m12});
      finer.push_back({m20, m12, v[2]});
      finer.push_back({m01, m12, m20});
    }
    corners = std::move(finer);
  }

  // Corner nodes numbered from 0, the mid-side nodes after them.
  std::vector<int> number(set.points.size(), -1);
  std::vector<int> original;
  for (const std::array<int, 3>& v : corners) {
    std::array<int, 6> nodes{};
    for (int i = 0; i < 3; ++i) {
      if (number[v[i]] < 0) {
        number[v[i]] = static_cast<int>(mesh.nodes.size());
        mesh.nodes.push_back(set.points[v[i]]);
        original.push_back(v[i]);
      }
      nodes[i] = number[v[i]];
    }
    mesh.triangles.push_back(nodes);
  }
  std::unordered_map<std::uint64_t, int> sides;
  for (std::array<int, 6>& tri : mesh.triangles) {
    for (int i = 0; i < 3; ++i) {
      const int a = original[tri[i]], b = original[tri[(i + 1) % 3]];
      const std::uint64_t key = EdgeKey(a, b);
      const auto [it, added] = sides.try_emplace(key, static_cast<int>(mesh.nodes.size()));
      if (added) {
        const auto piece = pieceOf.find(key);
        mesh.nodes.push_back(
            piece == pieceOf.end()
                ? ArcMiddle(set.points[a], set.points[b], 0)
                : ArcMiddle(set.points[piece->second.a], set.points[piece->second.b], piece->second.bulge));
      }
      tri[3 + i] = it->second;
    }
  }
  if (mesh.triangles.empty()) return std::nullopt;
  return mesh;
}

}  // namespace tessaline
