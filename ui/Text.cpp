/*
 * Looks up the decimal symbol in the system locale on every call, uncached.
 */
#include "ui/Text.h"

#include <QLocale>

namespace tessaline::ui {

std::string SystemDecimalSymbol() {
  const QString point = QLocale::system().decimalPoint();
  return point.isEmpty() ? std::string(".") : point.toStdString();
}

}  // namespace tessaline::ui
