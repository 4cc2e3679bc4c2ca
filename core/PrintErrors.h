#pragma once
// The three failures that can stop a Print, and the text the error display shows for them.

#include <stdexcept>
#include <string>
#include <string_view>

namespace tessaline {

// Base of the three failures; what() is the exact message, without the error display's full stop.
class PrintError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::string_view InputErrorText = "请输入正确数据 Please input the right data";

// A tab's check found contradictory dimensions: the input-error dialog, not the error display.
class InputError : public PrintError {
 public:
  InputError() : PrintError(std::string(InputErrorText)) {}
  // The same failure, saying which field is wrong: InputErrorText, ": ", then `detail`.
  // InputError("layers must be 1 or more, not '0'").what()
  //   -> "请输入正确数据 Please input the right data: layers must be 1 or more, not '0'"
  explicit InputError(std::string_view detail)
      : PrintError(std::string(InputErrorText) + ": " + std::string(detail)) {}
};

// A field text that ReadReal or ReadInteger rejects.
class ConversionError : public PrintError {
 public:
  using PrintError::PrintError;
  static ConversionError NotReal(std::string_view text);     // "'1,5' is not a valid floating point value"
  static ConversionError NotInteger(std::string_view text);  // "'20 ' is not a valid integer value"
  // The refused text, and whether it was to be a real; empty and false for any other message.
  const std::string& text() const { return text_; }
  bool real() const { return real_; }

 private:
  std::string text_;
  bool real_ = false;
};

// Division by zero, an invalid operation or an overflow of the extended arithmetic.
class ArithmeticError : public PrintError {
 public:
  enum class Kind { DivisionByZero, InvalidOperation, Overflow };
  explicit ArithmeticError(Kind kind);
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// The error display's text: the message with a full stop appended, unless the message is empty or its
// last character's code is no greater than that of the full stop.
// ErrorDisplayText("Floating point overflow") -> "Floating point overflow."
// ErrorDisplayText("Done.") -> "Done.";  ErrorDisplayText("a -") -> "a -";  ErrorDisplayText("") -> ""
std::string ErrorDisplayText(std::string_view message);

}  // namespace tessaline
