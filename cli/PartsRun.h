#pragma once
// One run of tessaline-cli: its parts printed in order into one output and one drawing surface, their
// numbers running on, and the properties table when it is asked for.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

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
  PartFailure(const std::string& message, std::size_t part) : std::runtime_error(message), part_(part) {}
  std::size_t Part() const { return part_; }  // the index of the part in the run

 private:
  std::size_t part_;
};

// `surface` is PanelsSize(line.parts) large, or nullptr when nobody sees the drawing. What was written
// and drawn before a failure stays. With `whole`, the properties of the whole section are summed into it
// also when none are written.
// Throws PartFailure, or OutputError when standard output cannot be written.
void PrintParts(const CommandLine& line, OutputStream& out, CheckDiagram* surface,
                std::string_view decimalSeparator, SectionProperties* whole = nullptr);

}  // namespace tessaline::cli
