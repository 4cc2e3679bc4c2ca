// The reinforcement perimeter: bars round a rectangle a x b of bar centres about the reference point,
// side a along coordinate 1 before the turn by theta degrees counter-clockwise. n1 bars on each side a
// and n2 on each side b, the four corners counted once: 2 n1 + 2 n2 - 4 bars, the corner bars of area
// Acorner (0: the same A as the others). Bar 1 is the corner at (-a/2, -b/2) before the turn; the bars
// follow counter-clockwise: along the first side a, up the side b at +a/2, back along the side a at
// +b/2 and down the side b at -a/2, each side starting at its corner.

#include <algorithm>

#include "core/NumberText.h"
#include "sections/PrintFrame.h"
#include "sections/Sections.h"

namespace tessaline {
namespace {
constexpr std::array PerimeterFields{
    SectionField{"a", "边长 a", "Side a (along coordinate 1)", "300"},
    SectionField{"b", "边长 b", "Side b", "500"},
    SectionField{"A", "钢筋面积 A", "Reinforce Area", "314.2"},
    SectionField{"Acorner", "角筋面积 Acorner", "Corner Bar Area (0: A)", "0"},
    SectionField{"n1", "a边钢筋数 n1", "Bars on Side a (bar 1 at -a/2,-b/2, counter-clockwise)", "3",
                 FieldReader::Integer},
    SectionField{"n2", "b边钢筋数 n2", "Bars on Side b (corners included)", "5", FieldReader::Integer},
    Coord1Field,
    Coord2Field,
    RotationField,
    ElementField,
    MaterialField(),
    StartField};

void ReinforcementPerimeter(PrintFrame& print) {
  const Extended a = print.Real("a");
  const Extended b = print.Real("b");
  if (!(a > 0)) print.RejectInput("a must be greater than 0");
  if (!(b > 0)) print.RejectInput("b must be greater than 0");
  const Extended A = print.Real("A");
  const Extended Acorner = print.Real("Acorner");
  const std::int32_t n1 = print.Integer("n1");
  if (n1 < 2) print.RejectInput("n1 must be 2 or more");
  const std::int32_t n2 = print.Integer("n2");
  if (n2 < 2) print.RejectInput("n2 must be 2 or more");
  const ReferencePoint origin = print.Point();
  const Extended theta = print.Real("theta");
  print.ReadSettings();

  const Extended thetaR = Store((Pi * theta) / 180);
  const Extended a2 = Store(a / 2), b2 = Store(b / 2);
  const Extended s1 = Store(Divide(a, std::int64_t{n1} - 1)), s2 = Store(Divide(b, std::int64_t{n2} - 1));
  const double area = RoundArea(A);
  const double cornerArea = Acorner == 0 ? area : RoundArea(Acorner);

  CheckDiagram& diagram = print.Diagram();
  const int xc = print.Xc(), yc = print.Yc();
  SetPen(diagram, clBlue, 5);
  // The longer side drawn 200 pixels long.
  const Extended scale = Divide(200, std::max(a, b));

  const Extended cosTheta = Cos(thetaR), sinTheta = Sin(thetaR);
  // Bar j of side k (j = 0 its corner), before the turn.
  const auto local = [=](int k, std::int32_t j) -> std::pair<Extended, Extended> {
    switch (k) {
      case 0:
        return {-a2 + j * s1, -b2};
      case 1:
        return {a2, -b2 + j * s2};
      case 2:
        return {a2 - j * s1, b2};
      default:
        return {-a2, b2 - j * s2};
    }
  };

  print.AppendHeader(2 * (std::int64_t{n1} + n2) - 4);
  std::int64_t offset = 0;
  for (int k = 0; k < 4; ++k) {
    const std::int32_t onSide = k % 2 == 0 ? n1 : n2;
    const auto place = [=](std::int32_t j) {
      const auto [u, v] = local(k, j);
      return ReferencePoint{Store(cosTheta * u - sinTheta * v + origin.coord1),
                            Store(sinTheta * u + cosTheta * v + origin.coord2)};
    };
    const auto mark = [&](std::int32_t j) {
      const auto [u, v] = local(k, j);
      const Extended xd = (cosTheta * u - sinTheta * v) * scale + xc;
      const Extended yd = yc - (sinTheta * u + cosTheta * v) * scale;
      diagram.Ellipse(rnd(xd - 2), rnd(yd - 2), rnd(xd + 2), rnd(yd + 2));
    };
    // The corner, then the bars between it and the next corner.
    print.Group(offset, 1, cornerArea, place, mark);
    print.Group(
        offset + 1, onSide - 2, area, [=](std::int32_t i) { return place(i + 1); },
        [&](std::int32_t i) { mark(i + 1); });
    offset += onSide - 1;
  }
}

// The bars as points, each with the area as typed (before RoundArea) at its exact place.
AreaMoments PerimeterExact(const FieldsBySymbol& in) {
  const Extended a = in.Real("a"), b = in.Real("b");
  const Extended A = in.Real("A"), typedCorner = in.Real("Acorner");
  const Extended Ac = typedCorner == 0 ? A : typedCorner;
  const std::int32_t n1 = in.Integer("n1"), n2 = in.Integer("n2");
  const Extended X0 = in.Real("coord1"), Y0 = in.Real("coord2");
  const Extended theta = in.Radians("theta");
  AreaMoments moments(X0, Y0);
  if (!(a > 0) || !(b > 0) || n1 < 2 || n2 < 2) return moments;
  // A row of n bars d apart about its middle: their squared distances sum to d^2 n (n^2 - 1) / 12; less
  // its two end bars, (n - 1)^2 d^2 / 4 each, for the bars between the corners.
  const auto between = [](Extended side, std::int32_t n) {
    const Extended d = side / (n - 1), count = n;
    return (d * d * count * (count * count - 1)) / 12 - side * side / 2;
  };
  const Extended m1 = n1 - 2, m2 = n2 - 2;
  const Extended ha2 = a * a / 4, hb2 = b * b / 4;
  const Extended along = 4 * Ac * ha2 + 2 * A * between(a, n1) + 2 * m2 * A * ha2;
  const Extended across = 4 * Ac * hb2 + 2 * A * between(b, n2) + 2 * m1 * A * hb2;
  moments.AddPart(TurnedMoments(4 * Ac + 2 * (m1 + m2) * A, X0, Y0, along, across, theta));
  return moments;
}

}  // namespace

SectionKind PerimeterKind() {
  return {"perimeter", "钢筋周边 Reinforce Perimeter", PerimeterFields, 220,
          250,         &ReinforcementPerimeter,        &PerimeterExact, nullptr};
}

}  // namespace tessaline
