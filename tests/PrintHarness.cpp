#include "tests/PrintHarness.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "core/PrintErrors.h"
#include "sections/Sections.h"

namespace tessaline::testing {

std::vector<DrawnShape> PrintOutcome::Of(DrawnShape::Kind kind) const {
  std::vector<DrawnShape> found;
  for (const DrawnShape& shape : shapes) {
    if (shape.kind == kind) found.push_back(shape);
  }
  return found;
}

std::string KeywordLine(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%.3d", number);
  return std::string("*rebar,element=beam,material=iSteel01,name=rebar-") + text;
}

PrintOutcome RunSection(std::string_view kindName, Fields fields, std::string_view decimalSeparator) {
  const SectionKind* kind = FindSectionKind(kindName);
  EXPECT_NE(kind, nullptr) << kindName;
  if (kind == nullptr) return {};
  std::vector<std::string> texts;
  for (const SectionField& field : kind->fields) texts.emplace_back(field.defaultText);
  for (const auto& [symbol, text] : fields) {
    bool found = false;
    for (std::size_t i = 0; i < kind->fields.size(); ++i) {
      if (kind->fields[i].symbol == symbol) {
        texts[i] = std::string(text);
        found = true;
      }
    }
    EXPECT_TRUE(found) << kindName << " has no field " << symbol;
  }
  LineListing listing;
  listing.AppendLine("left over from an earlier Print");
  RecordingDiagram diagram(kind->diagramWidth, kind->diagramHeight);
  PrintOutcome outcome;
  try {
    RunPrint(*kind, texts, listing, diagram, decimalSeparator);
  } catch (const InputError& error) {
    outcome.failure = "input";
    outcome.message = error.what();
  } catch (const ConversionError& error) {
    outcome.failure = "conversion";
    outcome.message = error.what();
  } catch (const ArithmeticError& error) {
    outcome.failure = "arithmetic";
    outcome.message = error.what();
  }
  outcome.lines = listing.lines();
  outcome.ops = diagram.ops();
  outcome.shapes = DrawnShapes(diagram.ops());
  return outcome;
}

void ExpectFailures(std::string_view kind, std::span<const FailureCase> cases) {
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PrintOutcome out = RunSection(kind, c.fields);
    EXPECT_EQ(out.failure, c.failure);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(out.lines.size(), c.lines);
    EXPECT_EQ(out.shapes.size(), c.shapes);
  }
}

void ExpectFibers(const PrintOutcome& out, std::span<const FiberCase> cases) {
  for (const FiberCase& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(out.Keyword(c.index), KeywordLine(c.number));
    EXPECT_EQ(out.Data(c.index), c.data);
  }
}

}  // namespace tessaline::testing
