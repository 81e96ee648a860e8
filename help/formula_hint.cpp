// Why the check stopped: read from where it stopped and by which rule, and
// from the characters around that place.
#include "help/formula_hint.h"

#include <string_view>
#include <utility>

#include "name_spellings.h"

namespace help {
namespace {

struct HintText {
  HintKind kind;
  const char* italian;
  const char* english;
};

// Every hint's text, in Italian for the window and in English for the
// command line. "%1" and "%2" stand for words of the formula (upper case)
// or for a position.
constexpr HintText kTexts[] = {
    {HintKind::Empty, "Scrivi una formula in X, per esempio X^(2)-1",
     "Type a formula in X, for example X^(2)-1"},
    {HintKind::Blank, "Nella formula non vanno spazi: toglili",
     "A formula has no blanks: remove them"},
    {HintKind::DecimalComma, "Per i decimali si usa il punto: 0.5, non 0,5",
     "Decimals take a point: 0.5, not 0,5"},
    {HintKind::RoundBrackets, "Si usano solo le parentesi tonde ( )",
     "Only round brackets ( ) are used"},
    {HintKind::BadCharacter,
     "Carattere non ammesso: si usano X, le cifre, il punto, + - * / ^ ( ) e le funzioni",
     "Character not allowed: use X, digits, the point, + - * / ^ ( ) and the functions"},
    {HintKind::EquationSide, "Scrivi solo il secondo membro: per y=x^2 basta X^(2)",
     "Type only the right-hand side: for y=x^2 just X^(2)"},
    {HintKind::PowerNeedsBracket, "Dopo ^ serve una parentesi: X^(2)",
     "'^' must be followed by a bracket: X^(2)"},
    {HintKind::MissingTimes, "Manca il segno *: scrivi 2*X, non 2X",
     "A '*' is missing: write 2*X, not 2X"},
    {HintKind::MissingOperator, "Manca un segno prima del numero: X*2 o X^(2)",
     "An operator is missing before the number: X*2 or X^(2)"},
    {HintKind::ExponentNotation, "Niente notazione esponenziale: 0.000001, non 1E-6",
     "No exponent notation: write 0.000001, not 1E-6"},
    {HintKind::SchoolSpelling, "Qui %1 si scrive %2: %2(X)", "%1 is written %2 here: %2(X)"},
    {HintKind::ConstantPi, "Non c'è la costante %1: scrivi 3.14159265358979",
     "There is no constant %1: write 3.14159265358979"},
    {HintKind::ConstantE, "Non c'è la costante E: usa EXP(...), per esempio EXP(X) per e^x",
     "There is no constant E: use EXP(...), e.g. EXP(X) for e^x"},
    {HintKind::OtherVariable, "La sola variabile è X: %1 non si può usare",
     "X is the only variable: %1 cannot be used"},
    {HintKind::NearName, "%1 non è una funzione: forse %2?",
     "%1 is not a function: did you mean %2?"},
    {HintKind::UnknownName, "%1 non è una delle 21 funzioni", "%1 is not one of the 21 functions"},
    {HintKind::NameNeedsBracket, "Dopo %1 serve una parentesi: %1(X)",
     "%1 must be followed by a bracket: %1(X)"},
    {HintKind::PointNeedsDigit, "Il punto va fra due cifre: 0.5, non .5 o 5.",
     "A point stands between two digits: 0.5, not .5 or 5."},
    {HintKind::TwoSigns, "Due segni di seguito: un numero negativo va fra parentesi, 2*(-3)",
     "Two signs in a row: put a negative number in brackets, 2*(-3)"},
    {HintKind::DoubleStar, "La potenza si scrive con ^: X^(2), non X**2",
     "A power is written with '^': X^(2), not X**2"},
    {HintKind::SignAtStart, "All'inizio e dopo ( può stare solo il segno -",
     "Only '-' may stand at the start or after '('"},
    {HintKind::NothingAfterSign, "Dopo un segno manca un termine: X+1, non X+",
     "A term is missing after the sign: X+1, not X+"},
    {HintKind::EmptyBrackets, "Dopo la ( manca qualcosa da mettere fra parentesi: (X+1), non ()",
     "Nothing follows the '(': put something in the brackets, (X+1), not ()"},
    {HintKind::EmptyArgument, "Fra le parentesi di %1 manca l'argomento: %1(X), non %1()",
     "%1 has nothing between its brackets: %1(X), not %1()"},
    {HintKind::UnopenedClose, "Questa ) non chiude nessuna (", "This ')' closes no '('"},
    {HintKind::UnclosedBracket, "La ( al carattere %1 non è mai chiusa: manca una )",
     "The '(' at character %1 is never closed: a ')' is missing"},
    {HintKind::General, "Questo carattere non può stare qui", "This character cannot stand here"},
};

// The kind of a fault and the words its text names.
struct Diagnosis {
  Diagnosis(HintKind kind = HintKind::General, std::string first = {}, std::string second = {})
      : kind(kind), first(std::move(first)), second(std::move(second)) {}
  HintKind kind;
  std::string first;
  std::string second;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }
bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A word as the hint names it: a run of a thousand letters is cut short.
std::string Shown(std::string_view word) {
  constexpr std::size_t kLongest = 12;
  if (word.size() <= kLongest) return std::string(word);
  return std::string(word.substr(0, kLongest)) + "...";
}

// The fault lies in the left side of an equation: "y=x^2", "f(x) = x^2".
bool InLeftSide(const std::string& upper, std::size_t at) {
  const std::size_t equals = upper.find('=');
  if (equals == std::string::npos || at > equals) return false;
  std::string left;
  for (std::size_t i = 0; i < equals; ++i)
    if (!IsBlank(upper[i])) left += upper[i];
  return left == "Y" || left == "Y(X)" || left == "F(X)";
}

// A character with no class.
Diagnosis Unclassed(char c) {
  if (IsBlank(c)) return {HintKind::Blank};
  if (c == ',') return {HintKind::DecimalComma};
  if (c == '[' || c == ']' || c == '{' || c == '}') return {HintKind::RoundBrackets};
  if (c == '=') return {HintKind::EquationSide};
  return {HintKind::BadCharacter};
}

// Letters at `at` where the check found no name.
Diagnosis NoName(const std::string& upper, std::size_t at) {
  const KnownWord word = KnownWordAt(upper, at);
  switch (word.kind) {
    case KnownWord::Spelling:
      return {HintKind::SchoolSpelling, Shown(word.typed), Shown(word.meant)};
    case KnownWord::Near: return {HintKind::NearName, Shown(word.typed), Shown(word.meant)};
    case KnownWord::Pi: return {HintKind::ConstantPi, Shown(word.typed)};
    case KnownWord::E: return {HintKind::ConstantE};
    case KnownWord::Function:  // the check would have found it
    case KnownWord::Nothing: break;
  }
  const std::string_view run = LetterRunAt(upper, at);
  const bool lone = run.size() == 1 || (run.size() == 2 && run[1] == 'X');  // "A", "AX"
  if (lone && (at + 1 >= upper.size() || upper[at + 1] != '('))
    return {HintKind::OtherVariable, Shown(run.substr(0, 1))};
  return {HintKind::UnknownName, Shown(run)};
}

// A name that ends just before `end` and is not followed by "(". A letter is
// the current character of a step only as the last letter of a name the
// check has matched, and a name follows no letter, so the run of letters
// that ends there is that name. LOG2 and LOG10 end up here too.
Diagnosis AfterName(const std::string& upper, std::size_t end) {
  std::size_t start = end;
  while (start > 0 && IsLetter(upper[start - 1])) --start;
  const KnownWord word = KnownWordAt(upper, start);
  if (word.kind == KnownWord::Spelling)
    return {HintKind::SchoolSpelling, Shown(word.typed), Shown(word.meant)};
  return {HintKind::NameNeedsBracket, Shown(std::string_view(upper).substr(start, end - start))};
}

// A "(" at `open` with nothing after it: a name's argument left out, when
// a name ends there, else brackets with nothing in them. A name follows no
// letter, so the run of letters before the "(" is the name the check found.
Diagnosis Empty(const std::string& upper, std::size_t open) {
  std::size_t start = open;
  while (start > 0 && IsLetter(upper[start - 1])) --start;
  if (start == open) return {HintKind::EmptyBrackets};
  return {HintKind::EmptyArgument, Shown(std::string_view(upper).substr(start, open - start))};
}

// A character that may not follow the one before it.
Diagnosis ForbiddenPair(const std::string& upper, std::size_t at) {
  const char before = at > 0 ? upper[at - 1] : '$';  // the check's mark of the start
  const char c = upper[at];
  const auto digitAt = [&](std::size_t i) { return i < upper.size() && IsDigit(upper[i]); };
  const bool signedDigits =
      at + 1 < upper.size() && (upper[at + 1] == '-' || upper[at + 1] == '+') && digitAt(at + 2);
  if (IsDigit(before) && c == 'E' && (digitAt(at + 1) || signedDigits))
    return {HintKind::ExponentNotation};
  if (before == '^') return {HintKind::PowerNeedsBracket};
  if (before == '.' || c == '.') return {HintKind::PointNeedsDigit};
  if (IsLetter(before) && before != 'X') return AfterName(upper, at);
  if (before == 'X' || before == ')' || IsDigit(before)) {
    if (c == 'X' || c == '(' || IsLetter(c)) return {HintKind::MissingTimes};
    if (IsDigit(c)) return {HintKind::MissingOperator};
  }
  if (IsSign(before)) {
    if (before == '*' && c == '*') return {HintKind::DoubleStar};
    if (IsSign(c) || c == '^') return {HintKind::TwoSigns};
    if (c == ')' || c == '$') return {HintKind::NothingAfterSign};
  }
  if (before == '(' || before == '$') {
    if (c == '+' || c == '*' || c == '/' || c == '^') return {HintKind::SignAtStart};
    if (c == ')') return at > 0 ? Empty(upper, at - 1) : Diagnosis{HintKind::EmptyBrackets};
  }
  return {};
}

// A character that may not end the formula.
Diagnosis CannotEnd(const std::string& upper, std::size_t at) {
  const char c = upper[at];
  if (c == '^') return {HintKind::PowerNeedsBracket};
  if (IsSign(c)) return {HintKind::NothingAfterSign};
  if (c == '.') return {HintKind::PointNeedsDigit};
  if (c == '(') return Empty(upper, at);
  if (IsLetter(c) && c != 'X') return AfterName(upper, at + 1);
  return {};
}

Diagnosis Diagnose(const std::string& upper, const fcalcd::Rejection& where) {
  switch (where.kind) {
    case fcalcd::Rejection::None: return {HintKind::None};
    case fcalcd::Rejection::Empty: return {HintKind::Empty};
    case fcalcd::Rejection::Unbalanced:
      return {HintKind::UnclosedBracket, std::to_string(where.firstOpen)};
    case fcalcd::Rejection::AtCharacter: break;
  }
  const std::size_t at = where.position - 1;
  if (InLeftSide(upper, at)) return {HintKind::EquationSide};
  switch (where.rule) {
    case fcalcd::Rejection::NoClass: return Unclassed(upper[at]);
    case fcalcd::Rejection::CloseUnopened: return {HintKind::UnopenedClose};
    case fcalcd::Rejection::NoSuchName: return NoName(upper, at);
    case fcalcd::Rejection::PairForbidden: return ForbiddenPair(upper, at);
    case fcalcd::Rejection::CannotEnd: return CannotEnd(upper, at);
    case fcalcd::Rejection::NoRule: break;
  }
  return {};
}

// `text` with "%1" and "%2" replaced.
std::string Filled(std::string_view text, const std::string& first, const std::string& second) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
      out += text[i + 1] == '1' ? first : second;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

Hint HintFor(const fcalcd::Formula& formula) {
  Hint hint;
  if (formula.SyntaxError() == 0) return hint;
  std::string upper = formula.Typed();
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const Diagnosis diagnosis = Diagnose(upper, formula.Where());
  hint.kind = diagnosis.kind;
  for (const HintText& text : kTexts) {
    if (text.kind != diagnosis.kind) continue;
    hint.italian = Filled(text.italian, diagnosis.first, diagnosis.second);
    hint.english = Filled(text.english, diagnosis.first, diagnosis.second);
  }
  hint.suggestion = SuggestionFor(formula);
  return hint;
}

}  // namespace help
