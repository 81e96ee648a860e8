// Textbook functions whose study a teacher knows by heart, where reading f
// through the engine's guards once gave wrong answers: a zero said to touch
// where it crosses, a domain cut at ±25 for EXP, an asymptote at 1e-6 for
// LN(X)/X, the view's ends taken for maxima, a zero lost to the power's
// guard, a removable point between the samples, and a list of thousands of
// zeros cut short as if it were whole.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/study_json.h"
#include "analysis/study_report.h"
#include "study_cases.h"

namespace {

using analysis::Extremum;
using analysis::Study;
using analysis::Zero;

const double kPi = std::acos(-1.0);
const double kE = std::exp(1.0);

struct ZeroAt {
  double x;
  Zero::Kind kind;
  bool certain;
};

struct Case {
  const char* formula;
  double lo, hi;
  std::vector<ZeroAt> zeros;
  std::vector<double> maxima;  // relative, x within 1e-7
  std::vector<double> minima;
  std::vector<double> inflections;
  // Every extremum and inflection proved: none is an estimate.
  bool allProved = true;
};

void ExpectPoints(const std::vector<Extremum>& found, const std::vector<double>& expected,
                  const std::string& what) {
  ASSERT_EQ(found.size(), expected.size()) << what;
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(found[i].x, expected[i], 1e-7) << what;
}

TEST(TextbookStudy, ZerosExtremaAndInflectionsOfTheMathematics) {
  const auto C = Zero::Kind::Crossing;
  const auto T = Zero::Kind::Touch;
  const double r3 = std::sqrt(3.0);
  const Case cases[] = {
      {"X^(3)-3*X", -3, 3, {{-r3, C, true}, {0, C, true}, {r3, C, true}}, {-1}, {1}, {0}},
      {"(X-1)^(2)*(X+2)", -3, 3, {{-2, C, true}, {1, T, true}}, {-1}, {1}, {0}},
      {"LN(X)/X", 0.1, 10, {{1, C, true}}, {kE}, {}, {std::pow(kE, 1.5)}},
      // Touching zeros between doubles at ±π, proved as zeros of SIN(X).
      {"SIN(X)^(2)", -4, 4, {{-kPi, T, true}, {0, T, true}, {kPi, T, true}},
       {-kPi / 2, kPi / 2}, {-kPi, 0, kPi},
       {-5 * kPi / 4, -3 * kPi / 4, -kPi / 4, kPi / 4, 3 * kPi / 4, 5 * kPi / 4}},
      {"COS(X)^(2)", -5, 5,
       {{-3 * kPi / 2, T, true}, {-kPi / 2, T, true}, {kPi / 2, T, true}, {3 * kPi / 2, T, true}},
       {-kPi, 0, kPi}, {-3 * kPi / 2, -kPi / 2, kPi / 2, 3 * kPi / 2},
       {-5 * kPi / 4, -3 * kPi / 4, -kPi / 4, kPi / 4, 3 * kPi / 4, 5 * kPi / 4}},
      // Inflections where f″ has no value: vertical tangents at the root's
      // zero, horizontal ones where f′ = (5/3)·X^(2/3) is 0 there.
      {"X^(1/3)", -2, 2, {{0, C, true}}, {}, {}, {0}},
      {"(X+2)^(1/3)", -5, 5, {{-2, C, true}}, {}, {}, {-2}},
      {"(X-1)^(1/5)", -5, 5, {{1, C, true}}, {}, {}, {1}},
      {"X^(5/3)", -5, 5, {{0, C, true}}, {}, {}, {0}},
      {"X^(7/3)", -5, 5, {{0, C, true}}, {}, {}, {0}},
      // Found a few doubles from ±1, proved at ±1; left of 1 the base
      // falls to 0 from below, where the real fifth root is negative.
      {"(X^(2)-1)^(1/5)", -3, 3, {{-1, C, true}, {1, C, true}}, {}, {0}, {-1, 1}},
  };
  for (const Case& c : cases) {
    const Study s = studytest::StudyOf(c.formula, c.lo, c.hi);
    studytest::ExpectSound(c.formula, s);
    const std::string what = c.formula;
    EXPECT_FALSE(s.zerosUndetermined || s.extremaUndetermined || s.inflectionsUndetermined) << what;
    ASSERT_EQ(s.zeros.size(), c.zeros.size()) << what;
    for (std::size_t i = 0; i < c.zeros.size(); ++i) {
      EXPECT_NEAR(s.zeros[i].x, c.zeros[i].x, 1e-9) << what << " zero " << i;
      EXPECT_EQ(s.zeros[i].kind, c.zeros[i].kind) << what << " zero " << i;
      EXPECT_EQ(s.zeros[i].certain, c.zeros[i].certain) << what << " zero " << i;
    }
    ExpectPoints(s.maxima, c.maxima, what + " maxima");
    ExpectPoints(s.minima, c.minima, what + " minima");
    ASSERT_EQ(s.inflections.size(), c.inflections.size()) << what;
    for (std::size_t i = 0; i < c.inflections.size(); ++i)
      EXPECT_NEAR(s.inflections[i].x, c.inflections[i], 1e-7) << what;
    if (c.allProved) {
      for (const auto* list : {&s.maxima, &s.minima})
        for (const Extremum& e : *list) EXPECT_TRUE(e.certain) << what << " extremum at " << e.x;
      for (const analysis::Inflection& f : s.inflections)
        EXPECT_TRUE(f.certain) << what << " inflection at " << f.x;
    }
    EXPECT_EQ(s.derivativeSource, analysis::DerivativeSource::Study) << what;
  }
}

TEST(TextbookStudy, DomainOfTheFormulaNotOfTheEngine) {
  // EXP has values over the whole view, not only within ±25.
  const Study exp = studytest::StudyOf("EXP(X)", -30, 30);
  ASSERT_EQ(exp.domain.size(), 1u);
  EXPECT_EQ(exp.domain[0].from, -30);
  EXPECT_EQ(exp.domain[0].to, 30);
  EXPECT_TRUE(exp.gaps.empty());
  EXPECT_TRUE(exp.maxima.empty() && exp.minima.empty());
  // LN(X)/X on [0.1; 10] has no pole at 1e-6, nor anywhere in the view.
  EXPECT_TRUE(studytest::StudyOf("LN(X)/X", 0.1, 10).verticalAsymptotes.empty());
  // X^(3)-3*X: no gap near 0, where the engine's power gives up.
  EXPECT_TRUE(studytest::StudyOf("X^(3)-3*X", -3, 3).gaps.empty());
  // The divisor X-2 vanishes at 2, which the sampling grid misses: the
  // domain loses that one double, and the limit there is 4.
  const Study removable = studytest::StudyOf("(X^(2)-4)/(X-2)", -3, 3);
  ASSERT_EQ(removable.gaps.size(), 1u);
  EXPECT_EQ(removable.gaps[0].from, 2);
  EXPECT_EQ(removable.gaps[0].to, 2);
  ASSERT_EQ(removable.removable.size(), 1u);
  EXPECT_EQ(removable.removable[0].x, 2);
  EXPECT_NEAR(removable.removable[0].limit, 4, 1e-12);
  ASSERT_EQ(removable.zeros.size(), 1u);
  EXPECT_EQ(removable.zeros[0].x, -2);
  // A pole proved where its divisor vanishes is certain.
  const Study pole = studytest::StudyOf("1/(X-1)", -3, 3);
  ASSERT_EQ(pole.verticalAsymptotes.size(), 1u);
  EXPECT_EQ(pole.verticalAsymptotes[0].x, 1);
  EXPECT_TRUE(pole.verticalAsymptotes[0].certain);
}

TEST(TextbookStudy, EndsOfTheDomainAreExtremaTheViewsEndsAreNot) {
  const Study s = studytest::StudyOf("SQRT(X^(2)-4)", -5, 5);
  studytest::ExpectSound("SQRT(X^(2)-4)", s);
  EXPECT_TRUE(s.maxima.empty());
  ASSERT_EQ(s.minima.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(s.minima[i].x, i == 0 ? -2 : 2);
    EXPECT_EQ(s.minima[i].y, 0);
    EXPECT_EQ(s.minima[i].kind, Extremum::Kind::End);
    EXPECT_TRUE(s.minima[i].certain);
  }
  // The greatest value over the view is at its end, and the report says so.
  EXPECT_EQ(std::fabs(s.absoluteMax.x), 5);
  const std::string report = analysis::StudyReportText(s, '.');
  EXPECT_NE(report.find("(all'estremo dell'intervallo)"), std::string::npos) << report;
  EXPECT_NE(report.find("minimo relativo in x = 2: f(x) = 0 (estremo del dominio)\n"), std::string::npos) << report;
}

TEST(TextbookStudy, ThousandsOfZerosAreNotDeterminable) {
  const Study s = studytest::StudyOf("SIN(1000*X)", -10, 10);
  ASSERT_EQ(s.outcome, analysis::StudyOutcome::Complete);
  EXPECT_TRUE(s.zerosUndetermined);
  EXPECT_TRUE(s.zeros.empty());
  EXPECT_TRUE(s.extremaUndetermined && s.maxima.empty() && s.minima.empty());
  const std::string report = analysis::StudyReportText(s, '.');
  EXPECT_NE(report.find("asse x: non determinabile a questa risoluzione"), std::string::npos) << report;
  EXPECT_EQ(report.find("zero in x"), std::string::npos);
  const std::string json = analysis::StudyJson(s);
  // 20 radians between neighbouring samples: the greatest and least values
  // the samples saw are not f's either.
  EXPECT_NE(json.find("\"undetermined\": [\"zeros\", \"extrema\", \"inflections\", \"absolute\"]"),
            std::string::npos);
}

TEST(TextbookStudy, TheReportMarksWhatIsNotProved) {
  // SIN(X) + COS(X) - √2 touches the axis at π/4 between doubles: no
  // factor has a zero there and no algebra undoes the sum: found, not
  // proved. 1 - COS(X) touches it at 2π, which undoing COS gives exactly,
  // and at 0, where f is exactly 0.
  const std::string touching =
      analysis::StudyReportText(studytest::StudyOf("SIN(X)+COS(X)-SQRT(2)", -7, 7), '.');
  EXPECT_NE(touching.find("zero in x = 0.7853981634 (tocca l'asse) (stima)\n"), std::string::npos)
      << touching;
  const Study s = studytest::StudyOf("1-COS(X)", -7, 7);
  const std::string report = analysis::StudyReportText(s, '.');
  EXPECT_NE(report.find("zero in x = 6.283185307 (tocca l'asse)\n"), std::string::npos) << report;
  EXPECT_NE(report.find("zero in x = 0 (tocca l'asse)\n"), std::string::npos) << report;
  const std::string json = analysis::StudyJson(studytest::StudyOf("X^(3)-3*X", -3, 3));
  EXPECT_NE(json.find("{\"x\": 0, \"kind\": \"crossing\", \"certain\": true}"), std::string::npos) << json;
}

// What the mathematics settles plainly is written without "(stima)": the
// zeros of a square where its base has them, the value 0 there, every
// point reaching the same proved extreme value, the limits of roots of
// polynomials, the inflections of roots, no limit of a periodic function.
TEST(TextbookStudy, TheReportWritesWhatIsProvedPlainly) {
  struct Lines {
    const char* formula;
    double lo, hi;
    std::vector<const char*> present;
  };
  const Lines cases[] = {
      {"SIN(X)^(2)", -5, 5,
       {"zero in x = -3.141592654 (tocca l'asse)\n", "zero in x = 3.141592654 (tocca l'asse)\n",
        "f(x) > 0 per -3.141592654 < x < 0\n", "minimo relativo in x = -3.141592654: f(x) = 0\n",
        "minimo relativo in x = 3.141592654: f(x) = 0\n",
        "minimo assoluto: f(x) = 0 in x = -3.141592654; x = 0; x = 3.141592654\n",
        "lim x→−∞ f(x) non esiste\n", "lim x→+∞ f(x) non esiste\n"}},
      // A maximum at a zero where f is negative on both sides.
      {"X*SIN(X)^(2)", -5, 5,
       {"zero in x = -3.141592654 (tocca l'asse)\n", "massimo relativo in x = -3.141592654: f(x) = 0\n",
        "minimo relativo in x = 3.141592654: f(x) = 0\n"}},
      {"(X-1)^(1/5)", -5, 5,
       {"lim x→−∞ f(x) = −∞\n", "lim x→+∞ f(x) = +∞\n",
        "flesso a tangente verticale in x = 1: f(x) = 0\n"}},
      {"X^(5/3)", -5, 5, {"flesso a tangente orizzontale in x = 0: f(x) = 0\n"}},
      {"X^(7/3)", -5, 5, {"flesso a tangente orizzontale in x = 0: f(x) = 0\n"}},
      // Both ends of the view, exactly 25.
      {"X^(2)", -5, 5,
       {"massimo assoluto: f(x) = 25 in x = -5 (all'estremo dell'intervallo); x = 5 "
        "(all'estremo dell'intervallo)\n"}},
      {"(X^(2)-1)^(2)", -3, 3, {"minimo assoluto: f(x) = 0 in x = -1; x = 1\n"}},
      // ABS is 0 where its argument is.
      {"ABS(SIN(X))", -5, 5,
       {"zero in x = 3.141592654 (tocca l'asse)\n",
        "minimo assoluto: f(x) = 0 in x = -3.141592654; x = 0; x = 3.141592654\n"}},
      // A value reached all along a stretch is no list of points.
      {"TRONCA(X/3)", -5, 5, {"massimo assoluto: f(x) = 1 in x = 3\n"}},
      {"5", -5, 5, {"massimo assoluto: f(x) = 5 in x = -5 (all'estremo dell'intervallo)\n"}},
  };
  for (const Lines& c : cases) {
    const Study s = studytest::StudyOf(c.formula, c.lo, c.hi);
    studytest::ExpectSound(c.formula, s);
    const std::string report = analysis::StudyReportText(s, '.');
    for (const char* line : c.present)
      EXPECT_NE(report.find(std::string("  ") + line), std::string::npos) << c.formula << ": " << line << report;
  }
  // The other points of an absolute extremum in the JSON, where there are.
  const std::string json = analysis::StudyJson(studytest::StudyOf("(X^(2)-1)^(2)", -3, 3));
  EXPECT_NE(json.find("\"absolute_min\": {\"x\": -1, \"y\": 0, \"also_at\": [1]}"), std::string::npos) << json;
  EXPECT_NE(json.find("\"absolute_max\": {\"x\": -3, \"y\": 64, \"also_at\": [3]}"), std::string::npos) << json;
}

}  // namespace
