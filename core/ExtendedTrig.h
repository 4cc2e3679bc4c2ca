#pragma once
// Cosine and sine of an extended value from its exact distance to the nearest multiple of pi/2, for
// C libraries whose own cosl and sinl reduce with a short pi (MinGW's are the bare fcos and fsin).

#include "core/Extended.h"

namespace tessaline {

// cos x and sin x for |x| < 2^63: the argument is reduced with 384 bits of 2/pi, so even the values
// closest to a multiple of pi/2 (2^-68.9 pi/2 away) keep more than 250 correct bits; the series is summed
// with 128-bit significands and rounded once to the nearest extended value. So the result is the true
// value correctly rounded, unless that lies within about 2^-120 (relatively) of a half-way point, and
// always within one unit in the last place.
// Not a number for not a number.
// ExtendedCos(0) -> 1;  ExtendedSin(-0.0L) -> -0;  ExtendedSin(Pi) -> -5.01655761266833202345e-20 (Pi lies
// that far beyond pi);  ExtendedCos(Pi / 2) -> -2.50827880633416601173e-20;
// ExtendedCos(1.74532925199432957688e18L) -> 0.125510274998976266713 (a rotation of 1e20 degrees; glibc's
// cosl gives 0.125510274998976266726, one unit above the true 0.12551027499897626671268).
Extended ExtendedCos(Extended x);
Extended ExtendedSin(Extended x);

// atan x and atan2(y, x) by the extended arithmetic alone (its four operations and its correctly rounded
// square root), so that every platform gives the same bits where the C libraries' atanl and atan2l
// differ in the last ones: within two units in the last place of the true value. For the arcs of
// outlines, whose angles are 4 atan(bulge).
// ExtendedAtan(1) -> pi/4;  ExtendedAtan(-0.5L) -> -0.463647609000806116214;  ExtendedAtan(1e30L) -> pi/2
// ExtendedAtan2(1, -1) -> 3 pi/4;  ExtendedAtan2(-0.0L, -1) -> -pi;  ExtendedAtan2(0, 0) -> 0
Extended ExtendedAtan(Extended x);
Extended ExtendedAtan2(Extended y, Extended x);

}  // namespace tessaline
