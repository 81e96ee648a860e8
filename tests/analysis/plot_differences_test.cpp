// Where the plot differs from the function: each of the engine's guards,
// clamps and run-time errors found at the columns where it acts, with its
// stretch and its cause; nothing where the engine agrees, or where an
// operation fails exactly where the function has no value either.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/fcalcd.h"
#include "analysis/plot_differences.h"
#include "analysis/study.h"
#include "analysis/study_json.h"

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
  EXPECT_EQ(cube[0].except, 0.0);
  EXPECT_EQ(analysis::PlotDifferenceText(cube[0], ','),
            "per 0 < |x| ≤ 5,777748519E-8 la potenza con esponente (3) non è calcolata (valore "
            "oltre e^50 o sotto e^-50): il grafico è a 0");
  // EXP fails from |v| = 25 on, exactly.
  const std::vector<PlotDifference> exp = Differences("EXP(X)", 0, 30);
  ASSERT_EQ(exp.size(), 1u);
  EXPECT_EQ(exp[0].from, 25);
  EXPECT_FALSE(exp[0].except);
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

TEST(PlotDifferences, BetweenColumnsEachPieceIsTheEnginesOwn) {
  // Every piece as the engine has it between the columns, whether a column
  // falls in it or not: EXP(X-0,04) is worked out for -24,96 < x < 25,04,
  // and 21/EXP(X-0,04) fails its divisor's guard where EXP < 10^-6, up to
  // x = 0,04 + ln 10^-6. Over -1000000 .. 300000 the columns are 2167 apart
  // and none falls there; over -100 .. 100 they are 1/3 apart.
  struct Piece {
    Cause cause;
    double from, to;
  };
  struct Case {
    const char* typed;
    double xmin, xmax;
    std::vector<Piece> pieces;
  };
  const double divisorEdge = 0.04 + std::log(1e-6);
  const Case cases[] = {
      {"X-21/EXP(X-0.04)", -1000000, 300000,
       {{Cause::ExpGuard, -1000000, -24.96},
        {Cause::DivisorGuard, -24.96, divisorEdge},
        {Cause::ExpGuard, 25.04, 300000}}},
      {"X-21/EXP(X-0.04)", -100, 100,
       {{Cause::ExpGuard, -100, -24.96},
        {Cause::DivisorGuard, -24.96, divisorEdge},
        {Cause::ExpGuard, 25.04, 100}}},
      // Nothing changes between the columns: the stretch as the columns and
      // its edges tell it.
      {"EXP(X)", 0, 60, {{Cause::ExpGuard, 25, 60}}},
      {"ARCTANH(X)", 0, 3, {{Cause::ArcTanhClamp, 0.999999999, 3}}},
  };
  for (const Case& c : cases) {
    const std::vector<PlotDifference> found = Differences(c.typed, c.xmin, c.xmax);
    ASSERT_EQ(found.size(), c.pieces.size()) << c.typed << " over " << c.xmin;
    for (std::size_t k = 0; k < found.size(); ++k) {
      const Piece& p = c.pieces[k];
      EXPECT_EQ(found[k].cause, p.cause) << c.typed << " piece " << k;
      EXPECT_NEAR(found[k].from, p.from, 1e-9 * std::max(1.0, std::fabs(p.from))) << c.typed << " piece " << k;
      EXPECT_NEAR(found[k].to, p.to, 1e-9 * std::max(1.0, std::fabs(p.to))) << c.typed << " piece " << k;
      EXPECT_FALSE(found[k].atColumnsOnly) << c.typed << " piece " << k;
      EXPECT_FALSE(found[k].except) << c.typed << " piece " << k;
    }
  }
  // 1/(X-1) at 1 itself fails as the function has no value: the plot
  // agrees there, and the stretch leaves it out.
  const std::vector<PlotDifference> pole = Differences("1/(X-1)", 0, 2);
  ASSERT_EQ(pole.size(), 1u);
  EXPECT_EQ(pole[0].except, 1.0);
  EXPECT_NEAR(pole[0].from, 1 - 1e-6, 1e-15);
  EXPECT_NEAR(pole[0].to, 1 + 1e-6, 1e-15);
  EXPECT_EQ(analysis::PlotDifferenceText(pole[0], ','),
            "per 0,999999 ≤ x ≤ 1,000001, x ≠ 1 il divisore è vicino a 0 (entro 0,000001): la "
            "divisione non è calcolata: il grafico è a 0");
  // The texts, the wide view's as the narrow one's.
  const char* const texts[] = {
      "per -24,96 ≤ x ≤ -13,77551056 il divisore è vicino a 0 (entro 0,000001): la divisione non "
      "è calcolata: il grafico è a 0",
      "per 25,04 ≤ x ≤ 300000 il programma non calcola EXP (argomento oltre ±25): il grafico è a 0",
  };
  const std::vector<PlotDifference> wide = Differences("X-21/EXP(X-0.04)", -1000000, 300000);
  ASSERT_EQ(wide.size(), 3u);
  EXPECT_EQ(analysis::PlotDifferenceText(wide[1], ','), texts[0]);
  EXPECT_EQ(analysis::PlotDifferenceText(wide[2], ','), texts[1]);
}

TEST(PlotDifferences, WhatCannotBeSettledIsToldAtTheColumnsAlone) {
  // 1/SIN(3.14159265358979*X) fails its divisor's guard at and near every
  // whole number. Over 0 .. 6000 each column falls on a multiple of 10, so
  // every column shows the guard; between two columns it comes and goes
  // nineteen times, more than a gap's work settles. Each column's own
  // stretch is followed to its edges while the view's work lasts; after
  // that, the plot shows it at the columns, and that is what is said.
  std::int64_t evaluations = 0;
  const fcalcd::Formula sine = fcalcd::CheckSyntax("1/SIN(3.14159265358979*X)");
  const std::vector<PlotDifference> columns = analysis::PlotDifferences(sine, 0, 6000, 601, &evaluations);
  ASSERT_GE(columns.size(), 2u);
  EXPECT_LE(evaluations, 601 + 2 + 40000);
  for (std::size_t k = 0; k + 1 < columns.size(); ++k) {
    const PlotDifference& d = columns[k];
    EXPECT_FALSE(d.atColumnsOnly) << d.from;
    EXPECT_NEAR(d.from, 10.0 * (k + 1), 1e-6);
    EXPECT_NEAR(d.to, 10.0 * (k + 1), 1e-6);
    EXPECT_LT(d.from, d.to);
  }
  const PlotDifference& rest = columns.back();
  EXPECT_TRUE(rest.atColumnsOnly);
  EXPECT_NEAR(rest.from, 10.0 * columns.size(), 1e-6);
  EXPECT_EQ(rest.to, 6000);
  EXPECT_EQ(analysis::PlotDifferenceText(rest, ',').rfind("nelle colonne del grafico per ", 0), 0u);
  EXPECT_NE(analysis::PlotDifferenceText(rest, ',').find(" ≤ x ≤ 6000 il divisore è vicino a 0"),
            std::string::npos);
  // Over 0 .. 60 a column falls on every tenth of a unit: each whole number's
  // stretch is settled, apart from the others.
  const std::vector<PlotDifference> settled = Differences("1/SIN(3.14159265358979*X)", 0, 60);
  ASSERT_EQ(settled.size(), 60u);
  for (const PlotDifference& d : settled) {
    EXPECT_FALSE(d.atColumnsOnly);
    EXPECT_LT(d.from, std::round(d.from) + 1e-6);
    EXPECT_GT(d.to - d.from, 1e-7);
    EXPECT_LT(d.to - d.from, 1e-6);
  }
}

TEST(PlotDifferences, AViewOfThousandsOfStretchesStaysBounded) {
  // TAN(1000*X) fails its guard a few hundred times between two columns of
  // a wide view: the gaps are given up on, within a bound on the work, and
  // every stretch is told where the columns show it.
  for (const int columns : {601, 6001}) {
    std::int64_t evaluations = 0;
    const fcalcd::Formula tan = fcalcd::CheckSyntax("TAN(1000*X)");
    const std::vector<PlotDifference> found =
        analysis::PlotDifferences(tan, -1000, 1000, columns, &evaluations);
    ASSERT_FALSE(found.empty()) << columns;
    // The columns, the view's ends, and a few hundred evaluations for each
    // side of the first 64 stretches.
    EXPECT_LE(evaluations, columns + 2 + 2 * 64 * 600) << columns;
    // Each stretch a band of the guard, |cos| ≤ 0,04: 2·arcsin(0,04)/1000
    // wide at most.
    for (const PlotDifference& d : found) {
      EXPECT_EQ(d.cause, Cause::TanGuard);
      EXPECT_LE(d.to - d.from, 2 * std::asin(0.04) / 1000 * (1 + 1e-9)) << d.from;
    }
  }
}

TEST(PlotDifferences, TheJsonSaysWhatTheTextSays) {
  // The one double left out, and whether only the columns are told, beside
  // the ends and the text.
  analysis::Study pole;
  pole.xmin = 0;
  pole.xmax = 2;
  pole.plotDiffers = Differences("1/(X-1)", 0, 2);
  const std::string json = analysis::StudyJson(pole);
  EXPECT_NE(json.find("\"cause\": \"divisor_guard\", \"text\": \"per 0.999999 ≤ x ≤ 1.000001, x ≠ 1 "
                      "il divisore"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"except\": 1, \"at_columns_only\": false}"), std::string::npos) << json;
  analysis::Study sine;
  sine.xmin = 0;
  sine.xmax = 6000;
  sine.plotDiffers = Differences("1/SIN(3.14159265358979*X)", 0, 6000);
  const std::string columns = analysis::StudyJson(sine);
  EXPECT_NE(columns.find("\"text\": \"nelle colonne del grafico per "), std::string::npos) << columns;
  EXPECT_NE(columns.find("\"except\": null, \"at_columns_only\": true}"), std::string::npos) << columns;
}

}  // namespace
