// The plate: a strip a wide and t thick centred on the reference point, its long axis turned by theta
// degrees counter-clockwise from coordinate 1. The width is cut into n equal cells, a fiber at each
// cell's centre.

#include "core/NumberText.h"
#include "sections/PrintFrame.h"
#include "sections/Sections.h"

namespace tessaline {

void PlateSection(PrintFrame& print) {
  const Extended a = print.Real();
  const Extended t = print.Real();
  const std::int32_t n = print.Integer();
  const ReferencePoint origin = print.Point();
  const Extended theta = print.Real();
  print.ReadSettings();
  // A plate thicker than it is wide, or of negative thickness, cannot exist.
  if (t > a || t < 0) print.RejectInput();

  const Extended thetaR = Store((Pi * theta) / 180);
  const double area = RoundArea(Divide(a * t, n));

  CheckDiagram& diagram = print.Diagram();
  const int xc = print.Xc(), yc = print.Yc();
  SetPen(diagram, clBlue, 5);
  const Extended c = Cos(-thetaR), s = Sin(-thetaR);
  diagram.MoveTo(rnd((xc - 100 * c) - 15 * s), rnd((yc - 100 * s) + 15 * c));
  diagram.LineTo(rnd((xc + 100 * c) - 15 * s), rnd((yc + 100 * s) + 15 * c));
  diagram.LineTo(rnd((xc + 100 * c) + 15 * s), rnd((yc + 100 * s) - 15 * c));
  diagram.LineTo(rnd((xc - 100 * c) + 15 * s), rnd((yc - 100 * s) - 15 * c));
  diagram.LineTo(rnd((xc - 100 * c) - 15 * s), rnd((yc - 100 * s) + 15 * c));

  print.AppendHeader(Fibers(n));
  const Extended cosTheta = Cos(thetaR), sinTheta = Sin(thetaR);
  print.Group(
      0, n, area,
      [&](std::int32_t i) {
        const Extended u = ((Extended(i) / n + 0.5L / n) - 0.5L) * a;
        return ReferencePoint{Store(cosTheta * u + origin.coord1), Store(sinTheta * u + origin.coord2)};
      },
      [&](std::int32_t i) {
        diagram.SetPenWidth(2);
        const Extended p = (200 * Extended(i)) / n - 100;
        Stroke(diagram, rnd((c * p + xc) - 15 * s), rnd((s * p + yc) + 15 * c), rnd((c * p + xc) + 15 * s),
               rnd((s * p + yc) - 15 * c));
      });
}

// The strip a x t turned by theta: t a^3 / 12 along it, a t^3 / 12 across it.
AreaMoments PlateExact(const FieldsBySymbol& in) {
  const Extended a = in.Real("a"), t = in.Real("t");
  const Extended X0 = in.Real("coord1"), Y0 = in.Real("coord2");
  const Extended theta = in.Radians("theta");
  AreaMoments moments(X0, Y0);
  moments.AddPart(TurnedMoments(a * t, X0, Y0, (t * a * a * a) / 12, (a * t * t * t) / 12, theta));
  return moments;
}

}  // namespace tessaline
