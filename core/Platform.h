#pragma once
// What the C libraries of Linux and Windows give differently, behind one function each; the build picks
// PlatformPosix.cpp or PlatformWindows.cpp.

#include <string>

#include "core/Extended.h"

namespace tessaline {

// strtold of a text in the C locale's form, whatever the user's locale says the decimal point is.
// StrtoldInCLocale("2.5") -> 2.5 (under a locale that writes "2,5" too);  StrtoldInCLocale("0x1p-2") -> 0.25
Extended StrtoldInCLocale(const std::string& text);

}  // namespace tessaline
