// The pipe: a ring of outer diameter D and wall t about the reference point, cut into n equal sectors;
// each fiber sits at the middle of its sector's arc on the wall's centre line, the first half a sector
// past the coordinate-1 axis, the others counter-clockwise.

#include "core/NumberText.h"
#include "sections/PrintFrame.h"
#include "sections/Sections.h"
#include "sections/TurnAngle.h"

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
  const Extended half = m / 2;
  print.Group(
      0, n, area,
      [&](std::int32_t k) {
        const TurnAngle theta(k * m + half);
        return ReferencePoint{theta.OfCos([&](Extended cos) { return Store(cos * c + origin.coord1); }),
                              theta.OfSin([&](Extended sin) { return Store(sin * c + origin.coord2); })};
      },
      [&](std::int32_t k) {
        const TurnAngle phi = -TurnAngle(k * m);  // k·(−m) is exactly −(k·m)
        const auto x = [&](int radius) {
          return phi.OfCos([&](Extended cos) { return rnd(xc + radius * cos); });
        };
        const auto y = [&](int radius) {
          return phi.OfSin([&](Extended sin) { return rnd(yc - radius * sin); });
        };
        SetPen(diagram, clBlue, 2);
        Stroke(diagram, x(100), y(100), x(90), y(90));
      });
}

}  // namespace tessaline
