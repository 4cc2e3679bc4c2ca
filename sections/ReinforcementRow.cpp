// The reinforcement row: n bars of area A spaced d apart on a straight row centred on the reference
// point and turned by theta degrees counter-clockwise from coordinate 1; bar 1 at the end -L/2.

#include "core/NumberText.h"
#include "sections/PrintFrame.h"
#include "sections/Sections.h"

namespace tessaline {
namespace {
constexpr std::array RowFields{SectionField{"d", "钢筋间距 d", "Reinforce Spacing", "20"},
                               SectionField{"A", "钢筋面积 A", "Reinforce Area", "314.2"},
                               SectionField{"n", "纤维数目 n", "Fiber Number", "10", FieldReader::Integer},
                               Coord1Field,
                               Coord2Field,
                               RotationField,
                               ElementField,
                               MaterialField(),
                               StartField};

void ReinforcementRow(PrintFrame& print) {
  const Extended d = print.Real("d");
  const Extended A = print.Real("A");
  const std::int32_t n = print.Integer("n");
  const ReferencePoint origin = print.Point();
  const Extended theta = print.Real("theta");
  print.ReadSettings();

  const Extended thetaR = Store((Pi * theta) / 180);
  const Extended L = Store((std::int64_t{n} - 1) * d);
  const double area = RoundArea(A);

  CheckDiagram& diagram = print.Diagram();
  const int xc = print.Xc(), yc = print.Yc();
  SetPen(diagram, clBlue, 5);

  print.AppendHeader(Fibers(n));
  const Extended cosTheta = Cos(thetaR), sinTheta = Sin(thetaR);
  const Extended c = Cos(-thetaR), s = Sin(-thetaR);
  print.Group(
      0, n, area,
      [=](std::int32_t i) {
        const Extended u = i * d + L / -2;
        return ReferencePoint{Store(cosTheta * u + origin.coord1), Store(sinTheta * u + origin.coord2)};
      },
      [&](std::int32_t i) {
        // A single bar is a valid row: its dot sits at the centre.
        const Extended p = n == 1 ? 0 : (200 * Extended(i)) / (std::int64_t{n} - 1) - 100;
        const Extended xd = c * p + xc, yd = s * p + yc;
        diagram.Ellipse(rnd(xd - 2), rnd(yd - 2), rnd(xd + 2), rnd(yd + 2));
      });
}

// The bars as points, each with the area as typed (before RoundArea) at its exact place.
AreaMoments RowExact(const FieldsBySymbol& in) {
  const Extended d = in.Real("d"), A = in.Real("A");
  const std::int32_t n = in.Integer("n");
  const Extended X0 = in.Real("coord1"), Y0 = in.Real("coord2");
  const Extended theta = in.Radians("theta");
  AreaMoments moments(X0, Y0);
  if (n >= 1) {
    // n points d apart about their middle: the sum of their squared distances is d^2 n (n^2 - 1) / 12.
    const Extended count = n;
    moments.AddPart(
        TurnedMoments(count * A, X0, Y0, (A * d * d * count * (count * count - 1)) / 12, 0, theta));
  }
  return moments;
}

}  // namespace

SectionKind RowKind() {
  return {"row", "钢筋排 Reinforce Row", RowFields, 220, 250, &ReinforcementRow, &RowExact, nullptr};
}

}  // namespace tessaline
