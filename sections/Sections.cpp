/*
 * Keeps the one table of section kinds and answers from it: a kind by its name, a field's place by
 * its symbol, the texts a kind starts with. A kind's texts run parallel to its fields, so the
 * index from FieldIndex serves both, and callers must pass exactly one text a field.
 * FieldsBySymbol reads such texts for the exact section or the outline, while RunPrint gives them
 * to the kind's generator through a PrintFrame.
 */
#include "sections/Sections.h"

#include <array>
#include <cassert>
#include <stdexcept>

#include "core/Readers.h"
#include "sections/PrintFrame.h"

namespace tessaline {

// The kinds, each defined in its own file.
SectionKind PipeKind(), BoxKind(), ISectionKind(), PlateKind(), CircleKind(), RowKind(), PointKind(),
    DiscKind(), RectKind(), ArcKind(), PerimeterKind(), PolygonKind(), IBeamKind(), RhsKind(), AngleKind(),
    ChannelKind(), BarsKind();

namespace {

// The window's seven tabs in their order, then the solid regions, then the bar layouts.
const std::vector<SectionKind>& Kinds() {
  // Built on the first call and not changed after, so its elements keep their addresses:
  // FindSectionKind gives pointers into it, and WriteSectionFile tells kinds apart by address.
  static const std::vector<SectionKind> kinds{
      PipeKind(),  BoxKind(),  ISectionKind(), PlateKind(),   CircleKind(),    RowKind(),
      PointKind(), DiscKind(), RectKind(),     ArcKind(),     PerimeterKind(), PolygonKind(),
      IBeamKind(), RhsKind(),  AngleKind(),    ChannelKind(), BarsKind()};
  return kinds;
}

std::string NoFieldMessage(const SectionKind& kind, std::string_view symbol) {
  return std::string(kind.name) + " has no field '" + std::string(symbol) + "'";
}

}  // namespace

std::span<const SectionKind> SectionKinds() {
  return Kinds();
}

const SectionKind* FindSectionKind(std::string_view name) {
  for (const SectionKind& kind : Kinds()) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

std::optional<std::size_t> FieldIndex(const SectionKind& kind, std::string_view symbol) {
  for (std::size_t i = 0; i < kind.fields.size(); ++i) {
    if (kind.fields[i].symbol == symbol) return i;
  }
  return std::nullopt;
}

std::vector<std::string> DefaultTexts(const SectionKind& kind) {
  std::vector<std::string> texts;
  texts.reserve(kind.fields.size());
  for (const SectionField& field : kind.fields) texts.emplace_back(field.defaultText);
  return texts;
}

std::vector<std::string> DefaultTextsWith(const SectionKind& kind, std::span<const FieldOverride> overrides) {
  std::vector<std::string> texts = DefaultTexts(kind);
  for (const auto& [symbol, text] : overrides) {
    const std::optional<std::size_t> index = FieldIndex(kind, symbol);
    if (!index) throw std::invalid_argument(NoFieldMessage(kind, symbol));
    texts[*index] = std::string(text);
  }
  return texts;
}

std::vector<std::string> DefaultTextsWith(const SectionKind& kind,
                                          std::initializer_list<FieldOverride> overrides) {
  // The span is made explicitly to choose the other overload; the list's array lives until the
  // call is over.
  return DefaultTextsWith(kind, std::span<const FieldOverride>(overrides.begin(), overrides.size()));
}

// Keeps a reference and views, no copies: the kind, the texts and the separator must outlive this
// object. A temporary vector of texts is good only within the same expression.
FieldsBySymbol::FieldsBySymbol(const SectionKind& kind, std::span<const std::string> texts,
                               std::string_view decimalSeparator)
    : kind_(kind), texts_(texts), decimalSeparator_(decimalSeparator) {
  assert(texts.size() == kind.fields.size());
}

Extended FieldsBySymbol::Real(std::string_view symbol) const {
  return Store(ReadReal(Text(symbol), decimalSeparator_));
}

std::int32_t FieldsBySymbol::Integer(std::string_view symbol) const {
  return ReadInteger(Text(symbol));
}

Extended FieldsBySymbol::Radians(std::string_view symbol) const {
  // Real has already rounded the degrees to a double; the product and the quotient are then worked
  // out as Extended and rounded once more at the end.
  return Store((Pi * Real(symbol)) / 180);
}

std::string_view FieldsBySymbol::Text(std::string_view symbol) const {
  const std::optional<std::size_t> index = FieldIndex(kind_, symbol);
  if (!index) throw std::logic_error(NoFieldMessage(kind_, symbol));
  return texts_[*index];
}

AreaMoments ExactSection(const SectionKind& kind, const FieldsBySymbol& in) {
  // Exactly one of the two must be set: a kind with both would leave its outline's moments unused
  // here, and one with neither would call a null pointer.
  assert((kind.exact != nullptr) != (kind.outline != nullptr) &&
         "an exact section, or an outline to give it");
  return kind.exact != nullptr ? kind.exact(in) : OutlineMoments(kind.outline(in));
}

void RunPrint(const SectionKind& kind, std::span<const std::string> texts, RebarListing& listing,
              CheckDiagram& diagram, std::string_view decimalSeparator) {
  assert(texts.size() == kind.fields.size());
  PrintFrame print(kind.fields, texts, listing, diagram, decimalSeparator);
  kind.generator(print);
}

void RunPrint(const SectionKind& kind, std::span<const std::string> texts, RebarListing& listing,
              std::string_view decimalSeparator, FiberSpreader* spreader) {
  assert(texts.size() == kind.fields.size());
  NullDiagram diagram(kind.diagramWidth, kind.diagramHeight);
  PrintFrame print(kind.fields, texts, listing, diagram, decimalSeparator, false);
  print.SpreadFibers(spreader);
  // If FinishFibers throws inside the handler, its exception leaves in place of the generator's,
  // which is how the earlier failure wins.
  try {
    kind.generator(print);
  } catch (...) {
    print.FinishFibers();  // the fibers before the failure first; a failure among them comes first
    throw;
  }
  // Outside the try, so that a failure here does not run FinishFibers a second time.
  print.FinishFibers();
}

}  // namespace tessaline
