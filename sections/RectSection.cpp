// The rectangle: a solid a (along coordinate 1) by b (along coordinate 2) centred on the reference
// point and turned by theta degrees counter-clockwise, divided into n1 by n2 equal cells. Each cell is
// one fiber with the cell's area at its centre; row by row from the top, each row left to right.

#include "core/NumberText.h"
#include "sections/PrintFrame.h"
#include "sections/Sections.h"

namespace tessaline {
namespace {
constexpr std::array RectFields{
    SectionField{"a", "宽 a", "Width", "300"},
    SectionField{"b", "高 b", "Height", "500"},
    SectionField{"n1", "纤维数目 n1", "Fiber Number 1", "6", FieldReader::Integer},
    SectionField{"n2", "纤维数目 n2", "Fiber Number 2", "10", FieldReader::Integer},
    Coord1Field,
    Coord2Field,
    RotationField,
    ElementField,
    MaterialField("C30"),
    StartField};

void RectSection(PrintFrame& print) {
  const Extended a = print.Real("a");
  const Extended b = print.Real("b");
  if (!(a > 0)) print.RejectInput("a must be greater than 0");
  if (!(b > 0)) print.RejectInput("b must be greater than 0");
  const std::int32_t n1 = print.Count("n1");
  const std::int32_t n2 = print.Count("n2");
  const ReferencePoint origin = print.Point();
  const Extended theta = print.Real("theta");
  print.ReadSettings();

  const Extended thetaR = Store((Pi * theta) / 180);
  const double area = RoundArea(Divide(a * b, Extended(n1) * n2));

  // The outline fits the 200-pixel square, its longer side across it, turned as the section is.
  CheckDiagram& diagram = print.Diagram();
  const int xc = print.Xc(), yc = print.Yc();
  const Extended kx = a >= b ? 100 : 100 * a / b, ky = a >= b ? 100 * b / a : 100;
  const Extended c = Cos(thetaR), s = Sin(thetaR);
  // The screen point of (u, v) in the rectangle's own axes, v upwards.
  const auto screenX = [&](Extended u, Extended v) { return rnd(xc + (c * u - s * v)); };
  const auto screenY = [&](Extended u, Extended v) { return rnd(yc - (s * u + c * v)); };
  SetPen(diagram, clBlue, 5);
  diagram.MoveTo(screenX(-kx, ky), screenY(-kx, ky));
  diagram.LineTo(screenX(kx, ky), screenY(kx, ky));
  diagram.LineTo(screenX(kx, -ky), screenY(kx, -ky));
  diagram.LineTo(screenX(-kx, -ky), screenY(-kx, -ky));
  diagram.LineTo(screenX(-kx, ky), screenY(-kx, ky));

  print.AppendHeader(std::int64_t{n1} * n2);
  const Extended X0 = origin.coord1, Y0 = origin.coord2;
  // The cell middle of cell i of count, from -1/2 to 1/2 of the side.
  const auto cell = [](std::int64_t i, std::int32_t count) {
    return (Extended(i) / count + 0.5L / count) - 0.5L;
  };
  for (std::int32_t row = 0; row < n2; ++row) {
    const Extended w = -cell(row, n2);  // from the top
    const Extended v = w * b;
    print.Group(
        std::int64_t{row} * n1, n1, area,
        [=](std::int32_t i) {
          const Extended u = cell(i, n1) * a;
          return ReferencePoint{Store((c * u - s * v) + X0), Store((s * u + c * v) + Y0)};
        },
        [&](std::int32_t i) {
          const Extended u = 2 * cell(i, n1) * kx, y = 2 * w * ky;
          const int px = screenX(u, y), py = screenY(u, y);
          SetPen(diagram, clBlue, 2);
          diagram.Ellipse(px - 2, py - 2, px + 2, py + 2);
        });
  }
}

Outline RectOutline(const FieldsBySymbol& in) {
  const Extended a = in.Real("a"), b = in.Real("b");
  const Extended X0 = in.Real("coord1"), Y0 = in.Real("coord2");
  return {{RectangleRing(a, b)}, X0, Y0, in.Radians("theta")};
}

// The n1 + 1 lines across its width and the n2 + 1 across its height, turned with it.
CellLines RectCells(const FieldsBySymbol& in) {
  const Outline placement = RectOutline(in);
  const Wide a = in.Real("a"), b = in.Real("b");
  const std::int32_t n1 = in.Integer("n1"), n2 = in.Integer("n2");
  CellLines lines;
  lines.ladders.push_back(ParallelLadder(placement, {-a / 2, -b / 2, -a / 2, b / 2}, a / n1, 0, n1 + 1));
  lines.ladders.push_back(ParallelLadder(placement, {-a / 2, b / 2, a / 2, b / 2}, 0, -b / n2, n2 + 1));
  return lines;
}

}  // namespace

SectionKind RectKind() {
  return {"rect",
          "实心矩形 Rectangle",
          RectFields,
          220,
          250,
          &RectSection,
          nullptr,
          &RectOutline,
          "n1 x n2 cells, row by row from the top, each left to right",
          &RectCells};
}

}  // namespace tessaline
