#pragma once
// The core's texts as the window shows them, and the decimal symbol the window reads reals with.

#include <QString>
#include <string>
#include <string_view>

namespace tessaline::ui {

// A core text, UTF-8, as a QString: Text("钢 Q355") -> u"钢 Q355"; Text("") -> u"".
inline QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The system locale's decimal symbol, as the tabs and the composer read reals: "," for de_DE, "." for
// en_US, and "." where the locale gives none.
std::string SystemDecimalSymbol();

}  // namespace tessaline::ui
