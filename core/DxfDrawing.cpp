/*
 * Reads an ASCII DXF drawing into regions with holes and round bars. The text is cut into pairs of
 * group code and value, and Reader walks them once, turning lines, arcs, polylines and circles
 * into runs of vertices or bars and counting what it passes over. Finish then works on the whole
 * drawing: it closes polylines, joins open runs into rings, scales them and nests them into
 * regions and holes. Joining has to wait for the end because its tolerance depends on the extents
 * of the runs read. The pairs are views into the caller's text, which must outlive the reading.
 */
#include "core/DxfDrawing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>
#include <set>
#include <utility>

#include "core/PolygonText.h"

namespace tessaline {
namespace {

struct Pair {
  int code;
  std::string_view value;
  std::size_t line;  // of the group code
};

std::string_view Trimmed(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  const std::size_t end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

[[noreturn]] void Fail(std::size_t line, const std::string& detail) {
  throw DxfError("line " + std::to_string(line) + ": " + detail);
}

// Takes two lines at a time, the group code and then its value. The line count moves on only after
// a whole pair, so codeLine is the code's own line and the value is on the next, which is why
// Number and Integer report pair.line + 1.
std::vector<Pair> Pairs(std::string_view text) {
  std::vector<Pair> pairs;
  std::size_t at = 0, line = 1;
  const auto next = [&](std::string_view& out) {
    if (at >= text.size()) return false;
    const std::size_t end = std::min(text.find('\n', at), text.size());
    out = text.substr(at, end - at);
    at = end + 1;
    return true;
  };
  std::string_view codeText, value;
  while (next(codeText)) {
    const std::size_t codeLine = line;
    const std::string_view code = Trimmed(codeText);
    if (code.empty() && at >= text.size()) break;  // the file's last line ending
    int number = 0;
    const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), number);
    if (error != std::errc() || end != code.data() + code.size() || code.empty())
      Fail(codeLine, "'" + std::string(code.substr(0, 40)) + "' is not a group code");
    if (!next(value)) Fail(codeLine, "group code " + std::to_string(number) + " without its value");
    if (!value.empty() && value.back() == '\r') value.remove_suffix(1);
    line += 2;
    pairs.push_back({number, value, codeLine});
  }
  return pairs;
}

// from_chars must use up the whole trimmed text, so '12abc' and an empty value fail instead of
// giving a partial number or 0. Infinities and NaN are refused too, as they would spoil the
// extents and the tolerance.
double Number(const Pair& pair) {
  const std::string_view text = Trimmed(pair.value);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
    Fail(pair.line + 1, "'" + std::string(text.substr(0, 40)) + "' is not a number (group code " +
                            std::to_string(pair.code) + ")");
  return value;
}

int Integer(const Pair& pair) {
  const std::string_view text = Trimmed(pair.value);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty())
    Fail(pair.line + 1, "'" + std::string(text.substr(0, 40)) + "' is not a whole number (group code " +
                            std::to_string(pair.code) + ")");
  return value;
}

// One entity: its type, where it starts, and its group pairs after the type.
struct Entity {
  std::string_view type;
  std::size_t line;
  std::span<const Pair> pairs;
  std::string layer = "0";
  bool paperSpace = false;
  bool mirrored = false;  // drawn with its extrusion direction (0, 0, -1): x is turned over
};

std::string Described(const Entity& entity) {
  return std::string(entity.type) + " on layer '" + entity.layer + "'";
}

// A run of segments: vertices with the bulge of the segment from each, the last one the run's end.
struct Run {
  std::vector<OutlineVertex> vertices;
  bool closed = false;
  std::string layer;
  std::size_t line = 0;
  // Kept as text because messages about a run are written after its Entity is gone.
  std::string described;
};

// Read must come before Finish, and one Reader serves one drawing: runs, extents and counts build
// up in it, and Finish moves the result out.
class Reader {
 public:
  Reader(std::span<const std::string> barLayers, double scale) : barLayers_(barLayers), scale_(scale) {}

  void Read(std::string_view text) {
    if (text.starts_with("AutoCAD Binary DXF"))
      throw DxfError("a binary DXF is not read: save the drawing as ASCII DXF");
    pairs_ = Pairs(text);
    std::size_t i = 0;
    std::string_view section;
    while (i < pairs_.size()) {
      const Pair& pair = pairs_[i];
      if (pair.code == 0 && Trimmed(pair.value) == "SECTION") {
        // A section without a name pair leaves the name empty, so its contents are stepped over.
        // Entities inside BLOCKS are stepped over too: only ENTITIES is read for geometry.
        section = i + 1 < pairs_.size() && pairs_[i + 1].code == 2 ? Trimmed(pairs_[i + 1].value) : "";
        i += section.empty() ? 1 : 2;
        continue;
      }
      if (pair.code == 0 && Trimmed(pair.value) == "ENDSEC") {
        section = {};
        ++i;
        continue;
      }
      if (section == "HEADER" && pair.code == 9 && Trimmed(pair.value) == "$INSUNITS") {
        if (i + 1 < pairs_.size() && pairs_[i + 1].code == 70) result_.units = Integer(pairs_[i + 1]);
        i += 2;
        continue;
      }
      if (section == "ENTITIES" && pair.code == 0) {
        i = ReadEntity(i);
        continue;
      }
      ++i;
    }
  }

  DxfSection Finish() {
    // The order matters. CheckLayers goes first so that a spline in a chain is named as the cause
    // instead of the gap it leaves. Polylines whose ends meet are closed before joining, so that
    // no other chain picks them up. Scaling comes after both, since the tolerance is measured in
    // drawing units.
    CheckLayers();
    ClosePolylines();
    std::vector<Run> rings = JoinChains();
    for (Run& run : rings) {
      for (OutlineVertex& vertex : run.vertices) vertex.x1 *= scale_, vertex.x2 *= scale_;
    }
    Regions(rings);
    for (DxfBar& bar : result_.bars) {
      bar.c1 *= scale_, bar.c2 *= scale_, bar.diameter *= scale_;
    }
    if (result_.regions.empty() && result_.bars.empty())
      throw DxfError("the drawing holds no closed outline and no bar");
    return std::move(result_);
  }

 private:
  // The entity whose type is at pairs_[start]; gives the place after it.
  std::size_t ReadEntity(std::size_t start) {
    std::size_t end = start + 1;
    while (end < pairs_.size() && pairs_[end].code != 0) ++end;
    Entity entity{Trimmed(pairs_[start].value), pairs_[start].line,
                  std::span<const Pair>(pairs_).subspan(start + 1, end - start - 1)};
    Describe(entity);
    // Comes before the test for paper space: the VERTEX entities that follow have to be consumed
    // with their POLYLINE, or each would be counted as skipped on its own.
    if (entity.type == "POLYLINE") return ReadPolyline(entity, end);
    if (entity.paperSpace) {
      ++result_.skipped[std::string(entity.type) + " in paper space"];
      return end;
    }
    if (entity.type == "LWPOLYLINE") {
      ReadLwPolyline(entity);
    } else if (entity.type == "LINE") {
      ReadLine(entity);
    } else if (entity.type == "ARC") {
      ReadArc(entity);
    } else if (entity.type == "CIRCLE") {
      ReadCircle(entity);
    } else if (entity.type == "SPLINE" || entity.type == "ELLIPSE") {
      // Whether a curve is an error depends on which layers hold outlines, known only once the
      // entities are all read, so it is noted here and judged in CheckLayers.
      curves_.push_back({entity.line, Described(entity), entity.layer});
      ++result_.skipped[std::string(entity.type)];
    } else if (entity.type != "EOF" && entity.type != "ENDSEC") {
      ++result_.skipped[std::string(entity.type)];
    }
    return end;
  }

  void Describe(Entity& entity) {
    double extrusion[3] = {0, 0, 1};
    for (const Pair& pair : entity.pairs) {
      if (pair.code == 8) entity.layer = std::string(Trimmed(pair.value));
      if (pair.code == 67) entity.paperSpace = Integer(pair) == 1;
      if (pair.code == 210 || pair.code == 220 || pair.code == 230)
        extrusion[pair.code / 10 - 21] = Number(pair);
    }
    // Only the sign of the third component counts, not its length. The test runs before the
    // entity's type is looked at, so a tilted one stops the reading even if its type would be
    // skipped.
    if (extrusion[0] == 0 && extrusion[1] == 0 && extrusion[2] < 0) {
      entity.mirrored = true;
    } else if (!(extrusion[0] == 0 && extrusion[1] == 0 && extrusion[2] > 0)) {
      Fail(entity.line, Described(entity) + " is not drawn in the plane of the section");
    }
  }

  bool BarLayer(const std::string& layer) const {
    return std::find(barLayers_.begin(), barLayers_.end(), layer) != barLayers_.end();
  }

  // The entity's point of group codes x and x + 10, turned over where the entity is mirrored.
  static double X(const Entity& entity, double x) { return entity.mirrored ? -x : x; }

  void Add(Run run) {
    if (run.vertices.size() < 2 && !run.closed) return;
    runs_.push_back(std::move(run));
  }

  Run NewRun(const Entity& entity) const { return {{}, false, entity.layer, entity.line, Described(entity)}; }

  void ReadLwPolyline(const Entity& entity) {
    Run run = NewRun(entity);
    for (const Pair& pair : entity.pairs) {
      if (pair.code == 70) run.closed = (Integer(pair) & 1) != 0;
      // Code 10 starts a new vertex, and 20 and 42 fill in the latest one, so the order of the
      // pairs matters.
      if (pair.code == 10) run.vertices.push_back({X(entity, Number(pair)), 0, 0});
      if (run.vertices.empty()) continue;
      if (pair.code == 20) run.vertices.back().x2 = Number(pair);
      // Turning x over swaps counter-clockwise and clockwise, so the bulge changes sign with it.
      if (pair.code == 42) run.vertices.back().bulge = entity.mirrored ? -Number(pair) : Number(pair);
    }
    Polyline(std::move(run));
  }

  // `at` is the place after the POLYLINE itself. The vertices are entities of their own, read
  // until SEQEND, which is consumed as well; any other type ends the run and is left for Read.
  // Returns where Read goes on.
  std::size_t ReadPolyline(const Entity& entity, std::size_t at) {
    Run run = NewRun(entity);
    for (const Pair& pair : entity.pairs) {
      if (pair.code != 70) continue;
      const int flags = Integer(pair);
      run.closed = (flags & 1) != 0;
      if ((flags & (8 | 16 | 64)) != 0) Fail(entity.line, Described(entity) + " is a 3D polyline or mesh");
    }
    while (at < pairs_.size()) {
      std::size_t end = at + 1;
      while (end < pairs_.size() && pairs_[end].code != 0) ++end;
      const std::string_view type = Trimmed(pairs_[at].value);
      if (type != "VERTEX") {
        if (type == "SEQEND") at = end;
        break;
      }
      OutlineVertex vertex{0, 0, 0};
      for (const Pair& pair : std::span<const Pair>(pairs_).subspan(at + 1, end - at - 1)) {
        if (pair.code == 10) vertex.x1 = X(entity, Number(pair));
        if (pair.code == 20) vertex.x2 = Number(pair);
        if (pair.code == 42) vertex.bulge = entity.mirrored ? -Number(pair) : Number(pair);
      }
      run.vertices.push_back(vertex);
      at = end;
    }
    if (entity.paperSpace) {
      ++result_.skipped["POLYLINE in paper space"];
    } else {
      Polyline(std::move(run));
    }
    return at;
  }

  void Polyline(Run run) {
    Extend(run.vertices);
    if (run.closed && run.vertices.size() < 2) Fail(run.line, run.described + " has fewer than two points");
    Add(std::move(run));
  }

  // Once the drawing's size is known: a polyline whose ends meet is closed, and a closed one loses a
  // last point repeating its first.
  void ClosePolylines() {
    // The runs here are of every kind: an arc of two pieces whose ends meet is closed too. Runs of
    // two vertices are left alone, so a circle keeps both its halves.
    for (Run& run : runs_) {
      if (!run.closed && run.vertices.size() > 2 && Meet(run.vertices.front(), run.vertices.back())) {
        run.vertices.pop_back();
        run.closed = true;
      }
      if (run.closed && run.vertices.size() > 2 && Meet(run.vertices.front(), run.vertices.back()))
        run.vertices.pop_back();
    }
  }

  void ReadLine(const Entity& entity) {
    double x[4] = {0, 0, 0, 0};
    for (const Pair& pair : entity.pairs) {
      if (pair.code == 10) x[0] = X(entity, Number(pair));
      if (pair.code == 20) x[1] = Number(pair);
      if (pair.code == 11) x[2] = X(entity, Number(pair));
      if (pair.code == 21) x[3] = Number(pair);
    }
    Run run = NewRun(entity);
    run.vertices = {{x[0], x[1], 0}, {x[2], x[3], 0}};
    Extend(run.vertices);
    Add(std::move(run));
  }

  struct Circle {
    Extended c1 = 0, c2 = 0, r = 0, start = 0, end = 360;
  };

  Circle ReadCircleValues(const Entity& entity) {
    Circle circle;
    for (const Pair& pair : entity.pairs) {
      if (pair.code == 10) circle.c1 = X(entity, Number(pair));
      if (pair.code == 20) circle.c2 = Number(pair);
      if (pair.code == 40) circle.r = Number(pair);
      if (pair.code == 50) circle.start = Number(pair);
      if (pair.code == 51) circle.end = Number(pair);
    }
    if (!(circle.r > 0)) Fail(entity.line, Described(entity) + " has no radius");
    return circle;
  }

  void ReadArc(const Entity& entity) {
    Circle arc = ReadCircleValues(entity);
    if (entity.mirrored) {
      // Turned over, the arc runs from the mirror of its end to the mirror of its start.
      const Extended start = 180 - arc.end, end = 180 - arc.start;
      arc.start = start, arc.end = end;
    }
    // fmod gives a value between -360 and 360, which the next line lifts above 0: from 350 to 10
    // degrees gives -340, then 20. Equal angles give 0, then 360, a whole circle.
    Extended sweep = std::fmod(arc.end - arc.start, Extended(360));
    if (sweep <= 0) sweep += 360;
    const auto at = [&](Extended degrees) {
      const Extended radians = degrees * Pi / 180;
      return std::pair{arc.c1 + arc.r * std::cos(radians), arc.c2 + arc.r * std::sin(radians)};
    };
    Run run = NewRun(entity);
    // At most half a turn a segment, so that a whole circle's arc is two.
    const int pieces = sweep > 180 ? 2 : 1;
    for (int k = 0; k <= pieces; ++k) {
      const auto [x, y] = at(arc.start + sweep * k / pieces);
      // The bulge is the tangent of a quarter of the segment's angle: a sweep of 270 degrees makes
      // two pieces of 135, each with tan(33.75 degrees) = 0.668. The last point starts no segment
      // and gets 0.
      run.vertices.push_back({x, y, k < pieces ? std::tan(sweep / pieces * Pi / 180 / 4) : 0});
    }
    if (sweep == 360) {
      run.vertices.pop_back();
      run.closed = true;
    }
    Extend(run.vertices, arc);
    Add(std::move(run));
  }

  void ReadCircle(const Entity& entity) {
    const Circle circle = ReadCircleValues(entity);
    if (BarLayer(entity.layer)) {
      result_.bars.push_back({entity.layer, static_cast<double>(circle.c1), static_cast<double>(circle.c2),
                              static_cast<double>(2 * circle.r), entity.line});
      return;
    }
    Run run = NewRun(entity);
    run.closed = true;
    // Two half circles, each of bulge 1 = tan(180 / 4 degrees), from the right to the left and
    // back, counter-clockwise.
    run.vertices = {{circle.c1 + circle.r, circle.c2, 1}, {circle.c1 - circle.r, circle.c2, 1}};
    Extend(run.vertices, circle);
    Add(std::move(run));
  }

  // The extents serve only Tolerance and are rough: an arc counts with its whole circle, a
  // polyline with its vertices alone.
  void Extend(const std::vector<OutlineVertex>& vertices, std::optional<Circle> circle = std::nullopt) {
    for (const OutlineVertex& v : vertices) Include(static_cast<Extended>(v.x1), static_cast<Extended>(v.x2));
    if (circle) {
      Include(circle->c1 - circle->r, circle->c2 - circle->r);
      Include(circle->c1 + circle->r, circle->c2 + circle->r);
    }
  }

  void Include(Extended x, Extended y) {
    min1_ = std::fmin(min1_, x), max1_ = std::fmax(max1_, x);
    min2_ = std::fmin(min2_, y), max2_ = std::fmax(max2_, y);
  }

  // A ten-millionth of the larger side of the extents: 1e-4 for a drawing 1000 wide. With no run
  // read the extents are still inverted infinities and the tolerance is 0. It can grow while
  // entities are read, so Meet is settled only after Read.
  Extended Tolerance() const {
    const Extended size = std::fmax(max1_ - min1_, max2_ - min2_);
    return size > 0 ? size * 1e-7L : 0;
  }

  bool Meet(const OutlineVertex& a, const OutlineVertex& b) const {
    const Extended tolerance = Tolerance();
    return std::fabs(static_cast<Extended>(a.x1 - b.x1)) <= tolerance &&
           std::fabs(static_cast<Extended>(a.x2 - b.x2)) <= tolerance;
  }

  // A curve on a layer of regions would change the section.
  void CheckLayers() {
    std::set<std::string> regionLayers;
    for (const Run& run : runs_) regionLayers.insert(run.layer);
    for (const Curve& curve : curves_) {
      // A curve on a layer without runs, or on a bar layer, is no error and stays a count in
      // skipped.
      if (regionLayers.count(curve.layer) != 0 && !BarLayer(curve.layer))
        Fail(curve.line, curve.described + " is no outline: draw it as arcs or a polyline");
    }
  }

  // The open runs of each layer joined end to end into rings; the closed ones as they are.
  std::vector<Run> JoinChains() {
    std::vector<Run> rings;
    std::vector<bool> used(runs_.size(), false);
    for (std::size_t i = 0; i < runs_.size(); ++i) {
      if (used[i]) continue;
      used[i] = true;
      if (runs_[i].closed) {
        rings.push_back(runs_[i]);
        continue;
      }
      // The chain grows at its back only. Each pass takes one more run or fails, so the loop ends.
      // Three vertices are asked for, since a single segment with both ends within the tolerance
      // is not a ring.
      Run ring = runs_[i];
      while (!Meet(ring.vertices.back(), ring.vertices.front()) || ring.vertices.size() < 3) {
        bool found = false;
        // Runs before i are already used, so the search can start after it. The first match in
        // drawing order wins where several runs meet at one point.
        for (std::size_t j = i + 1; j < runs_.size() && !found; ++j) {
          if (used[j] || runs_[j].closed || runs_[j].layer != ring.layer) continue;
          std::vector<OutlineVertex> next = runs_[j].vertices;
          if (Meet(next.back(), ring.vertices.back())) {
            // Run backwards: each segment's bulge turns over and moves to its other end.
            std::reverse(next.begin(), next.end());
            // Going forward reads each bulge before it is overwritten: A (0.5), B (0) reversed is
            // B (0), A (0.5), and becomes B (-0.5), A (0).
            for (std::size_t k = 0; k + 1 < next.size(); ++k) next[k].bulge = -next[k + 1].bulge;
            next.back().bulge = 0;
          } else if (!Meet(next.front(), ring.vertices.back())) {
            continue;
          }
          // The chain's last point and the next run's first are the same place; the chain's is
          // kept and takes over the bulge of the segment that now starts there.
          ring.vertices.back().bulge = next.front().bulge;
          ring.vertices.insert(ring.vertices.end(), next.begin() + 1, next.end());
          used[j] = found = true;
        }
        if (!found) {
          const OutlineVertex& end = ring.vertices.back();
          Fail(ring.line, ring.described + " begins a chain that is open at (" + Text(end.x1) + ", " +
                              Text(end.x2) + ")");
        }
      }
      ring.vertices.pop_back();  // it meets the first
      ring.closed = true;
      rings.push_back(std::move(ring));
    }
    return rings;
  }

  static std::string Text(Wide value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value)).ptr;
    return std::string(buffer, end);
  }

  // Within each layer: a ring inside another is its hole, a ring inside a hole a region again.
  void Regions(const std::vector<Run>& rings) {
    std::vector<Extended> areas;
    for (const Run& ring : rings) {
      const std::optional<CentralMoments> moments =
          OutlineMoments({{OutlineRing{ring.vertices, false}}}).Central();
      areas.push_back(moments ? std::fabs(moments->area) : 0);
    }
    std::vector<std::size_t> order(rings.size());
    std::iota(order.begin(), order.end(), 0);
    // Largest first, so that when a ring is looked at, the depth of each larger ring is already
    // final.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return areas[a] > areas[b]; });
    std::vector<std::optional<std::size_t>> parent(rings.size());
    std::vector<int> depth(rings.size(), 0);
    for (std::size_t k = 0; k < order.size(); ++k) {
      const std::size_t ring = order[k];
      // One vertex stands for the whole ring, which assumes that rings of a layer do not cross.
      const OutlineVertex& probe = rings[ring].vertices.front();
      // The smallest larger ring of the layer holding it: the last such in the order.
      for (std::size_t m = k; m-- > 0;) {
        const std::size_t other = order[m];
        // Strictly larger, so that of two rings with equal areas neither becomes the other's hole.
        if (rings[other].layer != rings[ring].layer || !(areas[other] > areas[ring])) continue;
        if (RingCovers({rings[other].vertices, false}, static_cast<Extended>(probe.x1),
                       static_cast<Extended>(probe.x2))) {
          parent[ring] = other;
          depth[ring] = depth[other] + 1;
          break;
        }
      }
    }
    std::vector<std::optional<std::size_t>> regionOf(rings.size());
    std::vector<std::size_t> byLine(rings.size());
    std::iota(byLine.begin(), byLine.end(), 0);
    std::stable_sort(byLine.begin(), byLine.end(),
                     [&](std::size_t a, std::size_t b) { return rings[a].line < rings[b].line; });
    for (const std::size_t ring : byLine) {
      // An even depth is a region, an odd one a hole. Squares of side 10, 6 and 2 inside one
      // another have areas 100, 36 and 4 and depths 0, 1 and 2: the first and last become regions,
      // the middle one a hole of the first.
      if (depth[ring] % 2 != 0) continue;
      regionOf[ring] = result_.regions.size();
      result_.regions.push_back({rings[ring].layer, {rings[ring].vertices, false}, {}, rings[ring].line});
    }
    // A second pass, because a hole may be drawn before the region around it. Its parent has an
    // even depth, so regionOf is set for it.
    for (const std::size_t ring : byLine) {
      if (depth[ring] % 2 == 0) continue;
      result_.regions[*regionOf[*parent[ring]]].holes.push_back({rings[ring].vertices, true});
    }
  }

  struct Curve {
    std::size_t line;
    std::string described;
    std::string layer;
  };

  std::span<const std::string> barLayers_;
  double scale_;
  std::vector<Pair> pairs_;
  std::vector<Run> runs_;
  std::vector<Curve> curves_;
  DxfSection result_;
  Extended min1_ = INFINITY, min2_ = INFINITY, max1_ = -INFINITY, max2_ = -INFINITY;
};

}  // namespace

// `scale` multiplies every length kept; the drawing's own unit is only reported in the result, not
// applied. Layer names are compared with barLayers exactly, case included.
DxfSection ReadDxfSection(std::string_view text, std::span<const std::string> barLayers, double scale) {
  Reader reader(barLayers, scale);
  reader.Read(text);
  return reader.Finish();
}

// A code without a case gives an empty view, which sets it apart from 0, whose text is 'no unit'.
std::string_view DxfUnitName(int units) {
  switch (units) {
    case 0:
      return "no unit";
    case 1:
      return "inches";
    case 2:
      return "feet";
    case 4:
      return "millimetres";
    case 5:
      return "centimetres";
    case 6:
      return "metres";
    case 14:
      return "decimetres";
    default:
      return "";
  }
}

}  // namespace tessaline
