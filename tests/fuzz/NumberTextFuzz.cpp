// Any finite double into the number texts: the first eight bytes are its bit pattern. With ten bytes or
// more, the first ten are also taken as an x87 extended value (an unstored quotient such as an area);
// the first four are also a fiber number. Both values also go through the pixel rounding, and the eight
// bytes pick a six-decimal half whose neighbours are checked too.
// Each text must keep its grammar and read back within its own rounding.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Extended.h"
#include "core/NumberText.h"
#include "core/PrintErrors.h"
#include "core/Readers.h"
#include "diagram/CheckDiagram.h"
#include "tests/fuzz/FuzzCheck.h"

namespace tessaline::fuzz {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string Show(Extended v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.21Lg", v);
  return text;
}

// The significant digits of a number's digit string: from the first non-zero digit to the last one.
std::size_t SignificantDigits(std::string_view digits) {
  const std::size_t first = digits.find_first_not_of("0.");
  if (first == std::string_view::npos) return 0;
  std::size_t count = 0;
  for (std::size_t i = first; i <= digits.find_last_not_of("0."); ++i) count += IsDigit(digits[i]) ? 1 : 0;
  return count;
}

// d[.ddd]En: one digit, the others only if some is not zero and the last is not, then E and a plain
// decimal exponent ("-" allowed when `negativeExponent`). Returns the exponent, or nullopt.
std::optional<long> ExponentForm(std::string_view text, std::size_t maxDigits, bool negativeExponent) {
  const std::size_t e = text.find('E');
  if (e == std::string_view::npos) return std::nullopt;
  const std::string_view mantissa = text.substr(0, e);
  std::string_view exponent = text.substr(e + 1);
  if (mantissa.empty() || mantissa[0] < '1' || mantissa[0] > '9') return std::nullopt;
  if (mantissa.size() > 1) {
    if (mantissa.size() < 3 || mantissa[1] != '.' || mantissa.back() == '0') return std::nullopt;
    for (const char c : mantissa.substr(2)) {
      if (!IsDigit(c)) return std::nullopt;
    }
  }
  if (SignificantDigits(mantissa) > maxDigits) return std::nullopt;
  const bool negative = exponent.starts_with('-');
  if (negative && !negativeExponent) return std::nullopt;
  if (negative) exponent.remove_prefix(1);
  if (exponent.empty() || exponent[0] == '0') return std::nullopt;
  long value = 0;
  if (std::from_chars(exponent.data(), exponent.data() + exponent.size(), value).ptr !=
      exponent.data() + exponent.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

// "%.6f" as the listing writes it: [-]int.dddddd with at most eighteen significant digits and zeros
// after them, never "-0.000000"; from 10^18 on the exponent form with an exponent of 18 or more.
bool IsFixedText(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  if (const auto exponent = ExponentForm(text, 18, false)) return *exponent >= 18;
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos || point == 0 || text.size() - point != 7) return false;
  if (point > 1 && text[0] == '0') return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i != point && !IsDigit(text[i])) return false;
  }
  if (point > 18) return false;
  // Past the eighteenth significant digit every place shows "0".
  const std::size_t first = text.find_first_not_of("0.");
  if (first == std::string_view::npos) return !negative;
  std::size_t seen = 0;
  for (std::size_t i = first; i < text.size(); ++i) {
    if (!IsDigit(text[i])) continue;
    if (++seen > 18 && text[i] != '0') return false;
  }
  return true;
}

// Fifteen significant digits at most, no trailing zeros after the separator: "0", "20", "0.000123",
// "298.451302"; below 0.0001 and from 10^15 on the exponent form "1.2E-5", "1E15".
bool IsGeneralText(std::string_view text) {
  if (text == "0") return true;
  if (text.starts_with('-')) text.remove_prefix(1);
  if (const auto exponent = ExponentForm(text, 15, true)) return *exponent >= 15 || *exponent <= -5;
  if (text.empty() || !IsDigit(text[0])) return false;
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  for (const char c : whole) {
    if (!IsDigit(c)) return false;
  }
  if (whole.size() > 15 || (whole.size() > 1 && whole[0] == '0')) return false;
  if (point != std::string_view::npos) {
    const std::string_view fraction = text.substr(point + 1);
    if (fraction.empty() || fraction.back() == '0') return false;
    for (const char c : fraction) {
      if (!IsDigit(c)) return false;
    }
    // Below 1 at most three zeros lead, since 0.0001 is the smallest plain text.
    if (whole == "0" && fraction.find_first_not_of('0') > 3) return false;
  } else if (whole == "0") {
    return false;
  }
  return SignificantDigits(text) <= 15;
}

std::string WithoutTrailingZeros(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

Extended ReadBack(const std::string& text) {
  try {
    return ReadReal(text);
  } catch (const ConversionError&) {
    Fail("a number text reads back", Quote(text), __FILE__, __LINE__);
  }
}

// The texts of an extended value, and what reading them back gives.
void CheckTexts(Extended v) {
  const Extended magnitude = std::fabs(v);
  const std::string fixed = FormatFixed(v);
  FUZZ_CHECK(IsFixedText(fixed), "FormatFixed(" + Show(v) + ") = " + Quote(fixed));
  const Extended fixedBack = ReadBack(fixed);
  // Six decimals rounded half away on an expansion of eighteen digits.
  FUZZ_CHECK(std::fabs(fixedBack - v) <= 0.5e-6L + magnitude * 1e-17L,
             "FormatFixed(" + Show(v) + ") = " + fixed);
  FUZZ_CHECK((fixed.find('E') != std::string::npos) == (std::fabs(fixedBack) >= 1e18L),
             "FormatFixed(" + Show(v) + ") = " + fixed);

  const std::string general = FormatGeneral(v);
  FUZZ_CHECK(IsGeneralText(general), "FormatGeneral(" + Show(v) + ") = " + Quote(general));
  const Extended generalBack = ReadBack(general);
  FUZZ_CHECK((general == "0") == (v == 0), "FormatGeneral(" + Show(v) + ") = " + general);
  // Reading back a subnormal extended value keeps only its few bits.
  FUZZ_CHECK(std::fabs(generalBack - v) <= magnitude * 0.6e-14L + std::numeric_limits<Extended>::denorm_min(),
             "FormatGeneral(" + Show(v) + ") = " + general);
  if (v != 0) {
    const Extended rounded = std::fabs(generalBack);
    FUZZ_CHECK((general.find('E') != std::string::npos) == (rounded >= 1e15L || rounded < 1e-4L),
               "FormatGeneral(" + Show(v) + ") = " + general);
  }

  double area = 0;
  try {
    area = RoundArea(v);
  } catch (const ArithmeticError& error) {
    FUZZ_CHECK(error.kind() == ArithmeticError::Kind::Overflow, error.what());
    FUZZ_CHECK(magnitude > std::numeric_limits<double>::max(), "RoundArea(" + Show(v) + ") overflowed");
    return;
  }
  FUZZ_CHECK(std::isfinite(area), "RoundArea(" + Show(v) + ")");
  FUZZ_CHECK(std::fabs(area - v) <= 0.5e-6L + magnitude * 1.2e-16L,
             "RoundArea(" + Show(v) + ") = " + Show(area));
  FUZZ_CHECK(area != 0 || !std::signbit(area), "RoundArea(" + Show(v) + ") is -0");
  FUZZ_CHECK(RoundArea(area) == area,
             "RoundArea(" + Show(v) + ") = " + Show(area) + " is not kept by RoundArea");
  // The printed area is the six-decimal text without its trailing zeros while fifteen digits hold it.
  if (area == 0 || (std::fabs(area) >= 1e-4 && std::fabs(area) < 1e9)) {
    FUZZ_CHECK(FormatGeneral(area) == WithoutTrailingZeros(fixed),
               "RoundArea(" + Show(v) + ") prints " + FormatGeneral(area) + ", FormatFixed gives " + fixed);
  }
}

// A stored double: FormatFixedTo must give FormatFixed's bytes, within its buffer.
void CheckDouble(double v) {
  CheckTexts(v);
  const auto buffer = std::make_unique<char[]>(MaxNumberTextLength);
  const std::string_view written = FormatFixedTo(NumberTextBuffer(buffer.get(), MaxNumberTextLength), v);
  FUZZ_CHECK(written.data() == buffer.get() && !written.empty(), "FormatFixedTo(" + Show(v) + ")");
  const std::string fast(written);
  FUZZ_CHECK(fast == FormatFixed(v),
             "FormatFixedTo(" + Show(v) + ") = " + Quote(fast) + ", FormatFixed " + FormatFixed(v));
}

// The doubles on both sides of a six-decimal half, w + 1/2 millionths with w below 10^17, where the
// rounding of FormatFixed turns: random bit patterns seldom land there.
void CheckAroundHalf(std::uint64_t bits) {
  const double half =
      static_cast<double>((static_cast<Extended>(bits % 100000000000000000ULL) + 0.5L) / 1e6L);
  double below = half, above = half;
  for (int step = 0; step < 3; ++step) {
    CheckDouble(below);
    CheckDouble(-above);
    below = std::nextafter(below, 0.0);
    above = std::nextafter(above, 1e300);
  }
}

void CheckFiberNumber(std::int32_t number) {
  const std::string text = FormatFiberNumber(number);
  std::string_view digits = text;
  if (number < 0) FUZZ_CHECK(digits.starts_with('-'), text);
  if (digits.starts_with('-')) digits.remove_prefix(1);
  FUZZ_CHECK(digits.size() >= 3 && (digits.size() == 3 || digits[0] != '0'), text);
  std::int64_t back = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), back);
  FUZZ_CHECK((number < 0 ? -back : back) == number, text + " for " + std::to_string(number));
}

// The pixel rounding against its plain form: to nearest with ties to even, failing beyond 64 bits.
void CheckPixelRounding(Extended v) {
  const Extended rounded = std::nearbyint(v);
  const bool fits = rounded >= -0x1p63L && rounded < 0x1p63L;
  try {
    const std::int32_t pixel = rnd(v);
    FUZZ_CHECK(fits, "rnd(" + Show(v) + ") = " + std::to_string(pixel) + " beyond the 64-bit range");
    const auto expected =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(rounded)));
    FUZZ_CHECK(pixel == expected,
               "rnd(" + Show(v) + ") = " + std::to_string(pixel) + ", not " + std::to_string(expected));
  } catch (const ArithmeticError& error) {
    FUZZ_CHECK(!fits && error.kind() == ArithmeticError::Kind::InvalidOperation,
               "rnd(" + Show(v) + ") failed");
  }
}

// A finite x87 extended value from its ten bytes, or nothing for infinities, NaNs and the encodings the
// arithmetic never produces (unnormals, pseudo-denormals).
std::optional<Extended> ExtendedOf(const std::uint8_t* bytes) {
  std::uint64_t significand = 0;
  std::uint16_t signAndExponent = 0;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&signAndExponent, bytes + 8, 2);
  const unsigned exponent = signAndExponent & 0x7FFF;
  const bool integerBit = significand >> 63 != 0;
  if (exponent == 0x7FFF || integerBit != (exponent != 0)) return std::nullopt;
  Extended value = 0;
  std::memcpy(&value, bytes, 10);
  // A Print reaches about 10^617 at most (a product of two doubles); at the very end of the extended
  // range the eighteen-digit text itself lies beyond it and cannot be read back.
  if (std::fabs(value) >= 1e4932L) return std::nullopt;
  return value;
}

}  // namespace
}  // namespace tessaline::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessaline::fuzz;
  std::uint8_t bytes[10] = {};
  std::memcpy(bytes, data, size < 10 ? size : 10);
  double v = 0;
  std::memcpy(&v, bytes, 8);
  if (std::isfinite(v)) CheckDouble(v);
  CheckPixelRounding(v);
  std::uint64_t bits = 0;
  std::memcpy(&bits, bytes, 8);
  CheckAroundHalf(bits);
  std::int32_t number = 0;
  std::memcpy(&number, bytes, 4);
  CheckFiberNumber(number);
  if (size >= 10) {
    if (const auto extended = ExtendedOf(bytes)) {
      CheckTexts(*extended);
      CheckPixelRounding(*extended);
    }
  }
  return 0;
}
