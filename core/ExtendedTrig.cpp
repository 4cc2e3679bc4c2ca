#include "core/ExtendedTrig.h"

#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace tessaline {
namespace {

__extension__ typedef unsigned __int128 Uint128;

// 2/pi * 2^384, most significant word first.
constexpr std::uint64_t TwoOverPi[6] = {0xa2f9836e4e441529, 0xfc2757d1f534ddc0, 0xdb6295993c439041,
                                        0xfe5163abdebbc561, 0xb7246e3a424dd2e0, 0x06492eea09d1921c};

// A number in 128-bit arithmetic: (-1)^negative * significand * 2^(exponent - 127), the significand's top
// bit set unless it is zero. Operations truncate, so each is within 2^-126 relatively.
struct Wide {
  Uint128 significand = 0;
  int exponent = 0;
  bool negative = false;
};

constexpr Uint128 Join(std::uint64_t high, std::uint64_t low) {
  return (Uint128(high) << 64) | low;
}
constexpr Wide One{Uint128(1) << 127, 0, false};
constexpr Wide HalfPi{Join(0xc90fdaa22168c234, 0xc4c6628b80dc1cd1), 0, false};

constexpr int LeadingZeros(Uint128 value) {
  const std::uint64_t high = value >> 64;
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(value));
}

constexpr Wide Normalized(Uint128 significand, int exponent, bool negative) {
  if (significand == 0) return {};
  const int zeros = LeadingZeros(significand);
  return {significand << zeros, exponent - zeros, negative};
}

// a b: the top 128 bits of the 256-bit product of the significands.
constexpr Wide Multiply(const Wide& a, const Wide& b) {
  const std::uint64_t a1 = a.significand >> 64, a0 = a.significand, b1 = b.significand >> 64,
                      b0 = b.significand;
  const Uint128 low = Uint128(a0) * b0, middle1 = Uint128(a1) * b0, middle2 = Uint128(a0) * b1;
  const Uint128 middle =
      (low >> 64) + static_cast<std::uint64_t>(middle1) + static_cast<std::uint64_t>(middle2);
  const Uint128 high = Uint128(a1) * b1 + (middle1 >> 64) + (middle2 >> 64) + (middle >> 64);
  const bool negative = a.negative != b.negative;
  if (high == 0) return {};
  if (high >> 127) return {high, a.exponent + b.exponent + 1, negative};
  const Uint128 shifted = (high << 1) | (static_cast<std::uint64_t>(middle) >> 63);
  return {shifted, a.exponent + b.exponent, negative};
}

// a + b: the smaller aligned to the larger, its bits beyond the larger's 128 dropped.
constexpr Wide Add(Wide a, Wide b) {
  if (b.significand == 0) return a;
  if (a.significand == 0) return b;
  if (b.exponent > a.exponent || (b.exponent == a.exponent && b.significand > a.significand)) {
    const Wide larger = b;
    b = a;
    a = larger;
  }
  const int shift = a.exponent - b.exponent;
  const Uint128 aligned = shift >= 128 ? 0 : b.significand >> shift;
  if (a.negative == b.negative) {
    const Uint128 sum = a.significand + aligned;
    if (sum < a.significand) return {(sum >> 1) | (Uint128(1) << 127), a.exponent + 1, a.negative};
    return {sum, a.exponent, a.negative};
  }
  return Normalized(a.significand - aligned, a.exponent, a.negative);
}

constexpr Wide Negated(Wide a) {
  a.negative = !a.negative;
  return a;
}

// 1/d for 2 <= d < 2^63, from the 192-bit quotient 2^191 / d.
constexpr Wide Reciprocal(std::uint64_t d) {
  const Uint128 top = Uint128(1) << 127;
  const Uint128 high = top / d;
  const std::uint64_t low = static_cast<std::uint64_t>(((top % d) << 64) / d);
  const int zeros = LeadingZeros(high);  // 1 .. 63
  return {(high << zeros) | (low >> (64 - zeros)), -zeros, false};
}

// Enough terms that the first one left out of either series is below 2^-130 of the sum for |r| <= pi/4.
constexpr int SeriesTerms = 17;

struct Factors {
  Wide sine[SeriesTerms + 1];    // 1 / ((2k) (2k + 1))
  Wide cosine[SeriesTerms + 1];  // 1 / ((2k - 1) (2k))
  constexpr Factors() {
    for (int k = 1; k <= SeriesTerms; ++k) {
      sine[k] = Reciprocal(std::uint64_t(2 * k) * (2 * k + 1));
      cosine[k] = Reciprocal(std::uint64_t(2 * k - 1) * (2 * k));
    }
  }
};
constexpr Factors SeriesFactors;

// sin r = r (1 - r^2/(2 3) (1 - r^2/(4 5) (...))), cos r = 1 - r^2/(1 2) (1 - r^2/(3 4) (...)).
Wide Series(const Wide& r, bool sine) {
  const Wide r2 = Multiply(r, r);
  const Wide* factors = sine ? SeriesFactors.sine : SeriesFactors.cosine;
  Wide sum = One;
  for (int k = SeriesTerms; k >= 1; --k) sum = Add(One, Negated(Multiply(Multiply(r2, sum), factors[k])));
  return sine ? Multiply(r, sum) : sum;
}

struct Bits {
  std::uint64_t significand;
  int exponent;  // unbiased: the value is significand * 2^(exponent - 63)
  bool negative;
};

Bits Decompose(Extended x) {
  unsigned char bytes[10];
  std::memcpy(bytes, &x, sizeof bytes);
  std::uint64_t significand;
  std::uint16_t signAndExponent;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&signAndExponent, bytes + 8, 2);
  const int biased = signAndExponent & 0x7fff;
  return {significand, (biased == 0 ? 1 : biased) - 16383, (signAndExponent >> 15) != 0};
}

Extended Compose(std::uint64_t significand, int exponent, bool negative) {
  const std::uint16_t signAndExponent =
      static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (exponent + 16383));
  Extended x = 0;
  unsigned char bytes[10];
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &signAndExponent, 2);
  std::memcpy(&x, bytes, sizeof bytes);
  return x;
}

// The nearest extended value, a half to the even neighbour; results here are never subnormal.
Extended Rounded(const Wide& w) {
  std::uint64_t high = w.significand >> 64;
  const std::uint64_t low = w.significand;
  int exponent = w.exponent;
  if (low > (std::uint64_t(1) << 63) || (low == (std::uint64_t(1) << 63) && (high & 1))) {
    if (++high == 0) {
      high = std::uint64_t(1) << 63;
      ++exponent;
    }
  }
  return Compose(high, exponent, w.negative);
}

struct Reduced {
  Wide r;        // |r| <= pi/4
  int quadrant;  // x = quadrant pi/2 + r, modulo 2 pi
};

// |x| = q pi/2 + r with |r| <= pi/4, from the bits of |x| (2^-1 <= |x| < 2^63) times those of 2/pi.
Reduced Reduce(const Bits& x) {
  assert(x.exponent >= -1 && x.exponent < 63);
  // |x| 2/pi = significand * TwoOverPi * 2^(exponent - 63 - 384): seven words, least significant first.
  std::uint64_t product[8] = {};
  std::uint64_t carry = 0;
  for (int i = 0; i < 6; ++i) {
    const Uint128 part = Uint128(x.significand) * TwoOverPi[5 - i] + carry;
    product[i] = static_cast<std::uint64_t>(part);
    carry = static_cast<std::uint64_t>(part >> 64);
  }
  product[6] = carry;
  // Shifted so that the binary point lies between words 6 and 7: word 7 holds the whole part.
  const int shift = x.exponent + 1;  // 0 .. 63
  if (shift > 0) {
    for (int i = 7; i > 0; --i) product[i] = (product[i] << shift) | (product[i - 1] >> (64 - shift));
    product[0] <<= shift;
  }
  int quadrant = static_cast<int>(product[7] & 3);
  const bool upperHalf = (product[6] >> 63) != 0;
  if (upperHalf) {  // the fraction f >= 1/2: r = -(1 - f) pi/2 from the next multiple
    ++quadrant;
    std::uint64_t borrow = 0;
    for (int i = 0; i < 7; ++i) {
      const std::uint64_t word = product[i];
      product[i] = 0 - word - borrow;
      borrow = (word | borrow) != 0 ? 1 : 0;
    }
  }
  int top = 6;
  while (product[top] == 0) --top;  // |f| >= 2^-69 for every extended value below 2^63
  assert(top >= 5);
  const int zeros = std::countl_zero(product[top]);
  const auto word = [&](int i) {
    return zeros == 0 ? product[i] : (product[i] << zeros) | (product[i - 1] >> (64 - zeros));
  };
  const Wide fraction{Join(word(top), word(top - 1)), 64 * (top - 7) + 63 - zeros, false};
  Wide r = Multiply(fraction, HalfPi);
  r.negative = upperHalf;
  return {r, quadrant & 3};
}

Extended Trig(Extended x, bool sine) {
  const Bits bits = Decompose(x);
  if (bits.exponent >= 63) return x - x;         // not a number
  if (bits.exponent < -33) return sine ? x : 1;  // |x|^2/6 and |x|^2/2 are below half a unit of x and of 1
  Reduced reduced{};
  if (bits.exponent < -1) {
    reduced.r = Normalized(Uint128(bits.significand) << 64, bits.exponent, false);
  } else {
    reduced = Reduce(bits);
  }
  // sin(q pi/2 + r) runs sin r, cos r, -sin r, -cos r; cos(q pi/2 + r) is sin(q pi/2 + r + pi/2).
  const int quadrant = (reduced.quadrant + (sine ? 0 : 1)) & 3;
  Wide result = Series(reduced.r, (quadrant & 1) == 0);
  if (quadrant >= 2) result.negative = !result.negative;
  if (sine && bits.negative) result.negative = !result.negative;
  return Rounded(result);
}

}  // namespace

Extended ExtendedCos(Extended x) {
  return Trig(x, false);
}

Extended ExtendedSin(Extended x) {
  return Trig(x, true);
}

namespace {

__extension__ typedef __float128 Quad;

// atan x for 0 <= x <= 1 in binary128, whose four operations libgcc rounds alike on every platform.
Quad QuadAtan(Quad x) {
  // Three halvings, atan x = 2 atan(x / (1 + sqrt(1 + x^2))), bring x below tan(pi/32) < 0.1, where the
  // series falls by a hundred a term; each square root is the extended one refined by a Newton step.
  for (int halving = 0; halving < 3; ++halving) {
    const Quad square = 1 + x * x;
    Quad root = std::sqrt(static_cast<Extended>(square));
    root = (root + square / root) / 2;
    x = x / (1 + root);
  }
  const Quad square = x * x;
  Quad power = x, sum = x;
  for (int k = 1; k < 20; ++k) {
    power *= -square;
    sum += power / (2 * k + 1);
  }
  return 8 * sum;
}

}  // namespace

Extended ExtendedAtan(Extended x) {
  if (std::isnan(x)) return x;
  if (x < 0) return -ExtendedAtan(-x);
  if (x == 0) return x;
  // pi/2 to binary128: the extended Pi and what it leaves out, halved.
  static const Quad halfPi =
      (static_cast<Quad>(Pi) + static_cast<Quad>(-5.016557612668332023557327080330757e-20L)) / 2;
  if (x > 1) return static_cast<Extended>(halfPi - QuadAtan(1 / static_cast<Quad>(x)));
  return static_cast<Extended>(QuadAtan(x));
}

Extended ExtendedAtan2(Extended y, Extended x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  if (x == 0 && y == 0) return std::signbit(x) ? std::copysign(Pi, y) : y;
  if (std::fabs(y) > std::fabs(x)) return std::copysign(Pi / 2, y) - ExtendedAtan(x / y);
  const Extended angle = ExtendedAtan(y / x);
  if (x > 0) return angle;
  return angle + std::copysign(Pi, y);
}

}  // namespace tessaline
