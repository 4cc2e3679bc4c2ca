/*
 * Pins, character by character, how numbers are turned into text: six fixed decimals, fiber
 * numbers padded to three digits, and a general form of up to fifteen significant digits.
 * RoundArea is checked through FormatGeneral, because the two together decide how an area reads.
 * The tables sit on the edges where a form changes or a rounding carries, and fiber numbers are
 * also compared with the C library.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "core/NumberText.h"
#include "core/PrintErrors.h"
#include "tests/TestSupport.h"

namespace tessaline {
namespace {

struct FixedCase {
  // Extended, so that a case can lie beyond the double range. A literal without the L suffix is
  // first rounded to a double, and it is that double's exact value which gets rounded, not the
  // decimal written here.
  Extended value;
  const char* expected;
};

// Two roundings follow each other: to eighteen significant digits, then to six decimals with
// halves going away from zero. From 10^18 on, the whole part has more than eighteen digits and the
// exponent form takes over.
TEST(FormatFixed, SixDecimalsRoundedHalfAwayOnTheEighteenDigitExpansion) {
  const FixedCase cases[] = {
      {93.83039235653809, "93.830392"},
      {20, "20.000000"},
      {0, "0.000000"},
      {-0.0, "0.000000"},
      {0.0078125, "0.007813"},  // an exact half rounds away from zero
      {-0.0078125, "-0.007813"},
      {0.0234375, "0.023438"},
      {-0.0000004, "0.000000"},  // never "-0.000000"
      {-0.0000005, "0.000000"},  // the double lies just below the half
      {-0.0000006, "-0.000001"},
      {0.0000015, "0.000002"},
      {1e-7, "0.000000"},
      {1e-300, "0.000000"},
      {1.1267045, "1.126705"},  // 1.12670449999999999768: eighteen digits end in ...50000000000
      {0.9999995, "1.000000"},  // the carry runs out of the first digit
      {9.9999995, "9.999999"},
      {-999999.9999995, "-999999.999999"},
      {98765432109876.55, "98765432109876.546900"},  // eighteen significant digits, then "0"
      {123456789012.3456789, "123456789012.345673"},
      {999999999999999872.0, "999999999999999872.000000"},  // the largest double below 10^18
      {1e17, "100000000000000000.000000"},
      {1e18, "1E18"},
      {1.5e20, "1.5E20"},
      {-2.5e19, "-2.5E19"},
      {1.7976931348623157e308, "1.79769313486231571E308"},
      {1e600L, "1E600"},  // an extended quotient beyond the double range
  };
  for (const FixedCase& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(c.value));
    EXPECT_EQ(FormatFixed(c.value), c.expected);
    // FormatFixedTo is given a double, which 1e600 does not fit, so the largest values are left to
    // FormatFixed.
    if (c.value < 1e308L) {
      char text[MaxNumberTextLength];
      const std::string_view written = FormatFixedTo(text, static_cast<double>(c.value));
      EXPECT_EQ(written, c.expected);
      // The text must begin at the start of the caller's buffer, not somewhere inside it.
      EXPECT_EQ(written.data(), text);
    }
  }
}

// The sign does not count towards the three digits, so -5 gives -005, and longer numbers are
// written whole.
TEST(FormatFiberNumber, AtLeastThreeDigits) {
  const std::pair<std::int32_t, const char*> cases[] = {
      {1, "001"},
      {7, "007"},
      {42, "042"},
      {0, "000"},
      {999, "999"},
      {1000, "1000"},
      {1234, "1234"},
      {-5, "-005"},
      {-100, "-100"},
      {99999, "99999"},
      {100000, "100000"},
      {1000001, "1000001"},
      {12345678, "12345678"},
      {-999999999, "-999999999"},
      {1000000000, "1000000000"},
      {INT_MAX, "2147483647"},
      {INT_MIN, "-2147483648"},
  };
  for (const auto& [number, expected] : cases) EXPECT_EQ(FormatFiberNumber(number), expected) << number;
}

// Next to every power of ten, where the digits are written in other pieces, and the C library's "%.3d".
TEST(FormatFiberNumber, EveryDigitCountAsPrintfWritesIt) {
  // 64-bit, because the last step takes power to 10^10, past a 32-bit integer, before the loop
  // ends.
  for (std::int64_t power = 1; power <= 1000000000; power *= 10) {
    for (std::int64_t delta = -12; delta <= 12; ++delta) {
      for (const std::int64_t value : {power + delta, -(power + delta)}) {
        // Loses nothing: the largest magnitude is 1000000012, below 2^31.
        const std::int32_t number = static_cast<std::int32_t>(value);
        char expected[16];
        std::snprintf(expected, sizeof expected, "%.3d", number);
        EXPECT_EQ(FormatFiberNumber(number), expected) << number;
      }
    }
  }
}

// The form is chosen after rounding to fifteen digits. 999999999999999.5 rounds up to 10^15 and so
// becomes 1E15, while the same number ending in .4 stays plain; at the low end the exponent starts
// below 0.0001.
TEST(FormatGeneral, FifteenSignificantDigitsAndTheExponentForms) {
  const FixedCase cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {20, "20"},
      {0.5, "0.5"},
      {298.451302, "298.451302"},
      {10000000000, "10000000000"},
      {0.0001, "0.0001"},
      {0.000123, "0.000123"},
      {0.00009999999999999999, "0.0001"},  // rounds up to 10^-4 and leaves the exponent form
      {0.00005, "5E-5"},
      {1e-5, "1E-5"},
      {1.2e-5, "1.2E-5"},
      {-5e-5, "-5E-5"},
      {1e-6, "1E-6"},
      {999999999999999.4, "999999999999999"},
      {999999999999999.5, "1E15"},
      {1e15, "1E15"},
      {1234567890123456, "1.23456789012346E15"},
      {123456789012345.6, "123456789012346"},
      {-3298.672286, "-3298.672286"},
      {1e300, "1E300"},
  };
  for (const FixedCase& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(c.value));
    EXPECT_EQ(FormatGeneral(c.value), c.expected);
  }
}

// An area is rounded twice, to six decimals and then to fifteen significant digits.
// 1234567890.123456 survives the first but has sixteen digits, so it prints as 1234567890.12346.
TEST(RoundArea, PrintsTheSixDecimalRoundingWithoutTrailingZeros) {
  const FixedCase cases[] = {
      {298.45130209103, "298.451302"},
      {95 * 3.1415926535897932385L, "298.451302"},
      {20, "20"},
      {314.2, "314.2"},
      {0.5, "0.5"},
      {2.0L / 3, "0.666667"},
      {1000.0L / 3, "333.333333"},
      {314.15926535, "314.159265"},
      {0.0000004, "0"},
      {0.000001, "1E-6"},
      {0.00005, "5E-5"},
      {0.000099, "9.9E-5"},
      {0.0001, "0.0001"},
      {1234567890.123456, "1234567890.12346"},
      {-3298.67228646, "-3298.672286"},
      {1e15, "1E15"},
  };
  for (const FixedCase& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(c.value));
    EXPECT_EQ(FormatGeneral(RoundArea(c.value)), c.expected);
  }
}

// Both values fit an Extended, so the overflow comes from the limit of a double and is raised for
// either sign.
TEST(RoundArea, BeyondTheDoubleRangeOverflowsWhenStored) {
  EXPECT_THROW_MSG(RoundArea(1e309L), ArithmeticError, "Floating point overflow");
  EXPECT_THROW_MSG(RoundArea(-1e400L), ArithmeticError, "Floating point overflow");
}

}  // namespace
}  // namespace tessaline
