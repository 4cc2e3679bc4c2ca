// The plate: a strip a wide and t thick centred on the reference point, its long axis turned by theta
// degrees counter-clockwise from coordinate 1. The width is cut into n equal cells, a fiber at each
// cell's centre. With `layers` > 1 the thickness is that many strips of t / layers, from the face away
// from the turned coordinate-2 axis, each cut the same way on its own centre line.

#include "core/NumberText.h"
#include "sections/PrintFrame.h"
#include "sections/Sections.h"

namespace tessaline {
namespace {
constexpr std::array PlateFields{SectionField{"a", "板宽 a", "Plate Width", "200"},
                                 SectionField{"t", "板厚 t", "Plate Thickness", "10"},
                                 SectionField{"n", "纤维数目 n", "Fiber Number", "10", FieldReader::Integer},
                                 LayersField,
                                 Coord1Field,
                                 Coord2Field,
                                 RotationField,
                                 ElementField,
                                 MaterialField(),
                                 StartField};

void PlateSection(PrintFrame& print) {
  const Extended a = print.Real("a");
  const Extended t = print.Real("t");
  const std::int32_t n = print.Integer("n");
  const std::int32_t layers = print.Count("layers");
  const ReferencePoint origin = print.Point();
  const Extended theta = print.Real("theta");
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

Outline PlateOutline(const FieldsBySymbol& in) {
  const Extended a = in.Real("a"), t = in.Real("t");
  const Extended X0 = in.Real("coord1"), Y0 = in.Real("coord2");
  return {{RectangleRing(a, t)}, X0, Y0, in.Radians("theta")};
}

// The layers' faces along its width, and the n + 1 bounds of its cells across the whole thickness,
// turned with it.
CellLines PlateCells(const FieldsBySymbol& in) {
  const Outline placement = PlateOutline(in);
  const Wide a = in.Real("a"), t = in.Real("t");
  const std::int32_t n = in.Integer("n"), layers = in.Integer("layers");
  CellLines lines;
  if (n <= 0) return lines;  // no fibers, no cells
  lines.ladders.push_back(
      ParallelLadder(placement, {-a / 2, -t / 2, a / 2, -t / 2}, 0, t / layers, layers + 1));
  lines.ladders.push_back(ParallelLadder(placement, {-a / 2, -t / 2, -a / 2, t / 2}, a / n, 0, n + 1));
  return lines;
}

}  // namespace

SectionKind PlateKind() {
  return {"plate", "板 Plate", PlateFields, 220, 250, &PlateSection, nullptr, &PlateOutline, "", &PlateCells};
}

}  // namespace tessaline
