// Hints and suggestions for rejected formulas: what students and script
// users type, the kind of hint the first fault gets, and the formula offered.
#include "help/formula_hint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "engine/fcalcd.h"

namespace {

using help::HintKind;

// One row of the table that StudentForms and TableCoversEveryKind walk. The kind belongs to the
// first fault only, while the suggestion mends the whole text: "x^2+2x" is reported as
// PowerNeedsBracket, yet its suggestion also writes the missing "*" of 2*X.
struct Case {
  const char* typed;
  HintKind kind;
  const char* suggestion;  // nullptr: none offered
};

// Each text must be one CheckSyntax rejects, or StudentForms stops at that row. Suggestions are
// compared letter for letter, so case, brackets and digits count. A null suggestion is a demand
// too: the test then insists that none is offered.
const Case kCases[] = {
    // The forms students type.
    {"x^2", HintKind::PowerNeedsBracket, "X^(2)"},
    {"x^2+2x", HintKind::PowerNeedsBracket, "X^(2)+2*X"},
    {"2x", HintKind::MissingTimes, "2*X"},
    {"sen(x)", HintKind::SchoolSpelling, "SIN(X)"},
    {"tg(x)", HintKind::SchoolSpelling, "TAN(X)"},
    {"log2(x)", HintKind::SchoolSpelling, "LOGDUE(X)"},
    {"pi", HintKind::ConstantPi, "3.14159265358979324"},
    {"e^(x)", HintKind::ConstantE, "EXP(X)"},
    {"x+1 ", HintKind::Blank, "X+1"},
    {"0,5*x", HintKind::DecimalComma, "0.5*X"},

    // Powers.
    {"x^-1", HintKind::PowerNeedsBracket, "X^(-1)"},
    {"x^2^3", HintKind::PowerNeedsBracket, "X^(2^(3))"},  // right to left, as on paper
    {"x^1/2", HintKind::PowerNeedsBracket, nullptr},      // a square root, or X^(1)/2?
    {"x**2", HintKind::DoubleStar, "X^(2)"},
    {"e^x", HintKind::ConstantE, "EXP(X)"},
    {"e^-x^2", HintKind::ConstantE, "EXP(-(X^(2)))"},
    {"2e^x", HintKind::MissingTimes, "2*EXP(X)"},
    {"e", HintKind::ConstantE, "EXP(1)"},

    // Products written side by side.
    {"x(x+1)", HintKind::MissingTimes, "X*(X+1)"},
    {"(x+1)(x-1)", HintKind::MissingTimes, "(X+1)*(X-1)"},
    {"3sin(x)cos(x)", HintKind::MissingTimes, "3*SIN(X)*COS(X)"},
    {"sin(2x)", HintKind::MissingTimes, "SIN(2*X)"},
    {"2pi", HintKind::MissingTimes, "2*3.14159265358979324"},
    {"x2", HintKind::MissingOperator, nullptr},  // X*2 or X^(2): not guessed
    {"(x+1)2", HintKind::MissingOperator, nullptr},

    // Names.
    {"sinx", HintKind::NameNeedsBracket, "SIN(X)"},
    {"sin x", HintKind::Blank, "SIN(X)"},
    {"sen 2x", HintKind::SchoolSpelling, "SIN(2*X)"},
    {"lnx+sinx cosx", HintKind::NameNeedsBracket, "LN(X)+SIN(X)*COS(X)"},
    {"sin-x", HintKind::NameNeedsBracket, "SIN(-X)"},
    {"ln", HintKind::NameNeedsBracket, nullptr},
    {"arcsen(x)", HintKind::SchoolSpelling, "ARCSIN(X)"},
    {"arctg(x)", HintKind::SchoolSpelling, "ARCTAN(X)"},
    {"senh(x)", HintKind::SchoolSpelling, "SINH(X)"},
    {"tgh(x)", HintKind::SchoolSpelling, "TANH(X)"},
    {"log10(x)", HintKind::SchoolSpelling, "LOG(X)"},
    {"log20", HintKind::NameNeedsBracket, "LOG(20)"},  // LOG of 20, not LOGDUE of 0
    {"atan(x)", HintKind::SchoolSpelling, "ARCTAN(X)"},
    {"sqt(x)", HintKind::NearName, "SQRT(X)"},
    {"snix", HintKind::NearName, "SIN(X)"},
    {"esp(x)", HintKind::NearName, "EXP(X)"},
    {"cot(x)", HintKind::UnknownName, nullptr},  // not COS: a different function
    {"arccot(x)", HintKind::UnknownName, nullptr},
    {"foo(x)", HintKind::UnknownName, nullptr},
    {"in(x)", HintKind::UnknownName, nullptr},  // two letters are near too many names
    {"2*y", HintKind::OtherVariable, nullptr},
    {"a*x", HintKind::OtherVariable, nullptr},
    {"pigreco*x", HintKind::ConstantPi, "3.14159265358979324*X"},
    {"xsin(x)", HintKind::MissingTimes, "X*SIN(X)"},

    // Numbers.
    {".5", HintKind::PointNeedsDigit, "0.5"},
    {"5.", HintKind::PointNeedsDigit, "5.0"},
    {"1..2", HintKind::PointNeedsDigit, nullptr},
    {"1,2,3", HintKind::DecimalComma, nullptr},
    {"1e-6", HintKind::ExponentNotation, "0.000001"},
    {"2.5E3*x", HintKind::ExponentNotation, "2500*X"},

    // Signs.
    {"2*-3", HintKind::TwoSigns, "2*(-3)"},
    {"x--x", HintKind::TwoSigns, "X-(-X)"},
    // A "-" before a power stays outside it: -X^(2) would be (-X)^(2).
    {"-x^2+4", HintKind::PowerNeedsBracket, "-(X^(2))+4"},
    {"e^(-x^2)", HintKind::ConstantE, "EXP(-(X^(2)))"},
    {"2*-x^2", HintKind::TwoSigns, "2*(-(X^(2)))"},
    {"sin -x^2", HintKind::Blank, "SIN(-(X^(2)))"},
    {"-x^2x", HintKind::PowerNeedsBracket, "-(X^(2))*X"},  // only the power in brackets
    {"(-x)^2", HintKind::PowerNeedsBracket, "(-X)^(2)"},   // the sign is the base's own
    {"+x", HintKind::SignAtStart, "X"},
    {"*2", HintKind::SignAtStart, nullptr},
    {"x+", HintKind::NothingAfterSign, nullptr},
    {"(x-)", HintKind::NothingAfterSign, nullptr},

    // Brackets.
    {"sin(x", HintKind::UnclosedBracket, "SIN(X)"},
    {"(x+1)*(x-1", HintKind::UnclosedBracket, "(X+1)*(X-1)"},
    {"x)", HintKind::UnopenedClose, nullptr},
    {"()", HintKind::EmptyBrackets, nullptr},
    {"(", HintKind::EmptyBrackets, nullptr},
    {"x*(", HintKind::EmptyBrackets, nullptr},
    {"sin(", HintKind::EmptyArgument, nullptr},
    {"exp()", HintKind::EmptyArgument, nullptr},
    {"[x+1]^2", HintKind::RoundBrackets, "(X+1)^(2)"},

    // Other characters.
    {"y=x^2", HintKind::EquationSide, "X^(2)"},
    {"f(x) = x^2", HintKind::EquationSide, "X^(2)"},
    {"x%2", HintKind::BadCharacter, nullptr},
    {"x+\xE0", HintKind::BadCharacter, nullptr},
    {"", HintKind::Empty, nullptr},
    {"X$", HintKind::General, nullptr},  // "$" is the evaluator's end mark
};

TEST(FormulaHint, StudentForms) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string("formula '") + c.typed + "'");
    const fcalcd::Formula formula = fcalcd::CheckSyntax(c.typed);
    // ASSERT leaves the whole test at the first accepted row, so the rows after it are not tried;
    // the trace above names the one that stopped it.
    ASSERT_FALSE(formula.Accepted());
    const help::Hint hint = help::HintFor(formula);
    EXPECT_EQ(static_cast<int>(hint.kind), static_cast<int>(c.kind));
    EXPECT_FALSE(hint.italian.empty());
    EXPECT_FALSE(hint.english.empty());
    // HintFor and SuggestionFor must agree on the same formula, also when both offer nothing: two
    // empty optionals compare equal.
    EXPECT_EQ(hint.suggestion, help::SuggestionFor(formula));
    if (c.suggestion == nullptr) {
      // The dereference in the message is reached only when the expectation fails, which is just
      // when the optional holds a value.
      EXPECT_FALSE(hint.suggestion.has_value()) << *hint.suggestion;
    } else {
      ASSERT_TRUE(hint.suggestion.has_value());
      EXPECT_EQ(*hint.suggestion, c.suggestion);
      // A match with the table would not show by itself that the check accepts the text offered,
      // so it goes round once more.
      EXPECT_TRUE(fcalcd::CheckSyntax(*hint.suggestion).Accepted());
    }
  }
}

// The table shows every kind at least once, so no kind is left without a
// text or a way to reach it.
TEST(FormulaHint, TableCoversEveryKind) {
  std::set<int> seen;
  for (const Case& c : kCases) seen.insert(static_cast<int>(c.kind));
  // Walks the kinds by number, so it relies on Empty being the first, General the last and the
  // values between them having no gaps. HintKind::None has to stay outside that range, since no
  // row expects it; a new kind placed after General would not be looked at.
  for (int kind = static_cast<int>(HintKind::Empty); kind <= static_cast<int>(HintKind::General);
       ++kind)
    EXPECT_EQ(seen.count(kind), 1u) << "kind " << kind;
}

// The texts that name something from the formula.
TEST(FormulaHint, TextsNameWhatWasTyped) {
  struct Text {
    const char* typed;
    const char* italian;
    const char* english;
  };
  // Names come back in upper case however they were typed, and a long one is cut: the 17 letters
  // of "abcdefghijklmnopq" become ABCDEFGHIJKL and three dots. Positions count from 1 in the typed
  // text: in "x+(x*(x+1)" the only ")" closes the bracket at 6, which leaves the one at 3 open.
  const Text texts[] = {
      {"x^2", "Dopo ^ serve una parentesi: X^(2)", "'^' must be followed by a bracket: X^(2)"},
      {"sen(x)", "Qui SEN si scrive SIN: SIN(X)", "SEN is written SIN here: SIN(X)"},
      {"2*pi", "Non c'è la costante PI: scrivi 3.14159265358979",
       "There is no constant PI: write 3.14159265358979"},
      {"e", "Non c'è la costante E: usa EXP(...), per esempio EXP(X) per e^x",
       "There is no constant E: use EXP(...), e.g. EXP(X) for e^x"},
      {"sqt(x)", "SQT non è una funzione: forse SQRT?",
       "SQT is not a function: did you mean SQRT?"},
      {"coshx", "Dopo COSH serve una parentesi: COSH(X)",
       "COSH must be followed by a bracket: COSH(X)"},
      {"x+(x*(x+1)", "La ( al carattere 3 non è mai chiusa: manca una )",
       "The '(' at character 3 is never closed: a ')' is missing"},
      {"-(x",
       "La ( al carattere 2 non è mai chiusa: manca una )",  // not moved by the "0" put in front
       "The '(' at character 2 is never closed: a ')' is missing"},
      {"x*(", "Dopo la ( manca qualcosa da mettere fra parentesi: (X+1), non ()",
       "Nothing follows the '(': put something in the brackets, (X+1), not ()"},
      {"(()", "Dopo la ( manca qualcosa da mettere fra parentesi: (X+1), non ()",
       "Nothing follows the '(': put something in the brackets, (X+1), not ()"},
      {"2*sqrt(", "Fra le parentesi di SQRT manca l'argomento: SQRT(X), non SQRT()",
       "SQRT has nothing between its brackets: SQRT(X), not SQRT()"},
      {"exp()", "Fra le parentesi di EXP manca l'argomento: EXP(X), non EXP()",
       "EXP has nothing between its brackets: EXP(X), not EXP()"},
      {"abcdefghijklmnopq(x)", "ABCDEFGHIJKL... non è una delle 21 funzioni",
       "ABCDEFGHIJKL... is not one of the 21 functions"},
  };
  for (const Text& t : texts) {
    SCOPED_TRACE(std::string("formula '") + t.typed + "'");
    const help::Hint hint = help::HintFor(fcalcd::CheckSyntax(t.typed));
    EXPECT_EQ(hint.italian, t.italian);
    EXPECT_EQ(hint.english, t.english);
  }
}

// Nothing to say about an accepted formula, or one never checked.
TEST(FormulaHint, NoneForAnAcceptedFormula) {
  // The lower-case formula must pass too: case is not a fault. The three temporaries live as long
  // as the loop, so the reference stays valid throughout.
  for (const fcalcd::Formula& formula :
       {fcalcd::CheckSyntax("x^(2)+2*x"), fcalcd::CheckSyntax("SIN(X)"), fcalcd::Formula()}) {
    const help::Hint hint = help::HintFor(formula);
    EXPECT_EQ(hint.kind, HintKind::None);
    EXPECT_TRUE(hint.italian.empty());
    EXPECT_TRUE(hint.english.empty());
    EXPECT_FALSE(hint.suggestion.has_value());
    EXPECT_FALSE(help::SuggestionFor(formula).has_value());
  }
}

// The rule the check stopped by, which the hints read.
TEST(FormulaHint, CheckRecordsTheRuleThatStoppedIt) {
  using fcalcd::Rejection;
  struct Stop {
    const char* typed;
    Rejection::Rule rule;
  };
  // The rules are coarser than the hints: X^2 and X2 both stop by PairForbidden, while kCases
  // splits them into PowerNeedsBracket and MissingOperator. A known name left without its bracket,
  // SIN, stops by CannotEnd; an unknown one, PI, by NoSuchName. "(X" ends with its bracket still
  // open and is rejected under NoRule.
  const Stop stops[] = {
      {"X + 1", Rejection::NoClass},     {"X)", Rejection::CloseUnopened},
      {"2+)", Rejection::CloseUnopened},  // both rules hold: the count is taken first
      {"X^2", Rejection::PairForbidden}, {"X2", Rejection::PairForbidden},
      {"2+", Rejection::CannotEnd},      {"SIN", Rejection::CannotEnd},
      {"PI", Rejection::NoSuchName},     {"(X", Rejection::NoRule},
  };
  for (const Stop& s : stops) {
    SCOPED_TRACE(std::string("formula '") + s.typed + "'");
    EXPECT_EQ(fcalcd::CheckSyntax(s.typed).Where().rule, s.rule);
  }
  // Counted from 1, the leftmost bracket still open: the one at 1 is closed at 3, the one at 6 at
  // 8, so 5 remains.
  EXPECT_EQ(fcalcd::CheckSyntax("(X)+((X)").Where().firstOpen, 5u);
  // Since positions start at 1, 0 is free to mean that no bracket is open.
  EXPECT_EQ(fcalcd::CheckSyntax("X").Where().firstOpen, 0u);
}

// Long and deep texts: a hint all the same, and no suggestion rather than
// a rewriting that runs out of stack.
TEST(FormulaHint, LongAndDeepTexts) {
  std::string sum = "X";
  while (sum.size() < 200000) sum += "+X";
  // The fault sits in the last two characters, behind 200001 characters of sum that are in order.
  const help::Hint longHint = help::HintFor(fcalcd::CheckSyntax(sum + "^2"));
  EXPECT_EQ(longHint.kind, HintKind::PowerNeedsBracket);
  // Length alone does not withhold a suggestion: the sum comes back unchanged except for the
  // bracketed power.
  EXPECT_EQ(longHint.suggestion, sum + "^(2)");

  // Here nesting, not length, is the load: each bracket is one more level for a rewriting that
  // recurses. The hint must still name the power, with the suggestion given up.
  const std::size_t depth = 100000;
  const std::string deep = std::string(depth, '(') + "x^2" + std::string(depth, ')');
  const help::Hint deepHint = help::HintFor(fcalcd::CheckSyntax(deep));
  EXPECT_EQ(deepHint.kind, HintKind::PowerNeedsBracket);
  EXPECT_FALSE(deepHint.suggestion.has_value());
  EXPECT_EQ(help::SuggestionFor(fcalcd::CheckSyntax("((((x^2))))")), "((((X^(2)))))");
}

// What the suggestion means, told by its values: on paper -x^2 is -(x^2),
// while the check reads -X^(2) as (-X)^(2); a suggestion that changed the
// sign would still be accepted and draw the wrong curve. Each school form
// with the mathematics it stands for.
TEST(FormulaSuggestion, MeansWhatTheSchoolFormMeans) {
  // Static, so the lambdas in the table can use it without a capture and still convert to plain
  // function pointers.
  static constexpr double kPi = 3.14159265358979324;
  struct Meant {
    const char* typed;
    double (*f)(double);
  };
  // The first row shows what is at stake: at x = 3 the paper value of -x^2+4 is -5, but read as
  // (-X)^(2)+4 it would be 13. Powers stack from the right, so -x^2^3 is -(x^8), and brackets
  // decide how far a name reaches: -sin(x)^2 squares the sine, -sin x^2 takes the sine of the
  // square.
  const Meant forms[] = {
      {"-x^2+4", [](double x) { return -x * x + 4; }},
      {"e^(-x^2)", [](double x) { return std::exp(-x * x); }},
      {"e^-x^2", [](double x) { return std::exp(-x * x); }},
      {"-x^2", [](double x) { return -x * x; }},
      {"(-x^2)", [](double x) { return -x * x; }},
      {"2*(-x^2+1)", [](double x) { return 2 * (-x * x + 1); }},
      {"x-x^2", [](double x) { return x - x * x; }},
      {"-x^3", [](double x) { return -x * x * x; }},
      {"1-x^2", [](double x) { return 1 - x * x; }},
      {"-(x^2)", [](double x) { return -x * x; }},
      {"x^2-4", [](double x) { return x * x - 4; }},
      {"-x^2*3", [](double x) { return -3 * x * x; }},
      {"-2x^2", [](double x) { return -2 * x * x; }},
      {"2*-x^2", [](double x) { return -2 * x * x; }},
      {"x*(-x^2)", [](double x) { return -x * x * x; }},
      {"--x^2", [](double x) { return x * x; }},
      {"-x^2^3", [](double x) { return -std::pow(x, 8); }},
      {"(-x^2-1)^2", [](double x) { return (x * x + 1) * (x * x + 1); }},
      {"(-x)^2", [](double x) { return x * x; }},
      {"-(x)^2", [](double x) { return -x * x; }},
      {"-2^x", [](double x) { return -std::pow(2, x); }},
      {"2^-x^2", [](double x) { return std::pow(2, -x * x); }},
      {"-e^x", [](double x) { return -std::exp(x); }},
      {"-pi^2*x", [](double x) { return -kPi * kPi * x; }},
      {"-sin(x)^2", [](double x) { return -std::sin(x) * std::sin(x); }},
      {"-sin x^2", [](double x) { return -std::sin(x * x); }},
      {"sin -x^2", [](double x) { return std::sin(-x * x); }},
      {"-sqrt(x)^3", [](double x) { return -std::pow(std::sqrt(x), 3); }},
  };
  for (const Meant& m : forms) {
    SCOPED_TRACE(std::string("formula '") + m.typed + "'");
    const std::optional<std::string> suggestion =
        help::SuggestionFor(fcalcd::CheckSyntax(m.typed));
    ASSERT_TRUE(suggestion.has_value());
    SCOPED_TRACE("suggestion " + *suggestion);
    const fcalcd::Formula checked = fcalcd::CheckSyntax(*suggestion);
    ASSERT_TRUE(checked.Accepted());
    // Counts the points really compared. Without it a suggestion that failed to evaluate
    // everywhere would pass with nothing checked.
    int evaluated = 0;
    // Zero would tell nothing about the sign, because -(x^2) and (-x)^2 agree there. At 1 and -1
    // different powers coincide, x^2 with x^8 for one, so the other four values tell them apart.
    for (const double x : {-2.5, -1.0, -0.5, 0.5, 1.0, 3.0}) {
      bool evalError = false;
      const double got = fcalcd::Evaluate(checked, evalError, x);
      // For -sqrt(x)^3 the three negative values have no real root, which leaves 0.5, 1 and 3 to
      // compare.
      if (evalError) continue;  // outside the formula's domain
      ++evaluated;
      const double want = m.f(x);
      // The allowance is relative: at x = 3, -x^2+4 gives -5 and may be off by 5e-12. "At most"
      // matters where the result is exactly zero, as x-x^2 is at x = 1: the allowance is then zero
      // too, and a strict "less than" would fail. A NaN fails either way.
      EXPECT_LE(std::abs(got - want), 1e-12 * std::max(std::abs(got), std::abs(want)))
          << "x = " << x << ": " << got << ", meant " << want;
    }
    EXPECT_GT(evaluated, 0);
  }
}

}  // namespace
