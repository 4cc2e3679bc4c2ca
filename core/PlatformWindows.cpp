#include <clocale>
#include <cstdlib>
#include <string_view>

#include "core/Platform.h"

namespace tessaline {

// MinGW-w64's strtold reads the 80-bit format exactly but has no _l form: it takes the decimal point of
// the current locale, so the text is given that point.
Extended StrtoldInCLocale(const std::string& text) {
  const std::string_view point = std::localeconv()->decimal_point;
  if (point == "." || text.find('.') == std::string::npos) return std::strtold(text.c_str(), nullptr);
  std::string local;
  local.reserve(text.size() + point.size());
  for (const char c : text) {
    if (c == '.') {
      local += point;
    } else {
      local += c;
    }
  }
  return std::strtold(local.c_str(), nullptr);
}

}  // namespace tessaline
