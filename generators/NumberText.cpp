/*
 * Writes numbers either with six decimals or with up to fifteen significant digits, both from an
 * eighteen-digit decimal expansion, so that rounding is done on integers. The expansion reads as
 * 0.d1d2... times 10^exponent, so a positive exponent is the number of digits before the point.
 * The writers fill a caller's buffer and return its end without a terminating null; the functions
 * that return a string run them on a local buffer.
 */
#include "generators/NumberText.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

#include "generators/DecimalExpansion.h"
#include "generators/Readers.h"

namespace tessaline {
namespace {

constexpr std::uint64_t Pow10[] = {1ULL,
                                   10ULL,
                                   100ULL,
                                   1000ULL,
                                   10000ULL,
                                   100000ULL,
                                   1000000ULL,
                                   10000000ULL,
                                   100000000ULL,
                                   1000000000ULL,
                                   10000000000ULL,
                                   100000000000ULL,
                                   1000000000000ULL,
                                   10000000000000ULL,
                                   100000000000000ULL,
                                   1000000000000000ULL,
                                   10000000000000000ULL,
                                   100000000000000000ULL,
                                   1000000000000000000ULL};

// Keeps the first `kept` of the eighteen digits, adding one unit when the next digit is 5 or more.
// Returns the kept digits as an integer; a carry out of the first digit gives 10^kept.
std::uint64_t RoundHalfUp(std::uint64_t digits18, int kept) {
  // `kept` must be 0 to 17: at 18 the unit is 1, half of it is 0, and one would be added every
  // time. At 0 the result is just the carry, 0 or 1.
  const std::uint64_t unit = Pow10[18 - kept];
  const std::uint64_t head = digits18 / unit;
  return digits18 % unit >= unit / 2 ? head + 1 : head;
}

// Writes `digits` (no leading zeros) as text and returns the end; at most 19 characters.
char* WriteDigits(char* out, std::uint64_t digits) {
  char reversed[20];
  int n = 0;
  // Runs once even for 0, which gives "0". Digits come out lowest first and are then copied back
  // to front.
  do {
    reversed[n++] = static_cast<char>('0' + digits % 10);
    digits /= 10;
  } while (digits != 0);
  while (n > 0) *out++ = reversed[--n];
  return out;
}

char* WriteExponent(char* out, int exponent) {
  *out++ = 'E';
  if (exponent < 0) {
    *out++ = '-';
    exponent = -exponent;
  }
  return WriteDigits(out, static_cast<std::uint64_t>(exponent));
}

// The exponent form d1[.d2...]E(n-1) of significant digits `digits` (trailing zeros already dropped).
char* WriteExponentForm(char* out, bool negative, std::uint64_t digits, int exponent) {
  if (negative) *out++ = '-';
  char text[20];
  char* const end = WriteDigits(text, digits);
  *out++ = text[0];
  // A single digit gets no point: with exponent 20, digits 1 give "1E19" and digits 15 give
  // "1.5E19".
  if (end - text > 1) {
    *out++ = '.';
    for (const char* p = text + 1; p != end; ++p) *out++ = *p;
  }
  return WriteExponent(out, exponent - 1);
}

// Without the test for 0 the loop would never end, as 0 % 10 is 0 too.
std::uint64_t DropTrailingZeros(std::uint64_t digits) {
  while (digits != 0 && digits % 10 == 0) digits /= 10;
  return digits;
}

// FormatFixed of an eighteen-digit expansion.
char* WriteFixed(char* out, const DecimalExpansion& x) {
  if (x.digits == 0) return std::copy_n("0.000000", 8, out);
  int exponent = x.exponent;
  // The significant digits down to the sixth decimal: 123.456 has exponent 3 and keeps 9. No more
  // than eighteen exist.
  const int kept = std::min(exponent + 6, 18);
  // Here the value is below 10^-7, less than half a unit of the sixth decimal. Results that round
  // to zero are written without a sign.
  if (kept < 0) return std::copy_n("0.000000", 8, out);
  // The kept digits as a whole number, and how many there are.
  std::uint64_t digits = x.digits;
  int count = 18;
  if (kept < 18) {
    digits = RoundHalfUp(x.digits, kept);
    count = kept;
    if (digits == 0) return std::copy_n("0.000000", 8, out);
    // A carry past the first digit leaves a one and zeros: 9.99999996 keeps 7 digits, rounds to
    // 10^7 and becomes digit 1 with exponent 2, "10.000000". With no digits kept, 0.0000007
    // becomes 1 with exponent -5, "0.000001".
    if (digits == Pow10[kept]) {
      digits = 1;
      count = 1;
      ++exponent;
    }
  }
  // The whole part has more digits than the expansion holds, so the exponent form is used rather
  // than made-up zeros.
  if (exponent > 18) {
    digits = DropTrailingZeros(digits);
    return WriteExponentForm(out, x.negative, digits, exponent);
  }
  char text[20];
  char* const end = WriteDigits(text, digits);
  assert(end - text == count);
  (void)end;
  // Positions outside the kept digits read as zero, which fills both ends: 0.005 has exponent -2,
  // so its decimals start at position -2 and give "005000".
  auto digitAt = [&](int position) { return position >= 0 && position < count ? text[position] : '0'; };
  if (x.negative) *out++ = '-';
  if (exponent <= 0) {
    *out++ = '0';
  } else {
    for (int j = 0; j < exponent; ++j) *out++ = digitAt(j);
  }
  *out++ = '.';
  for (int j = 0; j < 6; ++j) *out++ = digitAt(exponent + j);
  return out;
}

char* WriteGeneral(char* out, const DecimalExpansion& x) {
  if (x.digits == 0) {
    *out++ = '0';
    return out;
  }
  int exponent = x.exponent;
  std::uint64_t digits = RoundHalfUp(x.digits, 15);
  if (digits == Pow10[15]) {
    digits = 1;
    ++exponent;
  }
  digits = DropTrailingZeros(digits);
  // Plain form covers 0.0001 (exponent -3) up to fifteen whole digits; 0.00001 becomes "1E-5" and
  // 10^15 becomes "1E15".
  if (exponent > 15 || exponent < -3) return WriteExponentForm(out, x.negative, digits, exponent);
  if (x.negative) *out++ = '-';
  char text[20];
  char* const end = WriteDigits(text, digits);
  const int count = static_cast<int>(end - text);
  if (exponent <= 0) {
    *out++ = '0';
    *out++ = '.';
    for (int j = 0; j < -exponent; ++j) *out++ = '0';
    return std::copy(text, end, out);
  }
  // Puts back the whole part's dropped zeros: 1200 arrives as digits 12 with exponent 4.
  for (int j = 0; j < exponent; ++j) *out++ = j < count ? text[j] : '0';
  if (count > exponent) {
    *out++ = '.';
    out = std::copy(text + exponent, end, out);
  }
  return out;
}

}  // namespace

std::string FormatFixed(Extended value) {
  char text[MaxNumberTextLength];
  return std::string(text, WriteFixed(text, ExpandDecimal18(value)));
}

char* FormatFixedTo(char* out, double value) { return WriteFixed(out, ExpandDecimal18(value)); }

std::string FormatFiberNumber(std::int32_t number) {
  char text[MaxNumberTextLength];
  return std::string(text, FormatFiberNumberTo(text, number));
}

char* FormatFiberNumberTo(char* out, std::int32_t number) {
  // Widened before negating, as the smallest int32 has no positive counterpart in 32 bits.
  std::uint64_t magnitude = number < 0 ? -static_cast<std::int64_t>(number) : number;
  if (number < 0) *out++ = '-';
  // Pads to at least three digits after the sign: 7 gives "007", -7 gives "-007", and 1234 stays
  // as it is.
  if (magnitude < 100) *out++ = '0';
  if (magnitude < 10) *out++ = '0';
  return WriteDigits(out, magnitude);
}

std::string FormatGeneral(Extended value) {
  char text[MaxNumberTextLength];
  return std::string(text, WriteGeneral(text, ExpandDecimal18(value)));
}

// Rounds by way of the text, so the result is the number that the six-decimal form reads back as.
double RoundArea(Extended area) { return Store(ReadReal(FormatFixed(area))); }

}  // namespace tessaline
