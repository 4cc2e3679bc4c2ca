// The reinforcement arc: n bars of area A evenly on an arc of the circle of diameter D about the
// reference point, from `from` to `to` degrees counter-clockwise from coordinate 1 (clockwise when `to`
// is the smaller). Bar 1 sits at `from` and bar n at `to`. An arc of a whole turn (`to` - `from` = 360
// or -360) has no bar at `to`, which is `from` again: its n bars are those of the circle turned to
// start at `from`, and from 0 they are the circle's bars exactly.

#include "core/NumberText.h"
#include "sections/PrintFrame.h"
#include "sections/Sections.h"
#include "sections/TurnAngle.h"

namespace tessaline {
namespace {
constexpr std::array ArcFields{SectionField{"D", "直径 D", "Diameter", "200"},
                               SectionField{"A", "钢筋面积 A", "Reinforce Area", "314.2"},
                               SectionField{"n", "纤维数目 n", "Fiber Number", "20", FieldReader::Integer},
                               SectionField{"from", "起始角 from°", "Start Angle (bar 1)", "0"},
                               SectionField{"to", "终止角 to°", "End Angle (bar n)", "360"},
                               Coord1Field,
                               Coord2Field,
                               ElementField,
                               MaterialField(),
                               StartField};

bool WholeTurn(Extended from, Extended to) {
  const Extended turn = to - from;
  return turn == 360 || turn == -360;
}

void ReinforcementArc(PrintFrame& print) {
  const Extended D = print.Real("D");
  const Extended A = print.Real("A");
  const std::int32_t n = print.Integer("n");
  const Extended from = print.Real("from");
  const Extended to = print.Real("to");
  const bool whole = WholeTurn(from, to);
  if (from == to) print.RejectInput("to must differ from from");
  if (!whole && n < 2) print.RejectInput("n must be 2 or more on an open arc");
  const ReferencePoint origin = print.Point();
  print.ReadSettings();

  const Extended R = Store(D / 2);
  const Extended fromR = Store((Pi * from) / 180);
  const Extended toR = Store((Pi * to) / 180);
  // The step between bars: the circle's on a whole turn, stored as the circle stores it.
  const Extended h =
      whole ? Store(Divide(to > from ? TwoPi : -TwoPi, n)) : Store(Divide(toR - fromR, std::int64_t{n} - 1));
  const double area = RoundArea(A);
  const auto at = [=](std::int32_t i) -> Extended {
    if (!whole && i == n - 1) return toR;  // the last bar exactly at `to`
    return fromR + i * h;
  };

  CheckDiagram& diagram = print.Diagram();
  const int xc = print.Xc(), yc = print.Yc();
  SetPen(diagram, clBlue, 5);

  print.AppendHeader(Fibers(n));
  print.Group(
      0, n, area,
      [=](std::int32_t i) {
        const TurnAngle angle(at(i));
        return ReferencePoint{angle.OfCos([&](Extended cos) { return Store(cos * R + origin.coord1); }),
                              angle.OfSin([&](Extended sin) { return Store(sin * R + origin.coord2); })};
      },
      [&](std::int32_t i) {
        // Drawn as the circle draws its bars: mirrored on the screen.
        const TurnAngle angle = -TurnAngle(at(i));
        const auto x = [&](int d) {
          return angle.OfCos([&](Extended c) { return rnd((100 * c + xc) + d); });
        };
        const auto y = [&](int d) {
          return angle.OfSin([&](Extended s) { return rnd((yc - 100 * s) + d); });
        };
        diagram.Ellipse(x(2), y(2), x(-2), y(-2));
      });
}

// Of n angles first + i step: the sums of cos, sin, cos^2, sin^2 and cos sin.
struct AngleSums {
  Extended cos = 0, sin = 0, cos2 = 0, sin2 = 0, cosSin = 0;
};

AngleSums SumAngles(Extended first, Extended step, std::int32_t n) {
  AngleSums sums;
  const Extended half = step / 2;
  // Long arcs by the closed forms, short ones (where a step near a half turn would make them lose
  // digits) bar by bar.
  const bool closed = n > 4096 && Sin(half) != 0 && Sin(step) != 0;
  if (closed) {
    // m unit vectors x apart sum to sin(m x / 2) / sin(x / 2) along their middle direction.
    const Extended middle = first + (n - 1) * half;
    const Extended k1 = Sin(n * half) / Sin(half);
    const Extended k2 = Sin(n * step) / Sin(step);
    sums.cos = k1 * Cos(middle);
    sums.sin = k1 * Sin(middle);
    // cos^2 = (1 + cos 2a) / 2, sin^2 = (1 - cos 2a) / 2, cos sin = sin 2a / 2.
    const Extended c2 = k2 * Cos(2 * middle), s2 = k2 * Sin(2 * middle);
    sums.cos2 = (n + c2) / 2;
    sums.sin2 = (n - c2) / 2;
    sums.cosSin = s2 / 2;
    return sums;
  }
  for (std::int32_t i = 0; i < n; ++i) {
    const Extended a = first + i * step;
    const Extended c = Cos(a), s = Sin(a);
    sums.cos += c;
    sums.sin += s;
    sums.cos2 += c * c;
    sums.sin2 += s * s;
    sums.cosSin += c * s;
  }
  return sums;
}

// The bars as points, each with the area as typed (before RoundArea), on the arc as typed.
AreaMoments ArcExact(const FieldsBySymbol& in) {
  const Extended R = Store(in.Real("D") / 2);
  const Extended A = in.Real("A");
  const std::int32_t n = in.Integer("n");
  const Extended from = in.Real("from"), to = in.Real("to");
  const Extended X0 = in.Real("coord1"), Y0 = in.Real("coord2");
  const bool whole = WholeTurn(from, to);
  if (n < 1 || from == to || (!whole && n < 2)) return AreaMoments(X0, Y0);
  const Extended first = in.Radians("from");
  const Extended step = whole ? (to > from ? TwoPi : -TwoPi) / n : (in.Radians("to") - first) / (n - 1);
  // Evenly round the whole circle the sums of cos and sin vanish, and from 3 bars on the sum of cos sin
  // too, cos^2 and sin^2 summing to n/2 each.
  AngleSums s;
  if (whole && n >= 3) {
    s.cos2 = s.sin2 = Extended(n) / 2;
  } else {
    s = SumAngles(first, step, n);
    if (whole && n == 2) s.cos = s.sin = 0;
  }
  return AreaMoments(X0, Y0,
                     PoleSums{n * A, A * R * s.cos, A * R * s.sin, A * R * R * s.sin2, A * R * R * s.cos2,
                              A * R * R * s.cosSin});
}

}  // namespace

SectionKind ArcKind() {
  return {"arc", "钢筋弧 Reinforce Arc", ArcFields, 220, 250, &ReinforcementArc, &ArcExact, nullptr};
}

}  // namespace tessaline
