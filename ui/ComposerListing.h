#pragma once
// The composer's parts printed one after another as tessaline-cli prints `A + B + ...`: one header, each
// part's fibers, the numbers running on from part to part, and a failure named after its part.
//
//   ComposeParts({{pipe, DefaultTexts(pipe) with start ""}, {circle, DefaultTexts(circle) with start ""}},
//                ".", MaxWindowFibers)
//     .listing -> "*Transverse Shear\n1e+10,1e+10\n" then the pipe's rebar-001 … rebar-020,
//                 then the circle's rebar-021 … rebar-040
//   a circle with n = 0 as part 2 -> .failure "part 2 (circle): Floating point division by zero.",
//                                    .listing holding the header and the pipe's fibers

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/RebarListing.h"
#include "sections/Sections.h"

namespace tessaline::ui {

struct ComposerPart {
  const SectionKind* kind = nullptr;
  // In the kind's reading order. An empty start text is no start number: the first part then begins with
  // the kind's default, a later one with the number after the last fiber of the part before it.
  std::vector<std::string> texts;
};

// A part as tessaline-cli takes it: its defaults, with no start number of its own.
ComposerPart NewComposerPart(const SectionKind& kind);

struct ComposedFiber {
  Fiber fiber;
  std::uint32_t material = 0;  // its place in ComposedSection::materials
};

struct ComposedSection {
  std::string listing;  // every line ended by "\n", the bytes tessaline-cli writes; empty for FibersOnly
  std::vector<ComposedFiber> fibers;
  std::vector<std::string> materials;  // the parts' material names, each once, in order of first use
  std::size_t partsDone = 0;           // the parts that printed in full
  // The line tessaline-cli writes to standard error without its "tessaline-cli: ", or nullopt.
  std::optional<std::string> failure;
};

// "part 2 (circle): " when there are several parts, "" for one, as tessaline-cli names them.
std::string ComposerPartPrefix(std::span<const ComposerPart> parts, std::size_t index);

// The start text a part prints with, given the number the part before it left: ComposerStartText of "" in
// part 2 after a pipe of 20 fibers from 1 -> "21"; of "" in part 1 -> the kind's default "1"; of "500" ->
// "500".
std::string ComposerStartText(const ComposerPart& part, std::size_t index, std::int32_t next);

// What a composition keeps: the picture follows every edit and needs only the fibers.
enum class ComposerOutput { ListingAndFibers, FibersOnly };

// Prints every part in order until one fails; what the parts before the failure wrote stays. More than
// `maxFibers` fibers in all fail the part that would pass the count, before it writes any.
ComposedSection ComposeParts(std::span<const ComposerPart> parts, std::string_view decimalSymbol,
                             std::int64_t maxFibers,
                             ComposerOutput output = ComposerOutput::ListingAndFibers);

}  // namespace tessaline::ui
