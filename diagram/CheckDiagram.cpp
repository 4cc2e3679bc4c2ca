#include "diagram/CheckDiagram.h"

#include <cmath>
#include <cstring>

#include "generators/PrintErrors.h"

namespace tessaline {

std::int32_t rnd(Extended value) {
  // An extended value below 2^63 is at most 2^63 - 1, so the range can be checked before rounding.
  if (!(value >= -9223372036854775808.0L && value < 9223372036854775808.0L)) {
    throw ArithmeticError(ArithmeticError::Kind::InvalidOperation);
  }
  if (std::fabs(value) >= 0x1p62L) {  // whole already
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(value)));
  }
  // value + 1.5 * 2^63 lies in [2^63, 2^64), where the extended format's unit is 1: the addition rounds
  // to a whole number, ties to even, and leaves it in the low bits of the 64-bit significand. This avoids
  // the x87 conversion to an integer, which switches the rounding mode twice.
  const Extended shifted = value + 0x1.8p63L;
  std::uint64_t significand;
  std::memcpy(&significand, &shifted, sizeof significand);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(significand - 0xC000000000000000ULL));
}

}  // namespace tessaline
