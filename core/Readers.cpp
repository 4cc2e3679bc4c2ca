/*
 * Turns the text of a field into a real, a 32-bit integer or a name of bounded length. The two
 * number readers walk the text once from left to right and refuse it with a ConversionError that
 * quotes the whole text, blanks included. A real is first rewritten in a canonical form with a
 * point as separator, which is then converted in the C locale; an integer is accumulated digit by
 * digit. A name is never refused, only shortened.
 */
#include "core/Readers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "core/Platform.h"
#include "core/PrintErrors.h"

namespace tessaline {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// strtold of a text we composed ourselves, never under the user's locale.
Extended ParseCanonical(const std::string& text) {
  return StrtoldInCLocale(text);
}

}  // namespace

Extended ReadReal(std::string_view text, std::string_view decimalSeparator) {
  const auto reject = [&] { return ConversionError::NotReal(text); };
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  std::string canonical;
  canonical.reserve(n + 8);
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') canonical += '-';
    ++i;
  }
  bool mantissa = false;
  bool anyDigit = false;
  while (i < n && IsDigit(text[i])) {
    canonical += text[i++];
    mantissa = anyDigit = true;
  }
  // An empty separator would match at any position, so it is ruled out first; with one, no
  // fraction is read.
  if (!decimalSeparator.empty() && text.substr(i, decimalSeparator.size()) == decimalSeparator) {
    i += decimalSeparator.size();
    canonical += '.';
    // A separator alone counts as a mantissa: "." becomes ".0" and reads as 0, while "e5" is
    // refused.
    mantissa = true;
    while (i < n && IsDigit(text[i])) {
      canonical += text[i++];
      anyDigit = true;
    }
  }
  if (!mantissa) throw reject();
  if (!anyDigit) canonical += '0';
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // The loop takes no further digit from 500 on, so the value ends at 4999 at most. For "1e5000"
    // it stops at 500, and the 0 left over gets the text refused.
    int exponent = 0;
    while (i < n && IsDigit(text[i]) && exponent < 500) exponent = exponent * 10 + (text[i++] - '0');
    canonical += negative ? "e-" : "e";
    canonical += std::to_string(exponent);
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) throw reject();
  const Extended value = ParseCanonical(canonical);
  if (std::isinf(value)) throw reject();
  return value;
}

std::int32_t ReadInteger(std::string_view text) {
  const auto reject = [&] { return ConversionError::NotInteger(text); };
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::string_view rest = text.substr(i);
  std::size_t prefix = 0;
  if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
    prefix = 1;
  } else if (rest.starts_with("0x") || rest.starts_with("0X")) {
    prefix = 2;
  }
  if (prefix != 0) {
    const std::string_view hex = rest.substr(prefix);
    if (hex.empty()) throw reject();
    std::uint32_t pattern = 0;
    int significant = 0;
    for (const char c : hex) {
      const int digit = HexValue(c);
      if (digit < 0) throw reject();
      // Leading zeros do not count towards the eight digits: "$000000014" has two significant ones
      // and gives 20.
      if (significant > 0 || digit != 0) ++significant;
      if (significant > 8) throw reject();
      pattern = pattern << 4 | static_cast<std::uint32_t>(digit);
    }
    // Negated as unsigned, so it wraps modulo 2^32: "-$1" gives the pattern FFFFFFFF, which is -1.
    return static_cast<std::int32_t>(negative ? 0U - pattern : pattern);
  }
  if (rest.empty()) throw reject();
  std::int64_t magnitude = 0;
  for (const char c : rest) {
    if (!IsDigit(c)) throw reject();
    magnitude = magnitude * 10 + (c - '0');
    // Checked after each digit, so the 64-bit sum cannot overflow however long the text.
    // 2147483648 passes here because it is valid after a minus sign.
    if (magnitude > 2147483648LL) throw reject();
  }
  if (!negative && magnitude > 2147483647LL) throw reject();
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::string ReadName(std::string_view text) {
  if (text.size() <= MaxNameBytes) return std::string(text);
  // Step back to the lead byte of the character that byte 255 belongs to, if that character
  // would be cut; a stray continuation byte (not UTF-8) is cut like any other byte.
  std::size_t cut = MaxNameBytes;
  std::size_t lead = cut;
  while (lead > 0 && cut - lead < 3 && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80) --lead;
  const unsigned char first = static_cast<unsigned char>(text[lead]);
  const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
  // With a three-byte character starting at byte 254, 254 + 3 > 255 and the cut moves back to 254.
  if (lead < cut && first >= 0xC0 && lead + length > cut) cut = lead;
  return std::string(text.substr(0, cut));
}

}  // namespace tessaline
