// The parallel-flange channel: h deep (along coordinate 2), flanges b wide (the web's back included)
// and tf thick, a web tw thick on the side of coordinate 1's negative, a root fillet of radius r1 where
// the web meets each flange and the flanges' toes rounded to r2. Its outline, lines and quarter
// circles, is cut into n1 by n2 cells over its bounding box (sections/OutlineFibers.h); the reference
// point is its centroid.

#include <string>

#include "sections/OutlineFibers.h"
#include "sections/Sections.h"

namespace tessaline {
namespace {
// A channel 200 x 80, sharp by default: 40 by 40 cells, three across the web and two through each
// flange, are then whole, their areas exact in the listing, so that the fibers' centroid is the
// outline's to the listing's last digits. A UPE 200 of the tables has tf = 11, r1 = 13.
constexpr std::array ChannelFields{
    SectionField{"h", "截面高度 h", "Depth", "200"},
    SectionField{"b", "翼缘宽度 b", "Flange Width", "80"},
    SectionField{"tw", "腹板厚度 tw", "Web Thickness", "6"},
    SectionField{"tf", "翼缘厚度 tf", "Flange Thickness", "10"},
    SectionField{"r1", "根部圆角 r1", "Root Radius", "0"},
    SectionField{"r2", "趾部圆角 r2", "Toe Radius", "0"},
    SectionField{"n1", "纤维数目 n1", "Fiber Number 1", "40", FieldReader::Integer},
    SectionField{"n2", "纤维数目 n2", "Fiber Number 2", "40", FieldReader::Integer},
    Coord1Field,
    Coord2Field,
    RotationField,
    ElementField,
    MaterialField("Q345"),
    StartField};

// Why the dimensions make no channel, or empty when they make one.
std::string Refusal(Extended h, Extended b, Extended tw, Extended tf, Extended r1, Extended r2) {
  if (!(h > 0)) return "h must be greater than 0";
  if (!(b > 0)) return "b must be greater than 0";
  if (!(tw > 0)) return "tw must be greater than 0";
  if (!(tw < b)) return "tw must be less than b";
  if (!(tf > 0)) return "tf must be greater than 0";
  if (!(2 * tf < h)) return "tf must be less than h / 2";
  if (!(r1 >= 0)) return "r1 must not be negative";
  if (!(r2 >= 0)) return "r2 must not be negative";
  if (!(r2 <= tf)) return "r2 must not exceed tf";
  if (!(tw + r1 + r2 <= b)) return "r1 and r2 must fit along the flange: tw + r1 + r2 must not exceed b";
  if (!(2 * tf + 2 * r1 <= h)) return "r1 must fit between the flanges: 2 tf + 2 r1 must not exceed h";
  return {};
}

// Counter-clockwise from the web's lower back corner, then moved to put the centroid at the origin.
OutlineRing ChannelRing(Wide h, Wide b, Wide tw, Wide tf, Wide r1, Wide r2) {
  const Extended toe = r2 > 0 ? QuarterBulge() : 0, root = r1 > 0 ? -QuarterBulge() : 0;
  const Wide y = h / 2, f = y - tf;
  OutlineRing ring;
  AddVertex(ring, 0, -y);
  AddVertex(ring, b, -y);
  AddVertex(ring, b, -f - r2, toe);
  AddVertex(ring, b - r2, -f);
  AddVertex(ring, tw + r1, -f, root);
  AddVertex(ring, tw, -f + r1);
  AddVertex(ring, tw, f - r1, root);
  AddVertex(ring, tw + r1, f);
  AddVertex(ring, b - r2, f, toe);
  AddVertex(ring, b, f + r2);
  AddVertex(ring, b, y);
  AddVertex(ring, 0, y);
  CloseRing(ring);
  const CentralMoments central = *OutlineMoments(Outline{{ring}}).Central();
  MoveRing(ring, -Wide(central.centroid1), -Wide(central.centroid2));
  return ring;
}

void ChannelSection(PrintFrame& print) {
  const Extended h = print.Real("h");
  const Extended b = print.Real("b");
  const Extended tw = print.Real("tw");
  const Extended tf = print.Real("tf");
  const Extended r1 = print.Real("r1");
  const Extended r2 = print.Real("r2");
  if (const std::string why = Refusal(h, b, tw, tf, r1, r2); !why.empty()) print.RejectInput(why);
  PrintOutlineFibers(print, Outline{{ChannelRing(h, b, tw, tf, r1, r2)}});
}

Outline ChannelOutline(const FieldsBySymbol& in) {
  return {
      {ChannelRing(in.Real("h"), in.Real("b"), in.Real("tw"), in.Real("tf"), in.Real("r1"), in.Real("r2"))},
      in.Real("coord1"),
      in.Real("coord2"),
      in.Radians("theta")};
}

// The n1 x n2 grid its fibers are cut on, clipped to the outline when drawn.
CellLines ChannelCells(const FieldsBySymbol& in) {
  return OutlineGridLines(ChannelOutline(in), in.Integer("n1"), in.Integer("n2"));
}

}  // namespace

SectionKind ChannelKind() {
  return {"channel",
          "槽钢 Channel",
          ChannelFields,
          220,
          250,
          &ChannelSection,
          nullptr,
          &ChannelOutline,
          "a parallel-flange channel with its root and toe radii about its centroid, its bounding box in n1 "
          "x n2 cells, each covered cell one fiber at the centroid of its covered part, row by row from the "
          "top, each left to right",
          &ChannelCells};
}

}  // namespace tessaline
