// The "^" operator. A power is e^(e × ln |b|) in extended precision, rounded
// to double once per "^", and fails unless |e × ln |b|| stays below 50, so
// every result lies between e^-50 and e^50. A negative base has no logarithm:
// whether its power is positive, negative or not real is read from the text
// of the exponent, which must be a bracketed whole number or fraction.
#include <cmath>

#include "text_eval_context.h"
#include "numeric/extended.h"

namespace textreader {
namespace {

using numeric::Extended;

// The bound on |e × ln |b||; exact.
constexpr Extended kLogLimit = 50;

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }

// Whether any of the characters at [from, to) is a letter.
bool HasLetter(const char* from, const char* to) {
  for (const char* p = from; p < to; ++p)
    if (IsLetter(*p)) return true;
  return false;
}

// Whether the whole number written at [from, to) is odd. It is read from its
// decimal digits up to the first character that is not one (none: 0), and
// its last digit alone decides, so numbers of any size are judged alike.
bool IsOdd(const char* from, const char* to) {
  int lastDigit = 0;
  for (const char* p = from; p < to; ++p) {
    const char c = *p;
    if (c < '0' || c > '9') break;
    lastDigit = c - '0';
  }
  return lastDigit % 2 != 0;
}

// |b|^e, negated on request; 0 and a failure when |e × ln |b|| reaches 50.
double WorkOutPower(EvalContext& context, double magnitude, double exponent, bool negate) {
  const Extended l = std::log(static_cast<Extended>(magnitude)) * exponent;
  if (std::fabs(l) >= kLogLimit) return context.Fail();
  const Extended power = std::exp(l);
  return numeric::ToDouble(negate ? -power : power);
}

}  // namespace

// Power = SignedFactor { "^" SignedFactor }, from the first "^" on.
double PowerSteps(EvalContext& context, double base) {
  double b = base;
  while (context.Current() == '^') {
    if (b == 0) {  // -0 as well
      context.NextChar();
      const double e = SignedFactor(context);
      b = e > 0 ? 0.0 : context.Fail();  // '0^(0)' and '0^(-1)' fail
    } else if (b > 0) {
      context.NextChar();
      const double e = SignedFactor(context);
      b = WorkOutPower(context, b, e, false);
    } else {
      const ExponentClass k = ClassifyExponent(context);
      if (k == NoRealPower) {
        // The "^" stays current: the next turn meets the base 0 and reads
        // the exponent over.
        b = context.Fail();
      } else {
        context.NextChar();
        const double e = SignedFactor(context);
        b = WorkOutPower(context, -b, e, k == NegativePower);
      }
    }
  }
  return b;
}

// The text after the "^" at the cursor: an opening run of "(" and "-", then a
// body up to the first ")". Scans stop at the end of the text, where no ")"
// came, and as soon as the verdict is sure to be no real power, so a long
// formula is not read again for every "^" in it. The end marker just past
// the text is none of the characters looked for.
ExponentClass ClassifyExponent(const EvalContext& context) {
  const char* const end = context.end;

  // The opening run; a "(" in it other than its first character means a
  // nested group, which no form below allows.
  const char* i = context.cursor + 1;
  int count = 1;
  while (i < end && (*i == '(' || *i == '-')) {
    ++i;
    if (*i == '(') ++count;
  }
  if (count > 1) return NoRealPower;
  const char* const s = i;  // the body; its first character is not classed

  // kind 0: a whole number; 1: a fraction; 2 (or more): anything else.
  int kind = 0;
  const char* j = s;
  while (j < end && *j != ')') {
    ++j;
    const char c = *j;
    if (c == '/') {
      ++kind;
    } else if (c == '*' || c == '+' || c == '-' || c == '.' || c == '^') {
      kind = 2;
    }
    if (kind >= 2) return NoRealPower;
  }
  if (j >= end) return NoRealPower;  // no ")" after the "^"
  const char* const e = j;            // the ")"

  if (kind == 0) {  // (n): odd n gives a negative power
    if (HasLetter(s, e)) return NoRealPower;
    return IsOdd(s, e) ? NegativePower : PositivePower;
  }

  // (n/d): an even n decides alone, before d is looked at, so '(2/X)' is a
  // positive power; an odd n needs an odd d. The first character after the
  // "/" is not tested for a letter, and a d of 'X' reads as 0, even.
  const char* d = s;
  while (*d != '/') ++d;
  if (HasLetter(s, d)) return NoRealPower;
  if (!IsOdd(s, d)) return PositivePower;
  if (HasLetter(d + 2, e)) return NoRealPower;
  return IsOdd(d + 1, e) ? NegativePower : NoRealPower;
}

}  // namespace textreader
