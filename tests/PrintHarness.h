#pragma once
// Runs one Print of a section kind with some fields changed from their defaults, and keeps what it wrote,
// what it drew and how it ended.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/RebarListing.h"
#include "diagram/RecordingDiagram.h"

namespace tessaline::testing {

struct PrintOutcome {
  std::vector<std::string> lines;
  std::vector<DrawOp> ops;
  std::vector<DrawnShape> shapes;  // lines and shapes since the erase
  std::string failure;             // "", "input", "conversion" or "arithmetic"
  std::string message;             // the error's exact message

  // Data line of fiber k (0-based): lines[3 + 2k].
  const std::string& Data(std::size_t k) const { return lines.at(3 + 2 * k); }
  const std::string& Keyword(std::size_t k) const { return lines.at(2 + 2 * k); }
  std::vector<DrawnShape> Of(DrawnShape::Kind kind) const;
};

using Fields = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// The keyword line of fiber `number` with the default material, spelled out here rather than by the core:
// KeywordLine(7) -> "*rebar,element=beam,material=iSteel01,name=rebar-007".
std::string KeywordLine(int number);

// Fields are named by their tessaline-cli symbols; the others keep the window's defaults.
PrintOutcome RunSection(std::string_view kind, Fields fields = {}, std::string_view decimalSeparator = ".");

// How a Print with some fields changed ends: its failure ("" for none), the exact message, and how
// many lines and shapes it leaves.
struct FailureCase {
  const char* name;
  Fields fields;
  const char* failure;
  const char* message;
  std::size_t lines = 0;
  std::size_t shapes = 0;
};

void ExpectFailures(std::string_view kind, std::span<const FailureCase> cases);

// Fiber `index` (0-based) of a listing: its number in the keyword line and its whole data line.
struct FiberCase {
  std::size_t index;
  int number;
  const char* data;
};

void ExpectFibers(const PrintOutcome& out, std::span<const FiberCase> cases);

}  // namespace tessaline::testing
