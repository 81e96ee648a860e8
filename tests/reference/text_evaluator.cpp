// The formula read straight from its text, as the engine once did at every
// evaluation: recursive descent over the characters of the normalised
// formula, parsed afresh at every call. Kept beside the tests as the
// reference that the compiled program must match bit for bit. A failing operation
// sets the evaluation's flag, yields 0 and parsing goes on; the evaluation
// then returns +0.0. Sums, differences, products, quotients and literals are
// worked out in extended precision and rounded to double the moment they are
// formed; the run time's errors are left to the caller.
#include <array>
#include <cmath>

#include "text_eval_context.h"
#include "numeric/extended.h"
#include "text_reader.h"

namespace textreader {
namespace {

using numeric::Extended;

// A divisor of at most this magnitude fails the division. The extended value
// nearest to 10^-6 lies just above it, so the double written 0.000001 fails.
constexpr Extended kSmallestDivisor = 0.000001L;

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

// Literals of up to this many digits are read in integers: 10^19 - 1 < 2^64.
constexpr int kShortDigits = 19;

// How the rules become code. Every operand passes through Term, Power,
// SignedFactor and Factor, so the first three are always taken in line, and
// Factor is kept small enough to be: it reads an X itself and leaves the
// rest to rules that stay out of line. An X between operators then costs no
// call, a literal one. Expression is taken in line by the evaluation and by
// ParenGroup, its only users.
#define ALWAYS_INLINE [[gnu::always_inline]] inline
#define NO_INLINE [[gnu::noinline]]

double ExpressionInLine(EvalContext& context);
double Term(EvalContext& context);
double Power(EvalContext& context);
double SignedFactorInLine(EvalContext& context);
NO_INLINE double ReadNumber(EvalContext& context);
NO_INLINE double ReadLongNumber(EvalContext& context);
NO_INLINE double ParenGroup(EvalContext& context);

// Expression = Term { ("+" | "-") Term }
ALWAYS_INLINE double ExpressionInLine(EvalContext& context) {
  double v = Term(context);
  for (char op; (op = context.Current()) == '+' || op == '-';) {
    context.NextChar();
    const double t = Term(context);
    v = op == '+' ? numeric::ToDouble(static_cast<Extended>(t) + v)
                  : numeric::ToDouble(static_cast<Extended>(v) - t);
  }
  return v;
}

// Term = Power { ("*" | "/") Power }
ALWAYS_INLINE double Term(EvalContext& context) {
  double v = Power(context);
  for (char op; (op = context.Current()) == '*' || op == '/';) {
    context.NextChar();
    const double p = Power(context);
    if (op == '*') {
      v = numeric::ToDouble(static_cast<Extended>(p) * v);
    } else if (std::fabs(static_cast<Extended>(p)) <= kSmallestDivisor) {
      v = context.Fail();  // '1/0*5' goes on as 0 × 5
    } else {
      v = numeric::ToDouble(static_cast<Extended>(v) / p);
    }
  }
  return v;
}

// Power = SignedFactor { "^" SignedFactor }
ALWAYS_INLINE double Power(EvalContext& context) {
  const double b = SignedFactorInLine(context);
  return context.Current() == '^' ? PowerSteps(context, b) : b;
}

// SignedFactor = [ "-" ] Factor
ALWAYS_INLINE double SignedFactorInLine(EvalContext& context) {
  // One sign only: a second "-" reaches Factor, where nothing starts.
  if (context.Current() == '-') {
    context.NextChar();
    return -Factor(context);
  }
  return Factor(context);
}

}  // namespace

double SignedFactor(EvalContext& context) { return SignedFactorInLine(context); }

// Factor = ReadNumber | ParenGroup | CallFunction
double Factor(EvalContext& context) {
  // Every nesting (bracket, argument, exponent) opens with a Factor, so the
  // depth is bounded at this one place; brackets and functions count the
  // level they open. Past the bound the Factor fails without consuming
  // anything, and the levels above unwind at once.
  if (context.depth >= kMaxDepth) return context.Fail();
  const char c = context.Current();
  if (c == 'X') {
    context.NextChar();
    return context.xValue;
  }
  if (IsNumberChar(c)) return ReadNumber(context);
  if (c == '(') return ParenGroup(context);
  // Where no name starts either ('$2**3$', '$+2$', a name nobody knows), the
  // cursor stays, and the enclosing levels take the character as they would
  // after any Factor.
  return CallFunction(context);
}

namespace {

// ReadNumber = "X" | NumberChar { NumberChar }; Factor takes the "X" itself.
double ReadNumber(EvalContext& context) {
  // The usual literal, digits with at most one "." and up to 19 of them, is
  // read in integers: exact, as the extended mantissa of the general
  // reading is. Anything else is read again the general way.
  const char* const start = context.cursor;
  const char* p = start;
  std::uint64_t whole = 0;
  for (; IsDigit(*p); ++p) whole = 10 * whole + static_cast<unsigned>(*p - '0');
  if (*p != '.') {
    if (*p == 'X' || p - start > kShortDigits) return ReadLongNumber(context);
    context.cursor = p;
    // Exact in extended, so rounding it to double once is rounding the
    // integer itself.
    return static_cast<double>(whole);
  }
  const char* const point = p;
  for (++p; IsDigit(*p); ++p) whole = 10 * whole + static_cast<unsigned>(*p - '0');
  const auto fractionDigits = p - point - 1;
  if (IsNumberChar(*p) || (point - start) + fractionDigits > kShortDigits)
    return ReadLongNumber(context);
  context.cursor = p;
  // A quotient of at most 19 digits is finite.
  return static_cast<double>(static_cast<Extended>(whole) / PowersOfTen[fractionDigits]);
}

// Any literal at the cursor (not "X"). The run of number characters is
// consumed whole. Digits with at most one "." read as mantissa × 10^-fraction
// digits; at a second "." or an "X" the reading stops and the mantissa so far
// is the value, point disregarded ('1.2.3' is 12, '1.5X' is 15).
double ReadLongNumber(EvalContext& context) {
  Extended mantissa = 0;
  std::size_t fractionDigits = 0;
  bool inFraction = false;
  bool wellFormed = true;
  for (; IsNumberChar(context.Current()); context.NextChar()) {
    if (!wellFormed) continue;
    const char c = context.Current();
    if (IsDigit(c)) {
      if (inFraction && mantissa > kFullMantissa) continue;
      mantissa = 10 * mantissa + (c - '0');
      if (inFraction) ++fractionDigits;
    } else if (c == '.' && !inFraction) {
      inFraction = true;
    } else {
      wellFormed = false;
    }
  }
  // Only a whole part beyond the extended range overflows the mantissa; like
  // any value beyond the double range, it is an overflow when stored.
  numeric::CheckExtended(mantissa);
  if (wellFormed) return numeric::ToDouble(ScaleDown(mantissa, fractionDigits));
  return numeric::ToDouble(mantissa);
}

// ParenGroup = "(" Expression [ ")" ], one level deeper.
double ParenGroup(EvalContext& context) {
  ++context.depth;
  context.NextChar();
  const double v = ExpressionInLine(context);
  if (context.Current() == ')') context.NextChar();  // a missing ")" is no error
  --context.depth;
  return v;
}

// One evaluation of a normalised text; taken in line by both entries, so a
// trace's call of Evaluate goes straight to the formula.
ALWAYS_INLINE double EvaluateInLine(const std::string& exprText, bool& evalError, double x) {
  const char* const text = exprText.c_str();
  const char* const end = text + exprText.size();
  // Over the leading "$"; an empty text reads as its end marker only.
  EvalContext context{text == end ? text : text + 1, end, evalError, x, 0};
  // Whatever follows the top-level Expression is left unread. With nothing
  // but the end marker, no Factor starts and the evaluation fails.
  const double raw = ExpressionInLine(context);
  return evalError ? 0.0 : raw;
}

}  // namespace

double EvaluateText(const std::string& exprText, bool& evalError, double x) {
  return EvaluateInLine(exprText, evalError, x);
}

}  // namespace textreader
