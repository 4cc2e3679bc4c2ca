#pragma once
// The section kinds: their fields in reading order with the window's defaults, their check diagram's
// size, their generator and their exact section. The window, tessaline-cli and the section properties
// all work from this table; a new kind is one generator file and one row here.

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
#include "core/Extended.h"
#include "core/Outline.h"
#include "core/RebarListing.h"
#include "diagram/CheckDiagram.h"

namespace tessaline {

class FiberSpreader;
class PrintFrame;
class FieldsBySymbol;

// The generators, one per section kind; each runs one Print inside the frame.
void PipeSection(PrintFrame& print);
void BoxSection(PrintFrame& print);
void ISection(PrintFrame& print);
void PlateSection(PrintFrame& print);
void ReinforcementCircle(PrintFrame& print);
void ReinforcementRow(PrintFrame& print);
void ReinforcementPoint(PrintFrame& print);
void DiscSection(PrintFrame& print);
void RectSection(PrintFrame& print);

// The exact sections, one beside each generator: the area, centroid and second moments of the section
// the texts describe, about its reference point; the solid kinds' are their outlines' moments, the bars'
// those of the bars as points.
AreaMoments PipeExact(const FieldsBySymbol& in);
AreaMoments BoxExact(const FieldsBySymbol& in);
AreaMoments ISectionExact(const FieldsBySymbol& in);
AreaMoments PlateExact(const FieldsBySymbol& in);
AreaMoments CircleExact(const FieldsBySymbol& in);
AreaMoments RowExact(const FieldsBySymbol& in);
AreaMoments PointExact(const FieldsBySymbol& in);
AreaMoments DiscExact(const FieldsBySymbol& in);
AreaMoments RectExact(const FieldsBySymbol& in);

// The outlines, one beside each generator of a solid kind (the bars have none): the section in its own
// axes about the reference point, turned by theta where the kind has one; the texts are read as for the
// exact section and describe a section the Print accepted. The solid kinds' exact sections are their
// outlines' moments. PipeOutline of the defaults -> CircleRing(100), CircleRing(90, hole) about (0, 0);
// RectOutline of a 300, b 500, theta 90 -> RectangleRing(300, 500) turned by pi/2, its corners placed at
// (250, -150), (250, 150), (-250, 150), (-250, -150).
Outline PipeOutline(const FieldsBySymbol& in);
Outline BoxOutline(const FieldsBySymbol& in);
Outline ISectionOutline(const FieldsBySymbol& in);
Outline PlateOutline(const FieldsBySymbol& in);
Outline DiscOutline(const FieldsBySymbol& in);
Outline RectOutline(const FieldsBySymbol& in);

// How a generator reads a field: ReadReal (then stored), ReadInteger or ReadName.
enum class FieldReader { Real, Integer, Name };

struct SectionField {
  std::string_view symbol;       // the name in tessaline-cli: "D", "coord1", "material"
  std::string_view control;      // the window's control: "Edit1", "ComboBox1"; "" where its tab has none
  std::string_view chinese;      // the Chinese label: "直径 D"
  std::string_view english;      // the English label as the window shows it: "Diameter", "Web Height "
  std::string_view defaultText;  // the text the field holds at start
  FieldReader reader = FieldReader::Real;
};

struct SectionKind {
  std::string_view name;     // "pipe"
  std::string_view caption;  // the tab's caption: "管状截面 Pipe-Section"
  std::span<const SectionField> fields;
  int diagramWidth;
  int diagramHeight;
  void (*generator)(PrintFrame&);
  AreaMoments (*exact)(const FieldsBySymbol&);
  Outline (*outline)(const FieldsBySymbol&) = nullptr;  // nullptr for the bars, drawn as fibers alone
};

// The seven kinds of the window's tabs in their order, then the solid regions, which have no tab.
std::span<const SectionKind> SectionKinds();
inline constexpr std::size_t WindowTabCount = 7;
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

 private:
  std::string_view Text(std::string_view symbol) const;

  const SectionKind& kind_;
  std::span<const std::string> texts_;
  std::string_view decimalSeparator_;
};

// One Print of `kind` with the field texts in its reading order, reals read with `decimalSeparator`.
// Throws InputError, ConversionError or ArithmeticError; what was appended and drawn before stays.
void RunPrint(const SectionKind& kind, std::span<const std::string> texts, RebarListing& listing,
              CheckDiagram& diagram, std::string_view decimalSeparator = ".");

// The same Print without a check diagram, for the listing alone: it ends exactly as the Print with a
// diagram does, and skips the work of the fibers' marks. Long groups may go to `spreader`.
void RunPrint(const SectionKind& kind, std::span<const std::string> texts, RebarListing& listing,
              std::string_view decimalSeparator = ".", FiberSpreader* spreader = nullptr);

}  // namespace tessaline
