// The syntax check: verdicts and normalised texts for typed formulas.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/fcalcd.h"

namespace {

struct Case {
  const char* text;  // as typed
  bool accepted;
  const char* exprText;  // ExprText after the check
};

// The normalised text of the last Check.
std::string lastExprText;

std::uint8_t Check(const std::string& text) {
  std::uint8_t flag = 7;  // the check must write it whatever it held
  const fcalcd::Formula formula = fcalcd::CheckSyntax(text, flag);
  EXPECT_EQ(formula.SyntaxError(), flag);
  EXPECT_EQ(formula.Typed(), text);
  lastExprText = formula.ExprText();
  return flag;
}

const Case kCases[] = {
    // Empty, single characters, plain numbers, leading minus.
    {"", false, "$$"},
    {"X", true, "$X$"},
    {"x", true, "$X$"},
    {"5", true, "$5$"},
    {"10", true, "$10$"},
    {"007", true, "$007$"},
    {"-2", true, "$-2$"},
    {"-", false, "$-$"},
    {"(", false, "$($"},
    {")", false, "$)$"},
    {"+2", false, "$+2$"},
    {"*2", false, "$*2$"},
    {"2+", false, "$2+$"},
    {"X+1", true, "$X+1$"},
    {"2-3*4/5+X", true, "$2-3*4/5+X$"},

    // Upper-casing: only a..z, over the whole text.
    {"sin(x)", true, "$SIN(X)$"},
    {"Abs(X)", true, "$ABS(X)$"},
    {"SIN(X)", true, "$SIN(X)$"},
    {"arctanh(x)+logdue(x)", true, "$ARCTANH(X)+LOGDUE(X)$"},

    // "^" only before "(".
    {"X^2", false, "$X^2$"},
    {"X^(2)", true, "$X^(2)$"},
    {"2^(X)", true, "$2^(X)$"},
    {"(X)^(X)", true, "$(X)^(X)$"},
    {"X^(-2)", true, "$X^(-2)$"},
    {"X^(1/3)", true, "$X^(1/3)$"},
    {"X^-2", false, "$X^-2$"},
    {"X^SIN(X)", false, "$X^SIN(X)$"},
    {"X^^(2)", false, "$X^^(2)$"},

    // Minus: after "(" and at the beginning, never after another sign.
    {"2*-3", false, "$2*-3$"},
    {"2*(-3)", true, "$2*(-3)$"},
    {"X+-X", false, "$X+-X$"},
    {"X--X", false, "$X--X$"},
    {"--X", false, "$--X$"},
    {"X-+X", false, "$X-+X$"},
    {"-X", true, "$-X$"},
    {"-SIN(X)", true, "$-SIN(X)$"},
    {"-(X)", true, "$0-(X)$"},
    {"-(x)^(2)", true, "$0-(X)^(2)$"},
    {"-(-(X))", true, "$0-(-(X))$"},
    {"-(", false, "$0-($"},
    {"(-(X))", true, "$(-(X))$"},
    {"X-(X)", true, "$X-(X)$"},

    // Numbers: the point between digits only, no exponent, no comma.
    {"0.5", true, "$0.5$"},
    {".5", false, "$.5$"},
    {"5.", false, "$5.$"},
    {"3..1", false, "$3..1$"},
    {"X.5", false, "$X.5$"},
    {"1.X", false, "$1.X$"},
    {"1.2.3", true, "$1.2.3$"},
    {"1E5", false, "$1E5$"},
    {"1e5", false, "$1E5$"},
    {"0,5", false, "$0,5$"},

    // No blanks, no implied multiplication.
    {"X + 1", false, "$X + 1$"},
    {" X", false, "$ X$"},
    {"X ", false, "$X $"},
    {"2X", false, "$2X$"},
    {"X2", false, "$X2$"},
    {"XX", false, "$XX$"},
    {"(X)(X)", false, "$(X)(X)$"},
    {"(X)2", false, "$(X)2$"},
    {"2(X)", false, "$2(X)$"},
    {"2SIN(X)", false, "$2SIN(X)$"},

    // Brackets: counted on the way and at the end.
    {"()", false, "$()$"},
    {"SIN()", false, "$SIN()$"},
    {"((X))", true, "$((X))$"},
    {"X)", false, "$X)$"},
    {")X(", false, "$)X($"},
    {"(X", false, "$(X$"},
    {"((X)", false, "$((X)$"},
    {"SIN(X", false, "$SIN(X$"},
    {"(X))", false, "$(X))$"},
    {"(X))+((X)", false, "$(X))+((X)$"},  // balanced at the end, not on the way

    // Function names: longest first, followed at once by "(".
    {"SQRT(X)", true, "$SQRT(X)$"},
    {"SQR(X)", true, "$SQR(X)$"},
    {"LOGDUE(X)", true, "$LOGDUE(X)$"},
    {"LOG(X)", true, "$LOG(X)$"},
    {"LN(X)", true, "$LN(X)$"},
    {"EXP(X)", true, "$EXP(X)$"},
    {"TANH(X)", true, "$TANH(X)$"},
    {"TAN(X)", true, "$TAN(X)$"},
    {"ARCTANH(X)", true, "$ARCTANH(X)$"},
    {"ARCTAN(X)", true, "$ARCTAN(X)$"},
    {"TRONCA(X)", true, "$TRONCA(X)$"},
    {"FACT(5)", true, "$FACT(5)$"},
    {"ARCSINH(X)*ARCCOSH(X)/ARCSIN(X)-ARCCOS(X)", true,
     "$ARCSINH(X)*ARCCOSH(X)/ARCSIN(X)-ARCCOS(X)$"},
    {"SINH(X)+COSH(X)+SIN(X)+COS(X)+ABS(X)", true, "$SINH(X)+COSH(X)+SIN(X)+COS(X)+ABS(X)$"},
    {"SIN(COS(TAN(X)))", true, "$SIN(COS(TAN(X)))$"},
    {"(SIN(X))", true, "$(SIN(X))$"},
    {"SIN", false, "$SIN$"},
    {"LN", false, "$LN$"},
    {"TRONCA", false, "$TRONCA$"},
    {"ARCTANH", false, "$ARCTANH$"},
    {"SIN X", false, "$SIN X$"},
    {"SINX(X)", false, "$SINX(X)$"},
    {"SINSIN(X)", false, "$SINSIN(X)$"},
    {"ARCSINHX(X)", false, "$ARCSINHX(X)$"},
    {"COSHX(X)", false, "$COSHX(X)$"},
    {"PI", false, "$PI$"},
    {"log2(x)", false, "$LOG2(X)$"},
    {"SI(X)", false, "$SI(X)$"},
    {"ARC(X)", false, "$ARC(X)$"},
    {"A(X)", false, "$A(X)$"},
    {"EXPO(X)", false, "$EXPO(X)$"},
    {"A", false, "$A$"},

    // "$" inside the text: an end followed by a new beginning.
    {"X$X", true, "$X$X$"},
    {"2$-3", true, "$2$-3$"},
    {"(X$X)", true, "$(X$X)$"},
    {"X$", false, "$X$$"},
    {"$X", false, "$$X$"},
    {"SIN$(X)", false, "$SIN$(X)$"},
};

TEST(CheckSyntax, TableOfFormulas) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string("formula '") + c.text + "'");
    EXPECT_EQ(Check(c.text), c.accepted ? 0 : 1);
    EXPECT_EQ(lastExprText, c.exprText);
    EXPECT_EQ(fcalcd::NormaliseFormula(c.text), c.exprText);
  }
}

TEST(CheckSyntax, SameVerdictAndTextWhenCheckedAgain) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string("formula '") + c.text + "'");
    Check("X");  // something else in between
    const std::uint8_t first = Check(c.text);
    const std::string firstText = lastExprText;
    EXPECT_EQ(Check(c.text), first);
    EXPECT_EQ(lastExprText, firstText);
  }
}

TEST(CheckSyntax, RejectedTextStillReplacesExprText) {
  ASSERT_EQ(Check("sin(x)"), 0);
  ASSERT_EQ(Check("x+"), 1);
  EXPECT_EQ(lastExprText, "$X+$");
  ASSERT_EQ(Check("2"), 0);  // and the flag of a rejection does not linger
  EXPECT_EQ(lastExprText, "$2$");
}

// Every byte on its own: only "X" and the digits make a formula. Lower-case
// "x" is the one other byte accepted, since it is upper-cased first.
TEST(CheckSyntax, EverySingleByte) {
  for (int b = 0; b < 256; ++b) {
    const std::string text(1, static_cast<char>(b));
    const bool expected = b == 'X' || b == 'x' || (b >= '0' && b <= '9');
    SCOPED_TRACE("byte " + std::to_string(b));
    EXPECT_EQ(Check(text), expected ? 0 : 1);
    const char shown = (b >= 'a' && b <= 'z') ? static_cast<char>(b - 'a' + 'A') : static_cast<char>(b);
    EXPECT_EQ(lastExprText, std::string("$") + shown + "$");
  }
}

// Bytes of 128 and above have no class wherever they stand, and are not
// changed by the upper-casing (no locale: 0xE0 "à" in Latin-1 stays as is).
TEST(CheckSyntax, HighBytesAreNeitherClassedNorChanged) {
  const std::string accented = "X+\xE0";
  EXPECT_EQ(Check(accented), 1);
  EXPECT_EQ(lastExprText, "$X+\xE0$");
  EXPECT_EQ(Check("SIN(X)\xFF"), 1);
  EXPECT_EQ(Check("\x80"), 1);
}

// A formula of several hundred characters is upper-cased and scanned over
// its whole length: a fault near the end is found like one near the start.
TEST(CheckSyntax, SeveralHundredCharacters) {
  std::string text = "sin(x)";
  while (text.size() < 600) text += "+logdue(abs(x)+1)*x^(2)-arctanh(x/10)";
  ASSERT_GT(text.size(), 600u);
  ASSERT_EQ(Check(text), 0);
  std::string upper = text;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  EXPECT_EQ(lastExprText, "$" + upper + "$");

  EXPECT_EQ(Check(text + "x"), 1);                         // "XX" at the very end
  EXPECT_EQ(Check(text + "+sinx(x)"), 1);                  // unknown name at the end
  EXPECT_EQ(Check(text.substr(0, text.size() - 1)), 1);    // one ")" short
  EXPECT_EQ(lastExprText.size(), text.size() + 1);  // "$" + text less one + "$"
}

// No length limit: a million characters are checked (a loop, no recursion,
// so deep nesting is no harder than a long sum).
TEST(CheckSyntax, AMillionCharacters) {
  std::string sum = "X";
  while (sum.size() < 1000000) sum += "+X";
  ASSERT_EQ(Check(sum), 0);
  EXPECT_EQ(lastExprText.size(), sum.size() + 2);
  EXPECT_EQ(Check(sum + "+"), 1);  // rejected at its far end
  std::string farFault = sum;
  farFault[farFault.size() - 2] = ',';
  EXPECT_EQ(Check(farFault), 1);

  const std::size_t depth = 500000;
  const std::string nested = std::string(depth, '(') + "X" + std::string(depth, ')');
  EXPECT_EQ(Check(nested), 0);
  EXPECT_EQ(Check(nested.substr(0, nested.size() - 1)), 1);  // one left open
  EXPECT_EQ(Check(nested + ")"), 1);                          // one too many
}

// Where the scan of a rejected formula stopped, in the text as typed.
struct WhereCase {
  const char* text;
  fcalcd::Rejection::Kind kind;
  std::size_t position;  // from 1; 0 when no character is named
  char character;
};

using fcalcd::Rejection;

const WhereCase kWhereCases[] = {
    {"", Rejection::Empty, 0, 0},
    {"SIN(X))", Rejection::AtCharacter, 7, ')'},  // a ")" with no "(" open
    {")X(", Rejection::AtCharacter, 1, ')'},
    {"(X))+((X)", Rejection::AtCharacter, 4, ')'},
    {"(X", Rejection::Unbalanced, 0, 0},
    {"SIN(X", Rejection::Unbalanced, 0, 0},
    {"((X)", Rejection::Unbalanced, 0, 0},
    {"X^2", Rejection::AtCharacter, 3, '2'},      // the pair "^2" may not stand
    {"2*-3", Rejection::AtCharacter, 3, '-'},
    {"X + 1", Rejection::AtCharacter, 2, ' '},    // no class
    {"0,5", Rejection::AtCharacter, 2, ','},
    {"x+\xE0", Rejection::AtCharacter, 3, '\xE0'},  // bytes as typed, not upper-cased
    {"sinx(x)", Rejection::AtCharacter, 4, 'x'},  // "SIN" taken, then "NX"
    {"PI", Rejection::AtCharacter, 1, 'P'},       // no name begins there
    {"2*foo(X)", Rejection::AtCharacter, 3, 'f'},
    {".5", Rejection::AtCharacter, 1, '.'},
    {"()", Rejection::AtCharacter, 2, ')'},
    // At the end: the last character may not close the formula.
    {"2+", Rejection::AtCharacter, 2, '+'},
    {"5.", Rejection::AtCharacter, 2, '.'},
    {"SIN", Rejection::AtCharacter, 3, 'N'},
    {"-", Rejection::AtCharacter, 1, '-'},
    {"-(", Rejection::AtCharacter, 2, '('},       // counted in the text, not after the "0"
    {"-(X)+", Rejection::AtCharacter, 5, '+'},
    {"X$", Rejection::AtCharacter, 2, '$'},
    {"$X", Rejection::AtCharacter, 1, '$'},
    // The first fault wins over later ones, brackets included.
    {"(X+ 1", Rejection::AtCharacter, 4, ' '},
};

TEST(CheckSyntax, TellsWhereARejectedFormulaStopped) {
  for (const WhereCase& c : kWhereCases) {
    SCOPED_TRACE(std::string("formula '") + c.text + "'");
    std::uint8_t flag = 0;
    const Rejection where = fcalcd::CheckSyntax(c.text, flag).Where();
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(where.kind, c.kind);
    EXPECT_EQ(where.position, c.position);
    EXPECT_EQ(where.character, static_cast<unsigned char>(c.character));
  }
}

// The place comes with the verdict: none for an accepted text, and inside
// the text for every rejected one.
TEST(CheckSyntax, RejectionAgreesWithTheVerdict) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string("formula '") + c.text + "'");
    std::uint8_t flag = 0;
    const std::string text = c.text;
    const Rejection where = fcalcd::CheckSyntax(text, flag).Where();
    EXPECT_EQ(where.kind == Rejection::None, flag == 0);
    if (where.kind == Rejection::AtCharacter) {
      ASSERT_GE(where.position, 1u);
      ASSERT_LE(where.position, text.size());
      EXPECT_EQ(where.character, static_cast<unsigned char>(text[where.position - 1]));
    }
  }
}

// The flag is the caller's byte: the check clears it on entry, whatever it
// held, and sets it only on a rejection.
TEST(CheckSyntax, FlagClearedOnEntry) {
  std::uint8_t flag = 1;
  fcalcd::CheckSyntax("X", flag);
  EXPECT_EQ(flag, 0);
  flag = 0;
  fcalcd::CheckSyntax("X^2", flag);
  EXPECT_EQ(flag, 1);
}

}  // namespace
