// Limits at the ends of the natural domain, each worked out by hand: the
// value, the side, and whether the answer may call itself certain (a
// series is, a trend read off samples is not).
#include "domain_limits.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/symbolic.h"
#include "engine/fcalcd.h"
#include "real_reading.h"

namespace {

using analysis::Limit;
using analysis::LinePoint;
using analysis::LimitValue;
using analysis::Side;

fcalcd::Reading Read(const std::string& formula) { return fcalcd::CheckSyntax(formula).Read(); }

std::vector<Limit> LimitsOf(const std::string& f) {
  const fcalcd::Reading r = Read(f);
  return analysis::LimitsAtDomainEnds(r, analysis::FindNaturalDomain(r));
}

// "π/2", "+inf", "none", with " ~" after an estimate.
std::string ValueText(const LimitValue& v) {
  std::string value;
  switch (v.kind) {
    case LimitValue::Finite: value = analysis::PointText(v.value, '.'); break;
    case LimitValue::PlusInfinity: value = "+inf"; break;
    case LimitValue::MinusInfinity: value = "-inf"; break;
    case LimitValue::None: value = "none"; break;
    case LimitValue::Unknown: value = "?"; break;
  }
  return value + (v.certain ? "" : " ~");
}

// "-inf-: 0" reads lim x→−∞ = 0 (from the right of −∞ written "+"), "2=: 4"
// both sides of 2 agreeing, "0-: -inf" the left side of 0.
std::string Brief(const Limit& l) {
  std::string at = l.at.Infinite() ? (l.at.value > 0 ? "+inf" : "-inf")
                                   : analysis::PointText(l.at, '.');
  if (!l.at.Infinite()) at += l.side == Side::Left ? "-" : l.side == Side::Right ? "+" : "=";
  return at + ": " + ValueText(l.result);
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
    {"(1+1/X)^(X)", "-inf: e, −1-: +inf, 0+: 1, +inf: e"},
    {"1/X^(2)", "-inf: 0, 0=: +inf, +inf: 0"},
    {"(X^(2)+1)/(X-1)", "-inf: -inf, 1-: -inf, 1+: +inf, +inf: +inf"},
    {"SIN(X)/X", "-inf: 0 ~, 0=: 1, +inf: 0 ~"},
    {"EXP(X)", "-inf: 0, +inf: +inf"},
    {"ARCTAN(X)", "-inf: −π/2, +inf: π/2"},
    {"X^(1/3)", "-inf: -inf, +inf: +inf"},  // the real cube root, from either side
    {"X^(2)/X^(5/3)", "-inf: -inf, 0=: 0, +inf: +inf"},
    {"(X-1)/SQRT(X^(2)-1)", "-inf: −1, −1-: -inf, 1+: 0, +inf: 1"},
    {"LN(X^(2)-2*X-1)", "-inf: +inf, 1 − √2-: -inf, 1 + √2+: -inf, +inf: +inf"},
    {"SQRT(X)*LN(X)", "0+: 0, +inf: +inf"},
    {"1/(X^(3)-2)", "-inf: 0, ∛2-: -inf, ∛2+: +inf, +inf: 0"},
    {"X^(X)", "0+: 1 ~, +inf: +inf"},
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
    // samples, and said to be estimates, where the operands' limits leave
    // ∞ - ∞; at -∞ they give ∞ + 0.
    {"EXP(X^(2))-EXP(X)", "-inf: +inf, +inf: +inf ~"},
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
    // Logarithms of t, where the series fails and the samples, converging
    // as slowly as 1/ln, would read an infinity: the operands' limits.
    {"1/LN(X)", "0+: 0, 1-: -inf, 1+: +inf, +inf: 0"},
    {"1/LN(LN(X))", "1+: 0, e-: -inf, e+: +inf, +inf: 0"},
    {"LN(LN(X))", "1+: -inf, +inf: +inf"},
    {"ARCTAN(1/X)", "-inf: 0, 0-: −π/2, 0+: π/2, +inf: 0"},
    {"LN(EXP(X)+1)", "-inf: 0, +inf: +inf"},
};

TEST(Limits, AtTheEndsOfTextbookDomains) {
  for (const LimitCase& c : kLimits) {
    SCOPED_TRACE(c.f);
    EXPECT_EQ(AllOf(c.f), c.limits);
  }
}

struct OneSidedCase {
  const char* f;
  const char* at;  // "+inf", "-inf" or a whole number
  Side side;
  const char* value;  // as ValueText writes it
};

// One side of one point, the point an end of f's domain or a point inside
// it, `room` 1 to the domain's next edge.
const OneSidedCase kOneSided[] = {
    {"1/LN(X)", "0", Side::Right, "0"},
    {"1/LN(X)", "+inf", Side::Left, "0"},
    {"X/LN(X)", "0", Side::Right, "0"},
    {"1/LN(LN(X))", "1", Side::Right, "0"},
    {"EXP(1/X)", "0", Side::Left, "0"},
    {"EXP(1/X)", "0", Side::Right, "+inf"},
    // The side a limit 0 is reached from, carried through sums, functions
    // and powers to a reciprocal: 1/ln x -> 0⁺ at +∞, 0⁻ at 0⁺; 1 + 1/x
    // -> 0⁺ at -1⁻.
    {"1/ARCTAN(1/LN(X))", "+inf", Side::Left, "+inf"},
    {"1/ARCTAN(1/LN(X))", "0", Side::Right, "-inf"},
    {"1/(1-EXP(1/LN(X)))", "+inf", Side::Left, "-inf"},
    {"(1+1/X)^(X)", "-1", Side::Left, "+inf"},
    {"1/ABS(LN(X))", "+inf", Side::Left, "0"},
    {"1/SIN(1/LN(X))", "+inf", Side::Left, "+inf"},
    {"1/(1-COS(1/LN(X)))", "+inf", Side::Left, "+inf"},
    // The real root of an odd index keeps the sign; a variable exponent
    // goes through e^(v·ln u).
    {"LN(X)^(1/3)", "0", Side::Right, "-inf"},
    {"2^(LN(X))", "0", Side::Right, "0"},
    {"X^(X)", "+inf", Side::Left, "+inf"},
    // Elementary functions at the ends of their arguments' ranges, and
    // continuous ones at a finite limit.
    {"TANH(LN(X))", "0", Side::Right, "−1"},
    {"ARCSINH(LN(X))", "+inf", Side::Left, "+inf"},
    {"COSH(1/LN(X))", "+inf", Side::Left, "1"},
    {"ARCCOS(1/LN(X))", "+inf", Side::Left, "π/2"},
    {"ARCTANH(1-1/LN(X))", "+inf", Side::Left, "+inf"},
    {"SQRT(LN(LN(X)))", "+inf", Side::Left, "+inf"},
    // An operand the rules leave open (0·∞ in SIN(X)/X), its limit from
    // the series, with the side of a 0: (x - sin x)/x -> 0⁺.
    {"LN(SIN(X)/X)/LN(X)", "0", Side::Right, "0"},
    {"1/ARCTAN((X-SIN(X))/X)+1/LN(X)", "0", Side::Right, "+inf"},
    // ∞/∞, which the rules leave open, from the series whose leading
    // coefficient is a fraction of log t: -t^(-1)/log t.
    {"X/LN(X)", "+inf", Side::Left, "+inf"},
    {"1/(X*LN(X))", "0", Side::Right, "-inf"},
    {"SQRT(X)/LN(X)^(3)", "+inf", Side::Left, "+inf"},
    {"LN(X)/(1+LN(X))", "0", Side::Right, "1"},
    // The logarithm of what runs off as a power of t, split into that
    // power's log t and the logarithm of the rest: ln(1 + 1/t) = -log t +
    // ln(1 + t).
    {"LN(1+X)/X", "+inf", Side::Left, "0"},
    {"X*LN(1+1/X)", "-inf", Side::Right, "1"},
    // What neither settles (∞ - ∞ of logarithms, a sine at ∞) stays an
    // estimate.
    {"LN(X)-LN(LN(X))", "+inf", Side::Left, "+inf ~"},
    {"SIN(LN(X))", "0", Side::Right, "none ~"},
};

TEST(Limits, OneSideOfAPoint) {
  for (const OneSidedCase& c : kOneSided) {
    SCOPED_TRACE(std::string(c.f) + " at " + c.at);
    const fcalcd::Reading r = Read(c.f);
    const analysis::RealReading real(r);
    const analysis::LimitTarget target{analysis::MathematicalReading(r),
                                       analysis::EvaluateRealReading, &real};
    const std::string at = c.at;
    const LinePoint point = at == "+inf"   ? LinePoint::Infinity(true)
                            : at == "-inf" ? LinePoint::Infinity(false)
                                           : LinePoint::Exactly(std::stoi(at));
    EXPECT_EQ(ValueText(analysis::OneSidedLimit(target, point, c.side, 1)), c.value);
  }
}

}  // namespace
