#pragma once
// The table of section kinds: each kind's fields in reading order with their defaults, its check diagram's
// size, its generator, its exact section and its outline. The window, tessaline-cli, section files, the
// composer and the section properties all work from this table; a new kind is one file of its own and one
// line of the table in Sections.cpp.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/AreaMoments.h"
#include "core/CellLines.h"
#include "core/Extended.h"
#include "core/Outline.h"
#include "core/RebarListing.h"
#include "diagram/CheckDiagram.h"
#include "sections/SectionField.h"

namespace tessaline {

class FiberSpreader;
class PrintFrame;
class FieldsBySymbol;

// A section kind: one file holds it whole (its fields, its generator, its exact section and outline) and
// defines it as a function giving this value, which the table of kinds in Sections.cpp lists.
struct SectionKind {
  std::string_view name;                 // "pipe"
  std::string_view caption;              // the caption of its tab or of its part: "管状截面 Pipe-Section"
  std::span<const SectionField> fields;  // in the generator's reading order
  int diagramWidth;
  int diagramHeight;
  void (*generator)(PrintFrame&);
  // The area, centroid and second moments of the section the texts describe, about its reference point;
  // nullptr where they are its outline's moments (ExactSection).
  AreaMoments (*exact)(const FieldsBySymbol&);
  Outline (*outline)(const FieldsBySymbol&) = nullptr;  // nullptr for the bars, drawn as fibers alone
  // How its fibers are laid out, in a few words for --help; "" where the window's tab shows it.
  // The disc: "a circle or annulus in nr rings of nt sectors, ring by ring from the outside, ..."
  std::string_view layout = "";
  // The lines between its fibers' cells, for a drawing of its mesh; nullptr where it has no solid
  // region. Only for texts that print.
  CellLines (*cells)(const FieldsBySymbol&) = nullptr;
};

// Every kind, in the order --help, section files and the composer list them: the seven of the window's
// tabs first, in their order, then the solid regions, then the bar layouts.
std::span<const SectionKind> SectionKinds();
// nullptr for an unknown name.
const SectionKind* FindSectionKind(std::string_view name);

// The place of the field `symbol` in the kind's reading order; nullopt when it has none.
// FieldIndex(pipe, "t") -> 1;  FieldIndex(pipe, "start") -> 8;  FieldIndex(pipe, "a") -> nullopt
std::optional<std::size_t> FieldIndex(const SectionKind& kind, std::string_view symbol);

// The texts every field holds at start, in reading order.
// DefaultTexts(point) -> {"20", "0", "0", "_PickedSet2", "iSteel01", "1"}
std::vector<std::string> DefaultTexts(const SectionKind& kind);

// A field's text given by its symbol: {"n", "36"}.
using FieldOverride = std::pair<std::string_view, std::string_view>;

// The default texts with each override put in at its symbol's place, later ones winning.
// Throws std::invalid_argument "<kind> has no field '<symbol>'" for a symbol the kind lacks.
// DefaultTextsWith(point, {{"A", "5"}, {"coord2", "-3"}}) -> {"5", "0", "-3", "_PickedSet2", "iSteel01", "1"}
// DefaultTextsWith(point, {{"D", "5"}}) -> throws "point has no field 'D'"
std::vector<std::string> DefaultTextsWith(const SectionKind& kind, std::span<const FieldOverride> overrides);
std::vector<std::string> DefaultTextsWith(const SectionKind& kind,
                                          std::initializer_list<FieldOverride> overrides);

// A kind's field texts read by symbol as its generator reads them, for its exact section.
// A symbol the kind lacks is a fault of the table: it throws std::logic_error "<kind> has no field
// '<symbol>'", which the table's test finds. Otherwise throws the readers' ConversionError, or
// ArithmeticError for a value beyond a double.
// FieldsBySymbol(pipe, DefaultTexts(pipe), ".").Real("D") -> 200;  .Integer("n") -> 20
class FieldsBySymbol {
 public:
  FieldsBySymbol(const SectionKind& kind, std::span<const std::string> texts,
                 std::string_view decimalSeparator);

  // ReadReal, then stored as a double.
  Extended Real(std::string_view symbol) const;
  // ReadInteger.
  std::int32_t Integer(std::string_view symbol) const;
  // Degrees turned into radians, stored as the generators store them: Radians("theta") of "180" -> pi.
  Extended Radians(std::string_view symbol) const;
  // The text itself, for the fields that are more than a number.
  std::string_view Text(std::string_view symbol) const;
  std::string_view DecimalSeparator() const { return decimalSeparator_; }

 private:
  const SectionKind& kind_;
  std::span<const std::string> texts_;
  std::string_view decimalSeparator_;
};

// The exact section of `kind` that the texts of `in` describe: the kind's own (the bars', as points), or its
// outline's moments by Green's theorem.
AreaMoments ExactSection(const SectionKind& kind, const FieldsBySymbol& in);

// One Print of `kind` with the field texts in its reading order, reals read with `decimalSeparator`.
// Throws InputError, ConversionError or ArithmeticError; what was appended and drawn before stays.
void RunPrint(const SectionKind& kind, std::span<const std::string> texts, RebarListing& listing,
              CheckDiagram& diagram, std::string_view decimalSeparator = ".");

// The same Print without a check diagram, for the listing alone: it ends exactly as the Print with a
// diagram does, and skips the work of the fibers' marks. Long groups may go to `spreader`.
void RunPrint(const SectionKind& kind, std::span<const std::string> texts, RebarListing& listing,
              std::string_view decimalSeparator = ".", FiberSpreader* spreader = nullptr);

}  // namespace tessaline
