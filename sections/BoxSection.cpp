// The box: a rectangular tube a long and b wide with walls t thick about the reference point. The top
// and bottom walls run the full length and are cut into n1 fibers each, the side walls fill the clear
// height b - 2t and are cut into n2 each; the four groups go once round clockwise from the top left.
// With `layers` > 1 the walls are that many nested tubes of wall t / layers, from the outer face
// inwards, each cut the same way.

#include "core/NumberText.h"
#include "sections/PrintFrame.h"
#include "sections/Sections.h"

namespace tessaline {
namespace {
// Layer j of walls t cut into `layers`, from the outer face: the tube a - 2jt/layers long and
// b - 2jt/layers wide with walls t/layers, its clear height and the areas of its fibers.
struct Tube {
  Extended a, b, t, c;
  double A1, A2;
};

Tube LayerTube(Extended a, Extended b, Extended t, std::int32_t layers, std::int32_t j, std::int32_t n1,
               std::int32_t n2) {
  const Extended wall = t / layers;
  const Extended inset = 2 * j * wall;
  Tube tube{a - inset, b - inset, wall, 0, 0, 0};
  tube.c = Store(tube.b - 2 * tube.t);
  tube.A1 = RoundArea(Divide(tube.a * tube.t, n1));
  tube.A2 = RoundArea(Divide(tube.c * tube.t, n2));
  return tube;
}

constexpr std::array BoxFields{SectionField{"a", "长 a", "Length", "200"},
                               SectionField{"b", "宽 b", "Width", "200"},
                               SectionField{"t", "壁厚 t", "Thickness", "10"},
                               SectionField{"n1", "纤维数目n1", "Fiber Number 1", "10", FieldReader::Integer},
                               SectionField{"n2", "纤维数目n2", "Fiber Number 2", "10", FieldReader::Integer},
                               LayersField,
                               Coord1Field,
                               Coord2Field,
                               ElementField,
                               MaterialField(),
                               StartField};

void BoxSection(PrintFrame& print) {
  const Extended a = print.Real("a");
  const Extended b = print.Real("b");
  const Extended t = print.Real("t");
  const std::int32_t n1 = print.Integer("n1");
  const std::int32_t n2 = print.Integer("n2");
  const std::int32_t layers = print.Count("layers");
  const ReferencePoint origin = print.Point();
  print.ReadSettings();
  // Walls that overlap, or a negative wall, cannot exist; t = a/2 = b/2 is a solid bar.
  if (2 * t > a || 2 * t > b || t < 0) print.RejectInput();

  const Tube outer = LayerTube(a, b, t, layers, 0, n1, n2);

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

  const std::int64_t perLayer = 2 * Fibers(n1) + 2 * Fibers(n2);
  print.AppendHeader(Layered(layers, perLayer));
  const Extended X0 = origin.coord1, Y0 = origin.coord2;
  const auto mark = [&](int x1, int y1, int x2, int y2) {
    SetPen(diagram, clBlue, 2);
    Stroke(diagram, x1, y1, x2, y2);
  };
  // Layers without a fiber write nothing, however many there are.
  for (std::int32_t j = 0; perLayer > 0 && j < layers; ++j) {
    const Tube tube = j == 0 ? outer : LayerTube(a, b, t, layers, j, n1, n2);
    const Extended aj = tube.a, bj = tube.b, tj = tube.t, cj = tube.c;
    // The layer's marks span its share of the drawn wall, 15 pixels deep.
    const int outside = rnd(Extended(15 * j) / layers);
    const int inside = rnd(Extended(15 * (std::int64_t{j} + 1)) / layers);
    const std::int64_t offset = j * perLayer;
    // The walls' centre lines, and where each wall's first fiber sits along it, worked out once.
    const Extended top = Y0 + (bj - tj) / 2, bottom = Y0 - (bj - tj) / 2;
    const Extended right = X0 + (aj - tj) / 2, left = X0 - (aj - tj) / 2;
    const Extended topFirst = X0 - (aj - aj / n1) / 2, bottomFirst = X0 + (aj - aj / n1) / 2;
    const Extended rightFirst = Y0 + (cj - cj / n2) / 2, leftFirst = Y0 - (cj - cj / n2) / 2;
    print.Group(  // top, left to right
        offset, n1, tube.A1,
        [=](std::int32_t i) {
          return ReferencePoint{Store(topFirst + (i * aj) / n1), Store(top)};
        },
        [&](std::int32_t i) {
          const int x = rnd((xc - 100 * kx) + (i * kx * 200) / n1);
          mark(x, T + outside, x, T + inside);
        });
    print.Group(  // right, top to bottom
        offset + n1, n2, tube.A2,
        [=](std::int32_t i) {
          return ReferencePoint{Store(right), Store(rightFirst - (i * cj) / n2)};
        },
        [&](std::int32_t i) {
          const int y = rnd(((yc - 100 * ky) + 15) + (i * (200 * ky - 30)) / n2);
          mark(R - outside, y, R - inside, y);
        });
    print.Group(  // bottom, right to left
        offset + std::int64_t{n1} + n2, n1, tube.A1,
        [=](std::int32_t i) {
          return ReferencePoint{Store(bottomFirst - (i * aj) / n1), Store(bottom)};
        },
        [&](std::int32_t i) {
          const int x = rnd((xc + 100 * kx) - (i * kx * 200) / n1);
          mark(x, B - outside, x, B - inside);
        });
    print.Group(  // left, bottom to top
        offset + 2 * std::int64_t{n1} + n2, n2, tube.A2,
        [=](std::int32_t i) {
          return ReferencePoint{Store(left), Store(leftFirst + (i * cj) / n2)};
        },
        [&](std::int32_t i) {
          const int y = rnd(((yc + 100 * ky) - 15) - (i * (200 * ky - 30)) / n2);
          mark(L + outside, y, L + inside, y);
        });
  }
}

Outline BoxOutline(const FieldsBySymbol& in) {
  const Extended a = in.Real("a"), b = in.Real("b"), t = in.Real("t");
  const Extended X0 = in.Real("coord1"), Y0 = in.Real("coord2");
  return {{RectangleRing(a, b), RectangleRing(a - 2 * Wide(t), b - 2 * Wide(t), 0, 0, true)}, X0, Y0};
}

// The faces between the layers, nested rectangles; in each layer the bounds of the cells of its top and
// bottom walls, which run its full length, and of its side walls, which fill its clear height.
CellLines BoxCells(const FieldsBySymbol& in) {
  const Wide a = in.Real("a"), b = in.Real("b"), t = in.Real("t");
  const std::int32_t n1 = in.Integer("n1"), n2 = in.Integer("n2"), layers = in.Integer("layers");
  const Outline placement{{}, in.Real("coord1"), in.Real("coord2")};
  const Wide wall = t / layers;
  CellLines lines;
  if (n1 <= 0 && n2 <= 0) return lines;  // no fibers, no cells
  const auto at = [&](Wide x1, Wide x2) { return Placed(placement, x1, x2); };
  const auto step = [&](Wide d1, Wide d2) {
    return ReferencePoint{Store(Extended(d1)), Store(Extended(d2))};
  };
  // Face k = 1 .. layers - 1 is the rectangle a - 2k wall by b - 2k wall; each side a ladder whose ends
  // move in along both axes.
  for (const Wide s1 : {Wide(-1), Wide(1)}) {
    if (layers == 1) break;
    lines.ladders.push_back({at(-a / 2 + wall, s1 * (b / 2 - wall)), at(a / 2 - wall, s1 * (b / 2 - wall)),
                             step(wall, -s1 * wall), step(-wall, -s1 * wall), layers - 1});
    lines.ladders.push_back({at(s1 * (a / 2 - wall), -b / 2 + wall), at(s1 * (a / 2 - wall), b / 2 - wall),
                             step(-s1 * wall, wall), step(-s1 * wall, -wall), layers - 1});
  }
  for (std::int32_t j = 0; j < layers; ++j) {
    const Wide aj = a - 2 * j * wall, bj = b - 2 * j * wall, cj = bj - 2 * wall;
    for (const Wide side : {Wide(-1), Wide(1)}) {
      if (n1 > 0) {
        const Wide face = side * bj / 2, inner = side * (bj / 2 - wall);
        lines.ladders.push_back(
            ParallelLadder(placement, {-aj / 2, inner, -aj / 2, face}, aj / n1, 0, n1 + 1));
      }
      if (n2 > 0) {
        const Wide face = side * aj / 2, inner = side * (aj / 2 - wall);
        lines.ladders.push_back(
            ParallelLadder(placement, {inner, -cj / 2, face, -cj / 2}, 0, cj / n2, n2 + 1));
      }
    }
  }
  return lines;
}

}  // namespace

SectionKind BoxKind() {
  return {"box",    "箱型截面 Box-Section", BoxFields, 220, 250, &BoxSection, nullptr, &BoxOutline, "",
          &BoxCells};
}

}  // namespace tessaline
