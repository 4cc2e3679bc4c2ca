#pragma once
// One part of a section: a kind with its field texts, as tessaline-cli's `KIND --FIELD=TEXT ...`, a row
// of a section file and a part of the window's composer give it.
//
//   Part pipe = NewPart(*FindSectionKind("pipe"));  // texts {"200", "10", "20", "1", "0", "0", ...}
//   pipe.texts[*FieldIndex(*pipe.kind, "n")] = "36";
//   StartText(pipe, 0, 21) -> "1";  StartText(pipe, 1, 21) -> "21";  with startGiven: its own start text

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sections/Sections.h"

namespace tessaline {

struct Part {
  const SectionKind* kind = nullptr;
  std::vector<std::string> texts;  // the kind's field texts in reading order, defaults filled in
  // Else the part's numbers run on from the part before it; its start text (the default) then counts only
  // for a first part.
  bool startGiven = false;
  std::int32_t matTag = 1;  // the OpenSees material tag of its fibers
  std::size_t row = 0;      // its row in the section file it was read from; 0 when it was not read from one
};

// The kind's defaults, the start not given.
Part NewPart(const SectionKind& kind);

// The place of the start field; every kind has one (the table's test checks).
std::size_t StartFieldIndex(const SectionKind& kind);

// A material tag, or any other whole number of a command line or a section file: decimal digits with an
// optional "-", in the 32-bit range. ReadTag("7") -> 7;  ReadTag("-1") -> -1;  ReadTag("+7"), ReadTag(""),
// ReadTag("2147483648"), ReadTag("7 ") -> nullopt
std::optional<std::int32_t> ReadTag(std::string_view text);

// The start text part `index` of a section prints with, `next` being the number after the last fiber of
// the part before it.
std::string StartText(const Part& part, std::size_t index, std::int32_t next);

}  // namespace tessaline
