#pragma once
// The command line of tessaline-cli:
//   tessaline-cli KIND [--FIELD=TEXT ...] [--crlf] [--svg=FILE]
//   tessaline-cli --help      tessaline-cli KIND --help

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "generators/Sections.h"

namespace tessaline::cli {

// A command line that does not parse; the message says why, the usage follows it.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CommandLine {
  bool help = false;
  const SectionKind* kind = nullptr;  // nullptr with help: the general help
  std::vector<std::string> texts;     // the kind's field texts in reading order, defaults filled in
  bool crlf = false;
  std::optional<std::string> svgPath;
};

// Throws UsageError.
CommandLine ParseCommandLine(std::span<const std::string_view> args);

std::string UsageText();
std::string HelpText(const SectionKind* kind);

}  // namespace tessaline::cli
