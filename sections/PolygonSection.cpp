// The polygon: any solid outline of straight and arc segments with holes (core/PolygonText.h gives
// their text), its own bounding box cut into n1 by n2 equal cells. Each cell the solid covers is one
// fiber with the covered part's area at its centroid, row by row from the top, each row left to right,
// as the rectangle numbers them; the section is turned by theta degrees about its own origin, which is
// put at the reference point.

#include <cmath>

#include "core/NumberText.h"
#include "core/OutlineCells.h"
#include "core/PolygonText.h"
#include "sections/PrintFrame.h"
#include "sections/Sections.h"

namespace tessaline {
namespace {
constexpr std::array PolygonFields{
    SectionField{"points", "外轮廓 points", "Outline Points",
                 "-150 -250; 150 -250; 150 -150; 50 -150; 50 150; 150 150; 150 250; -150 250; -150 150; -50 "
                 "150; -50 -150; -150 -150",
                 FieldReader::Text},
    SectionField{"holes", "孔 holes", "Holes", "", FieldReader::Text},
    SectionField{"n1", "纤维数目 n1", "Fiber Number 1", "12", FieldReader::Integer},
    SectionField{"n2", "纤维数目 n2", "Fiber Number 2", "20", FieldReader::Integer},
    Coord1Field,
    Coord2Field,
    RotationField,
    ElementField,
    MaterialField("C30"),
    StartField};

// The outline's rings, from the two texts, checked.
struct Rings {
  OutlineRing outer;
  std::vector<OutlineRing> holes;
};

Outline OutlineOf(Rings rings, Extended origin1, Extended origin2, Extended radians) {
  Outline outline{{std::move(rings.outer)}, origin1, origin2, radians};
  for (OutlineRing& hole : rings.holes) outline.rings.push_back(std::move(hole));
  return outline;
}

void PolygonSection(PrintFrame& print) {
  Rings rings;
  rings.outer = print.Parse(
      "points", [&](std::string_view text) { return ReadOuterRing(text, print.DecimalSeparator()); });
  rings.holes = print.Parse(
      "holes", [&](std::string_view text) { return ReadHoles(text, rings.outer, print.DecimalSeparator()); });
  const std::int32_t n1 = print.Count("n1");
  const std::int32_t n2 = print.Count("n2");
  const ReferencePoint origin = print.Point();
  const Extended theta = print.Real("theta");
  const RebarSettings& settings = print.ReadSettings();

  const Extended thetaR = Store((Pi * theta) / 180);
  const Outline outline = OutlineOf(std::move(rings), 0, 0, 0);
  const OutlineBox box = *OwnBounds(outline);

  // The outline fits the 200-pixel square about its box's middle, its longer side across it, turned
  // as the section is.
  CheckDiagram& diagram = print.Diagram();
  const int xc = print.Xc(), yc = print.Yc();
  const Extended mid1 = (box.min1 + box.max1) / 2, mid2 = (box.min2 + box.max2) / 2;
  const Extended k = 200 / std::fmax(box.max1 - box.min1, box.max2 - box.min2);
  const Extended c = Cos(thetaR), s = Sin(thetaR);
  const auto screenX = [&](Extended u, Extended v) {
    return rnd(xc + (c * (u - mid1) - s * (v - mid2)) * k);
  };
  const auto screenY = [&](Extended u, Extended v) {
    return rnd(yc - (s * (u - mid1) + c * (v - mid2)) * k);
  };
  SetPen(diagram, clBlue, 5);
  for (const OutlineRing& ring : outline.rings) {
    const std::size_t n = ring.vertices.size();
    const auto at = [&](std::size_t i) {
      return std::pair{static_cast<Extended>(ring.vertices[i % n].x1),
                       static_cast<Extended>(ring.vertices[i % n].x2)};
    };
    diagram.MoveTo(screenX(at(0).first, at(0).second), screenY(at(0).first, at(0).second));
    for (std::size_t i = 0; i < n; ++i) {
      const auto [x0, y0] = at(i);
      const auto [x1, y1] = at(i + 1);
      const Extended bulge = ring.vertices[i].bulge;
      if (bulge != 0) {
        // An arc in steps of a 64th of a turn at most, from its circle.
        const Extended dx = x1 - x0, dy = y1 - y0, behind = (1 - bulge * bulge) / (4 * bulge);
        const Extended o1 = x0 + dx / 2 - behind * dy, o2 = y0 + dy / 2 + behind * dx;
        const Extended start = std::atan2(y0 - o2, x0 - o1), r = std::hypot(x0 - o1, y0 - o2);
        const Extended sweep = 4 * std::atan(bulge);
        const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (TwoPi / 64))));
        for (int step = 1; step < steps; ++step) {
          const Extended phi = start + sweep * step / steps;
          const Extended u = o1 + r * std::cos(phi), v = o2 + r * std::sin(phi);
          diagram.LineTo(screenX(u, v), screenY(u, v));
        }
      }
      diagram.LineTo(screenX(x1, y1), screenY(x1, y1));
    }
  }

  // The cells are found twice: once to count them for the header, then to write them.
  print.AppendHeader(ForEachCoveredCell(outline, n1, n2, [](const OutlineCell&) {}));
  const Extended X0 = origin.coord1, Y0 = origin.coord2;
  std::int64_t offset = 0;
  ForEachCoveredCell(outline, n1, n2, [&](const OutlineCell& cell) {
    const Extended u = cell.c1, v = cell.c2;
    print.AppendFiber({FiberNumber(settings.firstNumber, offset++), RoundArea(cell.area),
                       Store((c * u - s * v) + X0), Store((s * u + c * v) + Y0)});
    if (!print.Marks()) return;
    const int px = screenX(u, v), py = screenY(u, v);
    SetPen(diagram, clBlue, 2);
    diagram.Ellipse(px - 2, py - 2, px + 2, py + 2);
  });
}

Rings ReadRings(const FieldsBySymbol& in) {
  Rings rings;
  rings.outer = ReadOuterRing(in.Text("points"), in.DecimalSeparator());
  rings.holes = ReadHoles(in.Text("holes"), rings.outer, in.DecimalSeparator());
  return rings;
}

Outline PolygonOutline(const FieldsBySymbol& in) {
  return OutlineOf(ReadRings(in), in.Real("coord1"), in.Real("coord2"), in.Radians("theta"));
}

}  // namespace

SectionKind PolygonKind() {
  return {"polygon",
          "多边形截面 Polygon",
          PolygonFields,
          220,
          250,
          &PolygonSection,
          nullptr,
          &PolygonOutline,
          "the outline's bounding box in n1 x n2 cells, each covered cell one fiber at the centroid of its "
          "covered part, row by row from the top, each left to right; points \"x y [bulge]; ...\", holes "
          "rings joined by \"|\""};
}

}  // namespace tessaline
