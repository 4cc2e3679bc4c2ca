// The table of section kinds, and the Print without a check diagram, which must end exactly as the
// Print with one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PrintErrors.h"
#include "diagram/RecordingDiagram.h"
#include "sections/Sections.h"

namespace tessaline {
namespace {

struct Ending {
  std::vector<std::string> lines;
  std::string error;
  friend bool operator==(const Ending&, const Ending&) = default;
};

Ending PrintOf(const SectionKind& kind, const std::vector<std::string>& texts, bool withDiagram) {
  LineListing listing;
  RecordingDiagram diagram(kind.diagramWidth, kind.diagramHeight);
  Ending ending;
  try {
    if (withDiagram) {
      RunPrint(kind, texts, listing, diagram);
    } else {
      RunPrint(kind, texts, listing);
    }
  } catch (const PrintError& error) {
    ending.error = error.what();
  }
  ending.lines = listing.lines();
  return ending;
}

TEST(SectionKinds, SevenKindsInTabOrderWithTheirDiagramSizes) {
  const std::vector<std::string> names = {"pipe", "box", "isection", "plate", "circle", "row", "point"};
  ASSERT_EQ(SectionKinds().size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(SectionKinds()[i].name, names[i]);
    EXPECT_EQ(FindSectionKind(names[i]), &SectionKinds()[i]);
    EXPECT_EQ(SectionKinds()[i].diagramHeight, names[i] == "isection" ? 267 : 250);
  }
  EXPECT_EQ(FindSectionKind("tube"), nullptr);
}

struct Case {
  const char* kind;
  std::vector<FieldOverride> fields;
};

TEST(RunPrint, WithoutADiagramEndsAsWithOne) {
  const Case cases[] = {
      {"pipe", {}},
      {"pipe", {{"n", "0"}}},
      {"pipe", {{"D", "1e300"}, {"n", "4"}, {"coord1", "-1.7976931348623157e308"}}},
      {"box", {{"n1", "-3"}}},
      {"box", {{"b", "0"}, {"t", "0"}}},
      {"isection", {}},
      // Factors far beyond 1: the outline's pixels leave the 64-bit range, or only just stay in it.
      {"isection", {{"b1", "-1e-10"}, {"b2", "-1"}, {"h", "-1e-300"}}},
      {"isection", {{"b1", "-1e-14"}, {"b2", "-5e2"}, {"h", "-1e-14"}}},
      {"isection", {{"b1", "9e16"}, {"b2", "1"}, {"h", "1"}, {"n1", "7"}}},
      {"plate", {{"theta", "1e300"}}},
      {"circle", {{"n", "7"}, {"D", "-3"}}},
      {"row", {{"n", "1"}}},
      {"row", {{"d", "1e308"}, {"n", "3"}}},
      {"point", {}},
  };
  for (const Case& c : cases) {
    const SectionKind& kind = *FindSectionKind(c.kind);
    const std::vector<std::string> texts = DefaultTextsWith(kind, c.fields);
    SCOPED_TRACE(testing::Message() << c.kind << " " << (c.fields.empty() ? "" : c.fields[0].second));
    EXPECT_EQ(PrintOf(kind, texts, false), PrintOf(kind, texts, true));
  }
}

}  // namespace
}  // namespace tessaline
