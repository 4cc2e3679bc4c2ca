#pragma once
// The composer's parts printed one after another as tessaline-cli prints `A + B + ...`: one header, each
// part's fibers, the numbers running on from part to part, and a failure named after its part.
//
//   std::vector<Part> parts{NewPart(pipe), NewPart(circle)};
//   ComposeParts(parts, ".", MaxWindowFibers).listing
//     -> "*Transverse Shear\n1e+10,1e+10\n", the pipe's rebar-001 … rebar-020, then the circle's
//        rebar-021 … rebar-040: the bytes `tessaline-cli pipe + circle` writes
//   the same with the circle's n "0": .failure -> "part 2 (circle): Floating point division by zero.",
//        .listing -> the header and the pipe's twenty fibers
//   PropertiesTable(ComposeParts(parts, ".", MaxWindowFibers).properties): the table
//        `tessaline-cli pipe + circle --properties` writes after the fibers, without its "** "

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/RebarListing.h"
#include "properties/PropertiesTable.h"
#include "sections/Part.h"
#include "sections/SectionFile.h"
#include "sections/Sections.h"

namespace tessaline::ui {

// A new part as tessaline-cli takes it: its kind's defaults, with no start number of its own
// (NewPart(kind)). The composer shows a start not given as an empty field, and an empty start field is one
// not given: the first part then begins with the kind's default, a later one with the number after the
// last fiber of the part before it.
// ShownText(NewPart(pipe), start) -> "";  ShownText(NewPart(pipe), D) -> "200"
std::string ShownText(const Part& part, std::size_t field);
// The part with field `field` set to what the composer's field shows: an empty start text is a start not
// given.
void SetShownText(Part& part, std::size_t field, std::string text);

// The parts as one set of a section file named `name`, which WriteSectionFile writes and ReadSectionFile
// reads back into the same parts.
SectionSet SectionSetOf(std::span<const Part> parts, std::string name);

struct ComposedFiber {
  Fiber fiber;
  std::uint32_t material = 0;  // its place in ComposedSection::materials
  bool solid = false;          // one cell of a solid region (its kind has an outline), not a bar
};

struct ComposedOutline {
  Outline shape;               // in the section's own axes, placed where the part lies
  std::uint32_t material = 0;  // its part's place in ComposedSection::materials
  CellLines cells;             // the lines between its fibers' cells, in section coordinates
};

// Where the point a failure names lies in its part's field: bytes [begin, begin + length) of the text.
struct FailedPointText {
  std::size_t part = 0, field = 0;
  std::size_t begin = 0, length = 0;
};

struct ComposedSection {
  std::string listing;  // every line ended by "\n", the bytes tessaline-cli writes; empty for FibersOnly
  std::vector<ComposedFiber> fibers;
  std::vector<std::string> materials;  // the parts' material names, each once, in order of first use
  // The reference point (coord1, coord2) of each part that printed in full, in order.
  std::vector<ReferencePoint> references;
  // The outline of each part that printed in full and whose kind has one (the bars have none), in order.
  std::vector<ComposedOutline> outlines;
  // The properties of each part that printed in full, then of the whole when there are several parts,
  // titled as `tessaline-cli --properties` titles them: "pipe"; "part 2: circle", ..., "whole".
  std::vector<PropertiesBlock> properties;
  // The line tessaline-cli writes to standard error without its "tessaline-cli: ", or nullopt, its fields
  // named by their labels as the part's form shows them: a refused name as a tab names it ("part 2
  // (point): Element Name: the name ..."), a field that does not read with both labels ("part 2 (disc),
  // 环数 nr Ring Number: '8x' is not a valid integer value.").
  std::optional<std::string> failure;
  // What ABAQUS would misread in a listing that printed in full, as tessaline-cli warns of it (the names by
  // their labels).
  std::vector<std::string> warnings;
  bool cancelled = false;  // the failure is the user's Cancel
  // A polygon refused at a point of its points or holes: that point's text, for the form to select.
  std::optional<FailedPointText> failedPoint;
};

// What a composition asks of the window while it runs: to be looked at now and then, so that a long one
// can show its progress and be cancelled. Fibers may throw PrintCancelled, which ends the composition with
// the fibers so far; any other exception goes through to the caller.
class ComposerPacing {
 public:
  virtual ~ComposerPacing() = default;
  // After every few hundred fibers: `done` in all, of `expected`, the parts so far and the one printing.
  virtual void Fibers(std::int64_t done, std::int64_t expected) = 0;
};

// What a composition keeps: the picture follows every edit and needs only the fibers.
enum class ComposerOutput { ListingAndFibers, FibersOnly };

// Prints every part in order until one fails (the core's composition, as tessaline-cli prints them); what
// the parts before the failure wrote stays, and a refused name prints nothing. More than
// `maxFibers` fibers in all fail the part that would pass the count, before it writes any. A cancelled
// composition's failure is the cancellation's message, named after no part: "已取消输出，输出框只含前 512
// 根纤维 Print cancelled: the output box holds the first 512 fibers only."
ComposedSection ComposeParts(std::span<const Part> parts, std::string_view decimalSymbol,
                             std::int64_t maxFibers, ComposerOutput output = ComposerOutput::ListingAndFibers,
                             ComposerPacing* pacing = nullptr);

}  // namespace tessaline::ui
