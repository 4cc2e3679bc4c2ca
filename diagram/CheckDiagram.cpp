#include "diagram/CheckDiagram.h"

#include <cmath>

#include "generators/PrintErrors.h"

namespace tessaline {

std::int32_t RoundLarge(Extended value) {
  // An extended value below 2^63 is at most 2^63 - 1, and from 2^62 on every value is whole.
  if (!(value >= -9223372036854775808.0L && value < 9223372036854775808.0L)) {
    throw ArithmeticError(ArithmeticError::Kind::InvalidOperation);
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(value)));
}

}  // namespace tessaline
