// The pipe: a ring of outer diameter D and wall t about the reference point, cut into n equal sectors;
// each fiber sits at the middle of its sector's arc on the wall's centre line, the first half a sector
// past the coordinate-1 axis, the others counter-clockwise.

#include "generators/NumberText.h"
#include "generators/PrintFrame.h"
#include "generators/Sections.h"

namespace tessaline {

void PipeSection(PrintFrame& print) {
  const Extended D = print.Real();
  const Extended t = print.Real();
  const Extended c = Store((D - t) / 2);
  // A wall thicker than the radius, or a negative one, cannot exist; t = D/2 is a solid disc.
  if (2 * t > D || t < 0) print.RejectInput();
  const std::int32_t n = print.Integer();
  const Extended m = Store(Divide(TwoPi, n));
  const double area = RoundArea(Store(Divide((D * t - t * t) * Pi, n)));
  const ReferencePoint origin = print.Point();
  print.ReadSettings();

  CheckDiagram& diagram = print.Diagram();
  const int xc = print.Xc(), yc = print.Yc();
  SetPen(diagram, clBlue, 5);
  diagram.Ellipse(xc - 100, yc - 100, xc + 100, yc + 100);
  diagram.Ellipse(xc - 90, yc - 90, xc + 90, yc + 90);

  print.AppendHeader(Fibers(n));
  print.Group(
      0, n, area,
      [&](std::int32_t k) {
        const Extended theta = k * m + m / 2;
        const double x = Store(Cos(theta) * c + origin.coord1);
        const double y = Store(Sin(theta) * c + origin.coord2);
        return ReferencePoint{x, y};
      },
      [&](std::int32_t k) {
        const Extended phi = k * -m;
        SetPen(diagram, clBlue, 2);
        Stroke(diagram, rnd(xc + 100 * Cos(phi)), rnd(yc - 100 * Sin(phi)), rnd(xc + 90 * Cos(phi)),
               rnd(yc - 90 * Sin(phi)));
      });
}

}  // namespace tessaline
