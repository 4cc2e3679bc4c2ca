#pragma once
// The fibers' texts in each of the formats the front ends write: the rebar listing, CSV rows and
// OpenSees fiber commands, in Tcl or in Python. tessaline-cli and the Python module write their fibers
// through it, so both give the same bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/FiberText.h"
#include "core/RebarListing.h"

namespace tessaline {

enum class OutputFormat { Abaqus, Csv, OpenSees, OpenSeesPy };

// One fiber's text in a run's format, its line endings included.
class FiberRows {
 public:
  FiberRows(OutputFormat format, std::string_view lineEnd) : format_(format), lineEnd_(lineEnd) {}
  void SetMatTag(std::int32_t matTag) { matTag_ = std::to_string(matTag); }
  // Appends the fiber's row (CSV, OpenSees) or its two lines (the listing) to `text`.
  void Append(std::string& text, const Fiber& fiber, std::string_view keywordLine, std::string_view dataLine);

 private:
  // OpenSees' fiber command "y z A matTag" in Tcl's or Python's words.
  void AppendCommand(std::string& text, const Fiber& fiber, std::string_view open, std::string_view separator,
                     std::string_view close);

  OutputFormat format_;
  std::string_view lineEnd_;
  std::string matTag_ = "1";
  AreaText areaText_;
};

// What a header line of the listing becomes in `format`, without its line ending: the line itself in
// the listing, the CSV's header row for the first line, nothing for the rest.
// HeaderRow(OutputFormat::Csv, HeaderLine1) -> "number,area,coord1,coord2";
// HeaderRow(OutputFormat::Csv, HeaderLine2) -> nullopt;  HeaderRow(OutputFormat::OpenSees, ...) -> nullopt
std::optional<std::string_view> HeaderRow(OutputFormat format, std::string_view line);

}  // namespace tessaline
