#pragma once
// Cosine and sine of an extended value from its exact distance to the nearest multiple of pi/2, for
// C libraries whose own cosl and sinl reduce with a short pi (MinGW's are the bare fcos and fsin).

#include "core/Extended.h"

namespace tessaline {

// cos x and sin x for |x| < 2^63: the argument is reduced with 384 bits of 2/pi, so even the values
// closest to a multiple of pi/2 (2^-69 of it away) keep more than 250 correct bits; the series is summed
// with 128-bit significands and rounded once to the nearest extended value. So the result is the true
// value correctly rounded, unless that lies within about 2^-120 (relatively) of a half-way point, and
// always within one unit in the last place.
// ExtendedCos(0) -> 1;  ExtendedSin(Pi) -> -5.0165576126683320234e-20 (Pi exceeds pi by that);
// ExtendedCos(1e18L) -> 0.59561188419167052795 (fcos gives ...0527)... see ExtendedTrigTest
Extended ExtendedCos(Extended x);
Extended ExtendedSin(Extended x);

}  // namespace tessaline
