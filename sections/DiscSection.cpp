// The disc: a solid circle of diameter D, or an annulus when its inner diameter Di is above 0, about the
// reference point, divided into nr rings of equal width and each ring into nt equal sectors starting
// theta degrees counter-clockwise from coordinate 1. Each cell is one fiber with the cell's area at the
// cell's centroid; ring by ring from the outer face inwards, each ring counter-clockwise.

#include "core/NumberText.h"
#include "sections/PrintFrame.h"
#include "sections/Sections.h"
#include "sections/TurnAngle.h"

namespace tessaline {
namespace {
constexpr std::array DiscFields{SectionField{"D", "外径 D", "Outer Diameter", "400"},
                                SectionField{"Di", "内径 Di", "Inner Diameter", "0"},
                                SectionField{"nr", "环数 nr", "Ring Number", "8", FieldReader::Integer},
                                SectionField{"nt", "扇区数 nt", "Sector Number", "32", FieldReader::Integer},
                                Coord1Field,
                                Coord2Field,
                                RotationField,
                                ElementField,
                                MaterialField("C30"),
                                StartField};

void DiscSection(PrintFrame& print) {
  const Extended D = print.Real("D");
  const Extended Di = print.Real("Di");
  if (!(D > 0)) print.RejectInput("D must be greater than 0");
  if (Di < 0) print.RejectInput("Di must not be negative");
  if (Di > D) print.RejectInput("Di must not exceed D");
  // An annulus of no width would give every fiber an area of 0, which ABAQUS takes without a word.
  if (Di == D) print.RejectInput("Di must be less than D: a ring of no width has no area");
  const std::int32_t nr = print.Count("nr");
  const std::int32_t nt = print.Count("nt");
  const ReferencePoint origin = print.Point();
  const Extended theta = print.Real("theta");
  print.ReadSettings();

  const Extended thetaR = Store((Pi * theta) / 180);
  const Extended R = D / 2, Ri = Di / 2;
  const Extended width = (R - Ri) / nr;
  const Extended sector = TwoPi / nt;
  const Extended half = Pi / nt;
  // A sector of angle 2·half has its centroid at sin(half)/half of the radius a thin arc would give;
  // a whole ring (nt = 1) has it at the centre.
  const Extended pull = nt == 1 ? 0 : Sin(half) / half;

  CheckDiagram& diagram = print.Diagram();
  const int xc = print.Xc(), yc = print.Yc();
  SetPen(diagram, clBlue, 5);
  diagram.Ellipse(xc - 100, yc - 100, xc + 100, yc + 100);
  if (Di > 0) {
    const int inner = rnd(100 * Di / D);
    diagram.Ellipse(xc - inner, yc - inner, xc + inner, yc + inner);
  }

  print.AppendHeader(std::int64_t{nr} * nt);
  const Extended X0 = origin.coord1, Y0 = origin.coord2;
  for (std::int32_t k = 0; k < nr; ++k) {
    const Extended outer = R - k * width;
    const Extended inner = k + 1 == nr ? Ri : R - (k + 1) * width;
    // The cell: half the sector angle times the difference of the squared radii, and the centroid of
    // the ring's sector, 2/3 (r2^3 - r1^3) / (r2^2 - r1^2) of the pull.
    const double area = RoundArea(Store(half * ((outer - inner) * (outer + inner))));
    const Extended radius =
        (2 * (outer * outer + outer * inner + inner * inner)) / (3 * (outer + inner)) * pull;
    const Extended drawn = 100 * radius / R;
    print.Group(
        std::int64_t{k} * nt, nt, area,
        [=](std::int32_t s) {
          // Cos(phi) and Sin(phi) without the library wherever the ring's fast values decide them.
          const TurnAngle phi(thetaR + (s + 0.5L) * sector);
          return ReferencePoint{phi.OfCos([&](Extended cos) { return Store(cos * radius + X0); }),
                                phi.OfSin([&](Extended sin) { return Store(sin * radius + Y0); })};
        },
        [&](std::int32_t s) {
          const Extended phi = thetaR + (s + 0.5L) * sector;
          const int x = rnd(xc + drawn * Cos(phi)), y = rnd(yc - drawn * Sin(phi));
          SetPen(diagram, clBlue, 2);
          diagram.Ellipse(x - 2, y - 2, x + 2, y + 2);
        });
  }
}

Outline DiscOutline(const FieldsBySymbol& in) {
  const Extended D = in.Real("D"), Di = in.Real("Di");
  Outline outline{{CircleRing(Wide(D) / 2)}, in.Real("coord1"), in.Real("coord2")};
  // A disc with no inner diameter is solid to its centre.
  if (Di > 0) outline.rings.push_back(CircleRing(Wide(Di) / 2, 0, 0, true));
  return outline;
}

// The rings' bounds from the outer face inwards (a solid disc's centre is none), and a radial line at the
// start of each sector, unless one sector takes the whole ring.
CellLines DiscCells(const FieldsBySymbol& in) {
  const Extended D = in.Real("D"), Di = in.Real("Di");
  const std::int32_t nr = in.Integer("nr"), nt = in.Integer("nt");
  const ReferencePoint centre{Store(in.Real("coord1")), Store(in.Real("coord2"))};
  const Extended R = D / 2, Ri = Di / 2;
  CellLines lines;
  lines.rings.push_back({centre, Store(R), -Store((R - Ri) / nr), Di > 0 ? nr + 1 : nr});
  if (nt > 1)
    lines.fans.push_back(
        {centre, Store(Ri), Store(R), Store(in.Real("theta")), Store(Extended(360) / nt), nt});
  return lines;
}

}  // namespace

SectionKind DiscKind() {
  return {"disc",
          "实心圆 Disc",
          DiscFields,
          220,
          250,
          &DiscSection,
          nullptr,
          &DiscOutline,
          "a circle or annulus in nr rings of nt sectors, ring by ring from the outside, each "
          "counter-clockwise from theta",
          &DiscCells};
}

}  // namespace tessaline
