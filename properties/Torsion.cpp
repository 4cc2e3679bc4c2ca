#include "properties/Torsion.h"

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tessaline {
namespace {

using Length = long double;

// A ring of straight segments each along one of the outline's own axes.
bool AlongTheAxes(const OutlineRing& ring) {
  const std::size_t n = ring.vertices.size();
  if (n < 3) return false;
  for (std::size_t i = 0; i < n; ++i) {
    const OutlineVertex& a = ring.vertices[i];
    const OutlineVertex& b = ring.vertices[(i + 1) % n];
    if (a.bulge != 0 || (a.x1 != b.x1 && a.x2 != b.x2)) return false;
  }
  return true;
}

// Crossing number of a ring of straight segments: a point off its edges is inside when odd.
bool InsideRing(const OutlineRing& ring, Length x, Length y) {
  bool inside = false;
  const std::size_t n = ring.vertices.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Length xi = ring.vertices[i].x1, yi = ring.vertices[i].x2;
    const Length xj = ring.vertices[j].x1, yj = ring.vertices[j].x2;
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

bool InsideSolid(const Outline& outline, Length x, Length y) {
  bool solid = false;
  for (const OutlineRing& ring : outline.rings) {
    if (!InsideRing(ring, x, y)) continue;
    if (ring.hole) return false;
    solid = true;
  }
  return solid;
}

// The centre and radius of a ring that is one whole circle (two half circles of the same sense).
struct Circle {
  Length c1, c2, radius;
};
std::optional<Circle> WholeCircle(const OutlineRing& ring) {
  if (ring.vertices.size() != 2) return std::nullopt;
  const OutlineVertex& a = ring.vertices[0];
  const OutlineVertex& b = ring.vertices[1];
  if (std::fabs(a.bulge) != 1 || b.bulge != a.bulge) return std::nullopt;
  const Length c1 = (Length(a.x1) + Length(b.x1)) / 2, c2 = (Length(a.x2) + Length(b.x2)) / 2;
  // A root of the sum of squares, which Linux and Windows round alike, where their hypot does not.
  const Length d1 = Length(b.x1 - a.x1), d2 = Length(b.x2 - a.x2);
  return Circle{c1, c2, std::sqrt(d1 * d1 + d2 * d2) / 2};
}

TorsionProperties PlacedTorsion(const Outline& outline, Length j, Length c1, Length c2) {
  return {j, Placed(outline, c1, c2)};
}

// A circle, or two concentric circles one of them a hole.
std::optional<TorsionProperties> CircleTorsion(const Outline& outline) {
  if (outline.rings.empty() || outline.rings.size() > 2) return std::nullopt;
  std::optional<Circle> solid, hole;
  for (const OutlineRing& ring : outline.rings) {
    const std::optional<Circle> circle = WholeCircle(ring);
    if (!circle) return std::nullopt;
    (ring.hole ? hole : solid) = circle;
  }
  if (!solid || outline.rings.size() != (hole ? 2u : 1u)) return std::nullopt;
  Length inner = 0;
  if (hole) {
    if (hole->c1 != solid->c1 || hole->c2 != solid->c2 || hole->radius >= solid->radius) return std::nullopt;
    inner = hole->radius;
  }
  const Length r2 = solid->radius * solid->radius, i2 = inner * inner;
  return PlacedTorsion(outline, Pi / 2 * (r2 * r2 - i2 * i2), solid->c1, solid->c2);
}

std::optional<TorsionProperties> RectangleTorsionOf(const Outline& outline) {
  if (outline.rings.size() != 1 || outline.rings[0].hole || outline.rings[0].vertices.size() != 4 ||
      !AlongTheAxes(outline.rings[0]))
    return std::nullopt;
  const auto& v = outline.rings[0].vertices;
  Length min1 = v[0].x1, max1 = min1, min2 = v[0].x2, max2 = min2;
  for (const OutlineVertex& p : v) {
    min1 = std::min<Length>(min1, p.x1), max1 = std::max<Length>(max1, p.x1);
    min2 = std::min<Length>(min2, p.x2), max2 = std::max<Length>(max2, p.x2);
  }
  if (max1 == min1 || max2 == min2) return std::nullopt;
  return PlacedTorsion(outline, RectangleTorsion(max1 - min1, max2 - min2), (min1 + max1) / 2,
                       (min2 + max2) / 2);
}

// One-dimensional quadratic Lagrange functions on [-1, 1], nodes at -1, 0, 1, and their derivatives.
std::array<double, 3> Lagrange(double s) {
  return {s * (s - 1) / 2, 1 - s * s, s * (s + 1) / 2};
}
std::array<double, 3> LagrangeSlope(double s) {
  return {s - 0.5, -2 * s, s + 0.5};
}

constexpr double GaussPoint = 0.7745966692414834;  // sqrt(3/5)
constexpr std::array<double, 3> GaussPoints{-GaussPoint, 0, GaussPoint};
constexpr std::array<double, 3> GaussWeights{5.0 / 9, 8.0 / 9, 5.0 / 9};

// The cuts of one axis: the sorted distinct coordinates of the vertices.
std::vector<Length> Cuts(const Outline& outline, bool first) {
  std::vector<Length> cuts;
  for (const OutlineRing& ring : outline.rings)
    for (const OutlineVertex& v : ring.vertices) cuts.push_back(first ? Length(v.x1) : Length(v.x2));
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  return cuts;
}

// The six quadratic functions of a triangle at (s, t) of its own coordinates, corners 0, 1, 2 at
// (0, 0), (1, 0), (0, 1), then the middles of the sides 0-1, 1-2, 2-0; and their slopes in s and t.
void QuadraticTriangle(double s, double t, std::array<double, 6>& value, std::array<double, 6>& ds,
                       std::array<double, 6>& dt) {
  const double r = 1 - s - t;
  value = {r * (2 * r - 1), s * (2 * s - 1), t * (2 * t - 1), 4 * r * s, 4 * s * t, 4 * t * r};
  ds = {1 - 4 * r, 4 * s - 1, 0, 4 * (r - s), 4 * t, -4 * t};
  dt = {1 - 4 * r, 0, 4 * t - 1, -4 * s, 4 * s, 4 * (r - t)};
}

// The seven-point rule of the triangle, exact to the fifth degree: (s, t, weight), the weights adding up
// to the triangle's own area of 1/2.
struct TrianglePoint {
  double s, t, weight;
};
std::array<TrianglePoint, 7> SevenPoints() {
  const double root = std::sqrt(15.0);
  const double a1 = (6 - root) / 21, b1 = (9 + 2 * root) / 21, w1 = (155 - root) / 2400;
  const double a2 = (6 + root) / 21, b2 = (9 - 2 * root) / 21, w2 = (155 + root) / 2400;
  return {{{1.0 / 3, 1.0 / 3, 9.0 / 80},
           {a1, a1, w1},
           {b1, a1, w1},
           {a1, b1, w1},
           {a2, a2, w2},
           {b2, a2, w2},
           {a2, b2, w2}}};
}

// The warping of the assembled stiffness under `load`, which frees the stiffness's memory; nullopt where
// the solver fails. The warping is known but for a constant: holding it to 0 at one node makes the
// matrix definite and leaves the solution as it is, the load being free of constants.
std::optional<Eigen::VectorXd> SolveWarping(std::vector<Eigen::Triplet<double>>& stiffness,
                                            const Eigen::VectorXd& load) {
  const auto n = static_cast<Eigen::Index>(load.size());
  stiffness.emplace_back(0, 0, 1.0);
  Eigen::SparseMatrix<double> matrix(n, n);
  matrix.setFromTriplets(stiffness.begin(), stiffness.end());
  stiffness = {};
  Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> solver(matrix);
  if (solver.info() != Eigen::Success) return std::nullopt;
  Eigen::VectorXd warping = solver.solve(load);
  if (solver.info() != Eigen::Success) return std::nullopt;
  return warping;
}

}  // namespace

Extended RectangleTorsion(Extended w, Extended h) {
  const Extended a = std::max(std::fabs(w), std::fabs(h)), b = std::min(std::fabs(w), std::fabs(h));
  Extended sum = 0;
  for (int n = 1; n < 200; n += 2) {
    const Extended n5 = Extended(n) * n * n * n * n;
    sum += std::tanh(n * Pi * a / (2 * b)) / n5;
  }
  return a * b * b * b / 3 * (1 - 192 * b / (Pi * Pi * Pi * Pi * Pi * a) * sum);
}

std::optional<TorsionProperties> WarpingTorsion(const Outline& outline, const WarpingMesh& mesh) {
  if (outline.rings.empty()) return std::nullopt;
  for (const OutlineRing& ring : outline.rings)
    if (!AlongTheAxes(ring)) return std::nullopt;

  // Blocks between the cuts, each wholly inside the solid or wholly outside it.
  const std::vector<Length> xs = Cuts(outline, true), ys = Cuts(outline, false);
  const std::size_t bx = xs.size() - 1, by = ys.size() - 1;
  std::vector<char> inside(bx * by);
  Length thinnest = 0, extent = std::max(xs.back() - xs.front(), ys.back() - ys.front());
  for (std::size_t i = 0; i < bx; ++i) {
    for (std::size_t j = 0; j < by; ++j) {
      inside[i * by + j] = InsideSolid(outline, (xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2);
      if (!inside[i * by + j]) continue;
      // The thinnest wall is no thicker than the shorter side of its blocks; a sliver between two cuts
      // close together makes the cells small, until there would be too many of them.
      const Length side = std::min(xs[i + 1] - xs[i], ys[j + 1] - ys[j]);
      thinnest = thinnest == 0 ? side : std::min(thinnest, side);
    }
  }
  if (thinnest == 0) return std::nullopt;

  // The cell size: so many across the thinnest wall, at least forty along the longest side, then
  // grown until the cells keep to the most allowed.
  Length h = std::min(thinnest / mesh.cellsAcross, extent / 40);
  std::vector<std::size_t> kx(bx), ky(by);
  for (;;) {
    for (std::size_t i = 0; i < bx; ++i) kx[i] = static_cast<std::size_t>(std::ceil((xs[i + 1] - xs[i]) / h));
    for (std::size_t j = 0; j < by; ++j) ky[j] = static_cast<std::size_t>(std::ceil((ys[j + 1] - ys[j]) / h));
    long double cells = 0;
    for (std::size_t i = 0; i < bx; ++i)
      for (std::size_t j = 0; j < by; ++j)
        if (inside[i * by + j]) cells += static_cast<long double>(kx[i]) * ky[j];
    if (cells <= mesh.maxCells) break;
    h *= std::max(1.01L, std::sqrt(cells / mesh.maxCells));
  }

  // The nodes on the grid of half cells: corners, mid-sides and centres of the cells.
  std::vector<Length> gx{xs[0]}, gy{ys[0]};
  std::vector<std::size_t> firstX(bx + 1), firstY(by + 1);
  for (std::size_t i = 0; i < bx; ++i) {
    firstX[i] = gx.size() - 1;
    for (std::size_t k = 1; k <= 2 * kx[i]; ++k) gx.push_back(xs[i] + (xs[i + 1] - xs[i]) * k / (2 * kx[i]));
    gx.back() = xs[i + 1];
  }
  for (std::size_t j = 0; j < by; ++j) {
    firstY[j] = gy.size() - 1;
    for (std::size_t k = 1; k <= 2 * ky[j]; ++k) gy.push_back(ys[j] + (ys[j + 1] - ys[j]) * k / (2 * ky[j]));
    gy.back() = ys[j + 1];
  }
  struct Cell {
    std::size_t ix, iy;  // its lower left node on the half grid
    double w, h;
  };
  std::vector<Cell> cells;
  for (std::size_t i = 0; i < bx; ++i)
    for (std::size_t j = 0; j < by; ++j)
      if (inside[i * by + j])
        for (std::size_t a = 0; a < kx[i]; ++a)
          for (std::size_t b = 0; b < ky[j]; ++b) {
            const std::size_t ix = firstX[i] + 2 * a, iy = firstY[j] + 2 * b;
            cells.push_back({ix, iy, double(gx[ix + 2] - gx[ix]), double(gy[iy + 2] - gy[iy])});
          }

  // A wall that the coordinates' digits cannot resolve beside the section's size (a box of 1e150 with
  // walls of 10) leaves cells of no size, or none at all: no mesh can give its J.
  const auto resolved = [](const Cell& c) { return c.w > 0 && c.h > 0 && std::isfinite(c.w * c.h); };
  if (cells.empty() || !std::all_of(cells.begin(), cells.end(), resolved)) return std::nullopt;

  // The centroid of the cells, the origin of the warping, and the moments about it.
  Length area = 0, first1 = 0, first2 = 0;
  for (const Cell& c : cells) {
    const Length a = Length(c.w) * c.h;
    area += a;
    first1 += a * (gx[c.ix] + gx[c.ix + 2]) / 2;
    first2 += a * (gy[c.iy] + gy[c.iy + 2]) / 2;
  }
  const Length o1 = first1 / area, o2 = first2 / area;

  std::unordered_map<std::uint64_t, int> numbers;
  numbers.reserve(cells.size() * 4);
  std::vector<std::array<int, 9>> elements(cells.size());
  for (std::size_t e = 0; e < cells.size(); ++e) {
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) {
        const std::uint64_t key = (std::uint64_t(cells[e].ix + a) << 32) | (cells[e].iy + b);
        const auto [it, added] = numbers.try_emplace(key, static_cast<int>(numbers.size()));
        elements[e][3 * a + b] = it->second;
      }
  }
  const int n = static_cast<int>(numbers.size());

  std::vector<Eigen::Triplet<double>> stiffness;
  stiffness.reserve(cells.size() * 81 + 1);
  Eigen::VectorXd load = Eigen::VectorXd::Zero(n);
  // Per cell, the integrals of x, y, x^2, y^2, xy and per node of N, x N, y N, for the moments and
  // the shear centre.
  Length ixx = 0, iyy = 0, ixy = 0;
  std::vector<std::array<double, 9>> shapeX(cells.size()), shapeY(cells.size());
  for (std::size_t e = 0; e < cells.size(); ++e) {
    const Cell& c = cells[e];
    const double x0 = double(gx[c.ix + 1] - o1), y0 = double(gy[c.iy + 1] - o2);
    std::array<double, 81> k{};
    std::array<double, 9> f{}, nx{}, ny{};
    for (int p = 0; p < 3; ++p)
      for (int q = 0; q < 3; ++q) {
        const double s = GaussPoints[p], t = GaussPoints[q];
        const double weight = GaussWeights[p] * GaussWeights[q] * c.w * c.h / 4;
        const double x = x0 + s * c.w / 2, y = y0 + t * c.h / 2;
        const auto ls = Lagrange(s), lt = Lagrange(t), ds = LagrangeSlope(s), dt = LagrangeSlope(t);
        std::array<double, 9> dx, dy, value;
        for (int a = 0; a < 3; ++a)
          for (int b = 0; b < 3; ++b) {
            dx[3 * a + b] = ds[a] * lt[b] * 2 / c.w;
            dy[3 * a + b] = ls[a] * dt[b] * 2 / c.h;
            value[3 * a + b] = ls[a] * lt[b];
          }
        for (int a = 0; a < 9; ++a) {
          for (int b = 0; b < 9; ++b) k[9 * a + b] += weight * (dx[a] * dx[b] + dy[a] * dy[b]);
          f[a] += weight * (y * dx[a] - x * dy[a]);
          nx[a] += weight * x * value[a];
          ny[a] += weight * y * value[a];
        }
        ixx += weight * y * y;
        iyy += weight * x * x;
        ixy += weight * x * y;
      }
    for (int a = 0; a < 9; ++a) {
      load[elements[e][a]] += f[a];
      for (int b = 0; b < 9; ++b) stiffness.emplace_back(elements[e][a], elements[e][b], k[9 * a + b]);
    }
    shapeX[e] = nx;
    shapeY[e] = ny;
  }
  const std::optional<Eigen::VectorXd> solved = SolveWarping(stiffness, load);
  if (!solved) return std::nullopt;
  const Eigen::VectorXd& warping = *solved;

  const Length j = ixx + iyy - Length(warping.dot(load));
  if (!std::isfinite(static_cast<double>(j))) return std::nullopt;
  Length iwx = 0, iwy = 0;
  for (std::size_t e = 0; e < cells.size(); ++e)
    for (int a = 0; a < 9; ++a) {
      iwx += Length(warping[elements[e][a]]) * shapeX[e][a];
      iwy += Length(warping[elements[e][a]]) * shapeY[e][a];
    }
  // Trefftz: the pole about which the warping has no product with x or y.
  const Length det = ixx * iyy - ixy * ixy;
  const Length s1 = (iwx * ixy - iyy * iwy) / det, s2 = (ixx * iwx - ixy * iwy) / det;
  return PlacedTorsion(outline, j, o1 + s1, o2 + s2);
}

std::optional<TorsionProperties> MeshedTorsion(const Outline& outline, const MeshSize& size) {
  std::optional<TriangleMesh> mesh = MeshOutline(outline, size);
  if (!mesh) return std::nullopt;
  const std::array<TrianglePoint, 7> rule = SevenPoints();
  std::vector<std::array<double, 2>>& nodes = mesh->nodes;

  // Where the triangle's map turns over at a point of the rule (an arc's middle too far from a flat
  // triangle), its sides are made straight again: the arc's sliver is lost, the mesh stays sound.
  const auto mapAt = [&](const std::array<int, 6>& tri, const TrianglePoint& p, std::array<double, 6>& value,
                         std::array<double, 6>& dx, std::array<double, 6>& dy, double& x, double& y) {
    std::array<double, 6> ds, dt;
    QuadraticTriangle(p.s, p.t, value, ds, dt);
    double xs = 0, xt = 0, ys = 0, yt = 0;
    x = y = 0;
    for (int a = 0; a < 6; ++a) {
      const auto& n = nodes[tri[a]];
      xs += ds[a] * n[0], xt += dt[a] * n[0], ys += ds[a] * n[1], yt += dt[a] * n[1];
      x += value[a] * n[0], y += value[a] * n[1];
    }
    const double det = xs * yt - xt * ys;
    for (int a = 0; a < 6; ++a) {
      dx[a] = (yt * ds[a] - ys * dt[a]) / det;
      dy[a] = (xs * dt[a] - xt * ds[a]) / det;
    }
    return det;
  };
  for (const std::array<int, 6>& tri : mesh->triangles) {
    const auto& c0 = nodes[tri[0]];
    const auto& c1 = nodes[tri[1]];
    const auto& c2 = nodes[tri[2]];
    const double flat = (c1[0] - c0[0]) * (c2[1] - c0[1]) - (c1[1] - c0[1]) * (c2[0] - c0[0]);
    bool turned = false;
    for (const TrianglePoint& p : rule) {
      std::array<double, 6> value, dx, dy;
      double x, y;
      turned = turned || !(mapAt(tri, p, value, dx, dy, x, y) > flat / 4);
    }
    if (!turned) continue;
    for (int i = 0; i < 3; ++i) {
      const auto& a = nodes[tri[i]];
      const auto& b = nodes[tri[(i + 1) % 3]];
      nodes[tri[3 + i]] = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2};
    }
  }

  // The centroid of the mesh, the origin of the warping.
  Length area = 0, first1 = 0, first2 = 0;
  for (const std::array<int, 6>& tri : mesh->triangles)
    for (const TrianglePoint& p : rule) {
      std::array<double, 6> value, dx, dy;
      double x, y;
      const double w = p.weight * mapAt(tri, p, value, dx, dy, x, y);
      area += w, first1 += Length(w) * x, first2 += Length(w) * y;
    }
  if (!(area > 0) || !std::isfinite(static_cast<double>(area))) return std::nullopt;
  const double o1 = static_cast<double>(first1 / area), o2 = static_cast<double>(first2 / area);
  for (std::array<double, 2>& n : nodes) n = {n[0] - o1, n[1] - o2};

  const int n = static_cast<int>(nodes.size());
  std::vector<Eigen::Triplet<double>> stiffness;
  stiffness.reserve(mesh->triangles.size() * 36 + 1);
  Eigen::VectorXd load = Eigen::VectorXd::Zero(n);
  Eigen::VectorXd shapeX = Eigen::VectorXd::Zero(n), shapeY = Eigen::VectorXd::Zero(n);
  Length ixx = 0, iyy = 0, ixy = 0;
  for (const std::array<int, 6>& tri : mesh->triangles) {
    std::array<double, 36> k{};
    for (const TrianglePoint& p : rule) {
      std::array<double, 6> value, dx, dy;
      double x, y;
      const double w = p.weight * mapAt(tri, p, value, dx, dy, x, y);
      for (int a = 0; a < 6; ++a) {
        for (int b = 0; b < 6; ++b) k[6 * a + b] += w * (dx[a] * dx[b] + dy[a] * dy[b]);
        load[tri[a]] += w * (y * dx[a] - x * dy[a]);
        shapeX[tri[a]] += w * x * value[a];
        shapeY[tri[a]] += w * y * value[a];
      }
      ixx += Length(w) * y * y;
      iyy += Length(w) * x * x;
      ixy += Length(w) * x * y;
    }
    for (int a = 0; a < 6; ++a)
      for (int b = 0; b < 6; ++b) stiffness.emplace_back(tri[a], tri[b], k[6 * a + b]);
  }
  const std::optional<Eigen::VectorXd> solved = SolveWarping(stiffness, load);
  if (!solved) return std::nullopt;
  const Eigen::VectorXd& warping = *solved;

  const Length scale = mesh->scale,
               j = (ixx + iyy - Length(warping.dot(load))) * (scale * scale) * (scale * scale);
  if (!std::isfinite(static_cast<double>(j)) || !(j > 0)) return std::nullopt;
  Length iwx = 0, iwy = 0;
  for (int a = 0; a < n; ++a) {
    iwx += Length(warping[a]) * shapeX[a];
    iwy += Length(warping[a]) * shapeY[a];
  }
  const Length det = ixx * iyy - ixy * ixy;
  Length s1 = (iwx * ixy - iyy * iwy) / det, s2 = (ixx * iwx - ixy * iwy) / det;
  if (!(det > 0) || !std::isfinite(static_cast<double>(s1)) || !std::isfinite(static_cast<double>(s2)))
    return std::nullopt;
  // The mesh is not symmetric where the outline is, so a symmetric section's shear centre comes out a
  // hair off its axis. An offset from the centroid far below what the mesh resolves is taken as none:
  // the shear centre then lies on the axis through the centroid, as it does.
  const Length resolved = std::sqrt((ixx + iyy) / area) * Length(1e-5);
  if (std::fabs(s1) < resolved) s1 = 0;
  if (std::fabs(s2) < resolved) s2 = 0;
  return PlacedTorsion(outline, j, Length(mesh->offset1) + (o1 + s1) * scale,
                       Length(mesh->offset2) + (o2 + s2) * scale);
}

std::optional<TorsionProperties> OutlineTorsion(const Outline& outline) {
  if (std::optional<TorsionProperties> circle = CircleTorsion(outline)) return circle;
  if (std::optional<TorsionProperties> rectangle = RectangleTorsionOf(outline)) return rectangle;
  if (std::optional<TorsionProperties> grid = WarpingTorsion(outline)) return grid;
  return MeshedTorsion(outline);
}

}  // namespace tessaline
