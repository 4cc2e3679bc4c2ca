/*
 * Runs one section's print against a recording listing and diagram and turns the result, including
 * a thrown error, into a PrintOutcome that tests can compare. Run does the work: it finds the
 * section kind, fills in the field texts, prints, and collects whatever was written and drawn.
 * RunSection wraps it for single tests, while ExpectFailures and ExpectCheck work through tables
 * of cases and share ExpectEnding. ExpectFibers checks an outcome the caller already has.
 */
#include "tests/PrintHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>

#include "core/PrintErrors.h"

namespace tessaline::testing {
namespace {

const std::vector<std::string> Header = {"*Transverse Shear", "1e+10,1e+10"};

PrintOutcome Run(std::string_view kindName, std::span<const FieldOverride> fields,
                 std::string_view decimalSeparator) {
  const SectionKind* kind = FindSectionKind(kindName);
  // EXPECT with an explicit return, because gtest's ASSERT macros need a function that returns
  // void.
  EXPECT_NE(kind, nullptr) << kindName;
  if (kind == nullptr) return {};
  std::vector<std::string> texts;
  try {
    texts = DefaultTextsWith(*kind, fields);
  } catch (const std::invalid_argument& error) {
    ADD_FAILURE() << error.what();
    return {};
  }
  LineListing listing;
  // A stale line shows whether the print clears the listing: cases that expect 0 lines fail if it
  // survives.
  listing.AppendLine("left over from an earlier Print");
  RecordingDiagram diagram(kind->diagramWidth, kind->diagramHeight);
  PrintOutcome outcome;
  try {
    RunPrint(*kind, texts, listing, diagram, decimalSeparator);
  } catch (const InputError& error) {
    outcome.failure = Failure::Input;
    outcome.message = error.what();
  } catch (const ConversionError& error) {
    outcome.failure = Failure::Conversion;
    outcome.message = error.what();
  } catch (const ArithmeticError& error) {
    outcome.failure = Failure::Arithmetic;
    outcome.message = error.what();
  }
  // Read after the catches, so a print that failed midway still hands over the lines and shapes it
  // got out.
  outcome.lines = listing.lines();
  outcome.ops = diagram.ops();
  outcome.shapes = DrawnShapes(diagram.ops());
  return outcome;
}

// The failure, the message and the lines, which start with the header.
void ExpectEnding(const PrintOutcome& out, Failure failure, std::string_view message, std::size_t lines) {
  EXPECT_EQ(out.failure, failure);
  EXPECT_EQ(out.message, message);
  EXPECT_EQ(out.lines.size(), lines);
  // Stops at the shorter of the two, so a run that ended before the header is judged by its line
  // count alone.
  for (std::size_t i = 0; i < Header.size() && i < out.lines.size(); ++i) EXPECT_EQ(out.lines[i], Header[i]);
}

}  // namespace

// Lets gtest print a failure by name in its messages; the line after the switch covers values that
// match no enumerator.
std::ostream& operator<<(std::ostream& out, Failure failure) {
  switch (failure) {
    case Failure::None:
      return out << "no failure";
    case Failure::Input:
      return out << "InputError";
    case Failure::Conversion:
      return out << "ConversionError";
    case Failure::Arithmetic:
      return out << "ArithmeticError";
  }
  return out << "Failure(" << static_cast<int>(failure) << ")";
}

std::vector<DrawnShape> PrintOutcome::Of(DrawnShape::Kind kind) const {
  std::vector<DrawnShape> found;
  for (const DrawnShape& shape : shapes) {
    if (shape.kind == kind) found.push_back(shape);
  }
  return found;
}

// The precision pads with zeros to three digits and cuts nothing off: 7 gives "007", 1000 gives
// "1000".
std::string KeywordLine(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%.3d", number);
  return std::string("*rebar,element=beam,material=iSteel01,name=rebar-") + text;
}

PrintOutcome RunSection(std::string_view kind, Fields fields, std::string_view decimalSeparator) {
  return Run(kind, std::span<const FieldOverride>(fields.begin(), fields.size()), decimalSeparator);
}

void ExpectFailures(std::string_view kind, std::span<const FailureCase> cases) {
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PrintOutcome out = RunSection(kind, c.fields);
    ExpectEnding(out, c.failure, c.message, c.lines);
    EXPECT_EQ(out.shapes.size(), c.shapes);
    // Shapes alone would miss other drawing operations, so a run that put nothing out must have
    // recorded just the erase.
    if (c.lines == 0 && c.shapes == 0) {
      EXPECT_EQ(out.ops, std::vector{DrawOp{DrawOp::Kind::Erase}});
    }
  }
}

void ExpectCheck(std::string_view kind, std::span<const CheckCase> cases, const Acceptance& accepted,
                 Fields common) {
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<FieldOverride> fields(c.fields);
    // The common fields follow the case's own, and both are applied to the defaults in one run.
    fields.insert(fields.end(), common.begin(), common.end());
    const PrintOutcome out = Run(kind, fields, ".");
    // Accepted means past the input check, not necessarily a success: the expected ending may
    // itself hold a later failure.
    if (c.accepted) {
      ExpectEnding(out, accepted.failure, accepted.message, accepted.lines);
    } else {
      ExpectEnding(out, Failure::Input, "请输入正确数据 Please input the right data", 0);
      EXPECT_EQ(out.ops, std::vector{DrawOp{DrawOp::Kind::Erase}});
    }
  }
}

void ExpectFibers(const PrintOutcome& out, std::span<const FiberCase> cases) {
  for (const FiberCase& c : cases) {
    SCOPED_TRACE(c.index);
    // index is the fiber's place in the listing, number the one in its name; giving both allows
    // numbering that does not begin at 1.
    EXPECT_EQ(out.Keyword(c.index), KeywordLine(c.number));
    EXPECT_EQ(out.Data(c.index), c.data);
  }
}

}  // namespace tessaline::testing
