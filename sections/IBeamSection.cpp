// The rolled I or H: parallel flanges b wide and tf thick, a web tw thick, h deep overall, and a root
// fillet of radius r in each of the four corners where the web meets a flange. Its outline, lines and
// quarter circles, is cut into n1 by n2 cells over its bounding box (sections/OutlineFibers.h); the
// reference point is the middle of the web, on both axes of symmetry.

#include <string>

#include "sections/OutlineFibers.h"
#include "sections/Sections.h"

namespace tessaline {
namespace {
// HE 300 B; 60 by 40 cells put two or more across the web and through each flange.
constexpr std::array IBeamFields{
    SectionField{"h", "截面高度 h", "Depth", "300"},
    SectionField{"b", "翼缘宽度 b", "Flange Width", "300"},
    SectionField{"tw", "腹板厚度 tw", "Web Thickness", "11"},
    SectionField{"tf", "翼缘厚度 tf", "Flange Thickness", "19"},
    SectionField{"r", "圆角半径 r", "Root Radius", "27"},
    SectionField{"n1", "纤维数目 n1", "Fiber Number 1", "60", FieldReader::Integer},
    SectionField{"n2", "纤维数目 n2", "Fiber Number 2", "40", FieldReader::Integer},
    Coord1Field,
    Coord2Field,
    RotationField,
    ElementField,
    MaterialField("Q345"),
    StartField};

// Why the dimensions make no I, or empty when they make one.
std::string Refusal(Extended h, Extended b, Extended tw, Extended tf, Extended r) {
  if (!(h > 0)) return "h must be greater than 0";
  if (!(b > 0)) return "b must be greater than 0";
  if (!(tw > 0)) return "tw must be greater than 0";
  if (!(tw < b)) return "tw must be less than b";
  if (!(tf > 0)) return "tf must be greater than 0";
  if (!(2 * tf < h)) return "tf must be less than h / 2";
  if (!(r >= 0)) return "r must not be negative";
  if (!(tw + 2 * r <= b)) return "r must fit beside the web: tw + 2 r must not exceed b";
  if (!(2 * tf + 2 * r <= h)) return "r must fit between the flanges: 2 tf + 2 r must not exceed h";
  return {};
}

// Counter-clockwise from the lower left corner; the fillets turn clockwise.
OutlineRing IBeamRing(Wide h, Wide b, Wide tw, Wide tf, Wide r) {
  const Wide x = b / 2, y = h / 2, w = tw / 2, f = y - tf;
  const Extended fillet = -QuarterBulge();
  OutlineRing ring;
  const auto add = [&](Wide x1, Wide x2, Extended bulge = 0) { AddVertex(ring, x1, x2, bulge); };
  // Corner of web and flange: along the flange's inner face, then the fillet, then along the web.
  const auto root = [&](Wide flangeX, Wide flangeY, Wide webX, Wide webY) {
    if (r > 0) {
      add(flangeX, flangeY, fillet);
      add(webX, webY);
    } else {
      add(webX, webY);
    }
  };
  add(-x, -y);
  add(x, -y);
  add(x, -f);
  root(w + r, -f, w, -f + r);
  root(w, f - r, w + r, f);
  add(x, f);
  add(x, y);
  add(-x, y);
  add(-x, f);
  root(-w - r, f, -w, f - r);
  root(-w, -f + r, -w - r, -f);
  add(-x, -f);
  CloseRing(ring);
  return ring;
}

void IBeamSection(PrintFrame& print) {
  const Extended h = print.Real("h");
  const Extended b = print.Real("b");
  const Extended tw = print.Real("tw");
  const Extended tf = print.Real("tf");
  const Extended r = print.Real("r");
  if (const std::string why = Refusal(h, b, tw, tf, r); !why.empty()) print.RejectInput(why);
  PrintOutlineFibers(print, Outline{{IBeamRing(h, b, tw, tf, r)}});
}

Outline IBeamOutline(const FieldsBySymbol& in) {
  return {{IBeamRing(in.Real("h"), in.Real("b"), in.Real("tw"), in.Real("tf"), in.Real("r"))},
          in.Real("coord1"),
          in.Real("coord2"),
          in.Radians("theta")};
}

// The n1 x n2 grid its fibers are cut on, clipped to the outline when drawn.
CellLines IBeamCells(const FieldsBySymbol& in) {
  return OutlineGridLines(IBeamOutline(in), in.Integer("n1"), in.Integer("n2"));
}

}  // namespace

SectionKind IBeamKind() {
  return {"ibeam",
          "轧制工字钢 Rolled I",
          IBeamFields,
          220,
          250,
          &IBeamSection,
          nullptr,
          &IBeamOutline,
          "a rolled I or H with four root fillets, its bounding box in n1 x n2 cells, each covered cell one "
          "fiber at the centroid of its covered part, row by row from the top, each left to right",
          &IBeamCells};
}

}  // namespace tessaline
