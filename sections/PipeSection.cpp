// The pipe: a ring of outer diameter D and wall t about the reference point, cut into n equal sectors;
// each fiber sits at the middle of its sector's arc on the wall's centre line, the first half a sector
// past the coordinate-1 axis, the others counter-clockwise. With `layers` > 1 the wall is that many
// rings of wall t / layers, each cut the same way on its own centre line, from the outer face inwards.

#include "core/NumberText.h"
#include "sections/PrintFrame.h"
#include "sections/Sections.h"
#include "sections/TurnAngle.h"

namespace tessaline {
namespace {
// Layer j of a wall t cut into `layers`, from the outer face: the ring of outer diameter D - 2jt/layers
// and wall t/layers, its centre-line radius and the area of one of its n fibers.
struct Ring {
  Extended radius;
  double area;
};

Ring LayerRing(Extended D, Extended t, std::int32_t layers, std::int32_t j, std::int32_t n) {
  const Extended wall = t / layers;
  const Extended outer = D - 2 * j * wall;
  return {Store((outer - wall) / 2), RoundArea(Store(Divide((outer * wall - wall * wall) * Pi, n)))};
}

constexpr std::array PipeFields{SectionField{"D", "直径 D", "Diameter", "200"},
                                SectionField{"t", "壁厚 t", "Thickness", "10"},
                                SectionField{"n", "纤维数目 n", "Fiber Number", "20", FieldReader::Integer},
                                LayersField,
                                Coord1Field,
                                Coord2Field,
                                ElementField,
                                MaterialField(),
                                StartField};

void PipeSection(PrintFrame& print) {
  const Extended D = print.Real("D");
  const Extended t = print.Real("t");
  // A wall thicker than the radius, or a negative one, cannot exist; t = D/2 is a solid disc.
  if (2 * t > D || t < 0) print.RejectInput();
  const std::int32_t n = print.Integer("n");
  const std::int32_t layers = print.Count("layers");
  const Extended m = Store(Divide(TwoPi, n));
  const Ring outer = LayerRing(D, t, layers, 0, n);
  const ReferencePoint origin = print.Point();
  print.ReadSettings();

  CheckDiagram& diagram = print.Diagram();
  const int xc = print.Xc(), yc = print.Yc();
  SetPen(diagram, clBlue, 5);
  diagram.Ellipse(xc - 100, yc - 100, xc + 100, yc + 100);
  diagram.Ellipse(xc - 90, yc - 90, xc + 90, yc + 90);

  print.AppendHeader(Layered(layers, Fibers(n)));
  const Extended half = m / 2;
  // Layers without a fiber write nothing, however many there are.
  for (std::int32_t j = 0; Fibers(n) > 0 && j < layers; ++j) {
    const Ring ring = j == 0 ? outer : LayerRing(D, t, layers, j, n);
    // The layer's marks span its share of the drawn wall, from radius 100 to 90.
    const Extended markOuter = 100 - Extended(10 * j) / layers;
    const Extended markInner = 100 - Extended(10 * (std::int64_t{j} + 1)) / layers;
    print.Group(
        std::int64_t{j} * Fibers(n), n, ring.area,
        [=](std::int32_t k) {
          const TurnAngle theta(k * m + half);
          return ReferencePoint{
              theta.OfCos([&](Extended cos) { return Store(cos * ring.radius + origin.coord1); }),
              theta.OfSin([&](Extended sin) { return Store(sin * ring.radius + origin.coord2); })};
        },
        [&](std::int32_t k) {
          const TurnAngle phi = -TurnAngle(k * m);  // k·(−m) is exactly −(k·m)
          const auto x = [&](Extended radius) {
            return phi.OfCos([&](Extended cos) { return rnd(xc + radius * cos); });
          };
          const auto y = [&](Extended radius) {
            return phi.OfSin([&](Extended sin) { return rnd(yc - radius * sin); });
          };
          SetPen(diagram, clBlue, 2);
          Stroke(diagram, x(markOuter), y(markOuter), x(markInner), y(markInner));
        });
  }
}

Outline PipeOutline(const FieldsBySymbol& in) {
  const Extended D = in.Real("D"), t = in.Real("t");
  const Extended X0 = in.Real("coord1"), Y0 = in.Real("coord2");
  return {{CircleRing(Wide(D) / 2), CircleRing(Wide(D) / 2 - t, 0, 0, true)}, X0, Y0};
}

// The layers' faces from the outer one inwards (a wall to the centre ends in no circle), and the n
// sectors' bounds across the whole wall, the first on coordinate 1.
CellLines PipeCells(const FieldsBySymbol& in) {
  const Extended D = in.Real("D"), t = in.Real("t");
  const std::int32_t n = in.Integer("n"), layers = in.Integer("layers");
  const ReferencePoint centre{Store(in.Real("coord1")), Store(in.Real("coord2"))};
  const Extended R = D / 2, Ri = R - t;
  CellLines lines;
  if (n <= 0) return lines;  // no fibers, no cells
  lines.rings.push_back({centre, Store(R), -Store(t / layers), Ri > 0 ? layers + 1 : layers});
  if (n > 1) lines.fans.push_back({centre, Store(Ri), Store(R), 0, Store(Extended(360) / n), n});
  return lines;
}

}  // namespace

SectionKind PipeKind() {
  return {"pipe",    "管状截面 Pipe-Section", PipeFields, 220, 250, &PipeSection, nullptr, &PipeOutline, "",
          &PipeCells};
}

}  // namespace tessaline
