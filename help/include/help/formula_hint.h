// Help for a rejected formula: why the check stopped where it did, in a
// short line, and the formula the user probably meant, when rewriting the
// common forms (x^2, 2x, sen(x), pi, e^x, 0,5, blanks) gives one that the
// check accepts. The help never changes a verdict and never rewrites a
// formula on the user's behalf: the user takes the suggestion or leaves it,
// and the check judges it as any other text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/fcalcd.h"

namespace help {

// What the first fault of a rejected formula is, as the user would put it.
enum class HintKind : std::uint8_t {
  None,               // accepted, or never checked: nothing to say
  Empty,              // nothing typed
  Blank,              // a blank (or another white space)
  DecimalComma,       // a comma: "0,5"
  RoundBrackets,      // "[", "]", "{" or "}"
  BadCharacter,       // any other character the language lacks: "%", "à", "="
  EquationSide,       // the left side of an equation: "y=x^2", "f(x)=x^2"
  PowerNeedsBracket,  // "^" not followed by "(": "x^2", "x^-1"
  MissingTimes,       // a number, X or ")" before X, a letter or "(": "2x", "x(x+1)"
  MissingOperator,    // X or ")" before a number: "x2", "(x+1)2"
  ExponentNotation,   // "1e-6"
  SchoolSpelling,     // another spelling of a name: SEN, TG, LOG2, ATAN
  ConstantPi,         // PI, which is no constant here
  ConstantE,          // E, which is no constant either
  OtherVariable,      // a lone letter other than X: "a*x", "t^2"
  NearName,           // a misspelt name: "sni(x)", "sqt(x)"
  UnknownName,        // a word that is no name and near none: "cot(x)"
  NameNeedsBracket,   // a name not followed by "(": "sin x", "sinx", "ln"
  PointNeedsDigit,    // a "." without a digit on both sides: ".5", "5.", "1.x"
  TwoSigns,           // two operator signs in a row: "2*-3", "x+-1"
  DoubleStar,         // "**" for a power
  SignAtStart,        // "+", "*", "/" or "^" at the start or after "("
  NothingAfterSign,   // an operator sign at the end or before ")": "x+", "(x-)"
  EmptyBrackets,      // "()", or "(" at the end: "(", "x*("
  EmptyArgument,      // the same after a name: "sin()", "sin("
  UnopenedClose,      // a ")" that closes no "("
  UnclosedBracket,    // a "(" never closed
  General,            // none of the above
};

struct Hint {
  HintKind kind = HintKind::None;
  std::string italian;  // one line for the window, UTF-8
  std::string english;  // one line for the command line, ASCII
  // The formula probably meant, upper case, which the check accepts; none
  // when no rewriting of the common forms gives one.
  std::optional<std::string> suggestion;
};

// The hint for the first fault of `formula`, read from where its check
// stopped, and its suggestion. Kind None and empty texts for an accepted
// formula; a kind other than None for every rejected one.
Hint HintFor(const fcalcd::Formula& formula);

// The formula `formula` probably stands for: its text with the common forms
// rewritten, offered only when the check accepts the result. None for an
// accepted formula. Rewritten: upper case; blanks dropped; a leading "y="
// or "f(x)=" dropped; "x^2" -> X^(2), "x^-1" -> X^(-1), "e^x" -> EXP(X),
// "x**2" -> X^(2); a "-" before a power kept outside it, as on paper:
// "-x^2" -> -(X^(2)), not -X^(2), which the check reads as (-X)^(2);
// "2x" -> 2*X, "x(x+1)" -> X*(X+1); "2*-3" -> 2*(-3);
// "sin x", "sinx" -> SIN(X), "sin 2x" -> SIN(2*X); the other spellings
// (sen -> SIN, log2 -> LOGDUE, ...) and misspelt names near one; pi ->
// 3.14159265358979324, a lone e -> EXP(1); "0,5" -> 0.5, ".5" -> 0.5,
// "5." -> 5.0, "1e-6" -> 0.000001; "[" "{" -> "(", "]" "}" -> ")"; the "("
// left open at the end closed there. Not guessed: "x2" (X*2 or X^(2)?),
// "x^1/2" (a square root, or X^(1)/2?), a lone letter other than X.
std::optional<std::string> SuggestionFor(const fcalcd::Formula& formula);

}  // namespace help
