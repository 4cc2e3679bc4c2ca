#include "diagram/CheckDiagram.h"

#include <cmath>

#include "generators/PrintErrors.h"

namespace tessaline {

std::int32_t rnd(Extended value) {
  // An extended value below 2^63 is at most 2^63 - 1, so the range can be checked before rounding.
  if (!(value >= -9223372036854775808.0L && value < 9223372036854775808.0L)) {
    throw ArithmeticError(ArithmeticError::Kind::InvalidOperation);
  }
  const Extended rounded = __builtin_rintl(value);  // frndint: ties to even in the default rounding mode
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(rounded)));
}

}  // namespace tessaline
