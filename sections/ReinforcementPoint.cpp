// The reinforcement point: one bar of area A at the reference point, and one large dot in the centre
// of the diagram, drawn once the listing is complete.

#include "core/NumberText.h"
#include "sections/PrintFrame.h"
#include "sections/Sections.h"

namespace tessaline {
namespace {
constexpr std::array PointFields{SectionField{"A", "钢筋面积 A", "Reinforce Area", "20"},
                                 Coord1Field,
                                 Coord2Field,
                                 ElementField,
                                 MaterialField(),
                                 StartField};

void ReinforcementPoint(PrintFrame& print) {
  const Extended A = print.Real("A");
  const ReferencePoint origin = print.Point();
  const RebarSettings& settings = print.ReadSettings();

  const double area = RoundArea(A);
  print.AppendHeader(1);
  print.AppendFiber({settings.firstNumber, area, origin.coord1, origin.coord2});

  CheckDiagram& diagram = print.Diagram();
  const int xc = print.Xc(), yc = print.Yc();
  SetPen(diagram, clBlue, 10);
  diagram.Ellipse(xc - 5, yc - 5, xc + 5, yc + 5);
}

// The bar as a point with the area as typed (before RoundArea).
AreaMoments PointExact(const FieldsBySymbol& in) {
  const Extended A = in.Real("A");
  const Extended X0 = in.Real("coord1"), Y0 = in.Real("coord2");
  AreaMoments moments(X0, Y0);
  moments.AddPoint(A, X0, Y0);
  return moments;
}

}  // namespace

SectionKind PointKind() {
  return {"point", "钢筋点 Reinforce Point", PointFields, 220,
          250,     &ReinforcementPoint,      &PointExact, nullptr};
}

}  // namespace tessaline
