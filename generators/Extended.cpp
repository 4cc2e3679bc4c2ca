/*
 * Wraps the generators' arithmetic so that a zero divisor and an unstorable value throw
 * ArithmeticError, and cosine and sine give 0 for huge arguments.
 */
#include "generators/Extended.h"

#include <cmath>

#include "generators/PrintErrors.h"

namespace tessaline {
namespace {

constexpr Extended TrigLimit = 9223372036854775808.0L;  // 2^63

}  // namespace

void ThrowNotStorable(Extended value) {
  throw ArithmeticError(std::isnan(value) ? ArithmeticError::Kind::InvalidOperation : ArithmeticError::Kind::Overflow);
}

Extended Divide(Extended dividend, Extended divisor) {
  // 0 / 0 and NaN / 0 are invalid operations; 5 / 0 is a division by zero.
  if (divisor == 0) {
    throw ArithmeticError(dividend == 0 || std::isnan(dividend) ? ArithmeticError::Kind::InvalidOperation
                                                                 : ArithmeticError::Kind::DivisionByZero);
  }
  return dividend / divisor;
}

// Infinity also passes the limit and gives 0, while a NaN fails the comparison and goes on to
// std::cos.
Extended Cos(Extended x) { return std::fabs(x) >= TrigLimit ? 0.0L : std::cos(x); }

Extended Sin(Extended x) { return std::fabs(x) >= TrigLimit ? 0.0L : std::sin(x); }

}  // namespace tessaline
