// The polygon: any solid outline of straight and arc segments with holes (core/PolygonText.h gives
// their text), its own bounding box cut into n1 by n2 equal cells. Each cell the solid covers is one
// fiber with the covered part's area at its centroid, row by row from the top, each row left to right,
// as the rectangle numbers them; the section is turned by theta degrees about its own origin, which is
// put at the reference point.

#include "core/PolygonText.h"
#include "sections/OutlineFibers.h"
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
  PrintOutlineFibers(print, OutlineOf(std::move(rings), 0, 0, 0));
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

// The n1 x n2 grid its fibers are cut on, clipped to the outline when drawn.
CellLines PolygonCells(const FieldsBySymbol& in) {
  return OutlineGridLines(PolygonOutline(in), in.Integer("n1"), in.Integer("n2"));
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
          "rings joined by \"|\"",
          &PolygonCells};
}

}  // namespace tessaline
