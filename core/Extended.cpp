#include "core/Extended.h"

#include <cmath>

#include "core/ExtendedTrig.h"
#include "core/PrintErrors.h"

namespace tessaline {
namespace {

constexpr Extended TrigLimit = 9223372036854775808.0L;  // 2^63

// glibc's cosl and sinl reduce exactly and give the listings as they are; MinGW's do not, so Windows
// uses ours (TESSALINE_OWN_TRIG, chosen by the build).
constexpr bool OwnTrig = TESSALINE_OWN_TRIG;

}  // namespace

void ThrowNotStorable(Extended value) {
  throw ArithmeticError(std::isnan(value) ? ArithmeticError::Kind::InvalidOperation
                                          : ArithmeticError::Kind::Overflow);
}

Extended Divide(Extended dividend, Extended divisor) {
  if (divisor == 0) {
    throw ArithmeticError(dividend == 0 || std::isnan(dividend) ? ArithmeticError::Kind::InvalidOperation
                                                                : ArithmeticError::Kind::DivisionByZero);
  }
  return dividend / divisor;
}

Extended Cos(Extended x) {
  if (std::fabs(x) >= TrigLimit) return 0.0L;
  return OwnTrig ? ExtendedCos(x) : std::cos(x);
}

Extended Sin(Extended x) {
  if (std::fabs(x) >= TrigLimit) return 0.0L;
  return OwnTrig ? ExtendedSin(x) : std::sin(x);
}

std::int32_t RoundLarge(Extended value) {
  // From 2^62 to 2^63 the extended unit is 1/2, so halves still occur, and 2^63 - 1/2 rounds out of range.
  const Extended rounded = std::nearbyint(value);  // ties to even in the default rounding mode
  if (!(rounded >= -9223372036854775808.0L && rounded < 9223372036854775808.0L)) {
    throw ArithmeticError(ArithmeticError::Kind::InvalidOperation);
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(rounded)));
}

}  // namespace tessaline
