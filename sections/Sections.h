#pragma once
// The seven section kinds: their fields in reading order with the window's defaults, their check
// diagram's size, and their generator. The window and tessaline-cli both work from this table.

#include <span>
#include <string>
#include <string_view>

#include "core/RebarListing.h"
#include "diagram/CheckDiagram.h"

namespace tessaline {

class FiberSpreader;
class PrintFrame;

// The generators, one per section kind; each runs one Print inside the frame.
void PipeSection(PrintFrame& print);
void BoxSection(PrintFrame& print);
void ISection(PrintFrame& print);
void PlateSection(PrintFrame& print);
void ReinforcementCircle(PrintFrame& print);
void ReinforcementRow(PrintFrame& print);
void ReinforcementPoint(PrintFrame& print);

// How a generator reads a field: ReadReal (then stored), ReadInteger or ReadName.
enum class FieldReader { Real, Integer, Name };

struct SectionField {
  std::string_view symbol;       // the name in tessaline-cli: "D", "coord1", "material"
  std::string_view control;      // the window's control: "Edit1", "ComboBox1"
  std::string_view label;        // the English label: "Diameter"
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
};

// In the order of the window's tabs.
std::span<const SectionKind> SectionKinds();
// nullptr for an unknown name.
const SectionKind* FindSectionKind(std::string_view name);

// One Print of `kind` with the field texts in its reading order, reals read with `decimalSeparator`.
// Throws InputError, ConversionError or ArithmeticError; what was appended and drawn before stays.
void RunPrint(const SectionKind& kind, std::span<const std::string> texts, RebarListing& listing,
              CheckDiagram& diagram, std::string_view decimalSeparator = ".");

// The same Print without a check diagram, for the listing alone: it ends exactly as the Print with a
// diagram does, and skips the work of the fibers' marks. Long groups may go to `spreader`.
void RunPrint(const SectionKind& kind, std::span<const std::string> texts, RebarListing& listing,
              std::string_view decimalSeparator = ".", FiberSpreader* spreader = nullptr);

}  // namespace tessaline
