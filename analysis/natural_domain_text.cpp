// The texts of the natural domain: its numbers in the exact forms a
// teacher writes (1 − √2, π/2, ∛2) and its conditions joined as a teacher
// joins them ("x > 0 ∧ x ≠ 1", "x ≤ −2 ∨ x ≥ 2").
#include <sstream>
#include <string>
#include <vector>

#include "natural_domain.h"
#include "numeric/number_text.h"

namespace analysis {

using GiNaC::ex;
using GiNaC::numeric;

namespace {

std::string Minus() { return "\u2212"; }

std::string DecimalText(double v, char separator) {
  std::string text = ::numeric::FloatToStrDigits(v, 10, separator);
  // Only a leading ASCII minus is swapped, so decimals carry the same sign that IntegerText
  // writes.
  if (!text.empty() && text[0] == '-') text = Minus() + text.substr(1);
  return text;
}

// e = a + b·unit with rational a, b and unit √n or π.
bool SplitSurd(const ex& e, numeric& a, numeric& b, ex& unit) {
  // Roots are accepted only of index 2, 3 or 4 over a positive integer, the ones ExactText has a
  // sign for.
  const auto isUnit = [](const ex& u) {
    if (u.is_equal(GiNaC::Pi)) return true;
    return GiNaC::is_exactly_a<GiNaC::power>(u) && GiNaC::is_a<numeric>(u.op(0)) &&
           GiNaC::ex_to<numeric>(u.op(0)).is_pos_integer() &&
           (u.op(1).is_equal(numeric(1, 2)) || u.op(1).is_equal(numeric(1, 3)) ||
            u.op(1).is_equal(numeric(1, 4)));
  };
  const auto term = [&](const ex& t) {
    if (GiNaC::is_exactly_a<numeric>(t)) {
      // A floating constant has no exact form, so it fails the split and ExactText falls back to
      // decimals.
      if (!GiNaC::ex_to<numeric>(t).is_rational()) return false;
      a += GiNaC::ex_to<numeric>(t);
      return true;
    }
    ex u = t;
    numeric c = 1;
    // GiNaC keeps a product's numeric factor as its last operand, so 3·√2 is read as u = √2 and c
    // = 3; a bare root keeps c = 1.
    if (GiNaC::is_exactly_a<GiNaC::mul>(t) && t.nops() == 2 && GiNaC::is_exactly_a<numeric>(t.op(1)) &&
        GiNaC::ex_to<numeric>(t.op(1)).is_rational()) {
      u = t.op(0);
      c = GiNaC::ex_to<numeric>(t.op(1));
    }
    // One unit per expression: in √2 + √3 the second term meets unit = √2 and the split fails.
    if (!isUnit(u) || (!unit.is_zero() && !unit.is_equal(u))) return false;
    unit = u;
    b += c;
    return true;
  };
  // The outputs are reset here and may be left half filled when the split fails, so callers read
  // them only on true.
  a = 0;
  b = 0;
  unit = 0;
  if (GiNaC::is_exactly_a<GiNaC::add>(e)) {
    for (const ex& t : e)
      if (!term(t)) return false;
    return true;
  }
  return term(e);
}

std::string IntegerText(const numeric& n) {
  std::ostringstream s;
  s << GiNaC::abs(n);
  return (n.is_negative() ? Minus() : std::string()) + s.str();
}

}  // namespace

std::string ExactText(const ex& e, char separator) {
  // SplitSurd knows no power of e, so these two are caught first; otherwise they would come out as
  // decimals.
  if (e.is_equal(GiNaC::exp(ex(1)))) return "e";
  if (e.is_equal(GiNaC::exp(ex(-1)))) return "1/e";
  numeric a, b;
  ex unit;
  const ex expanded = GiNaC::expand(e);
  if (SplitSurd(expanded, a, b, unit)) {
    // One denominator serves both terms: 1/2 + √5/2 gives d = 2, A = 1, B = 1 and the text (1 +
    // √5)/2. A zero term has denominator 1 and leaves d to the other.
    const numeric d = GiNaC::lcm(a.denom(), b.denom());
    const numeric A = a * d, B = b * d;
    std::string unitText = "π";
    // With B = 0 the unit may still be 0, which has no operands to read.
    if (!B.is_zero() && !unit.is_equal(GiNaC::Pi)) {
      std::ostringstream s;
      s << unit.op(0);
      const numeric index = GiNaC::ex_to<numeric>(unit.op(1)).denom();
      unitText = (index.is_equal(3) ? "∛" : index.is_equal(4) ? "∜" : "√") + s.str();
    }
    std::string inner;
    int terms = 0;
    // Zero itself must still be written, so A = 0 is left out only when a unit term follows.
    if (!A.is_zero() || B.is_zero()) {
      inner = IntegerText(A);
      ++terms;
    }
    if (!B.is_zero()) {
      const numeric magnitude = GiNaC::abs(B);
      const std::string coefficient = magnitude.is_equal(1) ? "" : IntegerText(magnitude);
      if (terms == 0)
        inner = (B.is_negative() ? Minus() : "") + coefficient + unitText;
      else
        inner += (B.is_negative() ? " " + Minus() + " " : " + ") + coefficient + unitText;
      ++terms;
    }
    if (d.is_equal(1)) return inner;
    std::ostringstream s;
    s << d;
    return (terms > 1 ? "(" + inner + ")" : inner) + "/" + s.str();
  }
  // With no single-unit form the value is computed and written in decimals, or as ? when it is not
  // a real number.
  const ex v = GiNaC::evalf(e);
  if (!GiNaC::is_a<numeric>(v) || !GiNaC::ex_to<numeric>(v).is_real()) return "?";
  return DecimalText(GiNaC::ex_to<numeric>(v).to_double(), separator);
}

std::string PointText(const LinePoint& p, char separator) {
  if (p.value == HUGE_VAL) return "+∞";
  if (p.value == -HUGE_VAL) return Minus() + "∞";
  if (p.isExact) return ExactText(p.exact, separator);
  return DecimalText(p.value, separator);
}

namespace {

std::string PeriodicText(const PeriodicExclusion& p, char separator) {
  numeric a, b;
  ex unit;
  std::string step;
  // A rational multiple of π puts k into the numerator: 2π/3 splits into b = 2/3 and reads 2kπ/3,
  // and π reads kπ.
  if (SplitSurd(GiNaC::expand(p.period), a, b, unit) && a.is_zero() && unit.is_equal(GiNaC::Pi)) {
    std::ostringstream numer, denom;
    numer << b.numer();
    denom << b.denom();
    step = (b.numer().is_equal(1) ? "" : numer.str()) + "kπ" +
           (b.denom().is_equal(1) ? "" : "/" + denom.str());
  } else {
    step = "k·" + ExactText(p.period, separator);
  }
  if (p.first.is_zero()) return "x ≠ " + step;
  return "x ≠ " + ExactText(p.first, separator) + " + " + step;
}

// One run of intervals split only by single points left out: "x > 0 ∧ x ≠ 1".
std::string GroupText(const std::vector<DomainInterval>& group, char separator, bool several) {
  const DomainInterval& first = group.front();
  const DomainInterval& last = group.back();
  const std::string from = PointText(first.from, separator);
  const std::string to = PointText(last.to, separator);
  std::vector<std::string> parts;
  const bool lower = !first.from.Infinite(), upper = !last.to.Infinite();
  // A lone interval with equal ends is a single point, written x = 2 rather than 2 ≤ x ≤ 2.
  if (lower && upper && group.size() == 1 && first.from.value == first.to.value)
    parts.push_back("x = " + from);
  else if (lower && upper)
    parts.push_back(from + (first.fromClosed ? " ≤ " : " < ") + "x" +
                    (last.toClosed ? " ≤ " : " < ") + to);
  else if (lower)
    parts.push_back(std::string("x ") + (first.fromClosed ? "≥ " : "> ") + from);
  else if (upper)
    parts.push_back(std::string("x ") + (last.toClosed ? "≤ " : "< ") + to);
  // Inside a group each interval starts at the point where the previous one ended, so its start is
  // the point left out.
  for (std::size_t i = 1; i < group.size(); ++i)
    parts.push_back("x ≠ " + PointText(group[i].from, separator));
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : " ∧ ") + part;
  if (text.empty()) text = "ℝ";
  return several && parts.size() > 1 ? "(" + text + ")" : text;
}

}  // namespace

std::string NaturalDomainText(const NaturalDomain& domain, char separator) {
  if (domain.intervals.empty()) return "∅";
  std::vector<std::vector<DomainInterval>> groups;
  for (const DomainInterval& i : domain.intervals) {
    // Intervals join when both ends are open at the very same double: (0, 1) and (1, +∞) make one
    // group. Only the previous interval is compared, so the list must come in increasing order.
    const bool joins = !groups.empty() && !groups.back().back().toClosed && !i.fromClosed &&
                       groups.back().back().to.value == i.from.value;
    if (!joins) groups.emplace_back();
    groups.back().push_back(i);
  }
  std::string text;
  for (const auto& group : groups)
    text += (text.empty() ? "" : " ∨ ") + GroupText(group, separator, groups.size() > 1);
  for (const PeriodicExclusion& p : domain.periodic) {
    const std::string clause = PeriodicText(p, separator);
    // ℝ says nothing beside an exclusion, so the clause replaces it instead of being joined to it.
    text = text == "ℝ" ? clause : text + " ∧ " + clause;
  }
  return text;
}


}  // namespace analysis
