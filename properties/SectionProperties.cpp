#include "properties/SectionProperties.h"

#include "properties/FiberMoments.h"

namespace tessaline {

AreaMoments ExactMoments(const SectionKind& kind, std::span<const std::string> texts,
                         std::string_view decimalSeparator) {
  return ExactSection(kind, FieldsBySymbol(kind, texts, decimalSeparator));
}

void SectionProperties::Add(const SectionProperties& part) {
  fibers.Add(part.fibers);
  exact.Add(part.exact);
  fiberCount += part.fiberCount;
}

SectionProperties PrintProperties(const SectionKind& kind, std::span<const std::string> texts,
                                  std::string_view decimalSeparator) {
  FiberMoments moments;
  RunPrint(kind, texts, moments, decimalSeparator);
  return {moments.Moments(), ExactMoments(kind, texts, decimalSeparator), moments.FiberCount()};
}

}  // namespace tessaline
