#pragma once
// A broken property of a fuzz target: say what broke and on which text, then abort, so that libFuzzer
// keeps the input that broke it.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tessaline::fuzz {

[[noreturn]] inline void Fail(const char* property, const std::string& detail, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: broken: %s\n  %s\n", file, line, property, detail.c_str());
  std::abort();
}

// A text as a C string literal would spell it: "ab\t\xff".
inline std::string Quote(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      quoted += c;
    } else {
      static constexpr char Hex[] = "0123456789abcdef";
      quoted += "\\x";
      quoted += Hex[byte >> 4];
      quoted += Hex[byte & 15];
    }
  }
  return quoted + "\"";
}

}  // namespace tessaline::fuzz

// The detail is only formed when the check fails.
#define FUZZ_CHECK(condition, detail)                                                    \
  do {                                                                                   \
    if (!(condition)) ::tessaline::fuzz::Fail(#condition, (detail), __FILE__, __LINE__); \
  } while (false)
