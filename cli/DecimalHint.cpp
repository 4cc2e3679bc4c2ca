/*
 * Tries the text with the symbol in use and then with the other one, and words a hint only when
 * the second reading alone succeeds.
 */
#include "cli/DecimalHint.h"

#include "core/PrintErrors.h"
#include "core/Readers.h"

namespace tessaline::cli {
namespace {

// Only a ConversionError counts as not reading; any other exception from ReadReal passes on to the
// caller.
bool Reads(std::string_view text, std::string_view decimalSeparator) {
  try {
    ReadReal(text, decimalSeparator);
    return true;
  } catch (const ConversionError&) {
    return false;
  }
}

}  // namespace

std::string DecimalHint(std::string_view text, std::string_view decimalSeparator, bool given) {
  const std::string_view other = decimalSeparator == "." ? "," : ".";
  // The second reading runs only after the first fails, so a number without a symbol ends here
  // early.
  if (Reads(text, decimalSeparator) || !Reads(text, other)) return "";
  const std::string symbol(decimalSeparator), wanted(other);
  if (given) {
    return "reals are read with the decimal symbol '" + symbol + "' that --decimal gives; for '" + wanted +
           "', give --decimal=" + wanted;
  }
  const std::string_view example = other == "." ? "C.UTF-8" : "de_DE.UTF-8";
  return "reals are read with the decimal symbol '" + symbol + "' of the locale; for '" + wanted +
         "', give --decimal=" + wanted + " or run under a locale that writes '" + wanted +
         "', such as LC_ALL=" + std::string(example);
}

}  // namespace tessaline::cli
