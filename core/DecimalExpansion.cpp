#include "core/DecimalExpansion.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tessaline {

DecimalExpansion ExpandDecimal18(Extended value) {
  assert(std::isfinite(value));
  DecimalExpansion x;
  x.negative = std::signbit(value);
  if (value == 0) return x;
  // glibc prints the exact binary value, rounded to nearest with ties to even.
  char text[64];
  std::snprintf(text, sizeof text, "%.17Le", std::fabs(value));
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') x.digits = x.digits * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  x.exponent = std::atoi(p + 1) + 1;
  return x;
}

}  // namespace tessaline
