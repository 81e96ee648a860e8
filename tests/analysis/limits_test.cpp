// Limits at the ends of the natural domain, each worked out by hand: the
// value, the side, and whether the answer may call itself certain (a
// series is, a trend read off samples is not).
#include "domain_limits.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/fcalcd.h"

namespace {

using analysis::Limit;
using analysis::LimitValue;
using analysis::Side;

fcalcd::Reading Read(const std::string& formula) { return fcalcd::CheckSyntax(formula).Read(); }

std::vector<Limit> LimitsOf(const std::string& f) {
  const fcalcd::Reading r = Read(f);
  return analysis::LimitsAtDomainEnds(r, analysis::FindNaturalDomain(r));
}

// "-inf-: 0" reads lim x→−∞ = 0 (from the right of −∞ written "+"), "2=: 4"
// both sides of 2 agreeing, "0-: -inf" the left side of 0.
std::string Brief(const Limit& l) {
  std::string at = l.at.Infinite() ? (l.at.value > 0 ? "+inf" : "-inf")
                                   : analysis::PointText(l.at, '.');
  if (!l.at.Infinite()) at += l.side == Side::Left ? "-" : l.side == Side::Right ? "+" : "=";
  std::string value;
  switch (l.result.kind) {
    case LimitValue::Finite: value = analysis::PointText(l.result.value, '.'); break;
    case LimitValue::PlusInfinity: value = "+inf"; break;
    case LimitValue::MinusInfinity: value = "-inf"; break;
    case LimitValue::None: value = "none"; break;
    case LimitValue::Unknown: value = "?"; break;
  }
  return at + ": " + value + (l.result.certain ? "" : " ~");
}

std::string AllOf(const std::string& f) {
  std::string out;
  for (const Limit& l : LimitsOf(f)) out += (out.empty() ? "" : ", ") + Brief(l);
  return out;
}

struct LimitCase {
  const char* f;
  const char* limits;  // in order along x; "~" marks an estimate
};

const LimitCase kLimits[] = {
    {"1/(1+EXP(-X))", "-inf: 0, +inf: 1"},
    {"X*EXP(-X)", "-inf: -inf, +inf: 0"},
    {"EXP(-(X^(2)))", "-inf: 0, +inf: 0"},
    {"LN(X)/X", "0+: -inf, +inf: 0"},
    {"X*EXP(1/X)", "-inf: -inf, 0-: 0, 0+: +inf, +inf: +inf"},
    {"(X^(2)-4)/(X-2)", "-inf: -inf, 2=: 4, +inf: +inf"},
    {"SIN(1/X)", "-inf: 0, 0=: none ~, +inf: 0"},
    {"1/X", "-inf: 0, 0-: -inf, 0+: +inf, +inf: 0"},
    {"SQRT(X^(2)-4)", "-inf: +inf, −2-: 0, 2+: 0, +inf: +inf"},
    {"SIN(X)", "-inf: none, +inf: none"},
    {"EXP(X)*SIN(X)", "-inf: 0 ~, +inf: none ~"},
    {"X*SIN(1/X)", "-inf: 1, 0=: 0 ~, +inf: 1"},
    {"ARCCOS(X)", "−1+: π, 1-: 0"},
    {"(1+1/X)^(X)", "-inf: e, −1-: +inf ~, 0+: 1, +inf: e"},
    {"1/X^(2)", "-inf: 0, 0=: +inf, +inf: 0"},
    {"(X^(2)+1)/(X-1)", "-inf: -inf, 1-: -inf, 1+: +inf, +inf: +inf"},
    {"SIN(X)/X", "-inf: 0 ~, 0=: 1, +inf: 0 ~"},
    {"EXP(X)", "-inf: 0, +inf: +inf"},
    {"ARCTAN(X)", "-inf: −π/2 ~, +inf: π/2 ~"},
    {"X^(1/3)", "-inf: -inf, +inf: +inf"},  // the real cube root, from either side
    {"X^(2)/X^(5/3)", "-inf: -inf, 0=: 0, +inf: +inf"},
    {"(X-1)/SQRT(X^(2)-1)", "-inf: −1, −1-: -inf, 1+: 0, +inf: 1"},
    {"LN(X^(2)-2*X-1)", "-inf: +inf, 1 − √2-: -inf, 1 + √2+: -inf, +inf: +inf"},
    {"SQRT(X)*LN(X)", "0+: 0, +inf: +inf"},
    {"1/(X^(3)-2)", "-inf: 0, ∛2-: -inf, ∛2+: +inf, +inf: 0"},
    {"X^(X)", "0+: 1 ~, +inf: +inf ~"},
    {"1/SIN(X)", "-inf: none, +inf: none, 0-: -inf, 0+: +inf"},
    {"TAN(X)", "-inf: none, +inf: none, π/2-: +inf, π/2+: -inf"},
    // Exponentials of one class of growth: the power of e^x that leads
    // decides, whatever powers of x stand beside it.
    {"EXP(X)-X", "-inf: +inf, +inf: +inf"},
    {"EXP(2*X)-EXP(X)", "-inf: 0, +inf: +inf"},
    {"EXP(X)*X^(10)-EXP(2*X)", "-inf: 0, +inf: -inf"},
    {"EXP(X/2)-EXP(X)", "-inf: 0, +inf: -inf"},
    {"X^(2)*EXP(1/X)", "-inf: +inf, 0-: 0, 0+: +inf, +inf: +inf"},
    {"EXP(-1/X^(2))", "-inf: 1, 0=: 0, +inf: 1"},
    {"LN(X)*EXP(-X)", "0+: -inf, +inf: 0"},
    // Two classes (e^(x²) and e^x), a factor with no sign: left to the
    // samples, and said to be estimates.
    {"EXP(X^(2))-EXP(X)", "-inf: +inf ~, +inf: +inf ~"},
    // Periodic (sines, cosines, tangents of a·x + b alone, the a's in a
    // rational ratio) and two values proved apart: no limit, proved. A
    // constant one, or x outside them, is not.
    {"SIN(X)^(2)", "-inf: none, +inf: none"},
    {"SIN(X)+COS(2*X+1)/3", "-inf: none, +inf: none"},
    {"SIN(X)^(2)+COS(X)^(2)", "-inf: 1 ~, +inf: 1 ~"},
    {"SIN(X)+X/100", "-inf: -inf ~, +inf: +inf ~"},
    // Roots whose denominators 2 and 3 do not cover: in t to their power.
    {"(X-1)^(1/5)", "-inf: -inf, +inf: +inf"},
    {"X^(2/5)", "-inf: +inf, +inf: +inf"},
    {"1/(X-1)^(3/7)", "-inf: 0, 1-: -inf, 1+: +inf, +inf: 0"},  // (X-1)^(3/7) < 0 left of 1
};

TEST(Limits, AtTheEndsOfTextbookDomains) {
  for (const LimitCase& c : kLimits) {
    SCOPED_TRACE(c.f);
    EXPECT_EQ(AllOf(c.f), c.limits);
  }
}

}  // namespace
