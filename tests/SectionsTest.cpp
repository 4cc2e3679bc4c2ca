// The table of section kinds: its rows against what the Print reads and what the exact sections need,
// its look-ups, and the Print without a check diagram, which must end exactly as the Print with one.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/PrintErrors.h"
#include "diagram/RecordingDiagram.h"
#include "properties/SectionProperties.h"
#include "sections/SectionFile.h"
#include "sections/Sections.h"
#include "tests/TestSupport.h"

namespace tessaline {
namespace {

struct Ending {
  std::vector<std::string> lines;
  std::string errorType;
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
    ending.errorType = typeid(error).name();
    ending.error = error.what();
  }
  ending.lines = listing.lines();
  return ending;
}

TEST(SectionKinds, TabKindsInTabOrderThenSolidRegionsWithTheirDiagramSizes) {
  const std::vector<std::string> names = {"pipe",  "box",  "isection", "plate",   "circle",    "row",
                                          "point", "disc", "rect",     "arc",     "perimeter", "polygon",
                                          "ibeam", "rhs",  "angle",    "channel", "bars"};
  ASSERT_EQ(SectionKinds().size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(SectionKinds()[i].name, names[i]);
    EXPECT_EQ(FindSectionKind(names[i]), &SectionKinds()[i]);
    EXPECT_EQ(SectionKinds()[i].diagramHeight, names[i] == "isection" ? 267 : 250);
  }
  EXPECT_EQ(FindSectionKind("tube"), nullptr);
}

// Every Print reads coordinate 1 and coordinate 2 one after the other (Point) and the element set, the
// material and the first number last (ReadSettings). A row whose fields are out of that order, or with a
// symbol given twice, has the window, tessaline-cli and the exact section read the wrong text.
TEST(SectionKinds, EveryRowHasUniqueSymbolsAndTheFieldsEveryPrintReads) {
  for (const SectionKind& kind : SectionKinds()) {
    SCOPED_TRACE(std::string(kind.name));
    std::set<std::string_view> symbols;
    for (const SectionField& field : kind.fields) {
      EXPECT_TRUE(symbols.insert(field.symbol).second) << "twice: " << field.symbol;
      EXPECT_EQ(FieldIndex(kind, field.symbol), static_cast<std::size_t>(&field - kind.fields.data()));
    }
    const std::optional<std::size_t> coord1 = FieldIndex(kind, "coord1");
    ASSERT_TRUE(coord1);
    EXPECT_EQ(FieldIndex(kind, "coord2"), *coord1 + 1);
    ASSERT_GE(kind.fields.size(), 3u);
    const std::size_t element = kind.fields.size() - 3;
    EXPECT_EQ(kind.fields[element].symbol, "element");
    EXPECT_EQ(kind.fields[element + 1].symbol, "material");
    EXPECT_EQ(kind.fields[element + 2].symbol, "start");
    EXPECT_EQ(kind.fields[*coord1].reader, FieldReader::Real);
    EXPECT_EQ(kind.fields[*coord1 + 1].reader, FieldReader::Real);
    EXPECT_EQ(kind.fields[element].reader, FieldReader::Name);
    EXPECT_EQ(kind.fields[element + 1].reader, FieldReader::Name);
    EXPECT_EQ(kind.fields[element + 2].reader, FieldReader::Integer);
    EXPECT_NE(kind.generator, nullptr);
    EXPECT_NE(kind.exact != nullptr, kind.outline != nullptr) << "an exact section or an outline, not both";
  }
}

// Each row's exact section belongs to its generator: with the defaults, and with the reference point
// moved, the closed form has a finite positive area that the fibers match and the fibers' centroid. A row
// naming another kind's formula, or a formula asking for a field its kind lacks, fails here.
TEST(SectionKinds, EachExactSectionMatchesItsGeneratorsFibers) {
  for (const SectionKind& kind : SectionKinds()) {
    for (const bool moved : {false, true}) {
      SCOPED_TRACE(std::string(kind.name) + (moved ? " about (5, -7)" : ""));
      const std::vector<std::string> texts =
          moved ? DefaultTextsWith(kind, {{"coord1", "5"}, {"coord2", "-7"}}) : DefaultTexts(kind);
      const SectionProperties properties = PrintProperties(kind, texts);
      const std::optional<CentralMoments> exact = properties.exact.Central();
      const std::optional<CentralMoments> fibers = properties.fibers.Central();
      ASSERT_TRUE(exact && fibers);
      EXPECT_TRUE(std::isfinite(exact->area));
      EXPECT_GT(exact->area, 0);
      EXPECT_NEAR(static_cast<double>(fibers->area / exact->area), 1, 1e-6);
      EXPECT_NEAR(static_cast<double>(exact->centroid1), static_cast<double>(fibers->centroid1), 1e-9);
      EXPECT_NEAR(static_cast<double>(exact->centroid2), static_cast<double>(fibers->centroid2), 1e-9);
      EXPECT_NEAR(static_cast<double>(exact->centroid1), moved ? 5 : 0, 1e-9);
      EXPECT_NEAR(static_cast<double>(exact->centroid2), moved ? -7 : 0, 1e-9);
    }
  }
}

// Each dimension of each kind, changed alone, changes the fibers' area and second moments as it changes the
// exact section's: the generator and the exact section read the same field for it. Two rows of the table
// swapped (the box's a and b, say), or a formula reading another field, moves one and not the other.
TEST(SectionKinds, EachDimensionMovesTheFibersAndTheExactSectionTogether) {
  for (const SectionKind& kind : SectionKinds()) {
    const SectionProperties base = PrintProperties(kind, DefaultTexts(kind));
    for (const SectionField& field : kind.fields) {
      if (field.reader != FieldReader::Real || field.symbol == "coord1" || field.symbol == "coord2" ||
          field.symbol == "theta")
        continue;
      SCOPED_TRACE(std::string(kind.name) + " " + std::string(field.symbol));
      const double value = std::stod(std::string(field.defaultText));
      // Larger by a tenth, or from 0 (the disc's inner diameter) to a small hole.
      const std::string changed = std::to_string(value != 0 ? value * 1.1 : 10);
      const SectionProperties moved =
          PrintProperties(kind, DefaultTextsWith(kind, {{field.symbol, changed}}));
      const CentralMoments before[2] = {*base.fibers.Central(), *base.exact.Central()};
      const CentralMoments after[2] = {*moved.fibers.Central(), *moved.exact.Central()};
      const auto change = [&](int which, auto of) {
        return static_cast<double>(of(after[which]) - of(before[which]));
      };
      // Within a fifth of the exact change, and of a hundredth of the section's own size: the fibers
      // leave out a wall's stiffness through its thickness and a ring's own spread, which a change of
      // the field moves a little.
      const double area = static_cast<double>(before[1].area);
      const double moment = static_cast<double>(before[1].i11 + before[1].i22);
      const auto together = [&](const char* what, double size, auto of) {
        const double fibers = change(0, of), exact = change(1, of);
        EXPECT_NEAR(fibers, exact, 0.2 * std::abs(exact) + 0.01 * size) << what;
      };
      together("area", area, [](const CentralMoments& m) { return m.area; });
      together("I11", moment, [](const CentralMoments& m) { return m.i11; });
      together("I22", moment, [](const CentralMoments& m) { return m.i22; });
      // The change is the field's own: it moves the area, or a moment, of both.
      EXPECT_TRUE(change(1, [](const CentralMoments& m) { return m.area; }) != 0 ||
                  change(1, [](const CentralMoments& m) { return m.i11 + m.i22; }) != 0);
    }
  }
}

// Every kind of the table can be a row of a section file, with every one of its fields as a column.
TEST(SectionKinds, EveryKindReadsFromASectionFile) {
  for (const SectionKind& kind : SectionKinds()) {
    SCOPED_TRACE(std::string(kind.name));
    std::string header = "set,kind";
    std::string row = "S," + std::string(kind.name);
    for (const SectionField& field : kind.fields) {
      header += "," + std::string(field.symbol);
      row += ",\"" + std::string(field.defaultText) + "\"";
    }
    const std::vector<SectionSet> sets = ReadSectionFile(header + "\n" + row + "\n");
    ASSERT_EQ(sets.size(), 1u);
    ASSERT_FALSE(sets[0].error) << sets[0].error->what();
    ASSERT_EQ(sets[0].parts.size(), 1u);
    EXPECT_EQ(sets[0].parts[0].kind, &kind);
    EXPECT_EQ(sets[0].parts[0].texts, DefaultTexts(kind));
    EXPECT_TRUE(sets[0].parts[0].startGiven);
  }
}

// The worked examples of the look-ups' contracts.
TEST(SectionKinds, LookUpsBySymbol) {
  const SectionKind& pipe = *FindSectionKind("pipe");
  const SectionKind& point = *FindSectionKind("point");
  EXPECT_EQ(FieldIndex(pipe, "t"), 1u);
  EXPECT_EQ(FieldIndex(pipe, "start"), 8u);
  EXPECT_EQ(FieldIndex(pipe, "a"), std::nullopt);
  EXPECT_EQ(FieldIndex(pipe, ""), std::nullopt);
  EXPECT_EQ(DefaultTexts(point), (std::vector<std::string>{"20", "0", "0", "_PickedSet2", "iSteel01", "1"}));
  EXPECT_EQ(DefaultTextsWith(point, {{"A", "5"}, {"coord2", "-3"}}),
            (std::vector<std::string>{"5", "0", "-3", "_PickedSet2", "iSteel01", "1"}));
  EXPECT_EQ(DefaultTextsWith(point, {{"A", "5"}, {"A", ""}})[0], "");  // the later one wins
  EXPECT_EQ(DefaultTextsWith(point, {}), DefaultTexts(point));
  EXPECT_THROW_MSG(DefaultTextsWith(point, {{"D", "5"}}), std::invalid_argument, "point has no field 'D'");

  const std::vector<std::string> texts = DefaultTextsWith(pipe, {{"D", "219,1"}});
  const FieldsBySymbol comma(pipe, texts, ",");
  EXPECT_EQ(comma.Real("D"), 219.1);
  EXPECT_EQ(comma.Integer("n"), 20);
  EXPECT_THROW_MSG(comma.Integer("D"), ConversionError, "'219,1' is not a valid integer value");
  EXPECT_THROW_MSG(comma.Real("theta"), std::logic_error, "pipe has no field 'theta'");
  const SectionKind& plate = *FindSectionKind("plate");
  const std::vector<std::string> turned = DefaultTextsWith(plate, {{"theta", "180"}});
  EXPECT_EQ(FieldsBySymbol(plate, turned, ".").Radians("theta"), Store(Pi));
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
