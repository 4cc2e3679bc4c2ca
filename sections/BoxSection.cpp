// The box: a rectangular tube a long and b wide with walls t thick about the reference point. The top
// and bottom walls run the full length and are cut into n1 fibers each, the side walls fill the clear
// height b - 2t and are cut into n2 each; the four groups go once round clockwise from the top left.

#include "core/NumberText.h"
#include "sections/PrintFrame.h"
#include "sections/Sections.h"

namespace tessaline {

void BoxSection(PrintFrame& print) {
  const Extended a = print.Real();
  const Extended b = print.Real();
  const Extended t = print.Real();
  const std::int32_t n1 = print.Integer();
  const std::int32_t n2 = print.Integer();
  const ReferencePoint origin = print.Point();
  print.ReadSettings();
  // Walls that overlap, or a negative wall, cannot exist; t = a/2 = b/2 is a solid bar.
  if (2 * t > a || 2 * t > b || t < 0) print.RejectInput();

  const Extended c = Store(b - 2 * t);
  const double A1 = RoundArea(Divide(a * t, n1));
  const double A2 = RoundArea(Divide(c * t, n2));

  CheckDiagram& diagram = print.Diagram();
  const int xc = print.Xc(), yc = print.Yc();
  const Extended ratio = Divide(a, b);
  const Extended kx = ratio > 1 ? 1 : Store(ratio);
  const Extended ky = ratio > 1 ? Store(b / a) : 1;
  SetPen(diagram, clBlue, 5);
  const int L = rnd(xc - 100 * kx), R = rnd(xc + 100 * kx);
  const int T = rnd(yc - 100 * ky), B = rnd(yc + 100 * ky);
  diagram.Rectangle(L, T, R, B);
  diagram.Rectangle(L + 15, T + 15, R - 15, B - 15);
  Stroke(diagram, L, B - 15, R - 1, B - 15);
  Stroke(diagram, L, T + 15, R - 1, T + 15);

  print.AppendHeader(2 * Fibers(n1) + 2 * Fibers(n2));
  const Extended X0 = origin.coord1, Y0 = origin.coord2;
  // The walls' centre lines, and where each wall's first fiber sits along it, worked out once.
  const Extended top = Y0 + (b - t) / 2, bottom = Y0 - (b - t) / 2;
  const Extended right = X0 + (a - t) / 2, left = X0 - (a - t) / 2;
  const Extended topFirst = X0 - (a - a / n1) / 2, bottomFirst = X0 + (a - a / n1) / 2;
  const Extended rightFirst = Y0 + (c - c / n2) / 2, leftFirst = Y0 - (c - c / n2) / 2;
  const auto mark = [&](int x1, int y1, int x2, int y2) {
    SetPen(diagram, clBlue, 2);
    Stroke(diagram, x1, y1, x2, y2);
  };
  print.Group(  // top, left to right
      0, n1, A1,
      [&](std::int32_t i) {
        return ReferencePoint{Store(topFirst + (i * a) / n1), Store(top)};
      },
      [&](std::int32_t i) {
        const int x = rnd((xc - 100 * kx) + (i * kx * 200) / n1);
        mark(x, T, x, T + 15);
      });
  print.Group(  // right, top to bottom
      n1, n2, A2,
      [&](std::int32_t i) {
        return ReferencePoint{Store(right), Store(rightFirst - (i * c) / n2)};
      },
      [&](std::int32_t i) {
        const int y = rnd(((yc - 100 * ky) + 15) + (i * (200 * ky - 30)) / n2);
        mark(R, y, R - 15, y);
      });
  print.Group(  // bottom, right to left
      std::int64_t{n1} + n2, n1, A1,
      [&](std::int32_t i) {
        return ReferencePoint{Store(bottomFirst - (i * a) / n1), Store(bottom)};
      },
      [&](std::int32_t i) {
        const int x = rnd((xc + 100 * kx) - (i * kx * 200) / n1);
        mark(x, B, x, B - 15);
      });
  print.Group(  // left, bottom to top
      2 * std::int64_t{n1} + n2, n2, A2,
      [&](std::int32_t i) {
        return ReferencePoint{Store(left), Store(leftFirst + (i * c) / n2)};
      },
      [&](std::int32_t i) {
        const int y = rnd(((yc + 100 * ky) - 15) - (i * (200 * ky - 30)) / n2);
        mark(L, y, L + 15, y);
      });
}

}  // namespace tessaline
