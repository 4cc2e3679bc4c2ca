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

}  // namespace

void SectionProperties::Add(const SectionProperties& part) {
  fibers.Add(part.fibers);
  exact.Add(part.exact);
  fiberCount += part.fiberCount;
  fibersBox = Joined(fibersBox, part.fibersBox);
  exactBox = Joined(exactBox, part.exactBox);
  torsion = parts == 0 ? part.torsion : std::nullopt;
  parts += part.parts;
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
  if (kind.outline != nullptr) {
    const Outline outline = kind.outline(in);
    part.exactBox = PlacedBounds(outline);
    part.torsion = OutlineTorsion(outline);
  } else {
    // Bars are points: their places are the fibers', and a bar carries no torsion in a fiber model.
    part.exactBox = fibers.Box();
    part.torsion = TorsionProperties{0, std::nullopt};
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
