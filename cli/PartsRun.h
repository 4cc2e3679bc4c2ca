#pragma once
// One run of tessaline-cli: its parts printed in order into one output and one drawing surface, their
// numbers running on, and the properties table when it is asked for.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/OutputStream.h"
#include "diagram/CheckDiagram.h"

namespace tessaline {
struct SectionProperties;
}

namespace tessaline::cli {

// A part's Print failed; what() is the line for standard error without "tessaline-cli: ", naming the
// part in a composite run: "part 2 (circle): Floating point division by zero."
class PartFailure : public std::runtime_error {
 public:
  PartFailure(const std::string& message, std::size_t part, std::string hint = "")
      : std::runtime_error(message), part_(part), hint_(std::move(hint)) {}
  std::size_t Part() const { return part_; }  // the index of the part in the run
  // A second line for standard error, or empty: DecimalHint's for a real that reads with the other symbol.
  const std::string& hint() const { return hint_; }

 private:
  std::size_t part_;
  std::string hint_;
};

// The workers a long Print is composed on without --jobs, into a regular file or into anything else.
int DefaultJobs(bool toRegularFile);

// `surface` is PanelsSize(line.parts) large, or nullptr when nobody sees the drawing. What was written
// and drawn before a failure stays. With `sum`, the properties of the whole section are summed into it
// also when none are written. Gives ListingCheck's warnings when it wrote a rebar listing.
// Throws PartFailure, or OutputError when standard output cannot be written.
std::vector<std::string> PrintParts(const CommandLine& line, OutputStream& out, CheckDiagram* surface,
                                    std::string_view decimalSeparator, SectionProperties* sum = nullptr);

}  // namespace tessaline::cli
