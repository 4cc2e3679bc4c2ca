#pragma once
// The field readers: a field's text, exactly as typed, to a number or a name.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Extended.h"

namespace tessaline {

// A real: blanks (spaces only) around an optional sign, digits with at most one decimal separator
// (at least one digit or the separator), an optional exponent "E"/"e" [sign] digits whose reading
// stops once it reaches 500. The value is correctly rounded to extended precision; it may lie beyond the
// double range, which fails later when it is stored.
// Throws ConversionError "'<text>' is not a valid floating point value".
// ReadReal(" 12.5 ") -> 12.5;  ReadReal("1e3") -> 1000;  ReadReal(".") -> 0;  ReadReal("1E") -> 1
// ReadReal("1,5") -> throws;  ReadReal("1,5", ",") -> 1.5;  ReadReal("1e5000") -> throws
Extended ReadReal(std::string_view text, std::string_view decimalSeparator = ".");

// A 32-bit integer: leading spaces, an optional sign, then decimal digits in the 32-bit range, or a
// hexadecimal prefix ("$", "x", "X", "0x", "0X") and up to eight significant hexadecimal digits taken
// as a two's-complement pattern. Nothing may follow.
// Throws ConversionError "'<text>' is not a valid integer value".
// ReadInteger(" 20") -> 20;  ReadInteger("$14") -> 20;  ReadInteger("$FFFFFFFF") -> -1;  ReadInteger("-$1")
// -> -1 ReadInteger("20 ") -> throws;  ReadInteger("2147483648") -> throws
std::int32_t ReadInteger(std::string_view text);

// A name: the first 255 bytes of the text, cut earlier rather than inside a UTF-8 character.
inline constexpr std::size_t MaxNameBytes = 255;
std::string ReadName(std::string_view text);

}  // namespace tessaline
