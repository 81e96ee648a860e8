// The report's lines and the JSON of domain, limits and asymptotes; and the
// whole chain on formulas that are hard on it (periodic edges without end,
// essential singularities, trees at the bounds), which must come back with
// an answer or a refusal, never a crash.
#include "limits_text.h"
#include "whole_line.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "engine/fcalcd.h"

namespace {

using analysis::FindNaturalDomain;
using analysis::LimitsAtDomainEnds;

fcalcd::Reading Read(const std::string& formula) { return fcalcd::CheckSyntax(formula).Read(); }

TEST(LimitsText, ReportLines) {
  const fcalcd::Reading r = Read("X*EXP(1/X)");
  const analysis::NaturalDomain d = FindNaturalDomain(r);
  EXPECT_EQ(analysis::DomainLine(d, ','), "Dominio: x ≠ 0");
  // The lines are joined in the order the limits come back, so the one comparison below also pins
  // their count and their order from −∞ to +∞. The point 0 takes two lines because its sides
  // disagree: 1/x tends to −∞ on the left, where the exponential wins and gives 0, and to +∞ on
  // the right.
  std::string lines;
  for (const analysis::Limit& l : LimitsAtDomainEnds(r, d))
    lines += analysis::LimitLine(l, ',') + "\n";
  EXPECT_EQ(lines,
            "lim x→−∞ f(x) = −∞\n"
            "lim x→0⁻ f(x) = 0\n"
            "lim x→0⁺ f(x) = +∞\n"
            "lim x→+∞ f(x) = +∞\n");
  const fcalcd::Reading s = Read("SIN(1/X)");
  // Index 1 is the entry for 0, between those for −∞ and +∞. Both sides give the same answer, so
  // there is one entry and the 0 carries no side mark.
  EXPECT_EQ(analysis::LimitLine(LimitsAtDomainEnds(s, FindNaturalDomain(s))[1], ','),
            "lim x→0 f(x) non esiste (stima)");
  // sin x + x/2 is odd, and positive for x > 0: its lowest local minimum there, at 4π/3, is about
  // 2.09 − 0.87 = 1.23. The bound 0 is therefore exact, yet the line must still say it is an
  // estimate.
  const fcalcd::Reading e = Read("LN(SIN(X)+X/2)");
  EXPECT_EQ(analysis::DomainLine(FindNaturalDomain(e), ','), "Dominio: x > 0 (stima)");
}

TEST(LimitsText, Json) {
  const fcalcd::Reading r = Read("1/(X-1)");
  const analysis::NaturalDomain d = FindNaturalDomain(r);
  // Infinite ends are quoted strings because JSON has no number for infinity.
  EXPECT_EQ(analysis::NaturalDomainJson(d),
            "{\"text\": \"x ≠ 1\", \"intervals\": [[\"-inf\", 1, false, false], "
            "[1, \"+inf\", false, false]], \"periodic\": [], \"certain\": true}");
  const fcalcd::Reading t = Read("TAN(X)");
  // The excluded points do not cut the interval, which stays the whole line; they are given once
  // as a first point and a step, π/2 and π.
  EXPECT_EQ(analysis::NaturalDomainJson(FindNaturalDomain(t)),
            "{\"text\": \"x ≠ π/2 + kπ\", \"intervals\": [[\"-inf\", \"+inf\", false, false]], "
            "\"periodic\": [[1.5707963267948966, 3.141592653589793]], \"certain\": true}");
  const auto limits = LimitsAtDomainEnds(r, d);
  EXPECT_EQ(analysis::LimitsJson(limits),
            "[{\"at\": \"-inf\", \"side\": \"+\", \"value\": 0, \"certain\": true}, "
            "{\"at\": 1, \"side\": \"-\", \"value\": \"-inf\", \"certain\": true}, "
            "{\"at\": 1, \"side\": \"+\", \"value\": \"+inf\", \"certain\": true}, "
            "{\"at\": \"+inf\", \"side\": \"-\", \"value\": 0, \"certain\": true}]");
  // Four limits become two asymptotes: the two sides of 1 merge into one vertical line, and the
  // equal limits 0 at −∞ and +∞ into one horizontal line.
  EXPECT_EQ(analysis::AsymptotesJson(analysis::FindAsymptotes(r, d, limits)),
            "[{\"kind\": \"vertical\", \"x\": 1, \"side\": \"both\", \"period\": null, "
            "\"certain\": true}, {\"kind\": \"horizontal\", \"slope\": 0, \"intercept\": 0, "
            "\"at\": \"both\", \"certain\": true}]");
  const fcalcd::Reading s = Read("SIN(X)");
  // A limit that does not exist can still be certain: "none" is the value, and the flag tells a
  // proof from an estimate.
  EXPECT_EQ(analysis::LimitsJson(LimitsAtDomainEnds(s, FindNaturalDomain(s))),
            "[{\"at\": \"-inf\", \"side\": \"+\", \"value\": \"none\", \"certain\": true}, "
            "{\"at\": \"+inf\", \"side\": \"-\", \"value\": \"none\", \"certain\": true}]");
}

TEST(LimitsText, HardFormulasComeBack) {
  // 12,001 terms make a text of 24,001 characters, which is why the trace below keeps only the
  // first 40.
  std::string wide = "X";
  for (int i = 0; i < 12000; ++i) wide += "+X";
  std::string tower = "X";
  for (int i = 0; i < 40; ++i) tower = "EXP(" + tower + ")";
  const std::string formulas[] = {
      "LN(SIN(X))", "TAN(X^(2))", "SQRT(SIN(1/X))", "X^(X^(X))", "1/(X^(7)-X-1)",
      "TRONCA(X)/X", "FACT(X)", "ABS(X)/X", "LN(LN(LN(X)))", "(X^(30)+1)/(X^(29)-2)",
      "TAN(1/X)", "ARCSIN(SIN(X)*2)", wide, tower};
  for (const std::string& f : formulas) {
    SCOPED_TRACE(f.substr(0, 40));
    const fcalcd::Reading r = Read(f);
    const analysis::NaturalDomain d = FindNaturalDomain(r);
    const auto limits = LimitsAtDomainEnds(r, d);
    // The results are dropped on purpose: the loop passes if each call returns without throwing,
    // whatever it answers.
    analysis::FindAsymptotes(r, d, limits);
    analysis::NaturalDomainJson(d);
  }
  const fcalcd::Reading sine = Read("LN(SIN(X))");
  const analysis::NaturalDomain d = FindNaturalDomain(sine);
  // ln(sin x) is defined on infinitely many intervals, (2kπ, π + 2kπ), so a domain can be found
  // and still not be certain.
  EXPECT_FALSE(d.certain);
  EXPECT_EQ(d.outcome, analysis::NaturalDomain::Found);
}

TEST(LimitsText, WholeLineInOneCall) {
  const analysis::WholeLine w = analysis::StudyWholeLine(Read("(X^(2)+1)/(X-1)"));
  // Division gives x + 1 + 2/(x − 1), whose last term vanishes at both infinities, hence one
  // oblique line for the two ends.
  const std::vector<std::string> expected = {
      "Dominio: x ≠ 1",
      "lim x→−∞ f(x) = −∞",
      "lim x→1⁻ f(x) = −∞",
      "lim x→1⁺ f(x) = +∞",
      "lim x→+∞ f(x) = +∞",
      "Asintoto verticale: x = 1",
      "Asintoto obliquo per x → ±∞: y = x + 1",
  };
  EXPECT_EQ(analysis::WholeLineLines(w, ','), expected);
  const std::string json = analysis::WholeLineJsonFields(w);
  // A search from the end limited to position 0 is a prefix test: the text opens with a key and no
  // brace, so it is a run of fields for an enclosing object.
  EXPECT_EQ(json.rfind("\"natural_domain\": {\"text\": \"x ≠ 1\"", 0), 0u);
  EXPECT_NE(json.find("\"asymptotes_line\": [{\"kind\": \"vertical\", \"x\": 1"), std::string::npos);
  EXPECT_EQ(analysis::WholeLineLines(analysis::StudyWholeLine(Read("X^(2)")), ',').back(),
            "Nessun asintoto");
}

TEST(LimitsText, CancelledBeforeTheWork) {
  std::atomic<bool> cancel{true};
  const fcalcd::Reading r = Read("1/(X-1)");
  // The domain, and the limits handed to the asymptotes below, are worked out without the flag.
  // Complete inputs would give four limits and two asymptotes, so an empty list can only come from
  // the cancellation.
  const analysis::NaturalDomain d = FindNaturalDomain(r);
  EXPECT_TRUE(LimitsAtDomainEnds(r, d, &cancel).empty());
  EXPECT_TRUE(analysis::FindAsymptotes(r, d, LimitsAtDomainEnds(r, d), &cancel).empty());
  EXPECT_TRUE(analysis::StudyWholeLine(r, &cancel).cancelled);
}

}  // namespace
