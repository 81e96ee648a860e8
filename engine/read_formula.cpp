// The one reading of a formula: recursive descent over the characters of
// the normalised text, one function per rule, each appending the operation
// it read to the Reading instead of working out a value. What an operation
// does with its values (fail, clamp, raise) is the program's business; the
// reading decides only what is read, and that depends on the text alone.
#include <array>
#include <cmath>
#include <string_view>

#include "engine/reading.h"
#include "numeric/extended.h"
#include "numeric/float_errors.h"
#include "engine/reading.h"

namespace fcalcd {
namespace {

using numeric::Extended;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// ".", "0".."9" and "X": the characters that start and continue a number.
bool IsNumberChar(char c) { return c == '.' || c == 'X' || IsDigit(c); }

// The powers of ten that the extended format holds exactly (5^27 < 2^64).
constexpr int kExactPowers = 28;
constexpr std::array<Extended, kExactPowers> MakePowersOfTen() {
  std::array<Extended, kExactPowers> powers{};
  Extended power = 1;
  for (Extended& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}
constexpr std::array<Extended, kExactPowers> PowersOfTen = MakePowersOfTen();

// mantissa × 10^-fractionDigits in extended precision: one exact division
// for a literal of the usual length.
Extended ScaleDown(Extended mantissa, std::size_t fractionDigits) {
  if (fractionDigits < kExactPowers) return mantissa / PowersOfTen[fractionDigits];
  constexpr std::size_t kStep = 4000;  // 10^4000 is well inside the range
  while (fractionDigits > kStep) {
    mantissa /= 1e4000L;
    fractionDigits -= kStep;
  }
  return mantissa / std::pow(10.0L, static_cast<Extended>(fractionDigits));
}

// Past this mantissa a further fraction digit changes nothing the double can
// hold; such digits are passed over, so a fraction of thousands of digits
// does not overflow the mantissa.
constexpr Extended kFullMantissa = 1e4000L;

// The literal written at [from, to), a run of number characters that does
// not begin with "X". Digits with at most one "." read as mantissa ×
// 10^-fraction digits, the mantissa accumulated in extended; at a second
// "." or an "X" the reading stops and the mantissa so far is the value,
// point disregarded ('1.2.3' is 12, '1.5X' is 15). A whole part beyond the
// extended range, or a value beyond the double range, overflows: not here,
// but at every evaluation, where the run time raises it.
Literal ReadLiteral(const char* from, const char* to) {
  Literal literal;
  Extended mantissa = 0;
  std::size_t fractionDigits = 0;  // those the mantissa took
  bool inFraction = false;
  bool wellFormed = true;
  for (const char* p = from; p < to && wellFormed; ++p) {
    const char c = *p;
    if (IsDigit(c)) {
      literal.digits += c;
      if (inFraction) ++literal.fractionDigits;
      if (inFraction && mantissa > kFullMantissa) continue;
      mantissa = 10 * mantissa + (c - '0');
      if (inFraction) ++fractionDigits;
    } else if (c == '.' && !inFraction) {
      inFraction = true;
    } else {
      wellFormed = false;
    }
  }
  try {
    numeric::CheckExtended(mantissa);
    if (wellFormed) {
      literal.value = numeric::ToDouble(ScaleDown(mantissa, fractionDigits));
    } else {
      literal.value = numeric::ToDouble(mantissa);
      literal.fractionDigits = 0;
    }
  } catch (const numeric::FloatError&) {
    literal.value = 0;
    literal.overflows = true;
  }
  return literal;
}

// The longest of the 21 names that the text at `p` begins with, and its
// length; None where no name begins. The NUL just past the formula is in no
// name, so no comparison runs past it.
std::pair<Function, std::size_t> NameAt(const char* p) {
  Function found = Function::None;
  std::size_t length = 0;
  for (const FunctionName& entry : kFunctionNames) {
    const std::size_t n = entry.name.size();
    if (n <= length) continue;
    std::size_t k = 0;
    while (k < n && p[k] == entry.name[k]) ++k;
    if (k == n) {
      found = entry.function;
      length = n;
    }
  }
  return {found, length};
}

class Reader {
public:
  explicit Reader(const std::string& exprText)
      : text_(exprText.c_str()),
        // Over the leading "$"; an empty text reads as its end marker only.
        cursor_(exprText.empty() ? text_ : text_ + 1),
        end_(text_ + exprText.size()) {}

  Reading Read() {
    // Whatever follows the top-level Expression is left unread.
    Expression();
    return std::move(reading_);
  }

private:
  char Current() const { return *cursor_; }
  std::uint32_t At() const { return static_cast<std::uint32_t>(cursor_ - text_); }

  std::uint32_t Add(ReadNode node) {
    reading_.nodes.push_back(node);
    return static_cast<std::uint32_t>(reading_.nodes.size() - 1);
  }
  std::uint32_t Binary(Op op, std::uint32_t a, std::uint32_t b, std::uint32_t from) {
    ReadNode node;
    node.op = op;
    node.a = a;
    node.b = b;
    node.from = from;
    node.to = At();
    return Add(node);
  }

  // Expression = Term { ("+" | "-") Term }
  std::uint32_t Expression() {
    const std::uint32_t from = At();
    std::uint32_t v = Term();
    for (char op; (op = Current()) == '+' || op == '-';) {
      ++cursor_;
      const std::uint32_t t = Term();
      v = Binary(op == '+' ? Op::Add : Op::Subtract, v, t, from);
    }
    return v;
  }

  // Term = Power { ("*" | "/") Power }
  std::uint32_t Term() {
    const std::uint32_t from = At();
    std::uint32_t v = Power();
    for (char op; (op = Current()) == '*' || op == '/';) {
      ++cursor_;
      const std::uint32_t p = Power();
      v = Binary(op == '*' ? Op::Multiply : Op::Divide, v, p, from);
    }
    return v;
  }

  // Power = SignedFactor { "^" SignedFactor }
  std::uint32_t Power() {
    std::uint32_t b = SignedFactor();
    while (Current() == '^') {
      // The exponent's class, for a negative base, is read from the text
      // after this "^", whatever the exponent's value will be.
      const ExponentClass k = ClassifyExponent(cursor_, end_);
      ++cursor_;
      const std::uint32_t from = At();
      const std::uint32_t e = SignedFactor();
      ReadNode node;
      node.op = Op::Power;
      node.exponentClass = k;
      node.a = b;
      node.b = e;
      node.from = from;
      node.to = At();
      b = Add(node);
    }
    return b;
  }

  // SignedFactor = [ "-" ] Factor
  std::uint32_t SignedFactor() {
    // One sign only: a second "-" reaches Factor, where nothing starts.
    if (Current() != '-') return Factor();
    const std::uint32_t from = At();
    ++cursor_;
    ReadNode node;
    node.op = Op::Negate;
    node.a = Factor();
    node.from = from;
    node.to = At();
    return Add(node);
  }

  // Factor = ReadNumber | ParenGroup | CallFunction
  std::uint32_t Factor() {
    // Every nesting (bracket, argument, exponent) opens with a Factor, so the
    // depth is bounded at this one place; brackets and functions count the
    // level they open. Past the bound the Factor fails without consuming
    // anything, and the levels above stop reading at once.
    if (depth_ >= kMaxDepth) return NoFactor();
    const char c = Current();
    if (c == 'X') {
      ReadNode node;
      node.op = Op::X;
      node.from = At();
      ++cursor_;
      node.to = At();
      return Add(node);
    }
    if (IsNumberChar(c)) return ReadNumber();
    if (c == '(') return ParenGroup();
    return CallFunction();
  }

  // Where no rule starts ('$2**3$', '$+2$', a name nobody knows, the end),
  // the cursor stays, and the enclosing levels take the character as they
  // would after any Factor.
  std::uint32_t NoFactor() {
    ReadNode node;
    node.op = Op::NoFactor;
    node.from = node.to = At();
    return Add(node);
  }

  // ReadNumber = NumberChar { NumberChar }, not starting with "X": the run
  // of number characters is consumed whole.
  std::uint32_t ReadNumber() {
    const char* const start = cursor_;
    while (IsNumberChar(Current())) ++cursor_;
    reading_.literals.push_back(ReadLiteral(start, cursor_));
    ReadNode node;
    node.op = Op::Literal;
    node.literal = static_cast<std::uint32_t>(reading_.literals.size() - 1);
    node.from = static_cast<std::uint32_t>(start - text_);
    node.to = At();
    return Add(node);
  }

  // ParenGroup = "(" Expression [ ")" ], one level deeper; the brackets
  // leave no node.
  std::uint32_t ParenGroup() {
    ++depth_;
    ++cursor_;
    const std::uint32_t v = Expression();
    if (Current() == ')') ++cursor_;  // a missing ")" is no fault
    --depth_;
    return v;
  }

  // CallFunction = name Factor, the longest name the text begins with; the
  // character after the name is not looked at before the argument's Factor
  // starts there, one level deeper.
  std::uint32_t CallFunction() {
    const auto [function, length] = NameAt(cursor_);
    if (function == Function::None) return NoFactor();
    const std::uint32_t from = At();
    cursor_ += length;
    ++depth_;
    ReadNode node;
    node.op = Op::Call;
    node.function = function;
    node.a = Factor();
    --depth_;
    node.from = from;
    node.to = At();
    return Add(node);
  }

  const char* const text_;
  const char* cursor_;
  const char* const end_;
  int depth_ = 0;
  Reading reading_;
};

}  // namespace

Reading ReadFormula(const std::string& exprText) { return Reader(exprText).Read(); }

}  // namespace fcalcd
