// The composition of a section from its parts, as every front end has it: names refused before anything
// is written, one header, numbers running on, a failure named by its part and its field, the listing's
// warnings, and the properties of the printed parts and of the whole.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "composition/Composition.h"
#include "core/NumberText.h"
#include "core/PrintErrors.h"
#include "tests/TestSupport.h"

namespace tessaline {
namespace {

Part PartOf(std::string_view kind, std::initializer_list<FieldOverride> fields, bool startGiven = false) {
  const SectionKind& found = *FindSectionKind(kind);
  Part part = NewPart(found);
  part.texts = DefaultTextsWith(found, fields);
  part.startGiven = startGiven;
  return part;
}

// The lines of every part, each part's first fiber number noted.
class Lines : public CompositionSink {
 public:
  void BeginPart(std::size_t index, const Part&) override {
    begun.push_back(index);
    last.reset();
  }
  std::optional<std::int32_t> LastNumber() const override { return last; }
  void Clear() override {}
  void AppendLine(std::string_view line) override { lines.emplace_back(line); }
  void AppendFiber(const Fiber& fiber, std::string_view keyword, std::string_view data) override {
    last = fiber.number;
    lines.emplace_back(keyword);
    lines.emplace_back(data);
  }

  std::vector<std::size_t> begun;
  std::vector<std::string> lines;
  std::optional<std::int32_t> last;
};

TEST(Composition, OneHeaderAndNumbersRunningOnFromPartToPart) {
  const std::vector<Part> parts{PartOf("circle", {{"n", "2"}}), PartOf("point", {}),
                                PartOf("point", {{"start", "50"}}, true), PartOf("row", {{"n", "0"}}),
                                PartOf("point", {})};
  Lines sink;
  const CompositionResult result = Composition(parts, {}).Print(sink);
  EXPECT_FALSE(result.failure);
  EXPECT_EQ(result.printed, 5u);
  EXPECT_EQ(sink.begun, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
  ASSERT_EQ(sink.lines.size(), 2u + 2 * 5);
  EXPECT_EQ(sink.lines[0], HeaderLine1);
  EXPECT_EQ(sink.lines[1], HeaderLine2);
  // circle 1, 2; point 3; point 50 (its own); no fiber in the row, which starts at 51; point 51.
  for (const auto& [line, name] : std::vector<std::pair<std::size_t, std::string>>{
           {2, "rebar-001"}, {4, "rebar-002"}, {6, "rebar-003"}, {8, "rebar-050"}, {10, "rebar-051"}}) {
    EXPECT_TRUE(sink.lines[line].ends_with("name=" + name)) << sink.lines[line];
  }
}

TEST(Composition, ARefusedNameIsNamedByItsPartAndFieldBeforeAnythingIsWritten) {
  const std::vector<Part> parts{PartOf("pipe", {}), PartOf("point", {{"element", "Set\n*Evil"}})};
  for (const auto& [naming, field] :
       {std::pair{FieldNaming::Option, "--element"}, std::pair{FieldNaming::Label, "Element Name"}}) {
    try {
      Composition(parts, {.naming = naming});
      ADD_FAILURE() << "not refused";
    } catch (const PartNameError& error) {
      EXPECT_EQ(error.Part(), 1u);
      EXPECT_TRUE(std::string(error.what())
                      .starts_with(std::string("part 2 (point): ") + field +
                                   ": the name \"Set\\n*Evil\" holds a line break"))
          << error.what();
    }
  }
}

TEST(Composition, AFailureNamesItsPartAndTheFieldThatDidNotRead) {
  struct Case {
    std::vector<Part> parts;
    std::size_t part;
    std::optional<std::string_view> field;
    std::string message;
  };
  const Case cases[] = {
      {{PartOf("pipe", {{"n", "4"}}), PartOf("disc", {{"nr", "8x"}}), PartOf("point", {})},
       1,
       "nr",
       "part 2 (disc): '8x' is not a valid integer value."},
      {{PartOf("pipe", {{"n", "4"}}), PartOf("disc", {{"nr", "0"}})},
       1,
       "nr",
       "part 2 (disc): 请输入正确数据 Please input the right data: nr must be 1 or more, not '0'"},
      {{PartOf("pipe", {{"t", "150"}})}, 0, std::nullopt, "请输入正确数据 Please input the right data"},
      {{PartOf("point", {}), PartOf("circle", {{"n", "0"}})},
       1,
       std::nullopt,
       "part 2 (circle): Floating point division by zero."},
      {{PartOf("point", {{"A", "1,5"}})}, 0, "A", "'1,5' is not a valid floating point value."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Lines sink;
    const CompositionResult result = Composition(c.parts, {}).Print(sink);
    ASSERT_TRUE(result.failure);
    EXPECT_EQ(result.failure->what(), c.message);
    EXPECT_EQ(result.failure->Part(), c.part);
    EXPECT_EQ(result.printed, c.part);
    const SectionKind& kind = *c.parts[c.part].kind;
    EXPECT_EQ(result.failure->Field(), c.field ? FieldIndex(kind, *c.field) : std::nullopt);
    EXPECT_TRUE(result.warnings.empty());
  }
}

TEST(Composition, WarningsOfTheNamesThenOfTheListingForARebarListingOnly) {
  const std::vector<Part> parts{PartOf("circle", {{"n", "2"}, {"element", "Set,1"}}),
                                PartOf("point", {{"start", "1"}}, true)};
  Lines sink;
  const CompositionResult result = Composition(parts, {}).Print(sink);
  EXPECT_EQ(result.warnings,
            (std::vector<std::string>{
                "part 1 (circle): --element: the name \"Set,1\" holds a comma, where ABAQUS ends the name",
                "the listing repeats rebar names, rebar-001 among them; ABAQUS refuses a name given twice"}));
  Lines csv;
  EXPECT_TRUE(Composition(parts, {.rebarListing = false}).Print(csv).warnings.empty());
}

// The warning with its per cent from the listed areas: `listed` against `exact`.
std::string RoundingWarning(std::string_view prefix, Extended listed, Extended exact) {
  return std::string(prefix) +
         "the fiber areas, rounded to six decimals in the listing, change the area by " +
         FormatFixed((listed - exact) / exact * 100) + " %: type lengths in millimetres, or use fewer fibers";
}

// A pipe's fibers in `layers` rings of n, each ring's fibers of its own area to six decimals: its listed
// area, and its exact area.
std::pair<Extended, Extended> PipeAreas(Extended D, Extended t, int n, int layers) {
  constexpr Extended Pi = 3.14159265358979323846L;
  const Extended w = t / layers;
  Extended listed = 0;
  for (int k = 0; k < layers; ++k)
    listed += n * static_cast<Extended>(RoundArea(Pi * w * (D - 2 * k * w - w) / n));
  return {listed, Pi * t * (D - t)};
}

TEST(Composition, AnAreaMovedByTheListingsRoundingIsWarnedOfInEveryFormat) {
  // A 219.1 x 8 pipe of 36 fibers in 4 layers: typed in metres its fibers are 3.7e-5 each, and the six
  // decimals take a quarter of a per cent from its area; typed in millimetres they take nothing.
  const Part metres = PartOf("pipe", {{"D", "0.2191"}, {"t", "0.008"}, {"n", "36"}, {"layers", "4"}});
  const Part millimetres = PartOf("pipe", {{"D", "219.1"}, {"t", "8"}, {"n", "36"}, {"layers", "4"}});
  const Part smallBar = PartOf("point", {{"A", "0.000123456"}});
  const auto [listed, exact] = PipeAreas(0.2191L, 0.008L, 36, 4);
  const std::string pipeWarning = RoundingWarning("", listed, exact);
  ASSERT_EQ(pipeWarning.find("-0.25"), pipeWarning.find("by ") + 3);
  struct Case {
    const char* name;
    std::vector<Part> parts;
    CompositionOptions options;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"metres", {metres}, {}, {pipeWarning}},
      {"metres with the properties", {metres}, {.properties = true}, {pipeWarning}},
      {"metres as CSV rows", {metres}, {.rebarListing = false}, {pipeWarning}},
      {"millimetres", {millimetres}, {}, {}},
      {"millimetres with the properties", {millimetres}, {.properties = true}, {}},
      {"a bar of a few digits beside the pipe",
       {millimetres, smallBar},
       {},
       {RoundingWarning("part 2 (point): ", 0.000123L, 0.000123456L)}},
      {"a bar that rounds exactly", {PartOf("point", {{"A", "0.000123"}})}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines sink;
    EXPECT_EQ(Composition(c.parts, c.options).Print(sink).warnings, c.expected);
  }
}

TEST(Composition, PropertiesOfThePrintedPartsAndTheWhole) {
  const std::vector<Part> parts{PartOf("pipe", {}), PartOf("point", {{"coord1", "300"}})};
  const Composition composition(parts, {.properties = true});
  Lines sink;
  const CompositionResult result = composition.Print(sink);
  ASSERT_EQ(result.parts.size(), 2u);
  EXPECT_EQ(result.whole.fiberCount, 21);
  EXPECT_EQ(result.parts[1].reference.coord1, 300);
  EXPECT_TRUE(result.parts[0].outline.has_value());
  EXPECT_FALSE(result.parts[1].outline.has_value());
  const std::vector<PropertiesBlock> blocks = composition.PropertiesBlocks(result);
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].title, "part 1: pipe");
  EXPECT_EQ(blocks[1].title, "part 2: point");
  EXPECT_EQ(blocks[2].title, "whole");
  EXPECT_EQ(blocks[2].properties.exact.Central()->area,
            blocks[0].properties.exact.Central()->area + blocks[1].properties.exact.Central()->area);
}

// Three rectangles whose reference points sum to 0 have their centroid at 0: the noise of the typed
// decimals (-11.3 and 121.8 are not doubles) is no centroid, and has no difference in per cent.
TEST(Composition, ACentroidOfZeroIsZeroAgainstTheSectionsOwnSize) {
  std::uint32_t seed = 23;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>(seed >> 20) % 4000 - 2000;  // tenths, -200.0 to 199.9
  };
  std::vector<std::array<int, 2>> offsets{{-1105, -113}};  // the composite of the issue: 156.47 % before
  for (int i = 0; i < 100; ++i) offsets.push_back({next(), next()});
  for (const auto& [first, second] : offsets) {
    const std::string a = std::to_string(first / 10.0), b = std::to_string(second / 10.0),
                      c = std::to_string(-(first + second) / 10.0);
    SCOPED_TRACE(a + " + " + b + " + " + c);
    const std::vector<Part> parts{PartOf("rect", {{"a", "100"}, {"b", "200"}, {"coord1", a}}),
                                  PartOf("rect", {{"a", "100"}, {"b", "200"}, {"coord1", b}}),
                                  PartOf("rect", {{"a", "100"}, {"b", "200"}, {"coord1", c}})};
    const Composition composition(parts, {.properties = true});
    Lines sink;
    const CompositionResult result = composition.Print(sink);
    const PropertyRow centroid = PropertyRows(result.whole)[1];
    EXPECT_EQ(*centroid.exact, 0);
    EXPECT_EQ(*centroid.fibers, 0);
    EXPECT_FALSE(centroid.difference);
  }
}

}  // namespace
}  // namespace tessaline
