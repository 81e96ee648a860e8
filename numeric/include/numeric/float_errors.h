// The run time's errors, as C++ exceptions with the run time's own messages.
//
// Arithmetic never produces NaN or infinity here: every operation that would
// raises one of these instead, at the moment the value would come into being.
#pragma once

#include <stdexcept>
#include <string>

namespace numeric {

// Base of the three floating-point errors. Each message is a static text,
// so it can outlive the error that carried it.
class FloatError : public std::runtime_error {
public:
  explicit FloatError(const char* message) : std::runtime_error(message), message_(message) {}
  const char* Message() const noexcept { return message_; }

private:
  const char* message_;
};

// A result beyond the double range (or, inside a computation, beyond the
// extended range).
class EOverflow : public FloatError {
public:
  EOverflow() : FloatError("Floating point overflow") {}
};

// A finite non-zero number divided by zero, or the logarithm of 0.
class EZeroDivide : public FloatError {
public:
  EZeroDivide() : FloatError("Floating point division by zero") {}
};

// An operation with no result: 0/0, and a truncation or rounding to an
// integer that leaves the signed 64-bit range.
class EInvalidOp : public FloatError {
public:
  EInvalidOp() : FloatError("Invalid floating point operation") {}
};

// A text that does not read as a number.
class EConvertError : public std::runtime_error {
public:
  explicit EConvertError(const std::string& text)
      : std::runtime_error("'" + text + "' is not a valid floating point value") {}
};

// The text of the error box: the message, with a full stop appended when
// its last character's code is above the full stop's.
std::string ErrorBoxText(const std::string& message);

}  // namespace numeric
