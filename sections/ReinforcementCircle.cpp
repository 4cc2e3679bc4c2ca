// The reinforcement circle: n bars of area A evenly on a circle of diameter D about the reference
// point, the first on the positive coordinate-1 axis, the others counter-clockwise.

#include "core/NumberText.h"
#include "sections/PrintFrame.h"
#include "sections/Sections.h"
#include "sections/TurnAngle.h"

namespace tessaline {
namespace {
constexpr std::array CircleFields{SectionField{"D", "直径 D", "Diameter", "200"},
                                  SectionField{"A", "钢筋面积 A", "Reinforce Area", "314.2"},
                                  SectionField{"n", "纤维数目 n", "Fiber Number", "20", FieldReader::Integer},
                                  Coord1Field,
                                  Coord2Field,
                                  ElementField,
                                  MaterialField(),
                                  StartField};

void ReinforcementCircle(PrintFrame& print) {
  const Extended D = print.Real("D");
  const Extended A = print.Real("A");
  const std::int32_t n = print.Integer("n");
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
      [=](std::int32_t i) {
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

// The bars as points, each with the area as typed (before RoundArea) at its exact place.
AreaMoments CircleExact(const FieldsBySymbol& in) {
  const Extended R = Store(in.Real("D") / 2);
  const Extended A = in.Real("A");
  const std::int32_t n = in.Integer("n");
  const Extended X0 = in.Real("coord1"), Y0 = in.Real("coord2");
  AreaMoments moments(X0, Y0);
  if (n == 1) {
    moments.AddPoint(A, X0 + R, Y0);
  } else if (n == 2) {  // on the coordinate-1 axis, at +R and -R
    moments.AddPart({2 * A, X0, Y0, 0, 2 * A * R * R, 0});
  } else if (n >= 3) {  // n evenly spaced points: the sum of cos^2 and of sin^2 is n/2, of cos sin 0
    const Extended i = (n * A * R * R) / 2;
    moments.AddPart({n * A, X0, Y0, i, i, 0});
  }
  return moments;
}

}  // namespace

SectionKind CircleKind() {
  return {"circle", "钢筋圈 Reinforce Circle", CircleFields, 220,
          250,      &ReinforcementCircle,      &CircleExact, nullptr};
}

}  // namespace tessaline
