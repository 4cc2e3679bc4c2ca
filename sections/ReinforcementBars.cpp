// Bars at listed points: one bar at each point of the list, in the order given, its area the point's third
// number or A, placed from the reference point. The diagram shows the points to fit its 200-pixel square
// about the middle of their box, a dot each.

#include <algorithm>
#include <cmath>

#include "core/NumberText.h"
#include "core/PolygonText.h"
#include "sections/PrintFrame.h"
#include "sections/Sections.h"

namespace tessaline {
namespace {

constexpr std::array BarsFields{SectionField{"points", "钢筋位置 points", "Bar Points (x y [area]; ...)",
                                             "-100 -100; 100 -100; 100 100; -100 100", FieldReader::Text},
                                SectionField{"A", "钢筋面积 A", "Reinforce Area", "314.2"},
                                Coord1Field,
                                Coord2Field,
                                ElementField,
                                MaterialField(),
                                StartField};

// A bar's area as typed: its own, or A.
Extended BarArea(const ListedPoint& point, Extended A) {
  return point.third ? *point.third : A;
}

void ReinforcementBars(PrintFrame& print) {
  const std::vector<ListedPoint> points = print.Parse("points", [&](std::string_view text) {
    return ReadPointList(text, "points", print.DecimalSeparator());
  });
  const Extended A = print.Real("A");
  const ReferencePoint origin = print.Point();
  const RebarSettings& settings = print.ReadSettings();

  Extended min1 = points[0].x1, max1 = min1, min2 = points[0].x2, max2 = min2;
  for (const ListedPoint& point : points) {
    min1 = std::min(min1, point.x1), max1 = std::max(max1, point.x1);
    min2 = std::min(min2, point.x2), max2 = std::max(max2, point.x2);
  }
  const Extended span = std::max(max1 - min1, max2 - min2);
  const Extended k = span > 0 ? 200 / span : 0;
  const Extended mid1 = (min1 + max1) / 2, mid2 = (min2 + max2) / 2;
  CheckDiagram& diagram = print.Diagram();
  const int xc = print.Xc(), yc = print.Yc();

  print.AppendHeader(static_cast<std::int64_t>(points.size()));
  const Extended X0 = origin.coord1, Y0 = origin.coord2;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const ListedPoint& point = points[i];
    print.AppendFiber({FiberNumber(settings.firstNumber, static_cast<std::int64_t>(i)),
                       RoundArea(Store(BarArea(point, A))), Store(point.x1 + X0), Store(point.x2 + Y0)});
    if (!print.Marks()) continue;
    const int x = rnd(xc + (point.x1 - mid1) * k), y = rnd(yc - (point.x2 - mid2) * k);
    SetPen(diagram, clBlue, 2);
    diagram.Ellipse(x - 3, y - 3, x + 3, y + 3);
  }
}

// The bars as points, each with its area as typed (before RoundArea) at its exact place.
AreaMoments BarsExact(const FieldsBySymbol& in) {
  const std::vector<ListedPoint> points = ReadPointList(in.Text("points"), "points", in.DecimalSeparator());
  const Extended A = in.Real("A");
  const Extended X0 = in.Real("coord1"), Y0 = in.Real("coord2");
  AreaMoments moments(X0, Y0);
  for (const ListedPoint& point : points) moments.AddPoint(BarArea(point, A), point.x1 + X0, point.x2 + Y0);
  return moments;
}

}  // namespace

SectionKind BarsKind() {
  return {"bars", "钢筋组 Reinforce Bars", BarsFields, 220, 250, &ReinforcementBars, &BarsExact, nullptr};
}

}  // namespace tessaline
