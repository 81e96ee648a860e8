// Where the plot differs from the function: each of the engine's guards,
// clamps and run-time errors found at the columns where it acts, with its
// stretch and its cause; nothing where the engine agrees, or where an
// operation fails exactly where the function has no value either.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/fcalcd.h"
#include "analysis/plot_differences.h"

namespace {

using analysis::PlotDifference;
using Cause = PlotDifference::Cause;

std::vector<PlotDifference> Differences(const std::string& typed, double xmin, double xmax) {
  const fcalcd::Formula formula = fcalcd::CheckSyntax(typed);
  EXPECT_TRUE(formula.Accepted()) << typed;
  return analysis::PlotDifferences(formula, xmin, xmax);
}

TEST(PlotDifferences, EachGuardClampAndErrorWithItsStretch) {
  struct Case {
    const char* typed;
    double xmin, xmax;
    Cause cause;
    // The stretch's ends, to within a column of the columns where it is
    // found, and within the view (the trace's last column lies a step past
    // xmax).
    double from, to;
    const char* function;
  };
  const Case cases[] = {
      {"EXP(X)", 0, 60, Cause::ExpGuard, 25, 60, "EXP"},
      {"2^(X)", 0, 100, Cause::PowerGuard, 72.2, 100, "^"},
      {"1/(X-1)", 0, 2, Cause::DivisorGuard, 1, 1, "/"},
      {"LN(X/1000000000000)", 0, 6, Cause::LogGuard, 0.01, 6.01, "LN"},
      {"TAN(X)", 1.5, 1.6, Cause::TanGuard, 1.5308, 1.6, "TAN"},
      {"ARCSIN(X)", 0.999999, 0.9999999, Cause::ArcSinClamp, 0.9999990015, 0.9999999015, "ARCSIN"},
      {"ARCCOS(X)", -1, 1, Cause::ArcCosClamp, 0, 0, "ARCCOS"},
      {"ARCTANH(X)", 0, 3, Cause::ArcTanhClamp, 1, 3, "ARCTANH"},
      {"ARCCOSH(X)", 0, 2, Cause::ArcCoshBelowOne, 0, 1, "ARCCOSH"},
      {"SINH(X)", 0, 1000, Cause::RunTimeError, 710.4, 1000, "SINH"},  // to the end
  };
  for (const Case& c : cases) {
    const std::vector<PlotDifference> found = Differences(c.typed, c.xmin, c.xmax);
    ASSERT_FALSE(found.empty()) << c.typed;
    const PlotDifference& d = found.front();
    const double column = (c.xmax - c.xmin) / 600;
    EXPECT_EQ(d.cause, c.cause) << c.typed;
    EXPECT_NEAR(d.from, c.from, 1.01 * column) << c.typed;
    EXPECT_NEAR(d.to, c.to, 1.01 * column) << c.typed;
    EXPECT_EQ(d.function, c.function) << c.typed;
  }
}

TEST(PlotDifferences, TheEndsAreFollowedBetweenTheColumns) {
  // X^(3) is not worked out for 0 < |x| < e^(-50/3), though a column meets
  // it only near 0; 0 itself is (a zero base).
  const std::vector<PlotDifference> cube = Differences("X^(3)-3*X", -1, 1);
  ASSERT_EQ(cube.size(), 1u);
  const double edge = std::exp(-50.0 / 3);
  EXPECT_NEAR(cube[0].from, -edge, 1e-9 * edge);
  EXPECT_NEAR(cube[0].to, edge, 1e-9 * edge);
  EXPECT_TRUE(cube[0].exceptZero);
  EXPECT_EQ(analysis::PlotDifferenceText(cube[0], ','),
            "per 0 < |x| ≤ 5,777748519E-8 la potenza con esponente (3) non è calcolata (valore "
            "oltre e^50 o sotto e^-50): il grafico è a 0");
  // EXP fails from |v| = 25 on, exactly.
  const std::vector<PlotDifference> exp = Differences("EXP(X)", 0, 30);
  ASSERT_EQ(exp.size(), 1u);
  EXPECT_EQ(exp[0].from, 25);
  EXPECT_FALSE(exp[0].exceptZero);
  // (X-1)^(2) is not worked out within e^(-25) of 1: a stretch of a few
  // doubles, one point at ten digits.
  const std::vector<PlotDifference> square = Differences("(X-1)^(2)*(X+2)", -5, 5);
  ASSERT_EQ(square.size(), 1u);
  EXPECT_LT(square[0].from, square[0].to);
  EXPECT_EQ(analysis::PlotDifferenceText(square[0], ','),
            "vicino a x = 1 la potenza con esponente (2) non è calcolata (valore oltre e^50 o "
            "sotto e^-50): il grafico è a 0");
}

TEST(PlotDifferences, NothingWhereThePlotShowsTheFunction) {
  // Agreement, and failures exactly where the function has no value: a
  // divisor of 0, a logarithm of a negative number, a root of one, a
  // negative base with no real power.
  for (const char* typed : {"SIN(X)", "X^(2)-4", "LN(X)", "SQRT(X)", "(X)^(1/2)", "1/X"}) {
    // No column of -3 .. 3.0001 comes within 0,0005 of 0, so 1/X's divisor
    // is never within the guard either (over -3 .. 3.0000001 a column falls at
    // 5·10^-8, and the guard is rightly said there).
    EXPECT_TRUE(Differences(typed, -3, 3.0001).empty()) << typed;
  }
}

TEST(PlotDifferences, TheTextSaysWhereAndWhyInItalian) {
  const std::vector<PlotDifference> exp = Differences("EXP(X)", 0, 60);
  ASSERT_EQ(exp.size(), 1u);
  EXPECT_EQ(analysis::PlotDifferenceText(exp[0], ','),
            "per 25 ≤ x ≤ 60 il programma non calcola EXP (argomento oltre ±25): il grafico è a 0");
  const std::vector<PlotDifference> sinh = Differences("SINH(X)", 0, 1000);
  ASSERT_EQ(sinh.size(), 1u);
  EXPECT_EQ(analysis::PlotDifferenceText(sinh[0], ','),
            "da x = 711,6666667 il programma si ferma con l'errore «Floating point overflow»: il "
            "grafico si interrompe");
}

}  // namespace
