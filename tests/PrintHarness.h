#pragma once
// Runs one Print of a section kind with some fields changed from their defaults, and keeps what it wrote,
// what it drew and how it ended; and the table checks the section tests share.

#include <initializer_list>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/RebarListing.h"
#include "diagram/RecordingDiagram.h"
#include "sections/Sections.h"

namespace tessaline::testing {

// How a Print ended: done, or which of its three errors it threw.
enum class Failure { None, Input, Conversion, Arithmetic };
std::ostream& operator<<(std::ostream& out, Failure failure);

struct PrintOutcome {
  std::vector<std::string> lines;
  std::vector<DrawOp> ops;
  std::vector<DrawnShape> shapes;  // lines and shapes since the erase
  Failure failure = Failure::None;
  std::string message;  // the error's exact message

  // Data line of fiber k (0-based): lines[3 + 2k].
  const std::string& Data(std::size_t k) const { return lines.at(3 + 2 * k); }
  const std::string& Keyword(std::size_t k) const { return lines.at(2 + 2 * k); }
  std::vector<DrawnShape> Of(DrawnShape::Kind kind) const;
};

using Fields = std::initializer_list<FieldOverride>;

// The keyword line of fiber `number` with the default material, spelled out here rather than by the core:
// KeywordLine(7) -> "*rebar,element=beam,material=iSteel01,name=rebar-007".
std::string KeywordLine(int number);

// Fields are named by their tessaline-cli symbols; the others keep the window's defaults.
PrintOutcome RunSection(std::string_view kind, Fields fields = {}, std::string_view decimalSeparator = ".");

// How a Print with some fields changed ends: its failure (Failure::None for none), the exact message,
// and how many lines and shapes it leaves. Lines left start with the two header lines; a Print that
// leaves neither a line nor a shape has erased the diagram and done nothing else to it.
struct FailureCase {
  const char* name;
  Fields fields;
  Failure failure;
  const char* message;
  std::size_t lines = 0;
  std::size_t shapes = 0;
};

void ExpectFailures(std::string_view kind, std::span<const FailureCase> cases);

// A row of a kind's check: fields it accepts or refuses, `common` added to every row's. A refused Print
// ends in InputError "请输入正确数据 Please input the right data" with no line and the diagram erased
// only; an accepted one as `accepted` says, a later field failing on purpose to show the check came first.
struct CheckCase {
  const char* name;
  Fields fields;
  bool accepted;
};

struct Acceptance {
  Failure failure;
  const char* message;
  std::size_t lines;
};

void ExpectCheck(std::string_view kind, std::span<const CheckCase> cases, const Acceptance& accepted,
                 Fields common = {});

// Fiber `index` (0-based) of a listing: its number in the keyword line and its whole data line.
struct FiberCase {
  std::size_t index;
  int number;
  const char* data;
};

void ExpectFibers(const PrintOutcome& out, std::span<const FiberCase> cases);

}  // namespace tessaline::testing
