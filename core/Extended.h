#pragma once
// The arithmetic of a Print: every formula in the x87 80-bit extended format, values "stored" as
// doubles at the points where a generator stores them, and the three arithmetic failures.

#include <cstdint>
#include <limits>

namespace tessaline {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384,
              "Tessaline computes in the x87 80-bit extended format (64-bit significand): build for x86-64");

// Throws the ArithmeticError for a value that cannot be stored: overflow, or invalid for not a number.
[[noreturn]] void ThrowNotStorable(Extended value);

inline constexpr Extended Pi = 3.1415926535897932385L;
inline constexpr Extended TwoPi = 6.283185307179586477L;

// Rounds an extended value to the double it is stored as.
// Throws ArithmeticError "Floating point overflow" when it lies beyond the double range.
// Store(1e308L) -> 1e308;  Store(1e309L) -> throws;  Store(1e-330L) -> 0 (underflow is silent).
inline double Store(Extended value) {
  const double stored = static_cast<double>(value);
  if (!(stored - stored == 0)) [[unlikely]]
    ThrowNotStorable(value);  // infinite or not a number
  return stored;
}

// dividend / divisor. Throws ArithmeticError "Floating point division by zero" for a non-zero dividend
// over zero and "Invalid floating point operation" for 0 / 0.
// Divide(2, 4) -> 0.5;  Divide(TwoPi, 0) -> throws division by zero;  Divide(0, 0) -> throws invalid.
Extended Divide(Extended dividend, Extended divisor);

// Extended cosine and sine; 0 for an argument whose magnitude is 2^63 or more.
Extended Cos(Extended x);
Extended Sin(Extended x);

// The 32-bit whole-number sum of a first fiber number and an offset, wrapping as the listing's
// numbers do: FiberNumber(1, 19) -> 20;  FiberNumber(2147483647, 1) -> -2147483648.
constexpr std::int32_t FiberNumber(std::int32_t first, std::int64_t offset) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(first) + static_cast<std::uint32_t>(offset));
}

// rnd of a value of magnitude 2^62 or more (or not a number).
std::int32_t RoundLarge(Extended value);

// The pixel rounding: to the nearest whole number, a half to the even neighbour; the low 32 bits of the
// 64-bit result. Throws ArithmeticError "Invalid floating point operation" beyond the 64-bit range.
// rnd(2.5) -> 2;  rnd(3.5) -> 4;  rnd(-2.5) -> -2;  rnd(107.5) -> 108;  rnd(1e19) -> throws
inline std::int32_t rnd(Extended value) {
  if (!(value > -0x1p62L && value < 0x1p62L)) [[unlikely]]
    return RoundLarge(value);
  // fistp rounds in the x87 rounding mode, which stays round-to-nearest-even; the compiler's own
  // conversion would switch the mode to truncation and back, and an 80-bit store is slower still.
  long long rounded;
  __asm__("fistpll %0" : "=m"(rounded) : "t"(value) : "st");
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(rounded));
}

}  // namespace tessaline
