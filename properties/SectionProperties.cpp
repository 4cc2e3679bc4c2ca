#include "properties/SectionProperties.h"

#include <algorithm>

#include "properties/FiberMoments.h"
#include "properties/Torsion.h"

namespace tessaline {

AreaMoments ExactMoments(const SectionKind& kind, std::span<const std::string> texts,
                         std::string_view decimalSeparator) {
  return ExactSection(kind, FieldsBySymbol(kind, texts, decimalSeparator));
}

namespace {

std::optional<OutlineBox> Joined(const std::optional<OutlineBox>& a, const std::optional<OutlineBox>& b) {
  if (!a || !b) return a ? a : b;
  return Widened(Widened(a, b->min1, b->min2), b->max1, b->max2);
}

// The bars as lumps of area at their fibers' places, which the generators compute as the exact section
// places them, each with its share of the exact area: the fiber's listed area scaled by the exact area
// over the listed areas' sum, which for bars of one area is the area as typed. nullptr where the listed
// areas add up to nothing (every bar rounded away).
PlasticLumps ExactBars(const std::vector<PlasticLump>& fibers, Extended exactArea) {
  Extended listed = 0;
  for (const PlasticLump& fiber : fibers) listed += fiber.area;
  if (!(listed > 0)) return nullptr;
  auto bars = std::make_shared<std::vector<PlasticLump>>(fibers);
  const Extended scale = exactArea / listed;
  for (PlasticLump& bar : *bars) bar.area = static_cast<double>(bar.area * scale);
  return bars;
}

}  // namespace

void SectionProperties::Add(const SectionProperties& part) {
  fibers.Add(part.fibers);
  exact.Add(part.exact);
  fiberCount += part.fiberCount;
  fibersBox = Joined(fibersBox, part.fibersBox);
  exactBox = Joined(exactBox, part.exactBox);
  torsion = parts == 0 ? part.torsion : std::nullopt;
  parts += part.parts;
  plastic.Add(part.plastic);
}

OutlineBox Widened(const std::optional<OutlineBox>& box, Extended coord1, Extended coord2) {
  if (!box) return {coord1, coord2, coord1, coord2};
  return {std::min(box->min1, coord1), std::min(box->min2, coord2), std::max(box->max1, coord1),
          std::max(box->max2, coord2)};
}

std::optional<OutlineBox> PlacedBounds(const Outline& outline) {
  std::optional<OutlineBox> box;
  for (const PlacedRing& ring : PlacedRings(outline)) {
    for (const PlacedSegment& segment : ring.segments) {
      box = Widened(box, segment.from.coord1, segment.from.coord2);
      for (const ReferencePoint& extreme : segment.extremes)
        box = Widened(box, extreme.coord1, extreme.coord2);
    }
  }
  return box;
}

SectionProperties PartProperties(const SectionKind& kind, const FieldsBySymbol& in,
                                 const FiberMoments& fibers) {
  SectionProperties part;
  part.fibers = fibers.Moments();
  part.exact = ExactSection(kind, in);
  part.fiberCount = fibers.FiberCount();
  part.parts = 1;
  part.fibersBox = fibers.Box();
  part.plastic.fibers.push_back(fibers.Places());
  if (kind.outline != nullptr) {
    auto outline = std::make_shared<const Outline>(kind.outline(in));
    part.exactBox = PlacedBounds(*outline);
    part.torsion = OutlineTorsion(*outline);
    part.plastic.outlines.push_back(std::move(outline));
  } else {
    // Bars are points: their places are the fibers', and a bar carries no torsion in a fiber model.
    part.exactBox = fibers.Box();
    part.torsion = TorsionProperties{0, std::nullopt};
    part.plastic.bars = {ExactBars(*fibers.Places(), part.exact.Area())};
    part.plastic.exactKnown = part.plastic.bars.front() != nullptr;
  }
  return part;
}

SectionProperties PrintProperties(const SectionKind& kind, std::span<const std::string> texts,
                                  std::string_view decimalSeparator) {
  FiberMoments moments;
  RunPrint(kind, texts, moments, decimalSeparator);
  return PartProperties(kind, FieldsBySymbol(kind, texts, decimalSeparator), moments);
}

}  // namespace tessaline
