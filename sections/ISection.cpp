// The I-section: a top flange b1 x t1 and a bottom flange b2 x t2 outside a web of clear height h and
// thickness t3, the reference point on the web's centre line at half its height. The flanges are cut
// across their width into n1 and n2 fibers, the web along its height into n3. With `layers` > 1 each
// flange is that many rows through its thickness and the web that many columns through its own, each cut
// the same way on its own centre line; layer by layer from the outer faces (the web from coordinate 1's
// negative side), each layer in the order top flange, bottom flange, web.

#include <array>

#include "core/NumberText.h"
#include "sections/PrintFrame.h"
#include "sections/Sections.h"

namespace tessaline {
namespace {
// The drawing factors of a triple: 1 for its largest member (the earliest on a tie), the others in
// proportion, each quotient stored.
std::array<Extended, 3> FactorRule(Extended p, Extended q, Extended r) {
  if (p >= q && p >= r) return {1, Store(Divide(q, p)), Store(Divide(r, p))};
  if (q >= p && q >= r) return {Store(Divide(p, q)), 1, Store(Divide(r, q))};
  return {Store(Divide(p, r)), Store(Divide(q, r)), 1};
}

// The point j / count of the way from `from` to `to`, both ends exact.
Extended Between(Extended from, Extended to, std::int64_t j, std::int32_t count) {
  return j == count ? to : from + ((to - from) * j) / count;
}

// How far the centre line of layer j of `layers` through a plate t thick lies inside its middle, towards
// the outer face: 0 for a single layer.
Extended Inset(Extended t, std::int32_t layers, std::int32_t j) {
  return t / 2 - ((j + 0.5L) * t) / layers;
}

// base + offset, and base itself, sign of zero included, when the offset is 0.
Extended Shifted(Extended base, Extended offset) {
  return offset == 0 ? base : base + offset;
}

constexpr std::array ISectionFields{
    SectionField{"b1", "上翼缘宽 b1", "Top Flange Width", "300"},
    SectionField{"t1", "上翼缘厚 t1", "Top Flange Thickness", "10"},
    SectionField{"b2", "下翼缘宽 b2", "Bottom Flange Width", "300"},
    SectionField{"t2", "下翼缘厚 t2", "Bottom Flange Thickness", "10"},
    SectionField{"h", "腹板高度 h", "Web Height ", "300"},
    SectionField{"t3", "腹板厚度 t3", "Web Thickness", "10"},
    SectionField{"n1", "纤维数目 n1", "Fiber Number 1", "10", FieldReader::Integer},
    SectionField{"n2", "纤维数目 n2", "Fiber Number 2", "10", FieldReader::Integer},
    SectionField{"n3", "纤维数目 n3", "Fiber Number 3", "10", FieldReader::Integer},
    LayersField,
    Coord1Field,
    Coord2Field,
    ElementField,
    MaterialField(),
    StartField};

void ISection(PrintFrame& print) {
  const Extended b1 = print.Real("b1");
  const Extended t1 = print.Real("t1");
  const Extended b2 = print.Real("b2");
  const Extended t2 = print.Real("t2");
  const Extended h = print.Real("h");
  const Extended t3 = print.Real("t3");
  const std::int32_t n1 = print.Integer("n1");
  const std::int32_t n2 = print.Integer("n2");
  const std::int32_t n3 = print.Integer("n3");
  const std::int32_t layers = print.Count("layers");
  const ReferencePoint origin = print.Point();
  print.ReadSettings();

  // Named values, not structured bindings: clang 14 (the fuzz build) cannot capture those in the lambdas.
  const std::array<Extended, 3> sizeFactors = FactorRule(b1, b2, h),
                                thicknessFactors = FactorRule(t1, t2, t3);
  const Extended kb1 = sizeFactors[0], kb2 = sizeFactors[1], kh = sizeFactors[2];
  const Extended kt1 = thicknessFactors[0], kt2 = thicknessFactors[1], kt3 = thicknessFactors[2];
  const double A1 = RoundArea(Divide(b1 * (t1 / layers), n1));
  const double A2 = RoundArea(Divide(b2 * (t2 / layers), n2));
  const double A3 = RoundArea(Divide(h * (t3 / layers), n3));

  CheckDiagram& diagram = print.Diagram();
  const int xc = print.Xc(), yc = print.Yc();
  SetPen(diagram, clBlue, 5);
  const Extended top = yc - 100 * kh;
  const Extended bottom = yc + 100 * kh;
  diagram.Rectangle(rnd(xc - 100 * kb1), rnd(top - 15 * kt1), rnd(xc + 100 * kb1), rnd(top));
  diagram.Rectangle(rnd(xc - 100 * kb2), rnd(bottom), rnd(xc + 100 * kb2), rnd(bottom + 15 * kt2));
  diagram.Rectangle(rnd(xc - 7.5L * kt3), rnd(top), rnd(xc + 7.5L * kt3), rnd(bottom));
  diagram.SetPenWidth(2);

  const std::int64_t perLayer = Fibers(n1) + Fibers(n2) + Fibers(n3);
  print.AppendHeader(Layered(layers, perLayer));
  const Extended X0 = origin.coord1, Y0 = origin.coord2;
  // The cell middle of fiber i of count, from -1/2 to 1/2 of the plate.
  const auto cell = [](std::int32_t i, std::int32_t count) {
    return (Extended(i) / count + 0.5L / count) - 0.5L;
  };
  const Extended topOuter = top - 15 * kt1, bottomOuter = bottom + 15 * kt2;
  const Extended webLeft = xc - 7.5L * kt3, webRight = xc + 7.5L * kt3;
  // Layers without a fiber write nothing, however many there are.
  for (std::int32_t j = 0; perLayer > 0 && j < layers; ++j) {
    const std::int64_t offset = j * perLayer, next = std::int64_t{j} + 1;
    const Extended y1 = Shifted(Y0 + (h + t1) / 2, Inset(t1, layers, j));
    const Extended y2 = Shifted(Y0 - (h + t2) / 2, -Inset(t2, layers, j));
    const Extended x3 = Shifted(X0, -Inset(t3, layers, j));
    // Each layer's marks span its share of the drawn plate.
    const int topFrom = rnd(Between(topOuter, top, j, layers)),
              topTo = rnd(Between(topOuter, top, next, layers));
    const int bottomFrom = rnd(Between(bottom, bottomOuter, layers - next, layers));
    const int bottomTo = rnd(Between(bottom, bottomOuter, layers - j, layers));
    const int webFrom = rnd(Between(webLeft, webRight, j, layers)),
              webTo = rnd(Between(webLeft, webRight, next, layers));
    print.Group(  // top flange, left to right
        offset, n1, A1,
        [=](std::int32_t i) {
          return ReferencePoint{Store(X0 + cell(i, n1) * b1), Store(y1)};
        },
        [&](std::int32_t i) {
          const int x = rnd((xc - 100 * kb1) + ((200 * std::int64_t{i}) * kb1) / n1);
          Stroke(diagram, x, topFrom, x, topTo);
        });
    print.Group(  // bottom flange, left to right
        offset + n1, n2, A2,
        [=](std::int32_t i) {
          return ReferencePoint{Store(X0 + cell(i, n2) * b2), Store(y2)};
        },
        [&](std::int32_t i) {
          const int x = rnd((xc - 100 * kb2) + ((200 * std::int64_t{i}) * kb2) / n2);
          Stroke(diagram, x, bottomFrom, x, bottomTo);
        });
    print.Group(  // web, bottom to top; its marks step down from the top flange
        offset + std::int64_t{n1} + n2, n3, A3,
        [=](std::int32_t i) {
          return ReferencePoint{Store(x3), Store(Y0 + cell(i, n3) * h)};
        },
        [&](std::int32_t i) {
          const int y = rnd(top + ((200 * std::int64_t{i}) * kh) / n3);
          Stroke(diagram, webFrom, y, webTo, y);
        });
  }
}

Outline ISectionOutline(const FieldsBySymbol& in) {
  const Extended b1 = in.Real("b1"), t1 = in.Real("t1"), b2 = in.Real("b2"), t2 = in.Real("t2");
  const Extended h = in.Real("h"), t3 = in.Real("t3");
  const Extended X0 = in.Real("coord1"), Y0 = in.Real("coord2");
  return {{RectangleRing(b1, t1, 0, (Wide(h) + t1) / 2), RectangleRing(b2, t2, 0, -(Wide(h) + t2) / 2),
           RectangleRing(t3, h)},
          X0,
          Y0};
}

// In each flange the bounds of its cells across its thickness and its layers' faces along it; in the web
// the bounds of its cells across it and its layers' faces up its height.
CellLines ISectionCells(const FieldsBySymbol& in) {
  const Outline placement = ISectionOutline(in);
  const Wide b1 = in.Real("b1"), t1 = in.Real("t1"), b2 = in.Real("b2"), t2 = in.Real("t2");
  const Wide h = in.Real("h"), t3 = in.Real("t3");
  const std::int32_t n1 = in.Integer("n1"), n2 = in.Integer("n2"), n3 = in.Integer("n3");
  const std::int32_t layers = in.Integer("layers");
  CellLines lines;
  const auto flange = [&](Wide b, Wide t, Wide bottom, std::int32_t n) {
    if (n <= 0) return;
    lines.ladders.push_back(ParallelLadder(placement, {-b / 2, bottom, -b / 2, bottom + t}, b / n, 0, n + 1));
    lines.ladders.push_back(
        ParallelLadder(placement, {-b / 2, bottom, b / 2, bottom}, 0, t / layers, layers + 1));
  };
  flange(b1, t1, h / 2, n1);
  flange(b2, t2, -h / 2 - t2, n2);
  if (n3 > 0) {
    lines.ladders.push_back(ParallelLadder(placement, {-t3 / 2, -h / 2, t3 / 2, -h / 2}, 0, h / n3, n3 + 1));
    lines.ladders.push_back(
        ParallelLadder(placement, {-t3 / 2, -h / 2, -t3 / 2, h / 2}, t3 / layers, 0, layers + 1));
  }
  return lines;
}

}  // namespace

SectionKind ISectionKind() {
  return {"isection", "工字型 工- Section", ISectionFields, 220, 267, &ISection, nullptr, &ISectionOutline,
          "",         &ISectionCells};
}

}  // namespace tessaline
