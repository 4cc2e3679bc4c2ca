// The reinforcement circle: n bars of area A evenly on a circle of diameter D about the reference
// point, the first on the positive coordinate-1 axis, the others counter-clockwise.

#include "generators/NumberText.h"
#include "generators/PrintFrame.h"
#include "generators/Sections.h"

namespace tessaline {

void ReinforcementCircle(PrintFrame& print) {
  const Extended D = print.Real();
  const Extended A = print.Real();
  const std::int32_t n = print.Integer();
  const ReferencePoint origin = print.Point();
  print.ReadSettings();

  const Extended R = Store(D / 2);
  const Extended h = Store(Divide(TwoPi, n));
  const double area = RoundArea(A);

  CheckDiagram& diagram = print.Diagram();
  const int xc = print.Xc(), yc = print.Yc();
  SetPen(diagram, clBlue, 5);

  print.AppendHeader(Fibers(n));
  print.Group(
      0, n, area,
      [&](std::int32_t i) {
        return ReferencePoint{Store(Cos(i * h) * R + origin.coord1), Store(Sin(i * h) * R + origin.coord2)};
      },
      [&](std::int32_t i) {
        const Extended xd = 100 * Cos(i * -h) + xc;
        const Extended yd = yc - 100 * Sin(i * -h);
        diagram.Ellipse(rnd(xd + 2), rnd(yd + 2), rnd(xd - 2), rnd(yd - 2));
      });
}

}  // namespace tessaline
