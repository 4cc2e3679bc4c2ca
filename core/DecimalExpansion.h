#pragma once
// The eighteen-significant-digit decimal expansion that every number text starts from.

#include <cstdint>

#include "core/Extended.h"

namespace tessaline {

// |value| ~= 0.d1d2...d18 x 10^exponent, the digits as one whole number in [10^17, 10^18);
// digits == 0 for a zero of either sign.
struct DecimalExpansion {
  std::uint64_t digits = 0;
  int exponent = 0;
  bool negative = false;
  friend bool operator==(const DecimalExpansion&, const DecimalExpansion&) = default;
};

// The expansion correctly rounded from the exact value, ties to even, through the C library's exact
// conversion: the straightforward way, for any extended value. value must be finite.
// ExpandDecimal18(0.5) -> {500000000000000000, 0};  ExpandDecimal18(-20) -> {200000000000000000, 2, negative}
DecimalExpansion ExpandDecimal18(Extended value);

}  // namespace tessaline
