// Names that would break the listing are refused before a Print; names ABAQUS would misread are
// written and warned about. The listing watch: repeated rebar names, no fiber, lines past 256.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/ListingCheck.h"
#include "core/NameCheck.h"
#include "core/PrintErrors.h"
#include "sections/NameFields.h"
#include "sections/Sections.h"

namespace tessaline {
namespace {

// The part common to the refusals expected below. It starts with a space because the tests join it
// straight onto the closing quote of the name.
const std::string Refusal =
    " holds a line break or another control character; a name may hold none, since it must stay on its "
    "line of the listing.";

// A refused name reaches the user inside the error message, so it must be shown escaped there;
// written raw, a line feed would break the message just as it would break the listing.
TEST(CheckName, RefusesEveryControlCharacterAndShowsItAsAnEscape) {
  struct Case {
    const char* name;
    // A std::string and not a C string, since the NUL case needs its length given: without the 3,
    // the text would end after "a".
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"line feed, the keyword injection", "Set\n*Evil keyword", "Set\\n*Evil keyword"},
      {"carriage return", "Set\r", "Set\\r"},
      {"tab", "a\tb", "a\\tb"},
      {"NUL inside", std::string("a\0b", 3), "a\\x00b"},
      {"escape, last C0", "\x1b[31m\x1f", "\\x1B[31m\\x1F"},
      {"DEL", "a\x7f", "a\\x7F"},
      {"C1 next line U+0085", "a\u0085b", "a\\u0085b"},
      {"C1 first and last", "\u0080\u009f", "\\u0080\\u009F"},
      {"line separator U+2028", "a\u2028b", "a\\u2028b"},
      {"paragraph separator U+2029", "a\u2029", "a\\u2029"},
      {"a backslash beside it stays readable", "a\\n\n", "a\\\\n\\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW_MSG(CheckName("--element", c.text), NameError,
                     "--element: the name \"" + c.shown + "\"" + Refusal);
    // ShownName is held to the same spelling by itself, so it and the message cannot drift apart.
    EXPECT_EQ(ShownName(c.text), c.shown);
  }
}

// These names are accepted: CheckName returns its warnings instead of throwing, and an empty list
// means there is nothing to say. An empty name passes here too.
TEST(CheckName, WarnsOfWhatAbaqusWouldMisreadAndPassesTheRest) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> warnings;
  };
  const std::string comma = " holds a comma, where ABAQUS ends the name";
  const std::string ascii = " holds characters outside 7-bit ASCII, which ABAQUS may not read";
  // U+00A0 directly follows U+009F, the last refused C1 character, so it pins the upper edge of
  // that range. The warnings quote the name as it was given, even the stray byte FF, with no
  // escapes.
  const Case cases[] = {
      {"a plain name", "iSteel01", {}},
      {"empty", "", {}},
      {"space, dot, quote and every printable ASCII", " .'\"~!@#$%^&*()_+-=[]{}|;:<>?/`", {}},
      {"a comma", "Set,1", {"Material: the name \"Set,1\"" + comma}},
      {"a comma alone", ",", {"Material: the name \",\"" + comma}},
      {"Chinese", "钢", {"Material: the name \"钢\"" + ascii}},
      {"U+00A0, the first past C1", "a\u00a0", {"Material: the name \"a\u00a0\"" + ascii}},
      {"a byte that is no UTF-8", "a\xff", {"Material: the name \"a\xff\"" + ascii}},
      {"both, in a fixed order",
       "S355,钢",
       {"Material: the name \"S355,钢\"" + comma, "Material: the name \"S355,钢\"" + ascii}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole vectors are compared, so an extra warning or a changed order fails as well: the
    // comma comes before the ASCII warning.
    EXPECT_EQ(CheckName("Material", c.text), c.warnings);
  }
}

// Builds one text per field in the order of kind.fields, since CheckNameFields is given no symbols
// with the texts and must match them to the fields by position. Fields other than the two names
// keep their defaults, so a refusal or warning can come from the names alone.
std::vector<std::string> Texts(const SectionKind& kind, std::string_view element, std::string_view material) {
  std::vector<std::string> texts;
  for (const SectionField& field : kind.fields) {
    if (field.symbol == "element") {
      texts.emplace_back(element);
    } else if (field.symbol == "material") {
      texts.emplace_back(material);
    } else {
      texts.emplace_back(field.defaultText);
    }
  }
  return texts;
}

// Running through all of SectionKinds() also demands that each kind has both an element and a
// material field: for a kind lacking one, the bad text would go nowhere and the expected throw
// would not come.
TEST(CheckNameFields, NamesTheFieldByOptionOrLabelInEveryKind) {
  for (const SectionKind& kind : SectionKinds()) {
    SCOPED_TRACE(kind.name);
    EXPECT_TRUE(CheckNameFields(kind, Texts(kind, "_PickedSet2", "iSteel01"), FieldNaming::Option).empty());
    EXPECT_THROW_MSG(CheckNameFields(kind, Texts(kind, "Set\n*Evil", "iSteel01"), FieldNaming::Option),
                     NameError, "--element: the name \"Set\\n*Evil\"" + Refusal);
    // The element is harmless here, so the check gets past it and the refusal must come from the
    // material, named by its label.
    EXPECT_THROW_MSG(CheckNameFields(kind, Texts(kind, "Set", "M\r"), FieldNaming::Label), NameError,
                     "Fiber Material Name: the name \"M\\r\"" + Refusal);
    // The element set is read first, so its refusal is the one given.
    EXPECT_THROW_MSG(CheckNameFields(kind, Texts(kind, "E\t", "M\r"), FieldNaming::Label), NameError,
                     "Element Name: the name \"E\\t\"" + Refusal);
    // Warnings do not stop the check as a refusal does: both fields are read and their warnings
    // gathered, the element's first.
    const std::vector<std::string> warnings = {
        "--element: the name \"A,B\" holds a comma, where ABAQUS ends the name",
        "--material: the name \"Stahl-ä\" holds characters outside 7-bit ASCII, which ABAQUS may not read"};
    EXPECT_EQ(CheckNameFields(kind, Texts(kind, "A,B", "Stahl-ä"), FieldNaming::Option), warnings);
  }
}

// A listing through the watch, and the same listing written directly.
struct Watched {
  std::vector<std::string> warnings;
  std::vector<std::string> lines;
  std::vector<std::string> direct;
};

// Prints the given parts in turn, each a kind's name with the fields that differ from its
// defaults. A single ListingCheck sees all the parts, which is what lets it find a rebar name
// repeated across two of them.
Watched Watch(
    const std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>& prints) {
  Watched watched;
  LineListing listing;
  ListingCheck check(listing);
  for (const auto& [kindName, fields] : prints) {
    // The result is dereferenced unchecked, so a case must name a kind that exists.
    const SectionKind& kind = *FindSectionKind(kindName);
    const std::vector<FieldOverride> overrides(fields.begin(), fields.end());
    std::vector<std::string> texts = DefaultTextsWith(kind, overrides);
    // A fresh listing with no watch in front of it gives the lines to compare against.
    LineListing direct;
    RunPrint(kind, texts, direct);
    // Each Print empties the listing it writes to, as the window's does; the run's lines add up here.
    RunPrint(kind, texts, check);
    watched.lines.insert(watched.lines.end(), listing.lines().begin(), listing.lines().end());
    watched.direct.insert(watched.direct.end(), direct.lines().begin(), direct.lines().end());
  }
  // Asked once, after the last part, so the warnings speak for the whole run and not for one
  // Print.
  watched.warnings = check.Warnings();
  return watched;
}

TEST(ListingCheck, WarnsOfRepeatedNamesNoFiberAndLongLinesWithTheListingUnchanged) {
  // The name is the number as written, sign included: "-002" makes rebar--002.
  const auto repeats = [](std::string name) {
    return "the listing repeats rebar names, rebar-" + name +
           " among them; ABAQUS refuses a name given twice";
  };
  const std::string none = "the listing holds no fiber";
  const auto longLines = [](std::string name) {
    return "the listing has lines longer than ABAQUS's 256 characters, the first for rebar-" + name;
  };
  // The fixed text takes 44 characters: 29 for "*rebar,element=beam,material=" and 15 for
  // ",name=rebar-001". With 212 for the material that makes 256.
  const std::string material212(212, 'M');  // the keyword line of rebar-001 just 256 characters long
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> prints;
    std::vector<std::string> warnings;
  };
  // Numbers wrap as 32-bit integers, so a start of 2147483647 is followed by -2147483648; that is
  // a repeat only if an earlier part used it. In the box case both -002 and -001 come twice, and
  // the warning names -002, the first to return. In the row case the second coordinate is one
  // digit longer, which alone takes its line from 256 to 257.
  const Case cases[] = {
      {"the defaults", {{"pipe", {}}}, {}},
      {"numbers wrap past 2^31 without repeating", {{"pipe", {{"n", "2"}, {"start", "2147483647"}}}}, {}},
      {"negative numbers without repeating", {{"pipe", {{"start", "-10"}}}}, {}},
      {"parts one after the other", {{"point", {}}, {"point", {{"start", "2"}}}}, {}},
      {"box with a negative count names --002 --001 --003 --002 --001",
       {{"box", {{"n1", "-3"}, {"n2", "2"}}}},
       {repeats("-002")}},
      {"a second part on the first's numbers",
       {{"pipe", {}}, {"point", {{"start", "20"}}}},
       {repeats("020")}},
      {"a second part whose run covers the first's start",
       {{"point", {{"start", "5"}}}, {"row", {}}},
       {repeats("005")}},
      {"the same point twice", {{"point", {}}, {"point", {}}}, {repeats("001")}},
      {"a run wrapping onto numbers given before",
       {{"point", {{"start", "-2147483648"}}}, {"pipe", {{"n", "2"}, {"start", "2147483647"}}}},
       {repeats("-2147483648")}},
      {"no fiber: a negative count", {{"pipe", {{"n", "-5"}}}}, {none}},
      {"no fiber in two parts", {{"pipe", {{"n", "-1"}}}, {"circle", {{"n", "-1"}}}}, {none}},
      {"a line of 256 characters passes", {{"point", {{"material", material212}}}}, {}},
      {"a line of 257 characters", {{"point", {{"material", material212 + "M"}}}}, {longLines("001")}},
      {"a data line of 257 characters, the second fiber's: 90.000000 then 110.000000",
       {{"row", {{"n", "2"}, {"element", std::string(231, 'E')}, {"coord1", "100"}}}},
       {longLines("002")}},
      {"every warning at once",
       {{"point", {{"material", material212 + "M"}}}, {"point", {{"start", "1"}}}},
       {repeats("001"), longLines("001")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Watched watched = Watch(c.prints);
    EXPECT_EQ(watched.warnings, c.warnings);
    // Holds for the cases with warnings too: the watch reports and leaves the text as it is.
    EXPECT_EQ(watched.lines, watched.direct);
  }
}

// The watch passes on the count a Print announces, so a sink may still refuse it.
TEST(ListingCheck, PassesEveryCallOn) {
  struct Refusing : LineListing {
    // Throws on the announced count alone, before a line has arrived.
    void ExpectFibers(std::int64_t count) override {
      if (count > 3) throw InputError();
    }
  };
  Refusing listing;
  ListingCheck check(listing);
  const SectionKind& pipe = *FindSectionKind("pipe");
  std::vector<std::string> texts;
  for (const SectionField& field : pipe.fields) texts.emplace_back(field.defaultText);
  // The pipe's defaults announce 20 fibers, above the 3 allowed, so the exception must travel back
  // through the watch and out of RunPrint.
  EXPECT_THROW(RunPrint(pipe, texts, check), InputError);
  EXPECT_TRUE(listing.lines().empty());
  // An announced count is not taken for fibers: none was written, so the watch still reports an
  // empty listing after the failure.
  EXPECT_EQ(check.Warnings(), std::vector<std::string>{"the listing holds no fiber"});
}

}  // namespace
}  // namespace tessaline
