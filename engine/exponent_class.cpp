// The class of an exponent after the "^" of a negative base. A negative
// base has no logarithm: whether its power is positive, negative or not real
// is read from the text of the exponent, which must be a bracketed whole
// number or fraction. Judged once, when the formula is read.
#include "engine/reading.h"

namespace fcalcd {
namespace {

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

}  // namespace

// The text after the "^" at the cursor: an opening run of "(" and "-", then a
// body up to the first ")". Scans stop at the end of the text, where no ")"
// came, and as soon as the verdict is sure to be no real power, so a long
// formula is not read again for every "^" in it. The end marker just past
// the text is none of the characters looked for.
ExponentClass ClassifyExponent(const char* caret, const char* end) {
  // The opening run; a "(" in it other than its first character means a
  // nested group, which no form below allows.
  const char* i = caret + 1;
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

}  // namespace fcalcd
