// The formula a rejected text probably stands for. The text is read with a
// lenient grammar, the one of the blackboard (2x, x^2, sin x, e^x), and
// written back in the strict form the check asks for; the check then judges
// the result, and only an accepted one is offered.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "help/formula_hint.h"
#include "name_spellings.h"

namespace help {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Upper case, no blanks, and no left side of an equation ("y=", "y(x)=",
// "f(x)="): the field wants the right side only.
std::string Compact(const std::string& typed) {
  std::string text;
  text.reserve(typed.size());
  for (const char c : typed) {
    if (IsBlank(c)) continue;
    text += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  for (const std::string_view left : {"Y=", "Y(X)=", "F(X)="})
    if (text.compare(0, left.size(), left) == 0) return text.substr(left.size());
  return text;
}

struct Token {
  enum Type : std::uint8_t {
    End,
    Number,
    X,
    Name,
    Pi,
    E,
    Plus,
    Minus,
    Times,
    Divide,
    Power,
    Open,
    Close
  };
  Type type = End;
  std::string text;  // a Number as the formula writes it, a Name's name
};

// "1.5E3" as the plain decimal 1500: the point moved by the exponent. Only
// for exponents a hand would write; a number of a thousand zeros is no help.
bool WithoutExponent(std::string& number, int exponent) {
  if (exponent > 40 || exponent < -40) return false;
  const std::size_t point = number.find('.');
  std::string digits = number;
  if (point != std::string::npos) digits.erase(point, 1);
  const long long whole =
      static_cast<long long>(point == std::string::npos ? number.size() : point);
  const long long shifted = whole + exponent;
  if (shifted <= 0) {
    number = "0." + std::string(static_cast<std::size_t>(-shifted), '0') + digits;
  } else if (shifted >= static_cast<long long>(digits.size())) {
    number = digits + std::string(static_cast<std::size_t>(shifted) - digits.size(), '0');
  } else {
    number = digits.substr(0, static_cast<std::size_t>(shifted)) + "." +
             digits.substr(static_cast<std::size_t>(shifted));
  }
  return true;
}

// A number at `at`: digits and points, one comma between digits taken for
// the point, a point at either end given its "0", and an exponent written
// out. False for what cannot be a number ("1..2", "1,2,3").
bool ReadNumber(std::string_view text, std::size_t& at, std::string& number) {
  std::size_t end = at, commas = 0, points = 0;
  while (end < text.size()) {
    const char c = text[end];
    const bool commaBetweenDigits = c == ',' && end > at && IsDigit(text[end - 1]) &&
                                    end + 1 < text.size() && IsDigit(text[end + 1]);
    if (!IsDigit(c) && c != '.' && !commaBetweenDigits) break;
    commas += c == ',';
    points += c == '.';
    ++end;
  }
  number = std::string(text.substr(at, end - at));
  at = end;
  if (commas > 1 || (commas == 1 && points > 0) || number.find("..") != std::string::npos)
    return false;
  if (commas == 1) number[number.find(',')] = '.';
  if (number.front() == '.') number.insert(0, "0");
  if (number.back() == '.') number += '0';

  // An exponent: "E" and digits, perhaps signed.
  if (at >= text.size() || text[at] != 'E' || points > 1) return true;
  std::size_t digit = at + 1;
  if (digit < text.size() && (text[digit] == '-' || text[digit] == '+')) ++digit;
  if (digit >= text.size() || !IsDigit(text[digit])) return true;  // E as e: "2E^X"
  const bool negative = text[at + 1] == '-';
  int exponent = 0;
  for (; digit < text.size() && IsDigit(text[digit]); ++digit)
    exponent = exponent > 1000 ? exponent : exponent * 10 + (text[digit] - '0');
  at = digit;
  return WithoutExponent(number, negative ? -exponent : exponent);
}

// The text in tokens; false when a character has no reading.
bool ReadTokens(std::string_view text, std::vector<Token>& tokens) {
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    Token token;
    if (IsDigit(c) || c == '.') {
      token.type = Token::Number;
      if (!ReadNumber(text, at, token.text)) return false;
      tokens.push_back(std::move(token));
      continue;
    }
    if (c == 'X') {  // before the words: XSIN is X times SIN, not a misspelt SIN
      token.type = Token::X;
      ++at;
    } else if (c >= 'A' && c <= 'Z') {
      const KnownWord word = KnownWordAt(text, at);
      switch (word.kind) {
        case KnownWord::Nothing: return false;
        case KnownWord::Pi: token.type = Token::Pi; break;
        case KnownWord::E: token.type = Token::E; break;
        case KnownWord::Function:
        case KnownWord::Spelling:
        case KnownWord::Near:
          token.type = Token::Name;
          token.text = std::string(word.meant);
          break;
      }
      at += word.typed.size();
    } else if (c == '*' && at + 1 < text.size() && text[at + 1] == '*') {
      token.type = Token::Power;  // x**2, as some programming languages write it
      at += 2;
    } else {
      switch (c) {
        case '+': token.type = Token::Plus; break;
        case '-': token.type = Token::Minus; break;
        case '*': token.type = Token::Times; break;
        case '/': token.type = Token::Divide; break;
        case '^': token.type = Token::Power; break;
        case '(':
        case '[':
        case '{': token.type = Token::Open; break;
        case ')':
        case ']':
        case '}': token.type = Token::Close; break;
        default: return false;
      }
      ++at;
    }
    tokens.push_back(std::move(token));
  }
  return true;
}

// Nesting deeper than this gives no suggestion: the rules below call one
// another once per bracket, and a formula of thousands of brackets is not
// one a student mistyped.
constexpr int kMaxNesting = 200;

// The lenient grammar, one rule a function, each returning its part in the
// strict form. After a failure every rule returns at once (Peek sees End).
//
// A sign before a power means different things on paper and to the check.
// On paper -x^2 is -(x^2); the check reads a "-" before a base as the base's
// own sign, so -X^(2) is (-X)^(2), the upward parabola. Wherever a "-" is
// written before a power that is raised, the power goes in brackets:
// -(X^(2)). A base bracketed with its sign, "(-x)^2", keeps its brackets and
// so its meaning.
class Rewriter {
 public:
  explicit Rewriter(const std::vector<Token>& tokens) : tokens_(tokens) {}

  // The whole text, or nothing when it has no lenient reading.
  std::optional<std::string> Formula() {
    std::string out = Sum();
    if (Peek() != Token::End) failed_ = true;
    if (failed_) return std::nullopt;
    return out;
  }

 private:
  // Counts the rules open at once.
  struct Nesting {
    explicit Nesting(Rewriter& rewriter) : r(rewriter) {
      if (++r.depth_ > kMaxNesting) r.failed_ = true;
    }
    ~Nesting() { --r.depth_; }
    Rewriter& r;
  };

  Token::Type Peek() const {
    return failed_ || next_ >= tokens_.size() ? Token::End : tokens_[next_].type;
  }
  const Token& Take() { return tokens_[next_++]; }
  std::string Fail() {
    failed_ = true;
    return {};
  }
  bool StartsImpliedFactor() const {
    const Token::Type t = Peek();
    return t == Token::X || t == Token::Name || t == Token::Pi || t == Token::E || t == Token::Open;
  }

  // sum = ["+" | "-"] product {("+" | "-") product}
  // It stands at the start or after "(", where the check allows a "-".
  std::string Sum() {
    const bool negative = Peek() == Token::Minus;
    if (Peek() == Token::Minus || Peek() == Token::Plus) Take();
    std::string out = Product(negative);
    while (Peek() == Token::Plus || Peek() == Token::Minus) {
      out += Take().type == Token::Plus ? "+" : "-";
      out += Product(false);
    }
    return out;
  }

  // product = factor {["*" | "/"] factor}
  // A factor written beside another is multiplied ("2X", "X(X+1)"), unless
  // it is a number: "X2" may as well be X^(2). The sum's leading "-", when
  // `negative`, goes with the first factor: -x^2*3 is -(X^(2))*3.
  std::string Product(bool negative) {
    std::string out;
    if (!negative)
      out = Factor();
    else if (Peek() == Token::Plus || Peek() == Token::Minus)
      out = "-" + Factor();  // "--x^2": the second sign brings its own brackets
    else
      out = NegatedPower();
    for (;;) {
      if (Peek() == Token::Times || Peek() == Token::Divide) {
        out += Take().type == Token::Times ? "*" : "/";
        out += Factor();
      } else if (StartsImpliedFactor()) {
        out += "*";
        out += Power();
      } else {
        return out;
      }
    }
  }

  // factor = ["+" | "-"] power
  // A sign after another sign goes in brackets: 2*-3 -> 2*(-3),
  // 2*-x^2 -> 2*(-(X^(2))).
  std::string Factor() {
    if (Peek() == Token::Plus) Take();
    if (Peek() != Token::Minus) return Power();
    Take();
    return "(" + NegatedPower() + ")";
  }

  // power = primary {"^" exponent}
  std::string Power() { return RaisedTo(Primary()); }

  // The exponents that follow `base`, each written after it.
  std::string RaisedTo(std::string base) {
    while (Peek() == Token::Power) {
      Take();
      base += "^" + Exponent();
    }
    return base;
  }

  // The power after a "-" (already taken), with the "-": in brackets when
  // it is raised, so the "-" stays outside: -x^2 -> -(X^(2)), -x -> -X.
  std::string NegatedPower() {
    std::string base = Primary();
    if (Peek() != Token::Power) return "-" + base;
    return "-(" + RaisedTo(std::move(base)) + ")";
  }

  // exponent = group | ["+" | "-"] primary ["^" exponent]
  // Always in brackets; unbracketed powers of powers bind to the right, as
  // on paper: x^2^3 -> X^(2^(3)). An unbracketed exponent followed by "/"
  // gives no suggestion: x^1/2 is mostly meant as a square root, and
  // X^(1)/2 would only hide that.
  std::string Exponent() {
    Nesting nesting(*this);
    if (Peek() == Token::Open) return Group();
    const bool negative = Peek() == Token::Minus;
    if (Peek() == Token::Minus || Peek() == Token::Plus) Take();
    std::string inner = Primary();
    if (Peek() == Token::Power) {
      Take();
      inner += "^" + Exponent();
      if (negative) inner = "(" + inner + ")";  // e^-x^2 -> EXP(-(X^(2)))
    }
    if (negative) inner = "-" + inner;
    if (Peek() == Token::Divide) return Fail();
    return "(" + inner + ")";
  }

  // primary = number | "X" | PI | E ["^" exponent] | name argument | group
  std::string Primary() {
    Nesting nesting(*this);
    switch (Peek()) {
      case Token::Number: return Take().text;
      case Token::X: Take(); return "X";
      case Token::Pi: Take(); return std::string(kPiDigits);
      case Token::E:
        Take();
        if (Peek() != Token::Power) return "EXP(1)";
        Take();
        return "EXP" + Exponent();  // e^x -> EXP(X)
      case Token::Name: {
        std::string name = Take().text;
        return name + Argument();
      }
      case Token::Open: return Group();
      default: return Fail();
    }
  }

  // argument = group | name argument | ["+" | "-"] chain, in brackets
  // sin x -> SIN(X), sin 2x -> SIN(2*X), sin sin x -> SIN(SIN(X)),
  // sin -x -> SIN(-X).
  std::string Argument() {
    Nesting nesting(*this);
    if (Peek() == Token::Open) return Group();
    if (Peek() == Token::Name) {
      std::string name = Take().text;
      return "(" + name + Argument() + ")";
    }
    const bool negative = Peek() == Token::Minus;
    if (Peek() == Token::Minus || Peek() == Token::Plus) Take();
    return "(" + Chain(negative) + ")";
  }

  // chain = power {power}: the factors written side by side after a name,
  // up to a sign or the next name ("sin x cos x" is SIN(X)*COS(X)). The
  // argument's "-", when `negative`, goes with the first: sin -x^2 ->
  // SIN(-(X^(2))).
  std::string Chain(bool negative) {
    const Token::Type first = Peek();
    if (first != Token::Number && first != Token::X && first != Token::Pi && first != Token::E)
      return Fail();
    std::string out = negative ? NegatedPower() : Power();
    while (Peek() == Token::X || Peek() == Token::Pi || Peek() == Token::E || Peek() == Token::Open)
      out += "*" + Power();
    return out;
  }

  // group = "(" sum ")"; a bracket left open at the very end is closed.
  std::string Group() {
    Nesting nesting(*this);
    if (Peek() != Token::Open) return Fail();
    Take();
    std::string out = "(" + Sum();
    if (Peek() == Token::Close)
      Take();
    else if (Peek() != Token::End)
      return Fail();
    return out + ")";
  }

  const std::vector<Token>& tokens_;
  std::size_t next_ = 0;
  int depth_ = 0;
  bool failed_ = false;
};

}  // namespace

std::optional<std::string> SuggestionFor(const fcalcd::Formula& formula) {
  if (formula.SyntaxError() == 0) return std::nullopt;
  std::vector<Token> tokens;
  if (!ReadTokens(Compact(formula.Typed()), tokens)) return std::nullopt;
  std::optional<std::string> rewritten = Rewriter(tokens).Formula();
  if (!rewritten || !fcalcd::CheckSyntax(*rewritten).Accepted()) return std::nullopt;
  return rewritten;
}

}  // namespace help
