// The rolled angle: legs h (along coordinate 2) and b (along coordinate 1) long, t thick, equal or
// not, a root fillet of radius r1 where they meet and the toes at their ends rounded to r2. Its
// outline, lines and quarter circles, is cut into n1 by n2 cells over its bounding box
// (sections/OutlineFibers.h); the reference point is its centroid, the heel to its lower left.

#include <string>

#include "sections/OutlineFibers.h"
#include "sections/Sections.h"

namespace tessaline {
namespace {
// An angle 100 x 100 x 10, sharp by default: 40 by 40 cells, four through each leg, are then whole,
// their areas exact in the listing, so that the fibers' centroid is the outline's to the listing's
// last digits. An L 100 x 100 x 10 of the tables has r1 = 12, r2 = 6.
constexpr std::array AngleFields{
    SectionField{"h", "竖肢长度 h", "Leg Height", "100"},
    SectionField{"b", "横肢长度 b", "Leg Width", "100"},
    SectionField{"t", "肢厚 t", "Leg Thickness", "10"},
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

// Why the dimensions make no angle, or empty when they make one.
std::string Refusal(Extended h, Extended b, Extended t, Extended r1, Extended r2) {
  if (!(h > 0)) return "h must be greater than 0";
  if (!(b > 0)) return "b must be greater than 0";
  if (!(t > 0)) return "t must be greater than 0";
  if (!(t < h)) return "t must be less than h";
  if (!(t < b)) return "t must be less than b";
  if (!(r1 >= 0)) return "r1 must not be negative";
  if (!(r2 >= 0)) return "r2 must not be negative";
  if (!(r2 <= t)) return "r2 must not exceed t";
  if (!(t + r1 + r2 <= h)) return "r1 and r2 must fit along the legs: t + r1 + r2 must not exceed h";
  if (!(t + r1 + r2 <= b)) return "r1 and r2 must fit along the legs: t + r1 + r2 must not exceed b";
  return {};
}

// Counter-clockwise from the heel, then moved to put the centroid at the origin.
OutlineRing AngleRing(Wide h, Wide b, Wide t, Wide r1, Wide r2) {
  const Extended toe = r2 > 0 ? QuarterBulge() : 0, root = r1 > 0 ? -QuarterBulge() : 0;
  OutlineRing ring;
  AddVertex(ring, 0, 0);
  AddVertex(ring, b, 0);
  AddVertex(ring, b, t - r2, toe);
  AddVertex(ring, b - r2, t);
  AddVertex(ring, t + r1, t, root);
  AddVertex(ring, t, t + r1);
  AddVertex(ring, t, h - r2, toe);
  AddVertex(ring, t - r2, h);
  AddVertex(ring, 0, h);
  CloseRing(ring);
  const CentralMoments central = *OutlineMoments(Outline{{ring}}).Central();
  MoveRing(ring, -Wide(central.centroid1), -Wide(central.centroid2));
  return ring;
}

void AngleSection(PrintFrame& print) {
  const Extended h = print.Real("h");
  const Extended b = print.Real("b");
  const Extended t = print.Real("t");
  const Extended r1 = print.Real("r1");
  const Extended r2 = print.Real("r2");
  if (const std::string why = Refusal(h, b, t, r1, r2); !why.empty()) print.RejectInput(why);
  PrintOutlineFibers(print, Outline{{AngleRing(h, b, t, r1, r2)}});
}

Outline AngleOutline(const FieldsBySymbol& in) {
  return {{AngleRing(in.Real("h"), in.Real("b"), in.Real("t"), in.Real("r1"), in.Real("r2"))},
          in.Real("coord1"),
          in.Real("coord2"),
          in.Radians("theta")};
}

// The n1 x n2 grid its fibers are cut on, clipped to the outline when drawn.
CellLines AngleCells(const FieldsBySymbol& in) {
  return OutlineGridLines(AngleOutline(in), in.Integer("n1"), in.Integer("n2"));
}

}  // namespace

SectionKind AngleKind() {
  return {"angle",
          "角钢 Angle",
          AngleFields,
          220,
          250,
          &AngleSection,
          nullptr,
          &AngleOutline,
          "a rolled angle with its root and toe radii about its centroid, its bounding box in n1 x n2 cells, "
          "each covered cell one fiber at the centroid of its covered part, row by row from the top, each "
          "left to right",
          &AngleCells};
}

}  // namespace tessaline
