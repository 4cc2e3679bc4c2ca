/*
 * Parses with strtold_l against one C locale, made at the first call and kept.
 */
#include <locale.h>

#include <cstdlib>

#include "core/Platform.h"

namespace tessaline {

Extended StrtoldInCLocale(const std::string& text) {
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return strtold_l(text.c_str(), nullptr, c_locale);
}

}  // namespace tessaline
