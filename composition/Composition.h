#pragma once
// A section made of parts, printed as one: tessaline-cli's `A + B + ...`, each set of a batch and the
// window's composer all go through it. One header, the first part's; each part's fibers numbered on from
// the part before unless it gives its own start; every name checked before anything is written; the
// listing watched for what ABAQUS would refuse; a failure named after its part; the properties of each
// part and of the whole.
//
//   const std::vector<Part> parts{NewPart(pipe), NewPart(circle)};
//   Composition composition(parts, {});           // throws PartNameError for a refused name
//   LineListing lines;  MySink sink(lines);       // any CompositionSink
//   CompositionResult result = composition.Print(sink);
//     -> the header, the pipe's rebar-001 ... rebar-020, the circle's rebar-021 ... rebar-040
//   the same with the circle's n "0": result.failure->what() -> "part 2 (circle): Floating point division
//     by zero.", result.printed -> 1, and the sink holds the header and the pipe's twenty fibers

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/CellLines.h"
#include "core/NameCheck.h"
#include "core/RebarListing.h"
#include "diagram/CheckDiagram.h"
#include "properties/PropertiesTable.h"
#include "properties/SectionProperties.h"
#include "sections/NameFields.h"
#include "sections/Part.h"

namespace tessaline {

class FiberMoments;
class FiberSpreader;
class ListingCheck;

// "part 2 (circle): " for a part of a section of several parts, "" for a section of one.
std::string PartPrefix(std::span<const Part> parts, std::size_t index);

// A name field of a part holds what would put a line of its own into the listing; what() names the part
// and the field: "part 2 (point): --element: the name \"Set\\n*Evil\" holds a line break or ...".
class PartNameError : public NameError {
 public:
  PartNameError(const std::string& message, std::size_t part) : NameError(message), part_(part) {}
  std::size_t Part() const { return part_; }  // its index among the parts

 private:
  std::size_t part_;
};

// A part's Print failed. what() names the part and says why, as the error display does:
// "part 2 (circle): Floating point division by zero.", "请输入正确数据 Please input the right data" for
// a single section's contradictory dimensions.
class PartFailure : public std::runtime_error {
 public:
  PartFailure(const std::string& message, std::size_t part, std::optional<std::size_t> field,
              std::exception_ptr cause)
      : std::runtime_error(message), part_(part), field_(field), cause_(std::move(cause)) {}
  std::size_t Part() const { return part_; }  // its index among the parts
  // The place in the kind's reading order of the field whose reading failed; nullopt when the failure
  // came after the fields were read (a check of the dimensions, the arithmetic, the listing's sink).
  std::optional<std::size_t> Field() const { return field_; }
  // The Print's own failure: InputError, ConversionError, ArithmeticError, or what the sink threw.
  const std::exception_ptr& Cause() const { return cause_; }

 private:
  std::size_t part_;
  std::optional<std::size_t> field_;
  std::exception_ptr cause_;
};

struct CompositionOptions {
  std::string_view decimalSeparator = ".";
  // How a refused or warned name is named: "--element" or "Element Name".
  FieldNaming naming = FieldNaming::Option;
  // The fibers go out as an ABAQUS rebar listing, whose names and lines ABAQUS reads: only then are the
  // names' and the listing's warnings given.
  bool rebarListing = true;
  // The properties of each part and of the whole, and each part's outline and reference point.
  bool properties = false;
  // With the properties: each solid part's cell lines too, for a drawing of its mesh.
  bool cellLines = false;
};

// Where a composition writes: every part's lines in order, the header only once. A RebarListing that is
// also told where a part begins and asked for the number of its last fiber.
class CompositionSink : public RebarListing {
 public:
  // Part `index` begins; the fibers that follow are its.
  virtual void BeginPart(std::size_t index, const Part& part) = 0;
  // The number of the current part's last fiber; nullopt while it has written none.
  virtual std::optional<std::int32_t> LastNumber() const = 0;
  // Where the current part's long groups may go to be composed on other threads, their fibers handed to
  // `sums` (when there is one) and to `check` as they reach the sink; nullptr: every group in one loop.
  // The spreader lives until the next BeginPart.
  virtual FiberSpreader* Spreader(FiberMoments* sums, ListingCheck& check);
};

// What one printed part gives, when the properties are asked for.
struct PrintedPart {
  SectionProperties properties;
  ReferencePoint reference;        // its coord1 and coord2
  std::optional<Outline> outline;  // its kind's outline; none for the bars
  CellLines cells;  // with the options' cellLines, the lines between its cells; none for the bars
};

struct CompositionResult {
  std::size_t printed = 0;  // the parts that printed in full, from the first
  std::optional<PartFailure> failure;
  // When every part printed: with the rebar listing the names' warnings, then the listing's; in every
  // format, then, each part whose fibers' areas, rounded to six decimals, add up to more than 0.01 % away
  // from its exact area (lengths typed in metres): "part 1 (pipe): the fiber areas, rounded to six
  // decimals in the listing, change the area by -0.254860 %: type lengths in millimetres".
  std::vector<std::string> warnings;
  // With the properties: each printed part's, and their sum.
  std::vector<PrintedPart> parts;
  SectionProperties whole;
};

class Composition {
 public:
  // Checks every name field of every part, in order: throws PartNameError for the first that holds a
  // control character, before anything is written. The parts must outlive the composition.
  Composition(std::span<const Part> parts, const CompositionOptions& options);

  std::span<const Part> Parts() const { return parts_; }
  // The names' warnings, each named after its part: "part 1 (pipe): --element: the name \"Set,1\" holds a
  // comma, where ABAQUS ends the name". None unless the options' rebarListing.
  const std::vector<std::string>& NameWarnings() const { return nameWarnings_; }

  // Prints the parts in order into `sink` until one fails; what the parts before the failure wrote
  // stays. With `surface` (PanelsSize(Parts()) large) each part draws its check diagram in a panel of its
  // own, side by side; without it no diagram is drawn and long groups may go to the sink's spreader.
  // Exceptions other than a Print's failures (std::bad_alloc, the sink's write errors) go through.
  CompositionResult Print(CompositionSink& sink, CheckDiagram* surface = nullptr) const;

  // The blocks of the properties table of a result of Print, titled as tessaline-cli titles them: "pipe"
  // for a section of one part; "part 1: pipe", "part 2: circle", ... for the printed parts of several,
  // then "whole" when every part printed.
  std::vector<PropertiesBlock> PropertiesBlocks(const CompositionResult& result) const;

 private:
  std::span<const Part> parts_;
  CompositionOptions options_;
  std::vector<std::string> nameWarnings_;
};

}  // namespace tessaline
