// The syntax check of FCALCD. The formula is not parsed: it is walked one
// pair of neighbouring characters at a time, each character is given a class,
// and the transition table says whether the pair may stand. Function names
// are looked up where the table asks for one, and brackets are counted on
// the way. Single-byte characters, classed by byte value, no locale; the
// text may be of any length and is walked once, without recursion.
#include "engine/fcalcd.h"
#include "program.h"
#include "engine/function_names.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace fcalcd {
namespace {

// Character classes, 1 to 9; 0 means the character has none.
enum CharClass : std::uint8_t {
  NoClass = 0,
  ClassX = 1,        // "X"
  ClassOpen = 2,     // "("
  ClassClose = 3,    // ")"
  ClassPower = 4,    // "^"; as the next character also "+" "*" "/"
  ClassSign = 5,     // "-"; as the current character also "+" "*" "/"
  ClassLetter = 6,   // "A".."Z" other than "X"
  ClassDigit = 7,    // "0".."9"
  ClassPoint = 8,    // "."
  ClassMarker = 9,   // "$"
};

// A character's class in one of its two roles. The roles differ only for
// "+", "*" and "/": operator signs of row 5 when current, column 4 when next,
// so that a "-" may follow "(" or the beginning but no other sign may.
constexpr CharClass ClassOf(unsigned char c, bool asNext) {
  if (c == 'X') return ClassX;
  if (c == '(') return ClassOpen;
  if (c == ')') return ClassClose;
  if (c == '^') return ClassPower;
  if (c == '-') return ClassSign;
  if (c == '+' || c == '*' || c == '/') return asNext ? ClassPower : ClassSign;
  if (c >= 'A' && c <= 'Z') return ClassLetter;
  if (c >= '0' && c <= '9') return ClassDigit;
  if (c == '.') return ClassPoint;
  if (c == '$') return ClassMarker;
  return NoClass;  // blank, ",", lower case, bytes of 128 and above, ...
}

constexpr std::array<CharClass, 256> MakeClassTable(bool asNext) {
  std::array<CharClass, 256> table{};
  for (int c = 0; c < 256; ++c)
    table[c] = ClassOf(static_cast<unsigned char>(c), asNext);
  return table;
}

constexpr std::array<CharClass, 256> RowClass = MakeClassTable(false);
constexpr std::array<CharClass, 256> ColumnClass = MakeClassTable(true);

// Row = class of the current character, column = class of the next one, both
// from 1; "1" the pair may stand, "0" it may not, "V" the next character
// begins a function name. Columns: X ( ) +*/^ - letter digit . $
constexpr char TransitionMatrix[] =
    "001110001"   // X:      no "X(" "XX" "X2" "X." "XSIN" (no implied product)
    "11001V100"   // (:      no "()" "(*" "(." "($"
    "001110001"   // ):      no ")(" ")X" ")2" like "(X)(X)" "(X)2"
    "010000000"   // ^:      only "^(": no "X^2" "X^-2" "X^SIN(X)"
    "11000V100"   // + - * /: no "2*-3" "X--X" "2+)" "2+$"
    "010000000"   // letter: only "(" after a name: no "SINX(X)" "COSHX(X)" "SIN"
    "001110111"   // digit:  no "2X" "2(" "5SIN(X)"
    "000000100"   // .:      a digit must follow: no "5." "3..1" "1.X"
    "11001V100";  // $:      no "$$" (empty text) "$+2" "$)" ".5"
static_assert(sizeof TransitionMatrix == 81 + 1, "9 x 9 entries");

// Equal as a whole: same length, same characters. A plain loop, since the
// names compared are a few letters and most differ at the first.
constexpr bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// The rows above, read as the one literal the table is known by.
static_assert(SameText(TransitionMatrix,
                       "00111000111001V10000111000101000000011000V10001000000000111011100000010011001V100"),
              "the rows spell the table");

constexpr char MatrixEntry(CharClass current, CharClass next) {
  return TransitionMatrix[9 * (current - 1) + (next - 1)];
}

// The five tries at a name, longest first so that "SQRT" wins over "SQR",
// "SINH" over "SIN" and "LOGDUE" over "LOG". The skip is the length minus 1:
// with the step's own advance, the name's last letter becomes the current
// character of the next step. No name has 1 or 5 letters.
struct NameTry {
  std::size_t length;
  std::size_t skip;
};
constexpr std::array<NameTry, 5> NameTries = {{{7, 6}, {6, 5}, {4, 3}, {3, 2}, {2, 1}}};

// The state of one check. ScanPos is 1-based in the normalised text.
struct Scan {
  const std::string& text;
  std::uint8_t& flag;
  std::size_t scanPos = 1;
  long long parenDepth = 0;
  char verdict = '1';
  // The position in ExprText of the character the scan stopped at, and the
  // rule that stopped it; 0 while nothing has stopped it.
  std::size_t stoppedAt = 0;
  Rejection::Rule stoppedBy = Rejection::NoRule;
  // The last "(" that opened a bracket at depth 0: at the end, the first
  // one still open.
  std::size_t outerOpen = 0;

  unsigned char At(std::size_t pos) const { return static_cast<unsigned char>(text[pos - 1]); }

  // The first fault found is the one reported.
  void StopAt(std::size_t pos, Rejection::Rule rule) {
    if (stoppedAt != 0) return;
    stoppedAt = pos;
    stoppedBy = rule;
  }
};

// Sets the flag, then clears it and moves ScanPos on by `skip` when the
// candidate equals one of the names as a whole.
void MatchFunctionName(Scan& scan, std::string_view candidate, std::size_t skip) {
  scan.flag = 1;
  for (const FunctionName& entry : kFunctionNames) {
    if (SameText(candidate, entry.name)) {
      scan.flag = 0;
      scan.scanPos += skip;
      return;
    }
  }
}

// The candidate starts at the next character and is cut short where the
// text ends, so nothing is read past the closing "$".
void TryFunctionNames(Scan& scan) {
  const std::size_t start = scan.scanPos;  // 0-based index of the next character
  const std::string_view rest = std::string_view(scan.text).substr(start);
  for (std::size_t i = 0; i < NameTries.size(); ++i) {
    if (i > 0 && scan.flag == 0) break;  // an earlier try has matched
    MatchFunctionName(scan, rest.substr(0, NameTries[i].length), NameTries[i].skip);
  }
  if (scan.flag == 1) scan.StopAt(start + 1, Rejection::NoSuchName);  // no name begins at the next character
}

// One step over the pair (current, next).
//
// Where it stops: at a character without a class, at a ")" with no "(" open,
// at the next character when the pair may not stand; but at the current one
// when the next is the closing "$", since then it is the current character
// that may not end the formula ("2+", "SIN").
void ExaminePair(Scan& scan) {
  const std::size_t currentPos = scan.scanPos, nextPos = scan.scanPos + 1;
  const CharClass current = RowClass[scan.At(currentPos)];
  if (current == ClassOpen && ++scan.parenDepth == 1) scan.outerOpen = currentPos;
  if (current == NoClass) {
    scan.verdict = '0';
    scan.StopAt(currentPos, Rejection::NoClass);
  }

  const CharClass next = ColumnClass[scan.At(nextPos)];
  if (next == ClassClose) {
    --scan.parenDepth;
    if (scan.parenDepth < 0) {  // a ")" with no "(" open
      scan.verdict = '0';
      scan.StopAt(nextPos, Rejection::CloseUnopened);
    }
  }
  if (next == NoClass) {
    scan.verdict = '0';
    scan.StopAt(nextPos, Rejection::NoClass);
  }

  if (scan.verdict != '0') {
    scan.verdict = MatrixEntry(current, next);
    if (scan.verdict == '0') {
      if (nextPos == scan.text.size())
        scan.StopAt(currentPos, Rejection::CannotEnd);
      else
        scan.StopAt(nextPos, Rejection::PairForbidden);
    }
  }
  if (scan.verdict == 'V') TryFunctionNames(scan);
  ++scan.scanPos;
}

}  // namespace

std::string NormaliseFormula(const std::string& text) {
  // "-(" at the start becomes "0-(", so the evaluator sees a subtraction.
  const bool zeroInFront = text.size() >= 2 && text[0] == '-' && text[1] == '(';
  std::string normal(text.size() + (zeroInFront ? 3 : 2), '$');
  std::size_t out = 1;
  if (zeroInFront) normal[out++] = '0';
  for (char c : text) normal[out++] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return normal;
}

Formula CheckSyntax(const std::string& text, std::uint8_t& flag) {
  flag = 0;
  Formula formula;
  formula.typed_ = text;
  formula.exprText_ = NormaliseFormula(text);
  const std::string& exprText = formula.exprText_;

  Scan scan{exprText, flag};
  while (scan.scanPos < exprText.size() && scan.verdict != '0' && flag == 0) ExaminePair(scan);

  if (scan.verdict == '0' || scan.parenDepth != 0) flag = 1;
  formula.syntaxError_ = flag;
  // Accepted or not, the text is read into the program that "Disegna" and
  // every other evaluation run.
  formula.program_ = std::make_shared<const Program>(Compile(exprText));

  Rejection& where = formula.where_;
  if (flag == 0) return formula;
  // ExprText is "$", perhaps the "0" put before "-(", the text, "$"; the
  // scan never stops at the markers or at that "0" of a text it rejects.
  const std::size_t lead = exprText.size() - text.size() - 1;
  if (text.empty()) {
    where.kind = Rejection::Empty;
  } else if (scan.stoppedAt == 0) {
    where.kind = Rejection::Unbalanced;  // the scan ran to the end with "(" still open
    where.firstOpen = scan.outerOpen - lead;
  } else {
    where.kind = Rejection::AtCharacter;
    where.position = scan.stoppedAt - lead;
    where.character = static_cast<unsigned char>(text[where.position - 1]);
    where.rule = scan.stoppedBy;
  }
  return formula;
}

Formula CheckSyntax(const std::string& text) {
  std::uint8_t flag = 0;
  return CheckSyntax(text, flag);
}

}  // namespace fcalcd
