/*
 * Checks the extended-precision arithmetic at its edges: storing into a double, division by zero,
 * the range of Cos and Sin, 32-bit wrapping and rounding, and the full stop that ErrorDisplayText
 * adds. The tests share no state and compare for exact equality, so a change in the last bit
 * fails.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Extended.h"
#include "core/PrintErrors.h"
#include "diagram/CheckDiagram.h"
#include "tests/TestSupport.h"

namespace tessaline {
namespace {

TEST(Store, RoundsToDoubleAndOverflowsBeyondItsRange) {
  EXPECT_EQ(Store(0.1L), 0.1);
  EXPECT_EQ(Store(1e308L), 1e308);
  EXPECT_EQ(Store(-1.7976931348623157e308L), -1.7976931348623157e308);
  EXPECT_EQ(Store(1e-330L), 0);  // underflow is silent
  EXPECT_THROW_MSG(Store(1e309L), ArithmeticError, "Floating point overflow");
  EXPECT_THROW_MSG(Store(-1e400L), ArithmeticError, "Floating point overflow");
}

// The numerator decides the message: nonzero over zero is a division by zero, while zero of either
// sign over zero is invalid.
TEST(Divide, DivisionByZeroAndInvalidOperation) {
  EXPECT_EQ(Divide(2, 4), 0.5L);
  EXPECT_THROW_MSG(Divide(TwoPi, 0), ArithmeticError, "Floating point division by zero");
  EXPECT_THROW_MSG(Divide(-1, 0), ArithmeticError, "Floating point division by zero");
  EXPECT_THROW_MSG(Divide(0, 0), ArithmeticError, "Invalid floating point operation");
  EXPECT_THROW_MSG(Divide(-0.0L, 0), ArithmeticError, "Invalid floating point operation");
}

TEST(Trigonometry, ExtendedBelowTwoToTheSixtyThreeAndZeroFromThere) {
  const Extended limit = std::ldexp(1.0L, 63);
  EXPECT_EQ(Cos(0), 1);
  EXPECT_EQ(Sin(Pi / 2), 1);
  EXPECT_EQ(Cos(limit), 0);
  EXPECT_EQ(Sin(-limit), 0);
  EXPECT_EQ(Cos(1e300L), 0);
  // The neighbour below 2^63 is 2^63 - 1/2; it must still reach the library, so the cut-off sits
  // at exactly 2^63.
  EXPECT_EQ(Sin(std::nextafter(limit, 0.0L)), std::sin(std::nextafter(limit, 0.0L)));
  EXPECT_NE(Sin(std::nextafter(limit, 0.0L)), 0);
}

TEST(Constants, PiAndTheFullTurnAreTheExtendedConstants) {
  EXPECT_EQ(Pi, 0xc.90fdaa22168c235p-2L);
  EXPECT_EQ(TwoPi, 2 * Pi);
}

TEST(FiberNumber, WrapsLikeA32BitSum) {
  EXPECT_EQ(FiberNumber(1, 19), 20);
  EXPECT_EQ(FiberNumber(-5, 0), -5);
  EXPECT_EQ(FiberNumber(2147483647, 1), -2147483647 - 1);
  EXPECT_EQ(FiberNumber(1, -10), -9);
}

TEST(Rnd, NearestWithHalvesToEven) {
  // The whole value is rounded first and its low 32 bits are then read as signed. In the last case
  // 8791167213972718669.5 goes to the even ...670, whose low 32 bits are 3857155150, or -437812146
  // as an int.
  const std::pair<Extended, int> cases[] = {
      {2.5L, 2},
      {3.5L, 4},
      {-2.5L, -2},
      {-3.5L, -4},
      {142.5L, 142},
      {107.5L, 108},
      {0.49999L, 0},
      {-0.5L, 0},
      {125.0L, 125},
      {1.5L, 2},
      {4294967296.0L + 7, 7},  // low 32 bits
      {2147483648.0L, -2147483647 - 1},
      // From 2^62 to 2^63 the extended unit is 1/2, so halves still occur there.
      {0x1p62L + 0.5L, 0},
      {0x1p62L + 1.5L, 2},
      {-(0x1p62L + 2.5L), -2},
      {8791167213972718669.5L, -437812146},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(rnd(value), expected) << static_cast<double>(value);
}

TEST(Rnd, BeyondTheSixtyFourBitRangeIsInvalid) {
  EXPECT_EQ(rnd(9223372036854774784.0L), -1024);  // 2^63 - 1024: its low 32 bits
  EXPECT_THROW_MSG(rnd(9223372036854775808.0L), ArithmeticError, "Invalid floating point operation");
  EXPECT_THROW_MSG(rnd(-1e19L), ArithmeticError, "Invalid floating point operation");
  EXPECT_EQ(rnd(-9223372036854775808.0L), 0);
  // The range is judged after rounding: this tie lies between 2^63 - 1 and the even 2^63, and goes
  // to the one that no longer fits.
  EXPECT_THROW_MSG(rnd(0x1p63L - 0.5L), ArithmeticError,
                   "Invalid floating point operation");  // rounds to 2^63
  EXPECT_EQ(rnd(-0x1p63L + 0.5L), 0);                    // rounds to -2^63, which fits
}

// The last byte is compared with '.', 0x2E: '/' at 0x2F gets a stop, '-' at 0x2D does not. The
// UTF-8 case ends in a byte above 0x7F, which must count as later, not as a negative char.
TEST(ErrorDisplayText, AddsAFullStopAfterACharacterThatSortsAfterIt) {
  EXPECT_EQ(ErrorDisplayText("Floating point overflow"), "Floating point overflow.");
  EXPECT_EQ(ErrorDisplayText("'' is not a valid floating point value"),
            "'' is not a valid floating point value.");
  EXPECT_EQ(ErrorDisplayText(""), "");
  EXPECT_EQ(ErrorDisplayText("Done."), "Done.");
  EXPECT_EQ(ErrorDisplayText("a-"), "a-");
  EXPECT_EQ(ErrorDisplayText("a)"), "a)");
  EXPECT_EQ(ErrorDisplayText("a "), "a ");
  EXPECT_EQ(ErrorDisplayText("a!"), "a!");
  EXPECT_EQ(ErrorDisplayText("a/"), "a/.");
  EXPECT_EQ(ErrorDisplayText("1"), "1.");
  EXPECT_EQ(ErrorDisplayText("数据"), "数据.");
}

}  // namespace
}  // namespace tessaline
