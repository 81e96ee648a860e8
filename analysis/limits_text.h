// The report's lines and the JSON of the natural domain, the limits at its
// ends and the asymptotes, in the words of a student's "studio di funzione".
// Numbers as natural_domain.h writes them (exact forms where known, else 10
// significant digits with the locale's separator); an estimate says so.
#pragma once

#include <string>
#include <vector>

#include "asymptotes.h"
#include "domain_limits.h"
#include "natural_domain.h"

namespace analysis {

// "Dominio: x ≠ 1", "Dominio: x > 0 (stima)".
std::string DomainLine(const NaturalDomain& domain, char separator);

// "lim x→−∞ f(x) = 0", "lim x→0⁺ f(x) = +∞", "lim x→2 f(x) = 4",
// "lim x→0 f(x) non esiste", with " (stima)" after an estimate.
std::string LimitLine(const Limit& limit, char separator);

// "Asintoto verticale: x = 1", "Asintoto verticale: x = π/2 + kπ",
// "Asintoto orizzontale per x → −∞: y = 0",
// "Asintoto obliquo per x → ±∞: y = x + 1".
std::string AsymptoteLine(const Asymptote& asymptote, char separator);

// {"text": "x ≠ 1", "intervals": [[from, to, from_closed, to_closed], ...],
//  "periodic": [[first, period], ...], "certain": true}, the ends numbers
// or "-inf" / "+inf"; "periodic" the x ≠ first + k·period the intervals
// are not cut at.
std::string NaturalDomainJson(const NaturalDomain& domain);

// [{"at": number|"-inf"|"+inf", "side": "-"|"+"|"both",
//   "value": number|"-inf"|"+inf"|"none"|null, "certain": bool}, ...];
// at an infinity the side is the one x comes from ("-" at +inf).
std::string LimitsJson(const std::vector<Limit>& limits);

// [{"kind": "vertical", "x": number, "side": ..., "period": number|null}
//  or {"kind": "horizontal"|"oblique", "slope": m, "intercept": q,
//      "at": "-inf"|"+inf"|"both"}, each with "certain"].
std::string AsymptotesJson(const std::vector<Asymptote>& asymptotes);

}  // namespace analysis
