/*
 * Pins down how typed text becomes an extended real, a 32-bit integer or a name of at most 255
 * bytes. Accepted numbers are compared exactly, with no tolerance; refused ones must throw
 * ConversionError with the whole text quoted in its message. ReadName refuses nothing here: it
 * only shortens. The tests share no state, so each can run alone.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "core/PrintErrors.h"
#include "core/Readers.h"
#include "tests/TestSupport.h"

namespace tessaline {
namespace {

struct RealCase {
  const char* text;
  // Extended rather than double, so values such as 1e499 fit; fractions like 0.1 need the L suffix
  // in the table, since the nearest double is a different number where long double is wider.
  Extended expected;
};

// A lone point reads as 0, and an exponent mark without digits counts as exponent 0. Leading zeros
// do not bring an exponent nearer its limit: 0000000003 is still 3.
TEST(ReadReal, AcceptsTheRealGrammar) {
  const RealCase cases[] = {
      {" 12.5 ", 12.5},
      {"+3", 3},
      {"-3", -3},
      {"1e3", 1000},
      {"1E3", 1000},
      {"1e+3", 1000},
      {"2.5e-3", 0.0025L},
      {"5", 5},
      {"5.", 5},
      {".5", 0.5},
      {".", 0},
      {"-.", 0},
      {"1E", 1},
      {"1e+", 1},
      {"   7", 7},
      {"007.50", 7.5},
      {"0.1", 0.1L},
      {"1e499", 1e499L},
      {"1e0000000003", 1000},
      {"1e-499", 1e-499L},
      {"123456789012345678901234567890", 123456789012345678901234567890.0L},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadReal(c.text), c.expected);
  }
  // -0 equals 0 under EXPECT_EQ, so the sign needs its own check.
  EXPECT_TRUE(std::signbit(ReadReal("-0")));
}

TEST(ReadReal, PassesValuesBeyondTheDoubleRange) {
  // Accepted as text; storing it fails later with "Floating point overflow".
  EXPECT_EQ(ReadReal("1e400"), 1e400L);
  EXPECT_EQ(ReadReal("1e500"), 1e500L);
  EXPECT_EQ(ReadReal("-1e400"), -1e400L);
  EXPECT_EQ(ReadReal("1e-400"), 1e-400L);
}

// Spaces around a number are accepted, tabs are not.
TEST(ReadReal, RejectsEverythingElseWithTheTextInTheMessage) {
  const char* cases[] = {"",        " ",   "-",  "+",    "e5",    "1,5", "1.5.5",   "1 5",  "1e5000",
                         "1e50000", "$",   "0x", "0x10", "nan",   "inf", "0x1p3",   "\t1",  "1\t",
                         "1e5.0",   "--1", "1-", "E",    "1e--5", "１",  "1,000.1", "12abc"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_THROW_MSG(ReadReal(text), ConversionError,
                     "'" + std::string(text) + "' is not a valid floating point value");
  }
}

// A NUL would end the message where it is read as a C string: such a text is shown escaped, whole.
TEST(ReadReal, ATextWithANulIsShownEscapedInTheMessage) {
  // The literal is split because \0 followed by 5 would be one octal escape, and the length 6 is
  // given because the text would otherwise end at the NUL.
  const std::string nul(
      "4.\0"
      "5\t\\",
      6);
  EXPECT_THROW_MSG(ReadReal(nul), ConversionError, "'4.\\x005\\t\\\\' is not a valid floating point value");
  EXPECT_THROW_MSG(ReadInteger(std::string("\0", 1)), ConversionError,
                   "'\\x00' is not a valid integer value");
}

TEST(ReadReal, ExponentReadingStopsAtFiveHundred) {
  EXPECT_EQ(ReadReal("1e499"), 1e499L);
  EXPECT_EQ(ReadReal("1e509"), 1e509L);  // 50 < 500, then 509 stops with no digit left
  // 5, 50, 509: reading stops there, and the 0 left over spoils the text.
  EXPECT_THROW_MSG(ReadReal("1e5090"), ConversionError, "'1e5090' is not a valid floating point value");
  EXPECT_THROW_MSG(ReadReal("1e500 0"), ConversionError, "'1e500 0' is not a valid floating point value");
}

TEST(ReadReal, BeyondTheExtendedRangeIsRejected) {
  // 1e4500 times 1e500 is 1e5000, beyond the extended maximum of about 1.2e4932, though the
  // exponent 500 alone is accepted.
  const std::string beyond = std::string("1") + std::string(4500, '0') + "e500";
  EXPECT_THROW_MSG(ReadReal(beyond), ConversionError, "'" + beyond + "' is not a valid floating point value");
  // Too small is not an error: 1e-4961 lies below the least subnormal and reads as 0.
  EXPECT_EQ(ReadReal(std::string("0.") + std::string(4960, '0') + "1"), 0);
}

TEST(ReadReal, UsesTheGivenDecimalSeparator) {
  EXPECT_EQ(ReadReal("1,5", ","), 1.5);
  EXPECT_EQ(ReadReal(",5", ","), 0.5);
  EXPECT_THROW_MSG(ReadReal("1.5", ","), ConversionError, "'1.5' is not a valid floating point value");
  EXPECT_EQ(ReadReal("1٫5", "٫"), 1.5);  // a separator of more than one byte
}

// Hexadecimal fills all 32 bits as a pattern, so $FFFFFFFF is -1 and $80000000 is INT_MIN, which
// negation leaves unchanged. Decimal must lie within the signed range.
TEST(ReadInteger, AcceptsDecimalAndHexadecimal) {
  const std::pair<const char*, std::int32_t> cases[] = {
      {" 20", 20},
      {"20", 20},
      {"+20", 20},
      {"-20", -20},
      {"$14", 20},
      {"x14", 20},
      {"X14", 20},
      {"0x14", 20},
      {"0X14", 20},
      {"-$1", -1},
      {"$FFFFFFFF", -1},
      {"$ffffffff", -1},
      {"$7FFFFFFF", INT_MAX},
      {"$80000000", INT_MIN},
      {"-$80000000", INT_MIN},
      {"$000000001", 1},
      {"-2147483648", INT_MIN},
      {"2147483647", INT_MAX},
      {"0", 0},
      {"-0", 0},
      {"0000000000000000000042", 42},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ReadInteger(text), expected);
  }
}

TEST(ReadInteger, RejectsEverythingElseWithTheTextInTheMessage) {
  // Unlike ReadReal, a trailing space is refused. $100000000 needs a 33rd bit, and a sign must
  // precede the prefix.
  const char* cases[] = {"",     "20 ",        " ",           "-",
                         "+",    "$",          "0x",          "x",
                         "20.0", "2147483648", "-2147483649", "$100000000",
                         "1e3",  "0x1G",       "- 1",         "$-1",
                         "1,5",  "twenty",     "\t20",        "99999999999999999999"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_THROW_MSG(ReadInteger(text), ConversionError,
                     "'" + std::string(text) + "' is not a valid integer value");
  }
}

TEST(ReadName, CutsAt255BytesButNeverInsideACharacter) {
  EXPECT_EQ(ReadName("_PickedSet2"), "_PickedSet2");
  EXPECT_EQ(ReadName(""), "");
  EXPECT_EQ(ReadName(std::string(300, 'a')), std::string(255, 'a'));
  EXPECT_EQ(ReadName(std::string(255, 'a')), std::string(255, 'a'));
  // "单" is three bytes: 254 + 3 would end at byte 257, so it goes whole.
  EXPECT_EQ(ReadName(std::string(254, 'a') + "单元"), std::string(254, 'a'));
  // 252 + 3 is exactly 255, so the first character stays and the second goes.
  EXPECT_EQ(ReadName(std::string(252, 'a') + "单元"), std::string(252, 'a') + "单");
  EXPECT_EQ(ReadName(std::string(253, 'a') + "é"), std::string(253, 'a') + "é");
  EXPECT_EQ(ReadName(std::string(254, 'a') + "é"), std::string(254, 'a'));
  // Four bytes from 253 would end at 257, so the cut falls back to 253, two bytes short of the
  // limit.
  EXPECT_EQ(ReadName(std::string(253, 'a') + "😀"), std::string(253, 'a'));
  // Bytes that are not UTF-8 are cut like any others.
  EXPECT_EQ(ReadName(std::string(300, '\x80')), std::string(255, '\x80'));
}

}  // namespace
}  // namespace tessaline
