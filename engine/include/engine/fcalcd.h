// FCALCD: the formula language. Syntax check, evaluator, "^" and the 21
// built-in functions. Plain C++, no toolkit.
//
// A formula travels as a value: the check makes a Formula from the text as
// typed and reads it, once, into a program that every evaluation runs (the
// text is not read again). The program is immutable and shared by the
// Formula's copies; nothing is kept between evaluations, and there is no
// global or per-thread state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/reading.h"

namespace fcalcd {

struct Program;

// Where the check of a rejected text stopped, in the text as typed.
struct Rejection {
  enum Kind : std::uint8_t {
    None,         // accepted
    AtCharacter,  // `position` (from 1) holds `character`, which may not stand there
    Unbalanced,   // more "(" than ")" at the end
    Empty,        // nothing typed
  };
  Kind kind = None;
  std::size_t position = 0;
  unsigned char character = 0;

  // Which of the check's rules stopped it at `position` (AtCharacter only),
  // so that the help beside the verdict can say why.
  enum Rule : std::uint8_t {
    NoRule,           // not AtCharacter
    NoClass,          // the character has no class: "X + 1", "0,5"
    CloseUnopened,    // a ")" with no "(" open: "X)"
    PairForbidden,    // it may not follow the character before it: "X^2", "2X"
    CannotEnd,        // it may not end the formula: "2+", "SIN"
    NoSuchName,       // no function name begins with it: "PI", "SEN(X)"
  };
  Rule rule = NoRule;
  // For Unbalanced: the first "(" still open at the end, from 1 in the text
  // as typed; 0 otherwise.
  std::size_t firstOpen = 0;
};

// A formula as the check left it: the text as typed, its normalised form
// (ExprText: upper case, "0" put before a leading "-(", "$" at both ends)
// and the verdict. A Formula made by no check has empty texts and the
// verdict 0, as the window starts; evaluating it fails.
class Formula {
public:
  Formula() = default;

  const std::string& Typed() const { return typed_; }
  const std::string& ExprText() const { return exprText_; }
  // The check's flag: 1 = rejected, 0 = accepted (or no check made).
  std::uint8_t SyntaxError() const { return syntaxError_; }
  // Checked and accepted.
  bool Accepted() const { return syntaxError_ == 0 && !exprText_.empty(); }
  // Where the check stopped; kind None when it accepted the text.
  const Rejection& Where() const { return where_; }
  // What reading the formula found (the tree the analysis studies); empty
  // for a Formula made by no check.
  const Reading& Read() const;
  // The program its evaluations run; none for a Formula made by no check.
  const Program* Compiled() const { return program_.get(); }

private:
  friend Formula CheckSyntax(const std::string& text, std::uint8_t& flag);
  std::shared_ptr<const Program> program_;
  std::string typed_;
  std::string exprText_;
  std::uint8_t syntaxError_ = 0;
  Rejection where_;
};

// Judges `text` and gives its Formula, accepted or not. `flag` is cleared on
// entry and left 1 when the text is rejected (the Formula's SyntaxError).
// Never fails.
Formula CheckSyntax(const std::string& text, std::uint8_t& flag);

// The same without a caller's flag.
Formula CheckSyntax(const std::string& text);

// The normalised form of `text`, as the check makes it.
std::string NormaliseFormula(const std::string& text);

// Value of the formula at x. `evalError` is set by every failing operation;
// the result is +0.0 whenever it is set at the end. The run-time errors
// (numeric::EOverflow, EZeroDivide, EInvalidOp) leave it uncaught. A Formula
// made by no check fails.
double Evaluate(const Formula& formula, bool& evalError, double x);

// The same on a normalised text (markers included), read for this one
// evaluation.
double EvaluateText(const std::string& exprText, bool& evalError, double x);

// The same on a reading made elsewhere (the analysis hands its derivatives
// over as readings, with no text), compiled for this one evaluation.
double EvaluateReading(const Reading& reading, bool& evalError, double x);

// One evaluation that raises nothing: the value, a failed evaluation, or
// the run-time error that stopped it.
struct Evaluation {
  enum Kind : std::uint8_t {
    Value,     // `value` is the formula's value
    Failed,    // a failing operation (the trace draws 0 there)
    RunError,  // a run-time error; `message` is its text
  };
  Kind kind = Value;
  double value = 0.0;              // 0 unless kind is Value
  const char* message = nullptr;   // static text, for RunError only
};
Evaluation TryEvaluate(const Formula& formula, double x) noexcept;
Evaluation TryEvaluateText(const std::string& exprText, double x) noexcept;

}  // namespace fcalcd
