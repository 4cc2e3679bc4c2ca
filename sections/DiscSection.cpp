// The disc: a solid circle of diameter D, or an annulus when its inner diameter Di is above 0, about the
// reference point, divided into nr rings of equal width and each ring into nt equal sectors starting
// theta degrees counter-clockwise from coordinate 1. Each cell is one fiber with the cell's area at the
// cell's centroid; ring by ring from the outer face inwards, each ring counter-clockwise.

#include "core/NumberText.h"
#include "sections/PrintFrame.h"
#include "sections/Sections.h"

namespace tessaline {

void DiscSection(PrintFrame& print) {
  const Extended D = print.Real();
  const Extended Di = print.Real();
  if (!(D > 0)) print.RejectInput("D must be greater than 0");
  if (Di < 0) print.RejectInput("Di must not be negative");
  if (Di > D) print.RejectInput("Di must not exceed D");
  // An annulus of no width would give every fiber an area of 0, which ABAQUS takes without a word.
  if (Di == D) print.RejectInput("Di must be less than D: a ring of no width has no area");
  const std::int32_t nr = print.Count("nr");
  const std::int32_t nt = print.Count("nt");
  const ReferencePoint origin = print.Point();
  const Extended theta = print.Real();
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
        [&](std::int32_t s) {
          const Extended phi = thetaR + (s + 0.5L) * sector;
          return ReferencePoint{Store(Cos(phi) * radius + X0), Store(Sin(phi) * radius + Y0)};
        },
        [&](std::int32_t s) {
          const Extended phi = thetaR + (s + 0.5L) * sector;
          const int x = rnd(xc + drawn * Cos(phi)), y = rnd(yc - drawn * Sin(phi));
          SetPen(diagram, clBlue, 2);
          diagram.Ellipse(x - 2, y - 2, x + 2, y + 2);
        });
  }
}

AreaMoments DiscExact(const FieldsBySymbol& in) {
  const Extended D = in.Real("D"), Di = in.Real("Di");
  const Extended X0 = in.Real("coord1"), Y0 = in.Real("coord2");
  // pi/4 (D^2 - Di^2) and pi/64 (D^4 - Di^4), factored as the pipe's.
  const Extended i = (Pi / 64) * ((D * D + Di * Di) * (D + Di) * (D - Di));
  AreaMoments moments(X0, Y0);
  moments.AddPart({(Pi / 4) * ((D + Di) * (D - Di)), X0, Y0, i, i, 0});
  return moments;
}

SectionOutline DiscOutline(const FieldsBySymbol& in) {
  const Extended D = in.Real("D"), Di = in.Real("Di");
  const ReferencePoint centre{Store(in.Real("coord1")), Store(in.Real("coord2"))};
  SectionOutline outline{{}, {{centre, Store(D / 2)}}};
  // A disc with no inner diameter is solid to its centre.
  if (Di > 0) outline.circles.push_back({centre, Store(Di / 2), true});
  return outline;
}

}  // namespace tessaline
