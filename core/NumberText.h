#pragma once
// The number texts of the listing. Each is formed from the eighteen-significant-digit decimal
// expansion of the value (correctly rounded, ties to even) and then rounded as its format says.
// The listing always writes "." as the decimal separator: ABAQUS reads "." and splits fields at ",".

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/Extended.h"

namespace tessaline {

// Longest text any of the formats below can give, sign and exponent included.
inline constexpr std::size_t MaxNumberTextLength = 32;
// Room for one number text; the ...To forms write at its start and give back the text written.
using NumberTextBuffer = std::span<char, MaxNumberTextLength>;

// The text of "%.6f": six decimals, rounded half away from zero on the eighteen-digit expansion;
// from 10^18 on the exponent form d[.ddd]En. Never "-0.000000".
// FormatFixed(93.83039235653809) -> "93.830392";  FormatFixed(0.0078125) -> "0.007813"
// FormatFixed(-0.0000005) -> "0.000000";  FormatFixed(98765432109876.55) -> "98765432109876.546900"
// FormatFixed(1e18) -> "1E18";  FormatFixed(-2.5e19) -> "-2.5E19"
std::string FormatFixed(Extended value);

// FormatFixed of a stored double, written at the start of `out`, without an allocation.
// FormatFixedTo(buffer, 93.83039235653809) -> "93.830392", a view of buffer's first nine bytes
std::string_view FormatFixedTo(NumberTextBuffer out, double value);

// The text of "%.3d": at least three digits, "-" before a negative number.
// FormatFiberNumber(7) -> "007";  FormatFiberNumber(1234) -> "1234";  FormatFiberNumber(-5) -> "-005"
std::string FormatFiberNumber(std::int32_t number);
std::string_view FormatFiberNumberTo(NumberTextBuffer out, std::int32_t number);

// At most fifteen significant digits, trailing zeros dropped; the exponent form below 0.0001 and
// from 10^15 on.
// FormatGeneral(298.451302) -> "298.451302";  FormatGeneral(20) -> "20";  FormatGeneral(0.00005) -> "5E-5"
// FormatGeneral(123456789012345.6) -> "123456789012346";  FormatGeneral(1e15) -> "1E15"
std::string FormatGeneral(Extended value);
std::string_view FormatGeneralTo(NumberTextBuffer out, Extended value);

// The area of a fiber: the double that ReadReal gives for FormatFixed(area), stored.
// Throws ArithmeticError "Floating point overflow" when that lies beyond the double range.
// RoundArea(298.45130209103) -> 298.451302;  RoundArea(2.0L / 3) -> 0.666667;  RoundArea(4e-7) -> 0
double RoundArea(Extended area);

}  // namespace tessaline
