// The rectangular hollow section: h deep (along coordinate 2) and b wide outside, a wall t thick, its
// outside corners rounded to ro and its inside corners to ri (0: a sharp corner); by default a
// hot-finished section's 1.5 t and 1.0 t. Its outline, lines and quarter circles, is cut into n1 by n2
// cells over its bounding box (sections/OutlineFibers.h); the reference point is its middle.

#include <cmath>
#include <string>

#include "sections/OutlineFibers.h"
#include "sections/Sections.h"

namespace tessaline {
namespace {
// RHS 200 x 100 x 10, hot-finished; 25 by 50 cells put two or more through each wall.
constexpr std::array RhsFields{
    SectionField{"h", "截面高度 h", "Depth", "200"},
    SectionField{"b", "截面宽度 b", "Width", "100"},
    SectionField{"t", "壁厚 t", "Wall Thickness", "10"},
    SectionField{"ro", "外圆角半径 ro", "Outside Radius", "15"},
    SectionField{"ri", "内圆角半径 ri", "Inside Radius", "10"},
    SectionField{"n1", "纤维数目 n1", "Fiber Number 1", "25", FieldReader::Integer},
    SectionField{"n2", "纤维数目 n2", "Fiber Number 2", "50", FieldReader::Integer},
    Coord1Field,
    Coord2Field,
    RotationField,
    ElementField,
    MaterialField("Q345"),
    StartField};

// Why the dimensions make no hollow section, or empty when they make one.
std::string Refusal(Extended h, Extended b, Extended t, Extended ro, Extended ri) {
  if (!(h > 0)) return "h must be greater than 0";
  if (!(b > 0)) return "b must be greater than 0";
  if (!(t > 0)) return "t must be greater than 0";
  if (!(2 * t < h)) return "t must be less than h / 2";
  if (!(2 * t < b)) return "t must be less than b / 2";
  if (!(ro >= 0)) return "ro must not be negative";
  if (!(2 * ro <= h && 2 * ro <= b)) return "ro must not exceed half of h or of b";
  if (!(ri >= 0)) return "ri must not be negative";
  if (!(2 * ri <= h - 2 * t && 2 * ri <= b - 2 * t))
    return "ri must not exceed half of h - 2 t or of b - 2 t";
  // The inside corner's circle lies further out than the outside one's: it must stay within it.
  const Extended out = ro - t - ri;
  if (out > 0 && !(std::sqrt(Extended(2)) * out + ri < ro))
    return "ro leaves no wall at the corners: ro - t - ri is too large beside ro - ri";
  return {};
}

// w by d centred on the origin, its corners rounded to `radius`, counter-clockwise.
OutlineRing RoundedRing(Wide w, Wide d, Wide radius, bool hole) {
  const Wide x = w / 2, y = d / 2;
  const Extended corner = radius > 0 ? QuarterBulge() : 0;
  OutlineRing ring;
  ring.hole = hole;
  AddVertex(ring, -x + radius, -y);
  AddVertex(ring, x - radius, -y, corner);
  AddVertex(ring, x, -y + radius);
  AddVertex(ring, x, y - radius, corner);
  AddVertex(ring, x - radius, y);
  AddVertex(ring, -x + radius, y, corner);
  AddVertex(ring, -x, y - radius);
  AddVertex(ring, -x, -y + radius, corner);
  CloseRing(ring);
  return ring;
}

Outline RhsRings(Wide h, Wide b, Wide t, Wide ro, Wide ri) {
  return {{RoundedRing(b, h, ro, false), RoundedRing(b - 2 * t, h - 2 * t, ri, true)}};
}

void RhsSection(PrintFrame& print) {
  const Extended h = print.Real("h");
  const Extended b = print.Real("b");
  const Extended t = print.Real("t");
  const Extended ro = print.Real("ro");
  const Extended ri = print.Real("ri");
  if (const std::string why = Refusal(h, b, t, ro, ri); !why.empty()) print.RejectInput(why);
  PrintOutlineFibers(print, RhsRings(h, b, t, ro, ri));
}

Outline RhsOutline(const FieldsBySymbol& in) {
  Outline outline = RhsRings(in.Real("h"), in.Real("b"), in.Real("t"), in.Real("ro"), in.Real("ri"));
  outline.origin1 = in.Real("coord1");
  outline.origin2 = in.Real("coord2");
  outline.radians = in.Radians("theta");
  return outline;
}

// The n1 x n2 grid its fibers are cut on, clipped to the outline when drawn.
CellLines RhsCells(const FieldsBySymbol& in) {
  return OutlineGridLines(RhsOutline(in), in.Integer("n1"), in.Integer("n2"));
}

}  // namespace

SectionKind RhsKind() {
  return {"rhs",
          "矩形钢管 RHS",
          RhsFields,
          220,
          250,
          &RhsSection,
          nullptr,
          &RhsOutline,
          "a rectangular hollow section with rounded corners, its bounding box in n1 x n2 cells, each "
          "covered cell one fiber at the centroid of its covered part, row by row from the top, each left "
          "to right",
          &RhsCells};
}

}  // namespace tessaline
