// The natural domain over the whole line as a teacher writes it: each text
// worked out by hand (the quadratics by their formula), each
// interval's ends and their brackets checked where a wrong bracket is the
// likely fault.
#include "natural_domain.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>

#include "engine/fcalcd.h"

namespace {

using analysis::FindNaturalDomain;
using analysis::NaturalDomain;

fcalcd::Reading Read(const std::string& formula) { return fcalcd::CheckSyntax(formula).Read(); }

struct DomainCase {
  const char* f;
  const char* text;
  bool certain;
};

const DomainCase kDomains[] = {
    {"X^(2)-3*X", "ℝ", true},
    {"1/(X-2)", "x ≠ 2", true},
    {"LN(X)", "x > 0", true},
    {"SQRT(X)", "x ≥ 0", true},
    {"SQRT(X^(2)-4)", "x ≤ −2 ∨ x ≥ 2", true},
    {"ARCSIN(X)", "−1 ≤ x ≤ 1", true},
    {"1/(X^(2)-1)", "x ≠ −1 ∧ x ≠ 1", true},
    {"LN(X^(2)-2*X-1)", "x < 1 − √2 ∨ x > 1 + √2", true},
    {"1/LN(X)", "x > 0 ∧ x ≠ 1", true},
    {"TAN(X)", "x ≠ π/2 + kπ", true},
    {"TAN(2*X)", "x ≠ π/4 + kπ/2", true},
    {"ARCCOSH(X)", "x ≥ 1", true},
    {"ARCTANH(X/2)", "−2 < x < 2", true},
    {"X^(1/3)", "ℝ", true},
    {"X^(-1/2)", "x > 0", true},
    {"X^(X)", "x > 0", true},
    {"SQRT(X)*SQRT(-X)", "x = 0", true},
    {"SQRT(-1-X^(2))", "∅", true},
    {"SQRT((X-1)*(X-3))/(X-5)", "x ≤ 1 ∨ (x ≥ 3 ∧ x ≠ 5)", true},
    {"LN(2*X-1)", "x > 1/2", true},
    {"1/(X^(3)-2)", "x ≠ ∛2", true},
    {"LN(16-X^(4))", "−2 < x < 2", true},
    {"SQRT(X^(4)-3)", "x ≤ −∜3 ∨ x ≥ ∜3", true},
    {"1/(X^(5)+X+1)", "x ≠ −0,7548776662", true},
    {"LN(EXP(X)-1)", "x > 0", true},
    {"ARCSIN(LN(X))", "1/e ≤ x ≤ e", true},
    {"SQRT(1-EXP(X^(2)-1))", "−1 ≤ x ≤ 1", true},
    // No algebra undoes a sum of two parts in X: the balls find the edge,
    // and nothing is known beyond their window.
    {"LN(SIN(X)+X/2)", "x > 0", false},
    {"1/SIN(X)", "x ≠ kπ", true},
    {"TAN(X)/COS(X)", "x ≠ π/2 + kπ", true},
    {"1/SIN(3*X)^(2)", "x ≠ kπ/3", true},
    {"LN(LN(LN(X)))", "x > e", true},
    // A divisor's circular function of a linear argument, undone branch by
    // branch; where it only touches 0 the balls could not prove the points.
    {"COS(X)/(1+SIN(X))", "x ≠ 3π/2 + 2kπ", true},
    {"1/(1-COS(X))", "x ≠ 2kπ", true},
    {"SIN(X)/(1+COS(2*X+1))", "x ≠ (−1 + π)/2 + kπ", true},
    {"1/(2*SIN(X)-1)", "x ≠ π/6 + 2kπ ∧ x ≠ 5π/6 + 2kπ", true},
    {"1/(TAN(X)-1)", "x ≠ π/2 + kπ ∧ x ≠ π/4 + kπ", true},
    {"1/(COS(X)+2)", "ℝ", true},
    {"X/X", "x ≠ 0", true},
};

TEST(NaturalDomain, TextsOfTextbookFunctions) {
  for (const DomainCase& c : kDomains) {
    SCOPED_TRACE(c.f);
    const NaturalDomain d = FindNaturalDomain(Read(c.f));
    EXPECT_EQ(d.outcome, NaturalDomain::Found);
    EXPECT_EQ(analysis::NaturalDomainText(d, ','), c.text);
    EXPECT_EQ(d.certain, c.certain);
  }
}

TEST(NaturalDomain, IntervalEndsAndBrackets) {
  const NaturalDomain d = FindNaturalDomain(Read("SQRT(X^(2)-4)"));
  ASSERT_EQ(d.intervals.size(), 2u);
  EXPECT_EQ(d.intervals[0].from.value, -HUGE_VAL);
  EXPECT_EQ(d.intervals[0].to.value, -2);
  EXPECT_TRUE(d.intervals[0].toClosed);
  EXPECT_EQ(d.intervals[1].from.value, 2);
  EXPECT_TRUE(d.intervals[1].fromClosed);
  EXPECT_EQ(d.intervals[1].to.value, HUGE_VAL);

  const NaturalDomain open = FindNaturalDomain(Read("LN(X^(2)-2*X-1)"));
  ASSERT_EQ(open.intervals.size(), 2u);
  EXPECT_FALSE(open.intervals[0].toClosed);
  EXPECT_NEAR(open.intervals[0].to.value, 1 - std::sqrt(2.0), 1e-15);
  EXPECT_NEAR(open.intervals[1].from.value, 1 + std::sqrt(2.0), 1e-15);
}

TEST(NaturalDomain, DecimalSeparatorAndExactForms) {
  EXPECT_EQ(analysis::NaturalDomainText(FindNaturalDomain(Read("1/(X^(5)+X+1)")), '.'),
            "x ≠ −0.7548776662");
  EXPECT_EQ(analysis::ExactText(GiNaC::numeric(1, 2) + GiNaC::sqrt(GiNaC::ex(5)) / 2, ','),
            "(1 + √5)/2");
  EXPECT_EQ(analysis::ExactText(-GiNaC::Pi / 2, ','), "−π/2");
  EXPECT_EQ(analysis::ExactText(GiNaC::sqrt(GiNaC::ex(2)) / 2, ','), "√2/2");
}

TEST(NaturalDomain, RefusesWhatItCannotBound) {
  std::string deep = "X";
  for (int i = 0; i < 300; ++i) deep = "SIN(" + deep + ")";
  EXPECT_EQ(FindNaturalDomain(Read(deep)).outcome, NaturalDomain::TooComplex);
  std::atomic<bool> cancel{true};
  EXPECT_EQ(FindNaturalDomain(Read("LN(SIN(X)+2)"), &cancel).outcome, NaturalDomain::Cancelled);
}

}  // namespace
