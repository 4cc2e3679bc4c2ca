#include "core/PrintErrors.h"

#include "core/NameCheck.h"

namespace tessaline {
namespace {

const char* ArithmeticMessage(ArithmeticError::Kind kind) {
  switch (kind) {
    case ArithmeticError::Kind::DivisionByZero:
      return "Floating point division by zero";
    case ArithmeticError::Kind::InvalidOperation:
      return "Invalid floating point operation";
    case ArithmeticError::Kind::Overflow:
      return "Floating point overflow";
  }
  return "Invalid floating point operation";
}

// "'<text>'<rest>", built by appending: g++ 12 warns falsely on "'" + std::string at -O3. A text that
// holds a NUL, which would end the message where it is read as a C string, is shown escaped as names are.
std::string Quoted(std::string_view text, std::string_view rest) {
  std::string message;
  message.reserve(text.size() + rest.size() + 2);
  message += '\'';
  message += text.find('\0') == std::string_view::npos ? std::string(text) : ShownName(text);
  message += '\'';
  message += rest;
  return message;
}

}  // namespace

ConversionError ConversionError::NotReal(std::string_view text) {
  ConversionError error(Quoted(text, " is not a valid floating point value"));
  error.text_ = text;
  error.real_ = true;
  return error;
}

ConversionError ConversionError::NotInteger(std::string_view text) {
  ConversionError error(Quoted(text, " is not a valid integer value"));
  error.text_ = text;
  return error;
}

ArithmeticError::ArithmeticError(Kind kind) : PrintError(ArithmeticMessage(kind)), kind_(kind) {}

std::string ErrorDisplayText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) text += '.';
  return text;
}

}  // namespace tessaline
