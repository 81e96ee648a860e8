// The study against formulas whose answers are known, item by item, with the
// traps each item has: poles and the narrow gaps of the engine's guards,
// zeros that touch, corners and cusps, stationary inflections, jumps, a
// removable point, a constant, a function without zeros.
#include <gtest/gtest.h>

#include <limits>

#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "study_cases.h"
#include "analysis/study_json.h"
#include "analysis/study_report.h"

namespace {

using analysis::Extremum;
using analysis::Inflection;
using analysis::Study;
using analysis::VerticalAsymptote;
using analysis::Zero;
using studytest::Down;
using studytest::ExpectSound;
using studytest::StudyOf;
using studytest::Up;
using studytest::Value;

const double kPi = std::acos(-1.0);

// Within `relative` × max(1, |expected|).
void ExpectNear(double actual, double expected, double relative, const std::string& what) {
  EXPECT_NEAR(actual, expected, relative * std::max(1.0, std::fabs(expected))) << what;
}

// Both ways of finding where f′ and f″ change sign: their written formulas,
// and differences of f.
analysis::StudyOptions Derivatives(bool written) {
  analysis::StudyOptions options;
  options.writeDerivatives = written;
  return options;
}

const char* Way(bool written) { return written ? " (f′ written)" : " (differences)"; }

std::vector<Extremum> Interior(const std::vector<Extremum>& list) {
  std::vector<Extremum> inside;
  for (const Extremum& e : list)
    if (e.kind != Extremum::Kind::End) inside.push_back(e);
  return inside;
}

TEST(Study, DomainAndItsGapsEndOnTheLastDoubleOutside) {
  struct Case {
    const char* formula;
    std::size_t gaps;
    double near;  // a point inside the first gap (NaN: none)
  };
  const Case cases[] = {
      {"SIN(X)", 0, NAN},
      {"1/(X-1.003)", 0, NAN},          // no double is 1.003: the pole falls between two
      {"1/ABS(X-1.003)", 0, NAN},
      {"1/(X-1)", 1, 1},                // the one double where the divisor is 0
      {"SQRT(X)", 1, -5},               // from the range's start up to below 0
      {"LN(X)", 1, 0},                  // up to 0 itself
      {"TAN(X)", 0, NAN},               // no double is an odd multiple of π/2
      {"SIN(X)/X", 1, 0},
      {"X^(2)", 0, NAN},                // the engine's "^" fails within e^-25 of 0; x² does not
  };
  for (const Case& c : cases) {
    const Study s = StudyOf(c.formula);
    ExpectSound(c.formula, s);
    ASSERT_EQ(s.gaps.size(), c.gaps) << c.formula;
    if (c.gaps > 0) {
      EXPECT_LE(s.gaps[0].from, c.near) << c.formula;
      EXPECT_GE(s.gaps[0].to, c.near) << c.formula;
    }
  }
  const Study ln = StudyOf("LN(X)");
  ASSERT_EQ(ln.domain.size(), 1u);
  EXPECT_EQ(ln.domain[0].from, Up(0.0));  // LN is defined from the least double above 0
  EXPECT_EQ(ln.gaps[0].to, 0);
  const Study root = StudyOf("SQRT(X)");
  EXPECT_EQ(root.domain[0].from, 0);
}

TEST(Study, ZerosWhereTheEngineGivesZeroOrChangesSign) {
  struct Case {
    const char* formula;
    std::vector<std::pair<double, Zero::Kind>> zeros;  // x within 1e-8
  };
  const Case cases[] = {
      {"SIN(X)", {{-3 * kPi, Zero::Kind::Crossing}, {-2 * kPi, Zero::Kind::Crossing},
                  {-kPi, Zero::Kind::Crossing}, {0, Zero::Kind::Crossing},
                  {kPi, Zero::Kind::Crossing}, {2 * kPi, Zero::Kind::Crossing},
                  {3 * kPi, Zero::Kind::Crossing}}},
      {"SQR(X-1)", {{1, Zero::Kind::Touch}}},
      {"ABS(3*X-1)", {{1.0 / 3, Zero::Kind::Touch}}},
      // sin rounds to 1 over about 2e-8 around the top: LN gives exactly 0 there
      {"LN(SIN(X))", {{-1.5 * kPi, Zero::Kind::Touch}, {0.5 * kPi, Zero::Kind::Touch},
                      {2.5 * kPi, Zero::Kind::Touch}}},
      {"X*X*X", {{0, Zero::Kind::Crossing}}},
      {"COS(X)-X", {{0.7390851332151607, Zero::Kind::Crossing}}},
      {"X*X+1", {}},
      {"SQR(X-1)+0.0000001", {}},   // close to 0, never 0: no zero
      {"1/(X-1.003)", {}},          // a change of sign across a pole
      {"ABS(X)/X", {}},
      {"TRONCA(X)+0.5", {}},        // a change of sign across a jump
      {"TRONCA(X)", {{0, Zero::Kind::Interval}}},
      // far below the long doubles about 2, yet no zero there but 2
      {"(X-2)^(113571)", {{2, Zero::Kind::Crossing}}},
      {"(X-2)^(113570)", {{2, Zero::Kind::Touch}}},
  };
  for (const bool written : {true, false}) {
    for (const Case& c : cases) {
      const Study s = StudyOf(c.formula, -10, 10, Derivatives(written));
      ExpectSound(c.formula, s);
      ASSERT_EQ(s.zeros.size(), c.zeros.size()) << c.formula << Way(written);
      for (std::size_t i = 0; i < c.zeros.size(); ++i) {
        EXPECT_NEAR(s.zeros[i].x, c.zeros[i].first, 1e-8) << c.formula << " zero " << i;
        EXPECT_EQ(s.zeros[i].kind, c.zeros[i].second) << c.formula << " zero " << i << Way(written);
      }
    }
  }
  const Study steps = StudyOf("TRONCA(X)");
  EXPECT_EQ(steps.zeros[0].x, 0);
  EXPECT_EQ(steps.zeros[0].to, Down(1.0));
  const Study touch = StudyOf("SQR(X-1)");
  EXPECT_EQ(touch.zeros[0].x, 1);  // the one double where the engine gives 0
}

TEST(Study, SignIntervalsStopAtZerosJumpsAndGaps) {
  struct Case {
    const char* formula;
    std::vector<int> signs;
  };
  const Case cases[] = {
      {"SIN(X)", {1, -1, 1, -1, 1, -1, 1, -1}},
      {"SQR(X-1)", {1, 1}},             // cut at the zero that touches
      {"TRONCA(X)+0.5", {-1, 1}},       // the jump at 0 changes the sign
      {"TRONCA(X)", {-1, 0, 1}},
      {"1/(X-1.003)", {-1, 1}},
      {"X*X+1", {1}},
      {"(X-2)^(113571)", {-1, 1}},
  };
  for (const Case& c : cases) {
    const Study s = StudyOf(c.formula);
    ASSERT_EQ(s.sign.size(), c.signs.size()) << c.formula;
    for (std::size_t i = 0; i < c.signs.size(); ++i) EXPECT_EQ(s.sign[i].sign, c.signs[i]) << c.formula;
  }
  const Study jump = StudyOf("TRONCA(X)+0.5");
  EXPECT_EQ(jump.sign[0].to, Down(0.0));
  EXPECT_EQ(jump.sign[1].from, 0);
}

TEST(Study, VerticalAsymptotesJumpsAndRemovablePoints) {
  struct Case {
    const char* formula;
    std::vector<std::pair<double, VerticalAsymptote::Side>> asymptotes;
    std::size_t jumps;
    std::size_t removable;
  };
  const Case cases[] = {
      {"1/(X-1.003)", {{1.003, VerticalAsymptote::Side::Both}}, 0, 0},
      {"1/SQR(X-1.003)", {{1.003, VerticalAsymptote::Side::Both}}, 0, 0},
      {"TAN(X)", {{-2.5 * kPi, VerticalAsymptote::Side::Both}, {-1.5 * kPi, VerticalAsymptote::Side::Both},
                  {-0.5 * kPi, VerticalAsymptote::Side::Both}, {0.5 * kPi, VerticalAsymptote::Side::Both},
                  {1.5 * kPi, VerticalAsymptote::Side::Both}, {2.5 * kPi, VerticalAsymptote::Side::Both}},
       0, 0},
      // The divisor only touches 0, and its rounding quantizes the values
      // next to the poles.
      {"SIN(X)/(1+COS(X))", {{-3 * kPi, VerticalAsymptote::Side::Both}, {-kPi, VerticalAsymptote::Side::Both},
                             {kPi, VerticalAsymptote::Side::Both}, {3 * kPi, VerticalAsymptote::Side::Both}},
       0, 0},
      {"1/(1-COS(X))", {{-2 * kPi, VerticalAsymptote::Side::Both}, {0, VerticalAsymptote::Side::Both},
                        {2 * kPi, VerticalAsymptote::Side::Both}},
       0, 0},
      {"LN(X)", {{0, VerticalAsymptote::Side::Right}}, 0, 0},
      {"EXP(1/X)", {{0, VerticalAsymptote::Side::Right}}, 0, 0},  // to 0 from the left
      {"SQRT(X)", {}, 0, 0},
      {"SQRT(1-SQR(X))", {}, 0, 0},
      {"ABS(X)/X", {}, 1, 0},
      {"TRONCA(X)", {}, 21, 0},   // -10 itself is one below: TRONCA(-10) is -11
      {"SIN(X)/X", {}, 0, 1},
      {"SIN(X)", {}, 0, 0},
  };
  for (const Case& c : cases) {
    const Study s = StudyOf(c.formula);
    ExpectSound(c.formula, s);
    ASSERT_EQ(s.verticalAsymptotes.size(), c.asymptotes.size()) << c.formula;
    for (std::size_t i = 0; i < c.asymptotes.size(); ++i) {
      EXPECT_NEAR(s.verticalAsymptotes[i].x, c.asymptotes[i].first, 1e-9) << c.formula;
      EXPECT_EQ(s.verticalAsymptotes[i].side, c.asymptotes[i].second) << c.formula;
    }
    EXPECT_EQ(s.jumps.size(), c.jumps) << c.formula;
    EXPECT_EQ(s.removable.size(), c.removable) << c.formula;
  }
  const Study sign = StudyOf("ABS(X)/X");
  EXPECT_EQ(sign.jumps[0].x, 0);
  EXPECT_EQ(sign.jumps[0].left, -1);
  EXPECT_EQ(sign.jumps[0].right, 1);
  const Study steps = StudyOf("TRONCA(X)");
  EXPECT_EQ(steps.jumps[11].x, 1);
  EXPECT_EQ(steps.jumps[11].left, 0);
  EXPECT_EQ(steps.jumps[11].right, 1);
  const Study sinc = StudyOf("SIN(X)/X");
  EXPECT_EQ(sinc.removable[0].x, 0);
  EXPECT_NEAR(sinc.removable[0].limit, 1, 1e-12);
}

TEST(Study, ExtremaSmoothCornerFlatAndEnds) {
  struct Case {
    const char* formula;
    std::vector<std::pair<double, Extremum::Kind>> maxima;  // interior, x within 1e-7·max(1,|x|)
    std::vector<std::pair<double, Extremum::Kind>> minima;
  };
  const Case cases[] = {
      {"SIN(X)", {{-1.5 * kPi, Extremum::Kind::Smooth}, {0.5 * kPi, Extremum::Kind::Smooth},
                  {2.5 * kPi, Extremum::Kind::Smooth}},
       {{-2.5 * kPi, Extremum::Kind::Smooth}, {-0.5 * kPi, Extremum::Kind::Smooth},
        {1.5 * kPi, Extremum::Kind::Smooth}}},
      // the engine's values are flat over about 1e-7 around the bottom
      {"1000+SQR(X-1.2345)", {}, {{1.2345, Extremum::Kind::Smooth}}},
      {"ABS(X-1)", {}, {{1, Extremum::Kind::Corner}}},
      {"ABS(X-1)+X/2", {}, {{1, Extremum::Kind::Corner}}},
      {"SQRT(ABS(X))", {}, {{0, Extremum::Kind::Corner}}},  // a cusp
      {"ABS(X-1)+ABS(X+1)", {}, {{0, Extremum::Kind::Flat}}},
      {"X^(2)", {}, {{0, Extremum::Kind::Smooth}}},
      {"(X-1)^(3)", {}, {}},  // stationary inflections are no extrema
      {"X*X*X", {}, {}},
      {"COS(X)-X", {}, {}},
      {"5", {}, {}},
      {"TRONCA(X)", {}, {}},
  };
  for (const bool written : {true, false}) {
    for (const Case& c : cases) {
      const Study s = StudyOf(c.formula, -10, 10, Derivatives(written));
      ExpectSound(c.formula, s);
      const std::string what = std::string(c.formula) + Way(written);
      const auto check = [&](const std::vector<Extremum>& found,
                             const std::vector<std::pair<double, Extremum::Kind>>& expected,
                             const char* which) {
        const std::vector<Extremum> inside = Interior(found);
        ASSERT_EQ(inside.size(), expected.size()) << what << " " << which;
        for (std::size_t i = 0; i < expected.size(); ++i) {
          ExpectNear(inside[i].x, expected[i].first, 1e-7, what + " " + which);
          EXPECT_EQ(inside[i].kind, expected[i].second) << what << " " << which << " " << i;
        }
      };
      check(s.maxima, c.maxima, "maxima");
      check(s.minima, c.minima, "minima");
    }
  }
  // Corners on adjacent doubles: the least value is at the corner's double.
  const Study corner = StudyOf("ABS(X-1)");
  EXPECT_EQ(corner.minima[0].x, 1);
  EXPECT_EQ(corner.minima[0].y, 0);
  const Study leaning = StudyOf("ABS(X-1)+X/2");
  EXPECT_LE(std::fabs(leaning.minima[0].x - 1), 1.2e-16);
  // The ends of the view are no relative extrema (the curve goes on), the
  // closed ends of the natural domain are; the greatest and least values.
  const Study sine = StudyOf("SIN(X)");
  for (const auto* list : {&sine.maxima, &sine.minima})
    for (const Extremum& e : *list) EXPECT_NE(e.kind, Extremum::Kind::End) << e.x;
  const Study root = StudyOf("SQRT(X)", 0, 4);
  ASSERT_EQ(root.minima.size(), 1u);
  EXPECT_EQ(root.minima[0].x, 0);
  EXPECT_EQ(root.minima[0].kind, Extremum::Kind::End);
  EXPECT_TRUE(root.maxima.empty());
  EXPECT_EQ(sine.absoluteMax.y, 1);
  EXPECT_EQ(sine.absoluteMin.y, -1);
  const Study pole = StudyOf("1/(X-1.003)");
  EXPECT_EQ(pole.absoluteMax.kind, analysis::AbsoluteExtremum::Kind::Unbounded);
  EXPECT_EQ(pole.absoluteMin.kind, analysis::AbsoluteExtremum::Kind::Unbounded);
  const Study constant = StudyOf("5");
  EXPECT_TRUE(constant.maxima.empty() && constant.minima.empty());
  EXPECT_TRUE(constant.increasing.empty() && constant.decreasing.empty());
  EXPECT_EQ(constant.absoluteMax.y, 5);
}

TEST(Study, IncreasingAndDecreasing) {
  const Study sine = StudyOf("SIN(X)", -3, 3);
  ASSERT_EQ(sine.increasing.size(), 1u);
  ASSERT_EQ(sine.decreasing.size(), 2u);
  ExpectNear(sine.increasing[0].from, -0.5 * kPi, 1e-7, "from");
  ExpectNear(sine.increasing[0].to, 0.5 * kPi, 1e-7, "to");
  EXPECT_EQ(sine.decreasing[0].from, -3);
  const Study flat = StudyOf("ABS(X-1)+ABS(X+1)");
  ASSERT_EQ(flat.decreasing.size(), 1u);
  ASSERT_EQ(flat.increasing.size(), 1u);
  ExpectNear(flat.decreasing[0].to, -1, 1e-15, "flat stretch");
  ExpectNear(flat.increasing[0].from, 1, 1e-15, "flat stretch");
  const Study cubic = StudyOf("X*X*X");
  ASSERT_EQ(cubic.increasing.size(), 1u);
  EXPECT_TRUE(cubic.decreasing.empty());
}

TEST(Study, ConcavityAndInflections) {
  struct Case {
    const char* formula;
    std::vector<std::pair<double, Inflection::Kind>> inflections;  // x within 1e-6·max(1,|x|)
  };
  const auto H = Inflection::Kind::Horizontal;
  const auto O = Inflection::Kind::Oblique;
  const Case cases[] = {
      {"X*X*X", {{0, H}}},
      // f′ = -sin x - 1 vanishes where sin x = -1
      {"COS(X)-X", {{-2.5 * kPi, H}, {-1.5 * kPi, O}, {-0.5 * kPi, H}, {0.5 * kPi, O},
                    {1.5 * kPi, H}, {2.5 * kPi, O}}},
      {"EXP(1/X)", {{-0.5, O}}},
      {"SIN(X)", {{-3 * kPi, O}, {-2 * kPi, O}, {-kPi, O}, {0, O}, {kPi, O}, {2 * kPi, O}, {3 * kPi, O}}},
      {"SQRT(ABS(X))", {}},  // the cusp does not count twice
      {"ABS(X-1)", {}},
      {"X*X+1", {}},
  };
  for (const bool written : {true, false}) {
    for (const Case& c : cases) {
      const Study s = StudyOf(c.formula, -10, 10, Derivatives(written));
      ExpectSound(c.formula, s);
      const std::string what = std::string(c.formula) + Way(written);
      ASSERT_EQ(s.inflections.size(), c.inflections.size()) << what;
      for (std::size_t i = 0; i < c.inflections.size(); ++i) {
        ExpectNear(s.inflections[i].x, c.inflections[i].first, 1e-6, what);
        EXPECT_EQ(s.inflections[i].kind, c.inflections[i].second) << what << " " << i;
      }
    }
  }
  const Study cusp = StudyOf("SQRT(ABS(X))");
  EXPECT_TRUE(cusp.concaveUp.empty());
  EXPECT_EQ(cusp.concaveDown.size(), 2u);
  const Study lines = StudyOf("ABS(X-1)");
  EXPECT_TRUE(lines.concaveUp.empty() && lines.concaveDown.empty());
}

// Past the double range the values are held at the largest double: no flat
// stretch, bend or extremum is read from them, and the greatest value is
// found by the long doubles and said to lie past the range.
TEST(Study, ValuesPastTheDoubleRange) {
  for (const bool written : {true, false}) {
    const Study s = StudyOf("EXP(X^(2))", -30, 29, Derivatives(written));
    const std::string what = std::string("EXP(X^(2))") + Way(written);
    ASSERT_EQ(s.decreasing.size(), 1u) << what;
    ASSERT_EQ(s.increasing.size(), 1u) << what;
    EXPECT_EQ(s.decreasing[0].from, -30) << what;
    EXPECT_EQ(s.increasing[0].to, 29) << what;
    EXPECT_TRUE(s.concaveDown.empty()) << what;
    EXPECT_TRUE(s.inflections.empty()) << what;
    EXPECT_EQ(s.absoluteMax.x, -30) << what;  // e^900 beyond e^841
    EXPECT_EQ(s.absoluteMax.y, std::numeric_limits<double>::max()) << what;
  }
  const std::string report =
      analysis::StudyReportText(StudyOf("-EXP(X^(2))", -30, 29), '.');
  EXPECT_NE(report.find("minimo assoluto: f(x) < -1.797693135E308 in x = -30"), std::string::npos)
      << report;
}

// Steps closer together than the samples leave no flat stretch for a jump
// to stand out of: the samples of TRONCA(1000*X) make a straight line, once
// read as hundreds of inflections and one crossing zero. Nothing read from
// them is said; steps the samples do resolve are all listed.
TEST(Study, StepsFinerThanTheSamplesAreUndetermined) {
  const struct {
    const char* formula;
    double lo, hi;
    bool resolved;
    std::size_t jumps;
  } cases[] = {
      {"TRONCA(X)", -10, 10, true, 21},
      {"TRONCA(15*X)", -10, 10, true, 301},
      {"FACT(X)", -10, 10, true, 9},
      {"TRONCA(1000*X)", -1, 1, false, 0},
      {"TRONCA(40*X)", -10, 10, false, 0},
      {"TRONCA(X^(3))", -10, 10, false, 0},
      {"FACT(X/1000)", 0, 1e7, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    const Study s = StudyOf(c.formula, c.lo, c.hi);
    EXPECT_EQ(s.jumpsUndetermined, !c.resolved);
    EXPECT_EQ(s.jumps.size(), c.jumps);
    if (c.resolved) {
      EXPECT_TRUE(s.inflections.empty());
      continue;
    }
    EXPECT_TRUE(s.zerosUndetermined && s.extremaUndetermined && s.inflectionsUndetermined);
    EXPECT_TRUE(s.zeros.empty() && s.sign.empty() && s.maxima.empty() && s.minima.empty());
    EXPECT_TRUE(s.increasing.empty() && s.concaveUp.empty() && s.concaveDown.empty());
    EXPECT_NE(analysis::StudyJson(s).find("\"jumps\""), std::string::npos);
  }
}

// Waves that run a whole period between two samples alias into slower ones:
// SIN(X) over the whole double range once had 17 zeros and a greatest
// value of 0,99999958.
TEST(Study, WavesFinerThanTheSamplesAreUndetermined) {
  const struct {
    const char* formula;
    double lo, hi;
    bool resolved;
  } cases[] = {
      {"SIN(X)", -10, 10, true},
      {"TAN(X)", -10, 10, true},
      {"SIN(X)", -1e308, 1e308, false},
      {"COS(1000*X)+X", -10, 10, false},
      {"TAN(X)", -1e6, 1e6, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.formula) + " over " + std::to_string(c.hi));
    const Study s = StudyOf(c.formula, c.lo, c.hi);
    EXPECT_EQ(s.absoluteUndetermined, !c.resolved);
    EXPECT_EQ(s.zerosUndetermined, !c.resolved);
    EXPECT_FALSE(s.jumpsUndetermined);
    if (c.resolved) continue;
    EXPECT_TRUE(s.extremaUndetermined && s.inflectionsUndetermined);
    EXPECT_TRUE(s.zeros.empty() && s.maxima.empty() && s.minima.empty() && s.inflections.empty());
    EXPECT_EQ(s.absoluteMax.kind, analysis::AbsoluteExtremum::Kind::None);
    EXPECT_NE(analysis::StudyReportText(s, ',').find("massimo e minimo assoluti: non determinabile"),
              std::string::npos);
  }
}

// The view's points agree with the line's mathematics: an end the domain
// leaves open is no extremum though f has values next to it, and a hole's
// limit is the exact one, not what the cancellation leaves of the values
// beside it (once 0, with a maximum and two inflections of noise).
TEST(Study, OpenEndsAndHolesAsTheLineHasThem) {
  const Study open = StudyOf("X*LN(X)", -1, 4);
  ASSERT_EQ(open.minima.size(), 1u);
  EXPECT_NEAR(open.minima[0].x, std::exp(-1.0), 1e-9);
  EXPECT_TRUE(open.maxima.empty());
  for (const char* formula : {"(EXP(X)-1)/X", "LN(1+X)/X"}) {
    SCOPED_TRACE(formula);
    const Study s = StudyOf(formula, -0.5, 4);
    ASSERT_EQ(s.removable.size(), 1u);
    EXPECT_EQ(s.removable[0].x, 0);
    EXPECT_EQ(s.removable[0].limit, 1);
    EXPECT_TRUE(s.maxima.empty() && s.minima.empty() && s.inflections.empty());
    EXPECT_EQ(s.increasing.size() + s.decreasing.size(), 2u);
  }
}

// Where the long doubles cancel, the values are worked out in more bits:
// (1-COS(X))/X^(2) is 1/2 next to 0, not 0 or 1, so it has no zeros, no
// extremum and no turn there; it rises to the hole and falls after it.
TEST(Study, CancellationIsWorkedOutInMoreBits) {
  const Study s = StudyOf("(1-COS(X))/X^(2)", -10, 10);
  ExpectSound("(1-COS(X))/X^(2)", s);
  for (const analysis::Zero& z : s.zeros) EXPECT_GT(std::fabs(z.x), 6) << z.x;
  for (const auto* list : {&s.maxima, &s.minima})
    for (const Extremum& e : *list) EXPECT_GT(std::fabs(e.x), 6) << e.x;
  const auto stretchTo = [](const std::vector<analysis::Interval>& list, double from, double to) {
    return std::any_of(list.begin(), list.end(), [&](const analysis::Interval& i) {
      return std::fabs(i.from - from) < 1e-9 && std::fabs(i.to - to) < 1e-300;
    });
  };
  EXPECT_TRUE(stretchTo(s.increasing, -2 * kPi, 0));
  EXPECT_TRUE(std::any_of(s.decreasing.begin(), s.decreasing.end(), [](const analysis::Interval& i) {
    return std::fabs(i.from) < 1e-300 && std::fabs(i.to - 2 * kPi) < 1e-9;
  }));
  // Its greatest value would be its limit at the hole: none, 1/2 the bound.
  EXPECT_EQ(s.absoluteMax.kind, analysis::AbsoluteExtremum::Kind::Approached);
  EXPECT_EQ(s.absoluteMax.x, 0);
  EXPECT_EQ(s.absoluteMax.y, 0.5);
  const Study sinc = StudyOf("SIN(X)/X", -10, 10);
  EXPECT_EQ(sinc.absoluteMax.kind, analysis::AbsoluteExtremum::Kind::Approached);
  EXPECT_EQ(sinc.absoluteMax.y, 1);
  EXPECT_NE(analysis::StudyReportText(sinc, ',').find(
                "massimo assoluto: nessuno, estremo superiore 1 per x → 0, non raggiunto\n"),
            std::string::npos);
  EXPECT_NE(analysis::StudyJson(sinc).find(
                "\"absolute_max\": {\"x\": 0, \"y\": 1, \"attained\": false}"),
            std::string::npos);
  // Its zeros at ±2π touch the axis between doubles; undoing COS gives them
  // exactly, and so the minima there are 0.
  ASSERT_EQ(s.zeros.size(), 2u);
  for (const analysis::Zero& z : s.zeros) EXPECT_TRUE(z.certain) << z.x;
  for (const Extremum& e : s.minima) EXPECT_EQ(e.y, 0) << e.x;
  // LN(SIN(X)) is -1.9E-33 at the double next to π/2, below 0: its zeros,
  // where SIN(X) = 1, are found by the algebra all the same.
  const Study top = StudyOf("LN(SIN(X))", -10, 10);
  ASSERT_EQ(top.zeros.size(), 3u);
  for (const analysis::Zero& z : top.zeros) {
    EXPECT_TRUE(z.certain) << z.x;
    EXPECT_EQ(z.kind, analysis::Zero::Kind::Touch) << z.x;
  }
  EXPECT_NEAR(top.zeros[1].x, kPi / 2, 1e-15);
}

TEST(Study, ProvedPointsStandWhereTheFunctionSaysAndNoFurther) {
  // f″ of the logistic curve is exactly 0 at 0, not where the search stops.
  const Study logistic = StudyOf("1/(1+EXP(-X))", -3, 3);
  ASSERT_EQ(logistic.inflections.size(), 1u);
  EXPECT_EQ(logistic.inflections[0].x, 0);
  EXPECT_EQ(logistic.inflections[0].y, 0.5);
  EXPECT_TRUE(logistic.inflections[0].certain);
  // The tangent of a cube root at 0 is vertical: f′ has no value there.
  const Study root = StudyOf("X^(1/3)", -3, 3);
  ASSERT_EQ(root.inflections.size(), 1u);
  EXPECT_EQ(root.inflections[0].x, 0);
  EXPECT_EQ(root.inflections[0].kind, Inflection::Kind::Vertical);
  // Left of 0, X*EXP(1/X) falls below any long double but never to 0.
  const Study tiny = StudyOf("X*EXP(1/X)", -3, 3);
  EXPECT_TRUE(tiny.zeros.empty());
  ASSERT_FALSE(tiny.sign.empty());
  EXPECT_EQ(tiny.sign.front().sign, -1);
  EXPECT_EQ(tiny.sign.front().to, -std::numeric_limits<double>::denorm_min());
  // Far left, X-21/EXP(X) passes the largest double: the clamped values
  // suggest an inflection that f″ = -21/EXP(X) < 0 rules out.
  EXPECT_TRUE(StudyOf("X-21/EXP(X-00.04)", -1e6, 3e5).inflections.empty());
  // TAN's poles inside the view are the whole line's, proved there.
  const Study tan = StudyOf("TAN(X)", -5, 5);
  ASSERT_EQ(tan.verticalAsymptotes.size(), 4u);
  for (const auto& a : tan.verticalAsymptotes) EXPECT_TRUE(a.certain) << a.x;
}

TEST(Study, AtInfinityOnlyWhereTheValuesSettle) {
  struct Case {
    const char* formula;
    std::vector<std::pair<double, double>> mq;  // -∞ then +∞; m = 0: horizontal
    std::vector<int> sides;
  };
  const double halfPi = 0.5 * kPi;
  const Case cases[] = {
      {"ARCTAN(X)", {{0, -halfPi}, {0, halfPi}}, {-1, 1}},
      {"1/X", {{0, 0}, {0, 0}}, {-1, 1}},
      {"SIN(X)/X", {{0, 0}, {0, 0}}, {-1, 1}},
      {"X+1/X", {{1, 0}, {1, 0}}, {-1, 1}},
      {"(2*X*X+1)/(X-3)", {{2, 6}, {2, 6}}, {-1, 1}},
      {"ABS(X-1)", {{-1, 1}, {1, -1}}, {-1, 1}},
      {"1/SQRT(X)", {{0, 0}}, {1}},
      {"SIN(X)", {}, {}},
      {"COS(X)-X", {}, {}},   // the engine rounds it to -X far out: not taken for settling
      {"TRONCA(X)", {}, {}},
      {"X-TRONCA(X)", {}, {}},
      {"LN(X)", {}, {}},
      {"EXP(0-X)", {{0, 0}}, {1}},  // to 0 at +∞; past the double range at -∞, never settling
      // The whole line's proved asymptote where the values settle too
      // slowly (1/ln x is 0.03 at 2^52) or leave the range first.
      {"1/LN(X)", {{0, 0}}, {1}},
      {"LN(EXP(X)+1)", {{0, 0}, {1, 0}}, {-1, 1}},
  };
  for (const Case& c : cases) {
    const Study s = StudyOf(c.formula);
    ASSERT_EQ(s.atInfinity.size(), c.sides.size()) << c.formula;
    for (std::size_t i = 0; i < c.sides.size(); ++i) {
      const analysis::AtInfinity& a = s.atInfinity[i];
      EXPECT_EQ(a.side, c.sides[i]) << c.formula;
      EXPECT_EQ(a.kind, c.mq[i].first == 0 ? analysis::AtInfinity::Kind::Horizontal
                                           : analysis::AtInfinity::Kind::Oblique)
          << c.formula;
      EXPECT_NEAR(a.m, c.mq[i].first, 1e-9) << c.formula;
      EXPECT_NEAR(a.q, c.mq[i].second, 1e-6) << c.formula;
    }
  }
}

TEST(Study, ParityAndTheIntersectionWithTheYAxis) {
  struct Case {
    const char* formula;
    double lo, hi;
    analysis::Parity parity;
    bool hasIntercept;
    double intercept;
  };
  const Case cases[] = {
      {"COS(X)", -10, 10, analysis::Parity::Even, true, 1},
      {"SQR(X-1)+SQR(X+1)", -10, 10, analysis::Parity::Even, true, 2},  // sums swap terms
      {"SIN(X)", -10, 7, analysis::Parity::Odd, true, 0},
      {"SIN(X)+1", -10, 10, analysis::Parity::None, true, 1},
      {"ABS(X)/X", -10, 10, analysis::Parity::Odd, false, 0},
      {"SQRT(X)", -10, 10, analysis::Parity::None, true, 0},  // the domain is not symmetric
      {"COS(X)", 1, 5, analysis::Parity::None, false, 0},
  };
  for (const Case& c : cases) {
    const Study s = StudyOf(c.formula, c.lo, c.hi);
    EXPECT_EQ(s.parity, c.parity) << c.formula;
    EXPECT_EQ(s.yIntercept.has_value(), c.hasIntercept) << c.formula;
    if (c.hasIntercept && s.yIntercept) {
      EXPECT_EQ(*s.yIntercept, c.intercept) << c.formula;
    }
  }
  EXPECT_GT(StudyOf("COS(X)").parityPoints, 400);
  EXPECT_EQ(StudyOf("COS(X)", 1, 5).parityPoints, 0);
}

TEST(Study, DerivativesWrittenGivenOrDifferences) {
  // Written by the study itself: the extrema and inflections where their
  // signs change, the same as from differences of f to 1e-9.
  const Study exact = StudyOf("SIN(X)");
  EXPECT_EQ(exact.derivative, "COS(X)");
  EXPECT_EQ(exact.secondDerivative, "-SIN(X)");
  analysis::StudyOptions differences;
  differences.writeDerivatives = false;
  const Study numeric = StudyOf("SIN(X)", -10, 10, differences);
  EXPECT_TRUE(numeric.derivative.empty() && numeric.secondDerivative.empty());
  EXPECT_EQ(numeric.derivativeSource, analysis::DerivativeSource::None);
  EXPECT_EQ(exact.derivativeSource, analysis::DerivativeSource::Study);
  EXPECT_EQ(exact.secondDerivativeSource, analysis::DerivativeSource::Study);
  ASSERT_EQ(exact.maxima.size(), numeric.maxima.size());
  for (std::size_t i = 0; i < exact.maxima.size(); ++i)
    ExpectNear(exact.maxima[i].x, numeric.maxima[i].x, 1e-9, "maxima");
  ASSERT_EQ(exact.inflections.size(), numeric.inflections.size());
  for (std::size_t i = 0; i < exact.inflections.size(); ++i)
    ExpectNear(exact.inflections[i].x, numeric.inflections[i].x, 1e-9, "inflections");
  // Given by the caller: f′ of ABS fails at its corner (its quotient's
  // guard), and the corner is found on f's doubles all the same.
  analysis::StudyOptions given;
  given.derivative = fcalcd::CheckSyntax("(X-1)/ABS(X-1)");
  given.secondDerivative = fcalcd::CheckSyntax("0");
  const Study corner = StudyOf("ABS(X-1)", -10, 10, given);
  EXPECT_EQ(corner.derivative, "(X-1)/ABS(X-1)");
  ASSERT_EQ(Interior(corner.minima).size(), 1u);
  EXPECT_EQ(corner.minima[0].x, 1);
  EXPECT_EQ(corner.minima[0].kind, Extremum::Kind::Corner);
  // Past the length the study differentiates, differences of f serve, and
  // the report writes no f′ it did not use.
  std::string longer = "SIN(X)";
  while (longer.size() <= analysis::kLongestDifferentiated) longer += "+X-X";
  const Study wide = StudyOf(longer, -4, 4);
  EXPECT_EQ(wide.outcome, analysis::StudyOutcome::Complete);
  EXPECT_EQ(wide.derivativeSource, analysis::DerivativeSource::None);
  EXPECT_EQ(wide.secondDerivativeSource, analysis::DerivativeSource::None);
  EXPECT_TRUE(wide.derivative.empty() && wide.secondDerivative.empty());
  EXPECT_EQ(analysis::StudyReportText(wide, '.').find("f′(x) ="), std::string::npos);
  const std::vector<Extremum> top = Interior(wide.maxima);
  ASSERT_EQ(top.size(), 1u);
  ExpectNear(top[0].x, 0.5 * kPi, 1e-7, "long formula");
  // A study stopped by its caller hands back no derivative.
  std::atomic<bool> cancel{true};
  analysis::StudyOptions stopped;
  stopped.cancel = &cancel;
  const Study cancelled = StudyOf("SIN(X)", -4, 4, stopped);
  EXPECT_EQ(cancelled.outcome, analysis::StudyOutcome::Cancelled);
  EXPECT_EQ(cancelled.derivativeSource, analysis::DerivativeSource::None);
}

TEST(Study, RangesAndFormulasThatGiveLittle) {
  const Study reversed = StudyOf("SIN(X)", 10, -10);
  EXPECT_EQ(reversed.xmin, -10);
  EXPECT_EQ(reversed.xmax, 10);
  EXPECT_EQ(reversed.zeros.size(), 7u);
  const Study point = StudyOf("X*X", 2, 2);
  ExpectSound("X*X", point);
  ASSERT_EQ(point.domain.size(), 1u);
  EXPECT_EQ(point.absoluteMax.y, 4);
  const Study nowhere = StudyOf("SQRT(0-1-X*X)");
  ExpectSound("SQRT(0-1-X*X)", nowhere);
  EXPECT_TRUE(nowhere.domain.empty());
  EXPECT_EQ(nowhere.absoluteMax.kind, analysis::AbsoluteExtremum::Kind::None);
  const Study rejected = analysis::StudyFunction(fcalcd::CheckSyntax("SIN("), -1, 1);
  EXPECT_EQ(rejected.outcome, analysis::StudyOutcome::Rejected);
  EXPECT_EQ(rejected.evaluations, 0);
  // Past the double range SINH still has values: no gap where the engine
  // overflows, about 710.
  const Study overflow = StudyOf("SINH(X)", 700, 720);
  ExpectSound("SINH(X)", overflow);
  EXPECT_TRUE(overflow.gaps.empty());
  ASSERT_EQ(overflow.domain.size(), 1u);
  EXPECT_EQ(overflow.domain[0].to, 720);
}

}  // namespace
