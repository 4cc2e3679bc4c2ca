#include "diagram/CheckDiagram.h"

#include <cmath>

#include "generators/PrintErrors.h"

namespace tessaline {

std::int32_t RoundLarge(Extended value) {
  // From 2^62 to 2^63 the extended unit is 1/2, so halves still occur, and 2^63 - 1/2 rounds out of range.
  const Extended rounded = std::nearbyint(value);  // ties to even in the default rounding mode
  if (!(rounded >= -9223372036854775808.0L && rounded < 9223372036854775808.0L)) {
    throw ArithmeticError(ArithmeticError::Kind::InvalidOperation);
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(rounded)));
}

}  // namespace tessaline
