#include "writing_order.h"

#include <algorithm>
#include <sstream>
#include <tuple>
#include <utility>

#include "analysis/symbolic.h"

namespace analysis {

namespace {

using GiNaC::ex;
using GiNaC::numeric;

bool IsX(const ex& e) { return e.is_equal(SymbolX()); }

// The whole power of X that multiplies a term: 2 for X^(2)*COS(X), -1 for
// SIN(X)/X, 0 for EXP(X).
int PowerOfX(const ex& e) {
  if (IsX(e)) return 1;
  if (GiNaC::is_exactly_a<GiNaC::power>(e) && IsX(e.op(0)) && GiNaC::is_exactly_a<numeric>(e.op(1)) &&
      GiNaC::ex_to<numeric>(e.op(1)).is_integer())
    return GiNaC::ex_to<numeric>(e.op(1)).to_int();
  int k = 0;
  if (GiNaC::is_exactly_a<GiNaC::mul>(e))
    for (const ex& f : e) k += PowerOfX(f);
  return k;
}

// Where a term goes in a sum: the terms that are no polynomial in X first,
// then the polynomial's; within each by falling powers of X.
int TermRank(const ex& e) {
  if (!e.is_polynomial(SymbolX())) return (1 << 20) + PowerOfX(e);
  return e.degree(SymbolX());
}

// Where a factor goes in a product, by its base: X and its powers, then
// sums, then the rest.
int FactorRank(const ex& base) {
  if (IsX(base)) return 0;
  if (GiNaC::is_exactly_a<GiNaC::add>(base)) return 1;
  return 2;
}

// Sorts `parts` by the key `of` gives each, worked out once a part.
template <typename Key, typename Of>
void SortByKey(std::vector<ex>& parts, Of of) {
  if (parts.size() < 2) return;
  std::vector<std::pair<Key, ex>> keyed;
  keyed.reserve(parts.size());
  for (const ex& part : parts) keyed.emplace_back(of(part), part);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < parts.size(); ++i) parts[i] = keyed[i].second;
}

}  // namespace

numeric CoefficientOf(const ex& term) {
  if (GiNaC::is_exactly_a<numeric>(term)) return GiNaC::ex_to<numeric>(term);
  numeric c = 1;
  if (GiNaC::is_exactly_a<GiNaC::mul>(term))
    for (const ex& f : term)
      if (GiNaC::is_exactly_a<numeric>(f)) c *= GiNaC::ex_to<numeric>(f);
  return c;
}

// The key of a factor base^exponent as written: its base in its own form.
std::string WritingOrder::FactorKey(const ex& f) {
  numeric unit = 1;
  const Factor own = Own(f, unit);
  if (own.second.is_equal(1)) return Key(own.first);
  return "^(" + Key(own.first) + "," + Key(own.second) + ",)";
}

const std::string& WritingOrder::Key(const ex& e) {
  const auto found = keys_.find(e);
  if (found != keys_.end()) return found->second;
  std::string key;
  std::vector<std::string> operands;
  if (GiNaC::is_exactly_a<GiNaC::mul>(e)) {
    // Its factors as written, with the number in front they then have.
    for (const ex& f : e)
      if (!GiNaC::is_exactly_a<numeric>(f)) operands.push_back(FactorKey(f));
    const numeric c = Coefficient(e);
    if (c != 1) operands.push_back(Key(c));
    std::sort(operands.begin(), operands.end());
    key = "*(";
  } else if (GiNaC::is_exactly_a<GiNaC::power>(e)) {
    key = FactorKey(e);
  } else if (GiNaC::is_exactly_a<GiNaC::add>(e)) {
    for (const ex& t : e) operands.push_back(Key(t));
    std::sort(operands.begin(), operands.end());
    key = "+(";
  } else if (GiNaC::is_a<GiNaC::function>(e)) {
    const std::string& name = GiNaC::ex_to<GiNaC::function>(e).get_name();
    // ABS(X-1) = ABS(1-X), whichever GiNaC holds.
    for (const ex& argument : e) operands.push_back(name == "abs" ? FactorKey(argument) : Key(argument));
    key = name + "(";
  } else {
    std::ostringstream printed;  // a number, a symbol, a constant
    printed << e;
    key = printed.str();
  }
  if (!operands.empty()) {
    for (const std::string& operand : operands) key += operand + ",";
    key += ")";
  }
  return keys_.emplace(e, std::move(key)).first->second;
}

// The key of a term without the number in front; "" for a number.
const std::string& WritingOrder::MonomialKey(const ex& term) {
  const auto found = monomialKeys_.find(term);
  if (found != monomialKeys_.end()) return found->second;
  std::string key;
  if (GiNaC::is_exactly_a<GiNaC::mul>(term)) {
    std::vector<std::string> operands;
    for (const ex& f : term)
      if (!GiNaC::is_exactly_a<numeric>(f)) operands.push_back(FactorKey(f));
    std::sort(operands.begin(), operands.end());
    if (operands.size() == 1) {
      key = operands.front();  // 2*X is keyed as X
    } else {
      key = "*(";
      for (const std::string& operand : operands) key += operand + ",";
      key += ")";
    }
  } else if (!GiNaC::is_exactly_a<numeric>(term)) {
    key = FactorKey(term);
  }
  return monomialKeys_.emplace(term, std::move(key)).first->second;
}

WritingOrder::Factor WritingOrder::Own(const ex& f, numeric& c) {
  using namespace GiNaC;
  Factor factor = is_exactly_a<power>(f) ? Factor(f.op(0), f.op(1)) : Factor(f, 1);
  if (!is_exactly_a<add>(factor.first) || !is_exactly_a<numeric>(factor.second) ||
      !ex_to<numeric>(factor.second).is_integer())
    return factor;
  numeric unit;
  Split(factor.first, unit, factor.first);
  c *= unit.power(ex_to<numeric>(factor.second));
  return factor;
}

numeric WritingOrder::Coefficient(const ex& term) {
  numeric c = CoefficientOf(term);
  if (GiNaC::is_exactly_a<GiNaC::mul>(term)) {
    for (const ex& f : term)
      if (!GiNaC::is_exactly_a<numeric>(f)) Own(f, c);
  } else if (!GiNaC::is_exactly_a<numeric>(term)) {
    Own(term, c);
  }
  return c;
}

void WritingOrder::SortTerms(std::vector<ex>& terms) {
  SortByKey<std::tuple<int, std::string, std::string>>(terms, [this](const ex& t) {
    return std::make_tuple(-TermRank(t), MonomialKey(t), Key(t));
  });
}

void WritingOrder::SortFactors(std::vector<Factor>& factors) {
  if (factors.size() < 2) return;
  std::vector<std::pair<std::pair<int, std::string>, Factor>> keyed;
  keyed.reserve(factors.size());
  for (const Factor& f : factors) {
    std::string key = Key(f.first);
    if (!f.second.is_equal(1)) key = "^(" + key + "," + Key(f.second) + ",)";
    keyed.push_back({{FactorRank(f.first), std::move(key)}, f});
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < factors.size(); ++i) factors[i] = keyed[i].second;
}

void WritingOrder::Split(const ex& sum, numeric& unit, ex& own) {
  const auto found = units_.find(sum);
  if (found != units_.end()) {
    unit = found->second.first;
    own = found->second.second;
    return;
  }
  std::vector<ex> terms(sum.begin(), sum.end());
  SortTerms(terms);
  bool rational = true;
  numeric numerators = 0, denominators = 1;
  for (const ex& t : terms) {
    const numeric c = Coefficient(t);
    if (!c.is_rational()) {
      rational = false;
      break;
    }
    numerators = GiNaC::gcd(numerators, c.numer());
    denominators = GiNaC::lcm(denominators, c.denom());
  }
  const numeric first = Coefficient(terms.front());
  const bool negative = first.is_real() && first.is_negative();
  unit = rational && !numerators.is_zero() ? numerators / denominators : numeric(1);
  if (negative) unit = -unit;
  if (unit == 1) {
    own = sum;
  } else {
    GiNaC::exvector divided;
    divided.reserve(terms.size());
    for (const ex& t : terms) divided.push_back(t / unit);
    own = GiNaC::add(divided);
  }
  units_.emplace(sum, std::make_pair(unit, own));
}


}  // namespace analysis
