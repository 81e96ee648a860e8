// The natural domain of f over the whole real line, as a teacher finds it:
// every divisor != 0, every logarithm's argument > 0, every square root's
// >= 0, ARCSIN and ARCCOS within [-1, 1], ARCCOSH's argument >= 1,
// ARCTANH's within (-1, 1), TAN where the cosine is not 0, a negative base
// only where the exponent gives a real power. Each condition's edges are
// the roots of its argument less a constant: worked out exactly where the
// argument is a rational function whose numerator factors into pieces of
// degree one and two (1 - √2, not 0,4142135624), proved with balls for a
// factor of higher degree, and searched for with balls over a wide window
// for anything else, which makes the answer an estimate. Between two edges
// f is defined throughout or nowhere, so one evaluation decides each stretch.
#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>
#include <string>
#include <optional>
#include <vector>

#include <ginac/ginac.h>

#include "engine/reading.h"

namespace analysis {

// A point of the line: x, or -inf / +inf (value ±HUGE_VAL). `exact` holds
// the number itself where it is known (1 - √2, π/2), for the texts and for
// the limits taken there.
struct LinePoint {
  double value = 0;
  bool isExact = false;
  GiNaC::ex exact;
  long double precise = 0;  // value to long double's precision

  bool Infinite() const { return value == HUGE_VAL || value == -HUGE_VAL; }
  static LinePoint Exactly(const GiNaC::ex& e);
  static LinePoint Approximately(long double x);
  static LinePoint Infinity(bool positive);
};

struct DomainInterval {
  LinePoint from, to;  // from <= to; from == to for one point
  bool fromClosed = false;
  bool toClosed = false;
};

// x != first + k·period for every whole k: the poles of TAN(a·X + b).
struct PeriodicExclusion {
  GiNaC::ex first;
  GiNaC::ex period;  // > 0
};

struct NaturalDomain {
  enum Outcome : std::uint8_t {
    Found,
    TooComplex,  // past the bounds of symbolic.h: nothing was worked out
    Cancelled,
  };
  Outcome outcome = Found;
  std::vector<DomainInterval> intervals;  // in order, disjoint, none touching
  // Points left out without end (TAN(X)): listed apart, the intervals not
  // cut at them.
  std::vector<PeriodicExclusion> periodic;
  // Every edge is exact or proved, and there are none beyond the search.
  bool certain = true;
};

NaturalDomain FindNaturalDomain(const fcalcd::Reading& reading,
                                const std::atomic<bool>* cancel = nullptr);

// The x where a formula is 0 or would be, worked out exactly by undoing its
// steps (LN(SIN(X)) = 0 where SIN(X) = 1: π/2 + 2kπ), none where a step
// cannot be undone or a root is only found by the balls. Not checked
// against the formula's domain: a point may lie where it has no value.
struct ExactZeros {
  std::vector<LinePoint> points;
  std::vector<PeriodicExclusion> periodic;  // x = first + k·period
};
std::optional<ExactZeros> SolveZerosExactly(const fcalcd::Reading& reading);

// The operations of `reading` that `top` is made of, as a reading of its
// own: the argument of a logarithm, the divisor of a fraction.
fcalcd::Reading SubReading(const fcalcd::Reading& reading, std::uint32_t top);

// The number as a teacher writes it: "2", "−3/2", "1 − √2", "(1 + √5)/2",
// "π/2", else 10 significant digits with `separator`; "−∞", "+∞".
std::string PointText(const LinePoint& p, char separator);
std::string ExactText(const GiNaC::ex& e, char separator);

// "ℝ", "x ≠ 2", "x > 0", "x ≤ −2 ∨ x ≥ 2", "−1 ≤ x ≤ 1", "x ≠ −1 ∧ x ≠ 1",
// "x > 0 ∧ x ≠ 1", "x ≠ π/2 + kπ"; "∅" where f is nowhere defined.
std::string NaturalDomainText(const NaturalDomain& domain, char separator);

}  // namespace analysis
