// One formula, one text. GiNaC keeps the operands of a sum or a product in
// an order that hangs on hash values seeded from where its objects lie in
// memory, so it changes from one run to the next; and its rewritings
// (normal, factor) hand back equal answers whose sums differ by a sign or a
// number moved from one factor to another, depending on that order. What
// this program writes is ordered and signed here instead, from the
// expression's structure alone: no order decided below reads GiNaC's
// order, its hashes or its ex::compare (the caches only look parts up).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <ginac/ginac.h>

namespace analysis {

// The order things are written in, with the keys it is made from kept, so a
// part is keyed once however deep it lies and however often it recurs.
class WritingOrder {
public:
  // A text that tells `e` from every expression not equal to it: the
  // operands' keys of a sum or a product sorted, those of a power or a
  // function in their places, each sum that multiplies keyed in its own
  // form, so that the key is the same whichever sign GiNaC gave it.
  const std::string& Key(const GiNaC::ex& e);

  // A sum's terms as written: the terms that are no polynomial in X first,
  // then the polynomial's, each by falling powers of X (X^(2)*COS(X) before
  // X*SIN(X) before COS(X)); within one power by their key without the
  // number in front, so that S and -S run in the same order.
  void SortTerms(std::vector<GiNaC::ex>& terms);

  // A product's factors, each a base and its exponent, as written: X and
  // its powers, then sums, then the rest, as 2*X*(X-1)*EXP(X); within each
  // by their key. They are kept apart because GiNaC would turn a sum's own
  // form back to its liking inside a power it builds ((X-1)^2 may come back
  // as (1-X)^2).
  using Factor = std::pair<GiNaC::ex, GiNaC::ex>;
  void SortFactors(std::vector<Factor>& factors);

  // sum = unit*own, `own` the sum's own form: its first term (as SortTerms
  // puts them) positive and, where the numbers in front are all rational,
  // those numbers whole and without a common divisor. GiNaC itself turns a
  // sum inside a product to its own liking ((1-X)*EXP(X) or
  // -(X-1)*EXP(X), as its order of the run falls), so the writer settles
  // each sum's sign and number here, on the parts it writes.
  void Split(const GiNaC::ex& sum, GiNaC::numeric& unit, GiNaC::ex& own);

  // A factor as base and exponent, a sum for a base put in its own form
  // where the exponent is whole, the unit (raised to that power) gathered
  // into `c`.
  Factor Own(const GiNaC::ex& factor, GiNaC::numeric& c);

  // The number in front of a term once its sums are in their own forms:
  // the same whichever sign GiNaC gave them.
  GiNaC::numeric Coefficient(const GiNaC::ex& term);

private:
  std::map<GiNaC::ex, std::string, GiNaC::ex_is_less> keys_;
  std::map<GiNaC::ex, std::string, GiNaC::ex_is_less> monomialKeys_;
  std::map<GiNaC::ex, std::pair<GiNaC::numeric, GiNaC::ex>, GiNaC::ex_is_less> units_;

  const std::string& MonomialKey(const GiNaC::ex& term);
  std::string FactorKey(const GiNaC::ex& factor);
};

// The number in front of a term: a product's numeric factor, the number
// itself, or 1.
GiNaC::numeric CoefficientOf(const GiNaC::ex& term);

}  // namespace analysis
