#pragma once
// One run of tessaline-cli: its parts printed in order into one output and one drawing surface, their
// numbers running on, and the properties table when it is asked for.

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/OutputStream.h"
#include "diagram/CheckDiagram.h"

namespace tessaline::cli {

// A part's Print failed; what() is the line for standard error without "tessaline-cli: ", naming the
// part in a composite run: "part 2 (circle): Floating point division by zero."
class PartFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  PartFailure(const std::string& message, std::string hint)
      : std::runtime_error(message), hint_(std::move(hint)) {}
  // A second line for standard error, or empty: DecimalHint's for a real that reads with the other symbol.
  const std::string& hint() const { return hint_; }

 private:
  std::string hint_;
};

// `surface` is PanelsSize(line.parts) large, or nullptr when nobody sees the drawing. What was written
// and drawn before a failure stays. Gives ListingCheck's warnings when it wrote a rebar listing.
// Throws PartFailure, or OutputError when standard output cannot be written.
std::vector<std::string> PrintParts(const CommandLine& line, OutputStream& out, CheckDiagram* surface,
                                    std::string_view decimalSeparator);

}  // namespace tessaline::cli
