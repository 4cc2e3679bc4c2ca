// Hostile field texts in every section kind: each gives exactly its listing or its message.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "sections/Sections.h"
#include "tests/PrintHarness.h"

namespace tessaline::testing {
namespace {

using Reader = FieldReader;

// Each kind's listing with the window's defaults: its length and its first data line.
struct KindDefaults {
  std::string_view kind;
  // Two header lines, then a keyword line and a data line for each fiber: 42 lines are 20 fibers,
  // and the 4 of the point are a single one.
  std::size_t lines;
  // Starts with the default element set name, which the names test cuts off and replaces by its
  // own.
  std::string_view firstData;
};
constexpr KindDefaults Defaults[] = {
    {"pipe", 42, "_PickedSet2,298.451302,93.830392,14.861274"},
    {"box", 82, "_PickedSet2,200,-90.000000,95.000000"},
    {"isection", 62, "_PickedSet2,300,-135.000000,155.000000"},
    {"plate", 22, "_PickedSet2,200,-90.000000,0.000000"},
    {"circle", 42, "_PickedSet2,314.2,100.000000,0.000000"},
    {"row", 22, "_PickedSet2,314.2,-90.000000,0.000000"},
    {"point", 4, "_PickedSet2,20,0.000000,0.000000"},
};

// What a number field makes of a text.
enum class Reading { Rejected, Overflows, Accepted };

// One text with a separate verdict for real and for integer fields, because the two readers
// disagree on some: "$14" is an integer in hexadecimal but no real, and 2147483648 is a real but
// one too large for a 32-bit integer.
struct NumberCase {
  std::string text;
  Reading real;
  Reading integer;
};

const std::vector<NumberCase>& NumberCases() {
  // The verdicts hold for "." as the decimal symbol, so "1,5" is refused. 1e400 is well formed but
  // beyond the largest double, about 1.8e308, and overflows; 1e5000 is already refused as text.
  // Three hundred nines are about 1e300, which still fits a double.
  static const std::vector<NumberCase> cases = {
      {"", Reading::Rejected, Reading::Rejected},
      {"   ", Reading::Rejected, Reading::Rejected},
      {"\t", Reading::Rejected, Reading::Rejected},
      {"\t20", Reading::Rejected, Reading::Rejected},
      {"20\t", Reading::Rejected, Reading::Rejected},
      {"1,5", Reading::Rejected, Reading::Rejected},
      {"1.5.5", Reading::Rejected, Reading::Rejected},
      {"$", Reading::Rejected, Reading::Rejected},
      {"0x", Reading::Rejected, Reading::Rejected},
      {"-", Reading::Rejected, Reading::Rejected},
      {"+", Reading::Rejected, Reading::Rejected},
      {"nan", Reading::Rejected, Reading::Rejected},
      {"inf", Reading::Rejected, Reading::Rejected},
      {"1e400", Reading::Overflows, Reading::Rejected},
      {"-1e400", Reading::Overflows, Reading::Rejected},
      {"1e5000", Reading::Rejected, Reading::Rejected},
      {"2147483648", Reading::Accepted, Reading::Rejected},
      {"-2147483649", Reading::Accepted, Reading::Rejected},
      {"$14", Reading::Rejected, Reading::Accepted},
      {"\xff\xfe\x80", Reading::Rejected, Reading::Rejected},
      {std::string(300, '9'), Reading::Accepted, Reading::Rejected},
  };
  return cases;
}

// Every field is read before anything is drawn or written, so a text that its field's reader refuses
// stops the Print there in every kind, whatever the field: the output box empty, the diagram erased.
TEST(HostileInput, ANumberFieldThatDoesNotReadStopsThePrintWithItsMessage) {
  // Goes through the kinds' own field tables, so a kind or number field added there is tested
  // without a change here.
  for (const SectionKind& kind : SectionKinds()) {
    for (const SectionField& field : kind.fields) {
      const Reader reader = field.reader;
      if (reader != Reader::Real && reader != Reader::Integer) continue;
      for (const NumberCase& c : NumberCases()) {
        SCOPED_TRACE(std::string(kind.name) + " --" + std::string(field.symbol) + "='" + c.text + "'");
        const Reading reading = reader == Reader::Real ? c.real : c.integer;
        // An accepted text gives no reader's message to expect; the listings of such texts are
        // checked further down.
        if (reading == Reading::Accepted) continue;
        // The other fields keep their defaults, so the failure can only come from this one text.
        const PrintOutcome out = RunSection(kind.name, {{field.symbol, c.text}});
        if (reading == Reading::Overflows) {
          EXPECT_EQ(out.failure, Failure::Arithmetic);
          EXPECT_EQ(out.message, "Floating point overflow");
        } else {
          EXPECT_EQ(out.failure, Failure::Conversion);
          // The message quotes the text as typed, blanks, tabs and invalid bytes included.
          EXPECT_EQ(out.message, "'" + c.text + "' is not a valid " +
                                     (reader == Reader::Real ? "floating point" : "integer") + " value");
        }
        EXPECT_TRUE(out.lines.empty());
        EXPECT_EQ(out.ops, std::vector<DrawOp>{{DrawOp::Kind::Erase}});
      }
    }
  }
}

// A name is taken as typed, whatever it holds, and cut to 255 bytes but never inside a character; it
// stands in every keyword line (material) or every data line (element set), and nothing else changes.
TEST(HostileInput, NamesAreTakenAsTypedInEveryLineOfEveryKind) {
  struct NameCase {
    std::string text;
    std::string expected;
  };
  // The last case is 254 bytes followed by two characters of three bytes each in UTF-8. A plain
  // cut at 255 would keep the first byte of the first character, so the name ends at 254. Bytes
  // that are not valid UTF-8 pass unchanged.
  const NameCase cases[] = {
      {"", ""},
      {"   ", "   "},
      {"\tSet\t1", "\tSet\t1"},
      {"1,5", "1,5"},
      {"nan", "nan"},
      {"$", "$"},
      {"1e400", "1e400"},
      {"-2147483649", "-2147483649"},
      {"\xff\xfe\x80", "\xff\xfe\x80"},
      {std::string(300, 'N'), std::string(255, 'N')},
      {std::string(254, 'N') + "单元", std::string(254, 'N')},
  };
  for (const KindDefaults& kind : Defaults) {
    for (const NameCase& c : cases) {
      SCOPED_TRACE(std::string(kind.kind) + " '" + c.text.substr(0, 20) + "'");
      const PrintOutcome element = RunSection(kind.kind, {{"element", c.text}});
      ASSERT_EQ(element.failure, Failure::None);
      // Stops here on a wrong count, before the checks below index into the lines.
      ASSERT_EQ(element.lines.size(), kind.lines);
      // The expected line is the default one with its leading "_PickedSet2" exchanged for the
      // name; the rest, from the comma on, must stay the same.
      EXPECT_EQ(element.Data(0),
                c.expected + std::string(kind.firstData.substr(std::string_view("_PickedSet2").size())));
      for (std::size_t k = 0; 3 + 2 * k < element.lines.size(); ++k) {
        // The comma is compared too, so a name that was cut too late would not pass as a match.
        EXPECT_EQ(element.Data(k).substr(0, c.expected.size() + 1), c.expected + ",");
        // 38 is the length of the keyword line's start up to the comma after the material, leaving
        // out the number, which differs from fiber to fiber.
        EXPECT_EQ(element.Keyword(k).substr(0, 38), "*rebar,element=beam,material=iSteel01,");
      }
      const PrintOutcome material = RunSection(kind.kind, {{"material", c.text}});
      ASSERT_EQ(material.failure, Failure::None);
      ASSERT_EQ(material.lines.size(), kind.lines);
      EXPECT_EQ(material.Data(0), kind.firstData);
      for (std::size_t k = 0; 3 + 2 * k < material.lines.size(); ++k) {
        // Numbers have at least three digits: k = 8 gives 009 and k = 9 gives 010. The two
        // prefixes are enough below 100 fibers, and the longest default listing, the box's 82
        // lines, has 40.
        EXPECT_EQ(material.Keyword(k), "*rebar,element=beam,material=" + c.expected + ",name=rebar-" +
                                           (k < 9 ? "00" : "0") + std::to_string(k + 1));
      }
    }
  }
}

// Texts a reader does take, even hostile-looking ones, give exactly their listing.
TEST(HostileInput, AcceptedTextsGiveTheirExactListing) {
  // The separator is the decimal symbol the fields are read with, and lines is the whole expected
  // listing, not just a part of it.
  struct AcceptedCase {
    const char* name;
    Fields fields;
    const char* separator;
    std::vector<std::string> lines;
  };
  const std::string header[] = {"*Transverse Shear", "1e+10,1e+10"};
  const std::string keyword1 = "*rebar,element=beam,material=iSteel01,name=rebar-001";
  const std::string nines(300, '9');
  // The point prints a single fiber straight from its fields, so each text can be followed into
  // the output. "$14" is 16 + 4 = 20 and gives rebar-020. -1e-400 becomes zero and is written
  // without a minus sign. The nines round to the double nearest 1e300, which the area shows as
  // 1E300 and the coordinate, written with more digits, as 1.00000000000000005E300.
  const AcceptedCase cases[] = {
      {"beyond 32 bits in real fields",
       {{"A", "2147483648"}, {"coord1", "2147483648"}, {"coord2", "-2147483649"}},
       ".",
       {header[0], header[1], keyword1, "_PickedSet2,2147483648,2147483648.000000,-2147483649.000000"}},
      {"blanks around reals",
       {{"A", "  20"}, {"coord1", "1 "}, {"coord2", "   -2.5   "}},
       ".",
       {header[0], header[1], keyword1, "_PickedSet2,20,1.000000,-2.500000"}},
      {"the lowest 32-bit first number",
       {{"start", "-2147483648"}},
       ".",
       {header[0], header[1], "*rebar,element=beam,material=iSteel01,name=rebar--2147483648",
        "_PickedSet2,20,0.000000,0.000000"}},
      {"hexadecimal first number",
       {{"start", "$14"}},
       ".",
       {header[0], header[1], "*rebar,element=beam,material=iSteel01,name=rebar-020",
        "_PickedSet2,20,0.000000,0.000000"}},
      {"too small for a double is zero",
       {{"A", "1e-400"}, {"coord1", "-1e-400"}},
       ".",
       {header[0], header[1], keyword1, "_PickedSet2,0,0.000000,0.000000"}},
      {"a comma decimal symbol reads '1,5'; the listing still writes '.'",
       {{"A", "1,5"}, {"coord1", ",25"}},
       ",",
       {header[0], header[1], keyword1, "_PickedSet2,1.5,0.250000,0.000000"}},
      {"three hundred nines",
       {{"A", nines}, {"coord1", nines}},
       ".",
       {header[0], header[1], keyword1, "_PickedSet2,1E300,1.00000000000000005E300,0.000000"}},
  };
  for (const AcceptedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PrintOutcome out = RunSection("point", c.fields, c.separator);
    EXPECT_EQ(out.failure, Failure::None) << out.message;
    EXPECT_EQ(out.lines, c.lines);
  }
  // With "," as the decimal symbol a "." is what does not read.
  const PrintOutcome dot = RunSection("point", {{"A", "1.5"}}, ",");
  EXPECT_EQ(dot.failure, Failure::Conversion);
  EXPECT_EQ(dot.message, "'1.5' is not a valid floating point value");
  EXPECT_TRUE(dot.lines.empty());
}

// Where several fields are hostile, the Print stops at the first failure of its own order. Apart from the
// pipe (whose order its own test shows) every kind reads all its fields before it checks or divides.
TEST(HostileInput, TheFirstFailureInReadingOrderWins) {
  struct OrderCase {
    const char* kind;
    FailureCase ending;
  };
  // Each case pairs a failure that would come later with one that must win. For the box, a wall of
  // 250 would fail its check, but n1 is read before that check, so the message is about "$". For
  // the point both fields fail to read, and the area comes first.
  const OrderCase cases[] = {
      {"box",
       {"a bad count before the wall check",
        {{"t", "250"}, {"n1", "$"}},
        Failure::Conversion,
        "'$' is not a valid integer value"}},
      {"isection",
       {"a bad first number before a zero count",
        {{"n1", "0"}, {"start", "-"}},
        Failure::Conversion,
        "'-' is not a valid integer value"}},
      {"plate",
       {"an empty first number before the check",
        {{"t", "300"}, {"start", ""}},
        Failure::Conversion,
        "'' is not a valid integer value"}},
      {"circle",
       {"an overflowing coordinate before a zero count",
        {{"n", "0"}, {"coord2", "1e400"}},
        Failure::Arithmetic,
        "Floating point overflow"}},
      {"row",
       {"the first of three bad fields",
        {{"theta", "inf"}, {"element", "\t"}, {"start", "1e5000"}},
        Failure::Conversion,
        "'inf' is not a valid floating point value"}},
      {"point",
       {"an overflowing area before a bad coordinate",
        {{"A", "1e400"}, {"coord1", "nan"}},
        Failure::Arithmetic,
        "Floating point overflow"}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.kind);
    // Passes the one case as a range of length 1, pointing into the array above, which outlives
    // the call.
    ExpectFailures(c.kind, {&c.ending, 1});
  }
}

}  // namespace
}  // namespace tessaline::testing
