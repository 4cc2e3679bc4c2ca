#pragma once
// The line that follows a real refused for its decimal symbol: the locale chooses the symbol the fields
// are read with, "." or ",", and a text written with the other one is refused.

#include <string>
#include <string_view>

namespace tessaline::cli {

// The hint when `text` does not read as a real with `decimalSeparator` but reads with the other symbol
// ("," for ".", "." for anything else); empty when it would not help. `given` says the symbol came from
// --decimal rather than from the locale.
// DecimalHint("219.1", ",") -> "reals are read with the decimal symbol ',' of the locale; for '.', give
//   --decimal=. or run under a locale that writes '.', such as LC_ALL=C.UTF-8"
// DecimalHint("219,1", ".") -> "reals are read with the decimal symbol '.' of the locale; for ',', give
//   --decimal=, or run under a locale that writes ',', such as LC_ALL=de_DE.UTF-8"
// DecimalHint("219.1", ",", true) -> "reals are read with the decimal symbol ',' that --decimal gives; for
//   '.', give --decimal=."
// DecimalHint("abc", ",") -> "";  DecimalHint("219", ",") -> ""
std::string DecimalHint(std::string_view text, std::string_view decimalSeparator, bool given = false);

}  // namespace tessaline::cli
