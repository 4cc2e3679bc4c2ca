// The reinforcement circle: n bars of area A evenly on a circle of diameter D about the reference
// point, the first on the positive coordinate-1 axis, the others counter-clockwise.

#include "core/NumberText.h"
#include "sections/PrintFrame.h"
#include "sections/Sections.h"
#include "sections/TurnAngle.h"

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
        const TurnAngle angle(i * h);
        return ReferencePoint{angle.OfCos([&](Extended cos) { return Store(cos * R + origin.coord1); }),
                              angle.OfSin([&](Extended sin) { return Store(sin * R + origin.coord2); })};
      },
      [&](std::int32_t i) {
        // i * (-h) is exactly -(i * h).
        const TurnAngle angle = -TurnAngle(i * h);
        const auto x = [&](int d) {
          return angle.OfCos([&](Extended c) { return rnd((100 * c + xc) + d); });
        };
        const auto y = [&](int d) {
          return angle.OfSin([&](Extended s) { return rnd((yc - 100 * s) + d); });
        };
        diagram.Ellipse(x(2), y(2), x(-2), y(-2));
      });
}

}  // namespace tessaline
