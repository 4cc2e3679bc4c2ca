// Any bytes into the field readers, with "." and with "," as the decimal symbol. Each reading is checked
// against the grammar written out here on its own, and against the same text with blanks around it or
// with its decimal symbols swapped.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/Extended.h"
#include "core/NameCheck.h"
#include "core/PrintErrors.h"
#include "core/Readers.h"
#include "tests/fuzz/FuzzCheck.h"

namespace tessaline::fuzz {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string_view TakeDigits(std::string_view& text) {
  std::size_t n = 0;
  while (n < text.size() && IsDigit(text[n])) ++n;
  const std::string_view digits = text.substr(0, n);
  text.remove_prefix(n);
  return digits;
}

// What the real grammar says of a text: whether it belongs, and if so the sign, whether every digit is
// zero, and the decimal exponent of its leading digit (1234.5e3 -> 6).
struct RealShape {
  bool valid = false;
  bool negative = false;
  bool zero = true;
  long magnitude = 0;
};

RealShape ShapeOfReal(std::string_view text, std::string_view separator) {
  RealShape shape;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    shape.negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const std::string_view whole = TakeDigits(text);
  std::string_view fraction;
  bool hasSeparator = false;
  if (text.starts_with(separator)) {
    hasSeparator = true;
    text.remove_prefix(separator.size());
    fraction = TakeDigits(text);
  }
  if (whole.empty() && !hasSeparator) return shape;
  long exponent = 0;
  if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
    text.remove_prefix(1);
    bool negativeExponent = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
      negativeExponent = text.front() == '-';
      text.remove_prefix(1);
    }
    std::string_view digits = TakeDigits(text);
    while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
    // Reading stops once the value reaches 500: three digits always fit, a fourth only after 100..499.
    if (digits.size() > 4 || (digits.size() == 4 && digits.substr(0, 3) >= "500")) return shape;
    for (const char c : digits) exponent = exponent * 10 + (c - '0');
    if (negativeExponent) exponent = -exponent;
  }
  if (!text.empty()) return shape;
  shape.valid = true;
  if (const std::size_t lead = whole.find_first_not_of('0'); lead != std::string_view::npos) {
    shape.zero = false;
    shape.magnitude = static_cast<long>(whole.size() - lead) - 1 + exponent;
  } else if (const std::size_t first = fraction.find_first_not_of('0'); first != std::string_view::npos) {
    shape.zero = false;
    shape.magnitude = -static_cast<long>(first) - 1 + exponent;
  }
  return shape;
}

// The message quotes the text as typed, or, when it holds a NUL (which would end what(), a C string),
// shown escaped as names are.
void CheckMessage(const char* what, const std::string& rest, std::string_view text) {
  const std::string shown = text.find('\0') == std::string_view::npos ? std::string(text) : ShownName(text);
  FUZZ_CHECK(what == "'" + shown + "'" + rest, Quote(what) + " for " + Quote(text));
}

std::optional<Extended> TryReadReal(std::string_view text, std::string_view separator) {
  try {
    return ReadReal(text, separator);
  } catch (const ConversionError& error) {
    CheckMessage(error.what(), " is not a valid floating point value", text);
    return std::nullopt;
  }
}

bool SameReading(const std::optional<Extended>& a, const std::optional<Extended>& b) {
  if (!a || !b) return !a && !b;
  return *a == *b && std::signbit(*a) == std::signbit(*b);
}

void CheckReadReal(std::string_view text, std::string_view separator) {
  const std::optional<Extended> value = TryReadReal(text, separator);
  const RealShape shape = ShapeOfReal(text, separator);
  const std::string context = Quote(text) + " with separator " + Quote(separator);
  // The extended range ends near 1.19e4932, so a leading digit at 10^4932 may or may not fit.
  if (!shape.valid) FUZZ_CHECK(!value, "accepted outside the grammar: " + context);
  if (shape.valid && (shape.zero || shape.magnitude < 4932)) FUZZ_CHECK(value, "rejected: " + context);
  if (shape.valid && !shape.zero && shape.magnitude > 4932) FUZZ_CHECK(!value, "beyond extended: " + context);
  if (!value) return;

  const Extended v = *value;
  FUZZ_CHECK(std::isfinite(v), "not finite: " + context);
  FUZZ_CHECK(std::signbit(v) == shape.negative, "sign: " + context);
  if (shape.zero) FUZZ_CHECK(v == 0, "digits all zero: " + context);
  if (v == 0) FUZZ_CHECK(shape.zero || shape.magnitude < -4950, "a value read as zero: " + context);
  if (v != 0) {
    // Subnormal extended values keep few digits, but their order of magnitude is still right.
    const long decade = static_cast<long>(std::floor(std::log10(std::fabs(v))));
    FUZZ_CHECK(decade >= shape.magnitude - 1 && decade <= shape.magnitude + 1,
               "magnitude " + std::to_string(decade) + " for " + context);
  }
  try {
    const double stored = Store(v);
    FUZZ_CHECK(std::isfinite(stored), "stored not finite: " + context);
  } catch (const ArithmeticError& error) {
    FUZZ_CHECK(error.kind() == ArithmeticError::Kind::Overflow, error.what() + (": " + context));
    FUZZ_CHECK(std::fabs(v) > std::numeric_limits<double>::max(),
               "overflow within the double range: " + context);
  }
}

std::optional<std::int32_t> TryReadInteger(std::string_view text) {
  try {
    return ReadInteger(text);
  } catch (const ConversionError& error) {
    CheckMessage(error.what(), " is not a valid integer value", text);
    return std::nullopt;
  }
}

// The integer grammar, read with the standard library's own conversions.
std::optional<std::int32_t> ExpectedInteger(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
    if (!text.starts_with(prefix)) continue;
    std::string_view hex = text.substr(prefix.size());
    if (hex.empty()) return std::nullopt;
    for (const char c : hex) {
      if (!IsHexDigit(c)) return std::nullopt;
    }
    while (!hex.empty() && hex.front() == '0') hex.remove_prefix(1);
    if (hex.size() > 8) return std::nullopt;
    std::uint32_t pattern = 0;
    std::from_chars(hex.data(), hex.data() + hex.size(), pattern, 16);
    return static_cast<std::int32_t>(negative ? 0U - pattern : pattern);
  }
  if (text.empty()) return std::nullopt;
  for (const char c : text) {
    if (!IsDigit(c)) return std::nullopt;
  }
  std::int64_t magnitude = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), magnitude).ec != std::errc())
    return std::nullopt;
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

void CheckReadName(std::string_view text) {
  const std::string name = ReadName(text);
  FUZZ_CHECK(text.starts_with(name), "not a prefix: " + Quote(name));
  FUZZ_CHECK(name.size() <= MaxNameBytes, "longer than 255 bytes: " + std::to_string(name.size()));
  if (text.size() <= MaxNameBytes) {
    FUZZ_CHECK(name.size() == text.size(), "a short name was cut: " + Quote(text));
    return;
  }
  FUZZ_CHECK(name.size() + 3 >= MaxNameBytes, "cut more than one character: " + std::to_string(name.size()));
  if (name.size() < MaxNameBytes) {
    // Cut earlier only at the lead byte of a character that byte 255 continues.
    FUZZ_CHECK(static_cast<unsigned char>(text[name.size()]) >= 0xC0, "cut before a non-lead byte");
    for (std::size_t i = name.size() + 1; i <= MaxNameBytes; ++i) {
      FUZZ_CHECK(IsContinuation(text[i]), "cut before a character that ends before byte 255");
    }
  }
}

// The bytes as a well-formed UTF-8 text of characters one to four bytes long (each byte picks one), and
// where ReadName must cut it: the last character boundary at or before byte 255.
std::pair<std::string, std::size_t> Utf8Of(std::string_view bytes) {
  std::string text;
  std::size_t cut = 0;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      text += c;
    } else if (b < 0xC0) {  // U+0080 .. U+00BF
      text += static_cast<char>(0xC2);
      text += c;
    } else if (b < 0xF0) {  // U+4E00 + b, CJK ideographs
      const unsigned cp = 0x4E00u + b;
      text += static_cast<char>(0xE0 | cp >> 12);
      text += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (cp & 0x3F));
    } else {  // U+1F600 + b, emoji
      const unsigned cp = 0x1F600u + b;
      text += static_cast<char>(0xF0 | cp >> 18);
      text += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
      text += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (cp & 0x3F));
    }
    if (text.size() <= MaxNameBytes) cut = text.size();
  }
  return {text, cut};
}

}  // namespace
}  // namespace tessaline::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessaline;
  using namespace tessaline::fuzz;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  CheckReadReal(text, ".");
  CheckReadReal(text, ",");
  // Blanks around a text change nothing; nor does writing its decimal symbols the other way.
  const std::string padded = " " + std::string(text) + "  ";
  FUZZ_CHECK(SameReading(TryReadReal(padded, "."), TryReadReal(text, ".")), "blanks: " + Quote(text));
  std::string swapped(text);
  for (char& c : swapped) c = c == '.' ? ',' : c == ',' ? '.' : c;
  FUZZ_CHECK(SameReading(TryReadReal(swapped, ","), TryReadReal(text, ".")), "separators: " + Quote(text));

  const std::optional<std::int32_t> integer = TryReadInteger(text);
  const std::optional<std::int32_t> expected = ExpectedInteger(text);
  FUZZ_CHECK(integer == expected,
             Quote(text) + (integer ? " read as " + std::to_string(*integer) : " rejected"));

  CheckReadName(text);
  const auto [utf8, cut] = Utf8Of(text);
  const std::string name = ReadName(utf8);
  FUZZ_CHECK(name.size() == cut,
             "UTF-8 name cut at " + std::to_string(name.size()) + ", not " + std::to_string(cut));
  return 0;
}
