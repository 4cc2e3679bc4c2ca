#include "core/NumberText.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/DecimalExpansion.h"
#include "core/Readers.h"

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
  const std::uint64_t unit = Pow10[18 - kept];
  const std::uint64_t head = digits18 / unit;
  return digits18 % unit >= unit / 2 ? head + 1 : head;
}

// Writes `digits` (no leading zeros) as text and returns the end; at most 19 characters.
char* WriteDigits(char* out, std::uint64_t digits) {
  char reversed[20];
  int n = 0;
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
  if (end - text > 1) {
    *out++ = '.';
    for (const char* p = text + 1; p != end; ++p) *out++ = *p;
  }
  return WriteExponent(out, exponent - 1);
}

std::uint64_t DropTrailingZeros(std::uint64_t digits) {
  while (digits != 0 && digits % 10 == 0) digits /= 10;
  return digits;
}

__extension__ typedef unsigned __int128 Uint128;

// Number of decimal digits of n, 0 for 0.
int DigitCount(std::uint64_t n) {
  if (n == 0) return 0;
  // 1233 / 4096 is just above log10(2): a guess from the bit length, at most one too small.
  const int guess = ((64 - __builtin_clzll(n)) * 1233) >> 12;
  return guess + (guess < 19 && n >= Pow10[guess] ? 1 : 0);
}

// "000" to "999", each in four bytes so that one four-byte copy moves three digits; the copy's fourth
// byte is overwritten by whatever follows, and the last entry has a pad after it.
struct DigitTriples {
  char at[4 * 1000 + 4] = {};
  constexpr DigitTriples() {
    for (int n = 0; n < 1000; ++n) {
      at[4 * n] = static_cast<char>('0' + n / 100);
      at[4 * n + 1] = static_cast<char>('0' + n / 10 % 10);
      at[4 * n + 2] = static_cast<char>('0' + n % 10);
    }
  }
};
constexpr DigitTriples Triples;

// Writes the last `count` (1 to 3) digits of n < 1000, and one byte more that the caller overwrites.
char* WriteTriple(char* out, std::uint32_t n, int count) {
  std::memcpy(out, Triples.at + 4 * n + (3 - count), 4);
  return out + count;
}

// Writes n, which has `count` digits (1 for 0), three digits at a time, and one byte more; returns the
// end of the digits.
char* WriteWhole(char* out, std::uint64_t n, int count) {
  if (count <= 3) return WriteTriple(out, static_cast<std::uint32_t>(n), count);
  if (count <= 6) {  // the fiber numbers of most listings
    const std::uint32_t high = static_cast<std::uint32_t>(n / 1000);
    out = WriteTriple(out, high, count - 3);
    return WriteTriple(out, static_cast<std::uint32_t>(n - 1000 * std::uint64_t{high}), 3);
  }
  if (count <= 9) {
    const std::uint32_t high = static_cast<std::uint32_t>(n / 1000000);
    const std::uint32_t rest = static_cast<std::uint32_t>(n - 1000000 * std::uint64_t{high});
    const std::uint32_t middle = rest / 1000;
    out = WriteTriple(out, high, count - 6);
    out = WriteTriple(out, middle, 3);
    return WriteTriple(out, rest - 1000 * middle, 3);
  }
  std::uint32_t triples[7];  // n's digits in threes, the lowest first
  int last = 0;
  for (; n >= 1000; ++last) {
    const std::uint64_t rest = n / 1000;
    triples[last] = static_cast<std::uint32_t>(n - 1000 * rest);
    n = rest;
  }
  out = WriteTriple(out, static_cast<std::uint32_t>(n), count - 3 * last);
  for (int i = last - 1; i >= 0; --i) out = WriteTriple(out, triples[i], 3);
  return out;
}

char* WriteWhole(char* out, std::uint64_t n) {
  return WriteWhole(out, n, n == 0 ? 1 : DigitCount(n));
}

// Writes the six decimals of n < 10^6, zeros included, and one byte more (within any number buffer).
char* WriteSixDigits(char* out, std::uint32_t n) {
  const std::uint32_t high = n / 1000;
  std::memcpy(out, Triples.at + 4 * high, 4);
  std::memcpy(out + 3, Triples.at + 4 * (n - 1000 * high), 4);
  return out + 6;
}

char* WriteZeroFixed(char* out) {
  return std::copy_n("0.000000", 8, out);
}

// For the fast path's k (|v| 10^6 = m 15625 / 2^k with 2^52 <= m < 2^53): F = floor(|v| 10^6) lies
// within a factor of two, so it has the digits of its least value, or one more from the power of ten
// `longerFrom` on; `unit` is 10^q for the shorter count, `unitIfLonger` for the longer.
struct WholeScale {
  std::uint64_t longerFrom = 0;
  std::uint64_t unit = 0;
  std::uint64_t unitIfLonger = 0;
};
struct WholeScalesOfK {
  WholeScale at[65] = {};
  constexpr WholeScalesOfK() {
    for (int k = 10; k <= 64; ++k) {  // magnitudes below 10^11 have k >= 10
      const std::uint64_t least = k <= 52 ? 15625ULL << (52 - k) : 15625ULL >> (k - 52);
      int digits = 0;
      while (digits < 18 && least >= Pow10[digits]) ++digits;
      at[k] = {Pow10[digits], Pow10[18 - digits], Pow10[17 - digits]};
    }
  }
};
constexpr WholeScalesOfK WholeScales;

// FormatFixed of a double of magnitude in [2^-18, 10^11), straight from its binary value.
// With F = floor(|v| 10^6) and the fraction T left over, the eighteen-digit expansion rounds the
// sixth decimal up exactly when round-half-even(T 10^q) >= 5 10^(q-1), q = 18 - digits(F): that is,
// 2 10^q T > 10^q - 1, or equal with 5 10^(q-1) even. T is taken as a 64-bit binary fraction, exactly.
char* WriteFixedFast(char* out, double value, double magnitude) {
  std::uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const std::uint64_t m = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
  const int e = static_cast<int>(bits >> 52) - 1075;  // magnitude = m 2^e
  const int k = -(e + 6);                             // |v| 10^6 = m 15625 / 2^k, 9 <= k <= 64
  // m 15625 < 2^67 moved up by 64 - k <= 55 bits: the whole part in the high word, T in the low one.
  const Uint128 scaled = (static_cast<Uint128>(m) * 15625) << (64 - k);
  const std::uint64_t whole = static_cast<std::uint64_t>(scaled >> 64);
  const std::uint64_t fraction = static_cast<std::uint64_t>(scaled);
  // The digits of F, and 10^q, from k: one comparison, no count.
  const WholeScale& scale = WholeScales.at[k];
  const bool longer = whole >= scale.longerFrom;
  const std::uint64_t unit = longer ? scale.unitIfLonger : scale.unit;  // 10^q
  // 2 10^q T against 10^q - 1, both scaled by 2^64.
  const Uint128 lhs = static_cast<Uint128>(2 * unit) * fraction;
  const std::uint64_t high = static_cast<std::uint64_t>(lhs >> 64);
  const std::uint64_t limit = unit - 1;
  const bool up =
      (high > limit) | ((high == limit) & ((static_cast<std::uint64_t>(lhs) != 0) | (unit >= 100)));
  const std::uint64_t fixed = whole + static_cast<std::uint64_t>(up);
  if (fixed == 0) return WriteZeroFixed(out);
  *out = '-';  // kept only for a negative value: the sign of a coordinate is no branch to predict
  out += std::signbit(value) ? 1 : 0;
  // The whole part has digits - 6 digits, one more when the rounding carried into a new one.
  const std::uint64_t integer = fixed / 1000000;
  if (integer < 1000) {  // the usual coordinate: its digits counted by comparisons, written by one copy
    const int count = 1 + static_cast<int>(integer >= 10) + static_cast<int>(integer >= 100);
    out = WriteTriple(out, static_cast<std::uint32_t>(integer), count);
  } else {
    out = WriteWhole(out, integer, DigitCount(integer));
  }
  *out++ = '.';
  return WriteSixDigits(out, static_cast<std::uint32_t>(fixed % 1000000));
}

// FormatFixed of an eighteen-digit expansion.
char* WriteFixed(char* out, const DecimalExpansion& x) {
  if (x.digits == 0) return std::copy_n("0.000000", 8, out);
  int exponent = x.exponent;
  const int kept = std::min(exponent + 6, 18);
  if (kept < 0) return std::copy_n("0.000000", 8, out);
  // The kept digits as a whole number, and how many there are.
  std::uint64_t digits = x.digits;
  int count = 18;
  if (kept < 18) {
    digits = RoundHalfUp(x.digits, kept);
    count = kept;
    if (digits == 0) return std::copy_n("0.000000", 8, out);
    if (digits == Pow10[kept]) {
      digits = 1;
      count = 1;
      ++exponent;
    }
  }
  if (exponent > 18) {
    digits = DropTrailingZeros(digits);
    return WriteExponentForm(out, x.negative, digits, exponent);
  }
  char text[20];
  char* const end = WriteDigits(text, digits);
  assert(end - text == count);
  (void)end;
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
  for (int j = 0; j < exponent; ++j) *out++ = j < count ? text[j] : '0';
  if (count > exponent) {
    *out++ = '.';
    out = std::copy(text + exponent, end, out);
  }
  return out;
}

// The text from the start of `out` to `end`.
std::string_view Written(NumberTextBuffer out, const char* end) {
  assert(end > out.data() && end <= out.data() + out.size());
  return std::string_view(out.data(), static_cast<std::size_t>(end - out.data()));
}

char* WriteFixedOfDouble(char* out, double value) {
  const double magnitude = std::fabs(value);
  // Below 4.99e-7 even the eighteen-digit expansion cannot reach the half of the sixth decimal.
  if (magnitude < 4.99e-7) return WriteZeroFixed(out);
  if (magnitude >= 0x1p-18 && magnitude < 1e11) return WriteFixedFast(out, value, magnitude);
  return WriteFixed(out, ExpandDecimal18(static_cast<Extended>(value)));
}

char* WriteFiberNumber(char* out, std::int32_t number) {
  std::uint64_t magnitude = number < 0 ? -static_cast<std::int64_t>(number) : number;
  if (number < 0) *out++ = '-';
  if (magnitude < 1000) return WriteTriple(out, static_cast<std::uint32_t>(magnitude), 3);  // zeros in front
  return WriteWhole(out, magnitude);
}

}  // namespace

std::string FormatFixed(Extended value) {
  char text[MaxNumberTextLength];
  return std::string(text, WriteFixed(text, ExpandDecimal18(value)));
}

std::string_view FormatFixedTo(NumberTextBuffer out, double value) {
  return Written(out, WriteFixedOfDouble(out.data(), value));
}

std::string FormatFiberNumber(std::int32_t number) {
  char text[MaxNumberTextLength];
  return std::string(FormatFiberNumberTo(text, number));
}

std::string_view FormatFiberNumberTo(NumberTextBuffer out, std::int32_t number) {
  return Written(out, WriteFiberNumber(out.data(), number));
}

std::string FormatGeneral(Extended value) {
  char text[MaxNumberTextLength];
  return std::string(FormatGeneralTo(text, value));
}

std::string_view FormatGeneralTo(NumberTextBuffer out, Extended value) {
  return Written(out, WriteGeneral(out.data(), ExpandDecimal18(value)));
}

double RoundArea(Extended area) {
  return Store(ReadReal(FormatFixed(area)));
}

}  // namespace tessaline
