// The derivatives as a teacher writes them: the forms our users asked for,
// a table of textbook functions checked by value against derivatives
// written by hand, the accuracy of TANH far out, and the bounds that keep a
// hostile formula from crashing or running long.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/fcalcd.h"
#include "formula_writer.h"
#include "analysis/symbolic.h"
#include "analysis/teacher_form.h"

namespace {

using analysis::TeacherDerivative;
using Status = TeacherDerivative::Status;

TeacherDerivative Derive(const std::string& formula, int order) {
  const fcalcd::Formula checked = fcalcd::CheckSyntax(formula);
  EXPECT_TRUE(checked.Accepted()) << formula;
  return analysis::DeriveAsTeacher(checked, order);
}

bool EngineValue(const std::string& formula, double x, double& value) {
  const fcalcd::Evaluation e = fcalcd::TryEvaluate(fcalcd::CheckSyntax(formula), x);
  value = e.value;
  return e.kind == fcalcd::Evaluation::Value;
}

bool Near(double a, double b, double relative) {
  return std::fabs(a - b) <= relative * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

// The forms asked for, text for text.
TEST(TeacherDerivative, WritesTheFormsAsked) {
  struct Row {
    const char* formula;
    int order;
    const char* text;
  };
  const Row rows[] = {
      {"(X^(2)+1)/(X-1)", 1, "(X^(2)-2*X-1)/(X-1)^(2)"},
      {"(X^(2)+1)/(X-1)", 2, "4/(X-1)^(3)"},
      {"LN(X)/X", 1, "(1-LN(X))/X^(2)"},
      {"X*EXP(-X)", 1, "(1-X)*EXP(-X)"},
      {"X^(2/3)*(X-5)", 1, "5*(X-2)/(3*X^(1/3))"},
      {"(X^(2)-1)/(X-1)", 1, "1"},
      {"(X^(2)-1)/(X-1)", 2, "0"},
      {"TANH(X)", 1, "1/COSH(X)^(2)"},
      {"TANH(X^(2))", 1, "2*X/COSH(X^(2))^(2)"},
      {"ARCSIN(2*X/(1+X^(2)))", 1, "2*(1-X^(2))/((X^(2)+1)*ABS(X^(2)-1))"},
      {"7", 1, "0"},
      {"X^(1/3)", 1, "1/(3*X^(2/3))"},
      // The minus stays in front where no sum would then start with a
      // positive term; a squared sum keeps its own sign, whichever GiNaC
      // holds; exponentials as powers of one, above the line.
      {"(X^(3)-2*X)/(X^(2)-1)", 2, "-2*(X^(3)+3*X)/(X^(2)-1)^(3)"},
      {"1/(SIN(X)+COS(X))", 2, "2*(COS(X)-SIN(X))^(2)/(COS(X)+SIN(X))^(3)+1/(COS(X)+SIN(X))"},
      {"(EXP(X)-EXP(-X))/(EXP(X)+EXP(-X))", 1, "4*EXP(2*X)/(EXP(2*X)+1)^(2)"},
      // TRONCA and FACT are steps: flat between them.
      {"TRONCA(X)+FACT(X)", 1, "0"},
      // SIN(u)^(2)+COS(u)^(2) = 1 shortens the fraction.
      {"COS(X)/(1+SIN(X))", 1, "-1/(SIN(X)+1)"},
      {"SIN(X)/(1+COS(X))", 2, "SIN(X)/(COS(X)+1)^(2)"},
      {"1/(1-COS(X))", 2, "(COS(X)+2)/(COS(X)-1)^(2)"},
  };
  for (const Row& row : rows) {
    const TeacherDerivative d = Derive(row.formula, row.order);
    EXPECT_EQ(d.status, Status::Written) << row.formula;
    EXPECT_EQ(d.text, row.text) << row.formula << " order " << row.order;
  }
}

enum Domain { Everywhere, Positive, NonZero, Inside1, Outside1, NonInteger };

std::vector<double> Points(Domain domain) {
  switch (domain) {
    case Positive: return {0.3, 0.8, 1.7, 2.9, 4.4};
    case Inside1: return {-0.83, -0.41, 0.07, 0.36, 0.92};
    case Outside1: return {1.2, 1.9, 3.3, 5.1};
    case NonInteger: return {-2.5, -0.7, 0.3, 1.7, 2.9};
    default: return {-2.5, -1.3, -0.7, -0.2, 0.3, 0.8, 1.7, 2.9};
  }
}

// Textbook functions with f' and f'' worked out by hand, each as short as
// a textbook writes it. Ours must agree with them by the engine's values and
// be no more than twice as long.
struct Textbook {
  const char* f;
  const char* d1;
  const char* d2;
  Domain domain;
};

const Textbook kTextbook[] = {
    {"X^(3)-2*X", "3*X^(2)-2", "6*X", Everywhere},
    {"(X^(2)+1)/(X-1)", "(X^(2)-2*X-1)/(X-1)^(2)", "4/(X-1)^(3)", Everywhere},
    {"1/X", "-1/X^(2)", "2/X^(3)", NonZero},
    {"X/(X^(2)+1)", "(1-X^(2))/(X^(2)+1)^(2)", "2*X*(X^(2)-3)/(X^(2)+1)^(3)", Everywhere},
    {"SQRT(X)", "1/(2*SQRT(X))", "-1/(4*X^(3/2))", Positive},
    {"X^(1/3)", "1/(3*X^(2/3))", "-2/(9*X^(5/3))", NonZero},
    {"X^(2/3)*(X-5)", "5*(X-2)/(3*X^(1/3))", "10*(X+1)/(9*X^(4/3))", NonZero},
    {"SQRT(X^(2)+1)", "X/SQRT(X^(2)+1)", "1/(X^(2)+1)^(3/2)", Everywhere},
    {"EXP(X^(2))", "2*X*EXP(X^(2))", "2*(2*X^(2)+1)*EXP(X^(2))", Everywhere},
    {"X*EXP(-X)", "(1-X)*EXP(-X)", "(X-2)*EXP(-X)", Everywhere},
    {"2^(X)", "LN(2)*2^(X)", "LN(2)^(2)*2^(X)", Everywhere},
    {"LN(X)/X", "(1-LN(X))/X^(2)", "(2*LN(X)-3)/X^(3)", Positive},
    {"LN(X^(2)+1)", "2*X/(X^(2)+1)", "2*(1-X^(2))/(X^(2)+1)^(2)", Everywhere},
    {"LOG(X)", "1/(X*LN(10))", "-1/(X^(2)*LN(10))", Positive},
    {"LOGDUE(X)", "1/(X*LN(2))", "-1/(X^(2)*LN(2))", Positive},
    {"X*LN(X)-X", "LN(X)", "1/X", Positive},
    {"SIN(X)^(2)", "2*SIN(X)*COS(X)", "2*COS(X)^(2)-2*SIN(X)^(2)", Everywhere},
    {"X*SIN(X)", "SIN(X)+X*COS(X)", "2*COS(X)-X*SIN(X)", Everywhere},
    {"TAN(X)", "1/COS(X)^(2)", "2*SIN(X)/COS(X)^(3)", Everywhere},
    {"COS(2*X)", "-2*SIN(2*X)", "-4*COS(2*X)", Everywhere},
    {"EXP(X)*SIN(X)", "EXP(X)*(SIN(X)+COS(X))", "2*EXP(X)*COS(X)", Everywhere},
    {"ARCTAN(X)", "1/(1+X^(2))", "-2*X/(1+X^(2))^(2)", Everywhere},
    {"ARCSIN(X)", "1/SQRT(1-X^(2))", "X/(1-X^(2))^(3/2)", Inside1},
    {"ARCCOS(X)", "-1/SQRT(1-X^(2))", "-X/(1-X^(2))^(3/2)", Inside1},
    {"ARCSINH(X)", "1/SQRT(X^(2)+1)", "-X/(X^(2)+1)^(3/2)", Everywhere},
    {"ARCTANH(X)", "1/(1-X^(2))", "2*X/(1-X^(2))^(2)", Inside1},
    {"ARCCOSH(X)", "1/SQRT(X^(2)-1)", "-X/(X^(2)-1)^(3/2)", Outside1},
    {"SINH(X)*COSH(X)", "SINH(X)^(2)+COSH(X)^(2)", "4*SINH(X)*COSH(X)", Everywhere},
    {"TANH(X)", "1/COSH(X)^(2)", "-2*SINH(X)/COSH(X)^(3)", Everywhere},
    {"ABS(X)", "ABS(X)/X", "0", NonZero},
    {"ABS(X^(2)-4)", "2*X*ABS(X^(2)-4)/(X^(2)-4)", "2*ABS(X^(2)-4)/(X^(2)-4)", Everywhere},
    {"X*ABS(X)", "2*ABS(X)", "2*ABS(X)/X", NonZero},
    {"SQR(X+1)", "2*(X+1)", "2", Everywhere},
    // The formula language reads -X^(2) as (-X)^2.
    {"-X^(2)", "2*X", "2", Everywhere},
    {"X^(X)", "X^(X)*(LN(X)+1)", "X^(X)*((LN(X)+1)^(2)+1/X)", Positive},
    {"TRONCA(X)*X", "TRONCA(X)", "0", NonInteger},
    // The true derivative, also where |X| > 1.
    {"ARCSIN(2*X/(1+X^(2)))", "2*(1-X^(2))/((1+X^(2))*ABS(1-X^(2)))",
     "-4*X*(1-X^(2))/((1+X^(2))^(2)*ABS(1-X^(2)))", Everywhere},
};

class TextbookDerivative : public ::testing::TestWithParam<Textbook> {};

// The hand-written references are themselves held to central differences of
// the engine's values, so a slip of ours in the table shows up here.
TEST_P(TextbookDerivative, ReferencesAreDerivatives) {
  const Textbook& row = GetParam();
  const double h = 1e-5;
  for (const double x : Points(row.domain)) {
    double lo, hi, d1lo, d1hi, d1, d2;
    if (!EngineValue(row.f, x - h, lo) || !EngineValue(row.f, x + h, hi) ||
        !EngineValue(row.d1, x, d1) || !EngineValue(row.d1, x - h, d1lo) ||
        !EngineValue(row.d1, x + h, d1hi) || !EngineValue(row.d2, x, d2))
      continue;
    EXPECT_TRUE(Near((hi - lo) / (2 * h), d1, 1e-6)) << row.f << " at " << x;
    EXPECT_TRUE(Near((d1hi - d1lo) / (2 * h), d2, 1e-6)) << row.d1 << " at " << x;
  }
}

TEST_P(TextbookDerivative, AgreesWithTheReferenceAndIsAsShort) {
  const Textbook& row = GetParam();
  for (int order : {1, 2}) {
    const std::string reference = order == 1 ? row.d1 : row.d2;
    const TeacherDerivative d = Derive(row.f, order);
    ASSERT_EQ(d.status, Status::Written) << row.f;
    const fcalcd::Formula ours = fcalcd::CheckSyntax(d.text);
    EXPECT_TRUE(ours.Accepted()) << d.text;
    EXPECT_LE(d.text.size(), 2 * reference.size()) << row.f << ": " << d.text;

    // The reading handed over without a text computes what the text does.
    const fcalcd::Reading reading = analysis::ReadingOf(d.derivative);

    int compared = 0;
    for (const double x : Points(row.domain)) {
      double expected, got;
      if (!EngineValue(reference, x, expected) || !EngineValue(d.text, x, got)) continue;
      ++compared;
      EXPECT_TRUE(Near(got, expected, 1e-9))
          << row.f << " order " << order << " at " << x << ": " << d.text << " = " << got
          << ", " << reference << " = " << expected;
      bool failed = false;
      EXPECT_EQ(fcalcd::EvaluateReading(reading, failed, x), got) << d.text;
      EXPECT_FALSE(failed);
    }
    EXPECT_GE(compared, 3) << row.f << " order " << order << ": " << d.text;
  }
}

INSTANTIATE_TEST_SUITE_P(Textbook, TextbookDerivative, ::testing::ValuesIn(kTextbook));

// 1-TANH(18)^2 keeps hardly a digit; 1/COSH(18)^2 keeps them all.
TEST(TeacherDerivative, TanhIsAccurateFarOut) {
  const TeacherDerivative d = Derive("TANH(X)", 1);
  double got;
  ASSERT_TRUE(EngineValue(d.text, 18, got));
  const long double c = std::cosh(18.0L);
  const double exact = static_cast<double>(1 / (c * c));
  EXPECT_NEAR(got / exact, 1.0, 1e-12);
}

// A negative base keeps the sign its power has: the real cube root and its
// derivative, left of 0 too.
TEST(TeacherDerivative, OddRootsAreRealLeftOfZero) {
  const TeacherDerivative d = Derive("X^(1/3)", 1);
  double got;
  ASSERT_TRUE(EngineValue(d.text, -8, got));
  EXPECT_NEAR(got, 1.0 / 12.0, 1e-15);
  // The text says 2/4, a positive power |X|^(1/2); 6/2 says |X|^3.
  double half, cube;
  ASSERT_TRUE(EngineValue(Derive("X^(2/4)", 1).text, -4, half));
  EXPECT_NEAR(half, -0.25, 1e-15);
  ASSERT_TRUE(EngineValue(Derive("X^(6/2)", 1).text, -2, cube));
  EXPECT_NEAR(cube, -12, 1e-12);
}

// Refused at once, never a crash: a tower X^(X)^(X)... of 12,000 levels
// (past the engine's nesting, a Factor it cannot read), one of 500 (past the
// depth GiNaC recurses through safely), a sum of 25,000 terms, numbers to
// powers whose exact values have millions of digits.
TEST(TeacherDerivative, RefusesWhatIsTooDeepOrTooLarge) {
  const auto tower = [](int levels) {
    std::string t = "X";
    for (int i = 0; i < levels; ++i) t += "^(X)";
    return t;
  };
  std::string sum = "X";
  for (int i = 0; i < 25000; ++i) sum += "+X";
  for (const std::string& formula : {tower(12000), tower(500), sum,
                                     std::string("(-8)^(7+092233720368547758083/3)"),
                                     std::string("(1.000001)^(1000000)*X")}) {
    const TeacherDerivative d = Derive(formula, 2);
    EXPECT_EQ(d.status, Status::Cannot) << formula.substr(0, 20);
    EXPECT_FALSE(d.reason.empty());
  }
  // Within the bounds, a tower is worked out.
  EXPECT_EQ(Derive(tower(20), 1).status, Status::Written);
}

// The product of 60 sines: f'' has 1830 terms of 60 factors, past what the
// field holds; it is not simplified, and comes back as too long.
TEST(TeacherDerivative, ProductOfSixtySinesIsBounded) {
  std::string product = "SIN(X+1)";
  for (int i = 2; i <= 60; ++i) product += "*SIN(X+" + std::to_string(i) + ")";
  EXPECT_EQ(Derive(product, 2).status, Status::TooLong);
  // With room for it, the text is written and is a formula.
  const fcalcd::Formula checked = fcalcd::CheckSyntax(product);
  const TeacherDerivative d = analysis::DeriveAsTeacher(checked, 2, 10'000'000);
  ASSERT_EQ(d.status, Status::Written);
  EXPECT_TRUE(fcalcd::CheckSyntax(d.text).Accepted());
}

// A short text that expands past anything the algebra finishes: the
// derivatives are written as they come, never expanded, at once.
TEST(TeacherDerivative, HugePowersOfSumsAreNotExpanded) {
  EXPECT_EQ(Derive("(X-2)^(113571)", 1).text, "113571*(X-2)^(113570)");
  EXPECT_EQ(Derive("(X-2)^(113571)", 2).text, "12898258470*(X-2)^(113569)");
  EXPECT_EQ(Derive("(X^(2)+X+1)^(40)", 1).text, "40*(2*X+1)*(X^(2)+X+1)^(39)");
  // Nor factored past degree 100 (a polynomial of degree 45555 in X^(1/4)).
  EXPECT_EQ(Derive("COS(X)-X^(45555/4)", 2).text, "-2075075805*X^(45547/4)/16-COS(X)");
  const GiNaC::realsymbol& x = analysis::SymbolX();
  EXPECT_EQ(analysis::ExpandedTerms(GiNaC::pow(x - 2, 113571)), analysis::kMaxExpandedTerms + 1);
  EXPECT_EQ(analysis::ExpandedTerms(GiNaC::pow(x - 2, 10)), 11u);
  EXPECT_EQ(analysis::ExpandedTerms(GiNaC::pow(x * x + x + 1, 3)), 10u);
  EXPECT_EQ(analysis::ExpandedTerms(GiNaC::sin(GiNaC::pow(x + 1, 5000)) + x), analysis::kMaxExpandedTerms + 1);
}

}  // namespace
