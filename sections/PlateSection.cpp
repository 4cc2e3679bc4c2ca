// The plate: a strip a wide and t thick centred on the reference point, its long axis turned by theta
// degrees counter-clockwise from coordinate 1. The width is cut into n equal cells, a fiber at each
// cell's centre. With `layers` > 1 the thickness is that many strips of t / layers, from the face away
// from the turned coordinate-2 axis, each cut the same way on its own centre line.

#include "core/NumberText.h"
#include "sections/PrintFrame.h"
#include "sections/Sections.h"

namespace tessaline {

void PlateSection(PrintFrame& print) {
  const Extended a = print.Real();
  const Extended t = print.Real();
  const std::int32_t n = print.Integer();
  const std::int32_t layers = print.Count("layers");
  const ReferencePoint origin = print.Point();
  const Extended theta = print.Real();
  print.ReadSettings();
  // A plate thicker than it is wide, or of negative thickness, cannot exist.
  if (t > a || t < 0) print.RejectInput();

  const Extended thetaR = Store((Pi * theta) / 180);
  const Extended strip = t / layers;
  const double area = RoundArea(Divide(a * strip, n));

  CheckDiagram& diagram = print.Diagram();
  const int xc = print.Xc(), yc = print.Yc();
  SetPen(diagram, clBlue, 5);
  const Extended c = Cos(-thetaR), s = Sin(-thetaR);
  diagram.MoveTo(rnd((xc - 100 * c) - 15 * s), rnd((yc - 100 * s) + 15 * c));
  diagram.LineTo(rnd((xc + 100 * c) - 15 * s), rnd((yc + 100 * s) + 15 * c));
  diagram.LineTo(rnd((xc + 100 * c) + 15 * s), rnd((yc + 100 * s) - 15 * c));
  diagram.LineTo(rnd((xc - 100 * c) + 15 * s), rnd((yc - 100 * s) - 15 * c));
  diagram.LineTo(rnd((xc - 100 * c) - 15 * s), rnd((yc - 100 * s) + 15 * c));

  print.AppendHeader(Layered(layers, Fibers(n)));
  const Extended cosTheta = Cos(thetaR), sinTheta = Sin(thetaR);
  // Layers without a fiber write nothing, however many there are.
  for (std::int32_t j = 0; Fibers(n) > 0 && j < layers; ++j) {
    // The strip's centre line lies v across from the plate's; one strip lies on it.
    const Extended v = (j + 0.5L) * strip - t / 2;
    // Its marks span its share of the drawn thickness, whose face away from the axis is at +15 pixels.
    const Extended markFrom = 15 - Extended(30 * j) / layers;
    const Extended markTo = 15 - Extended(30 * (std::int64_t{j} + 1)) / layers;
    print.Group(
        std::int64_t{j} * Fibers(n), n, area,
        [=](std::int32_t i) {
          const Extended u = ((Extended(i) / n + 0.5L / n) - 0.5L) * a;
          if (v == 0) {
            return ReferencePoint{Store(cosTheta * u + origin.coord1), Store(sinTheta * u + origin.coord2)};
          }
          return ReferencePoint{Store((cosTheta * u - sinTheta * v) + origin.coord1),
                                Store((sinTheta * u + cosTheta * v) + origin.coord2)};
        },
        [&](std::int32_t i) {
          diagram.SetPenWidth(2);
          const Extended p = (200 * Extended(i)) / n - 100;
          Stroke(diagram, rnd((c * p + xc) - markFrom * s), rnd((s * p + yc) + markFrom * c),
                 rnd((c * p + xc) - markTo * s), rnd((s * p + yc) + markTo * c));
        });
  }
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

SectionOutline PlateOutline(const FieldsBySymbol& in) {
  const Extended a = in.Real("a"), t = in.Real("t");
  return {{TurnedRectangle(a, t, in.Real("coord1"), in.Real("coord2"), in.Radians("theta"))}, {}};
}

}  // namespace tessaline
