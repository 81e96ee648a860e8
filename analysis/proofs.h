// What ball arithmetic proves for the study (certified_zeros.h): the zeros
// of f, of f′ and of f″ over the view, and the points where the natural
// domain may lose a single double that no sampling would hit, where a
// divisor or the argument of a logarithm or of a square root vanishes:
// (X^(2)-4)/(X-2) at 2.
#pragma once

#include <cstdint>
#include <vector>

#include "budget.h"
#include "certified_zeros.h"
#include "engine/reading.h"

namespace analysis {

struct Proof {
  bool complete = false;  // every zero of the range lies in one of `zeros`
  std::vector<IsolatedZero> zeros;

  // A proved zero whose interval, widened by `slack` each way, holds x.
  const IsolatedZero* CertainAt(double x, double slack) const;
};

// The zeros of `f` over [lo, hi], with `derivative` (when given) for their
// uniqueness, in at most about `seconds`: the number of intervals is what
// fits in them at the cost of one enclosure of f over the range. Raises
// Stopped when the caller cancels.
Proof ProveZeros(const fcalcd::Reading& f, const fcalcd::Reading* derivative, double lo, double hi,
                 Budget& budget, double seconds);

struct DomainCuts {
  std::vector<double> points;  // where f is to be read: each zero's plainest double and its ends
  std::vector<IsolatedZero> proved;  // the zeros proved
  std::vector<std::uint32_t> provedNodes;  // the node each of `proved` is a zero of
  std::vector<std::uint32_t> nodes;        // the nodes whose zeros were sought
  // Where a divisor vanishes or may (an undecided interval where it is
  // defined: ABS(X-1.003) never changes sign): a pole may stand there.
  std::vector<IsolatedZero> divisorZeros;
};

// The zeros over [lo, hi] of every divisor, every argument of LN, LOG,
// LOGDUE and SQRT and every base of a power that holds X, within about
// `seconds` all together.
DomainCuts FindDomainCuts(const fcalcd::Reading& f, double lo, double hi, Budget& budget,
                          double seconds);

// The zeros of f over [lo, hi] that algebra gives exactly (LN(SIN(X)) at
// π/2 + 2kπ, 1 - COS(X) at 2kπ), each at the double nearest it and kept
// where f is defined on the doubles about it: proved, also where f only
// touches 0 and the balls cannot tell. Not `complete`; empty past
// kMostExactZeros.
constexpr std::size_t kMostExactZeros = 200;
Proof ProveExactZeros(const fcalcd::Reading& f, double lo, double hi);

// The nodes whose zeros are zeros of f wherever f is defined: f is a
// product of them, the numerator of a quotient, their negation, a power of
// them with a constant exponent above 0 (SIN(X) in SIN(X)^(2)) or a
// function that is 0 at 0 of them (ABS, SIN, SQRT...). The root itself is
// not among them.
std::vector<std::uint32_t> ZeroFactors(const fcalcd::Reading& f);

// The proved zeros of f's factors (ZeroFactors) over [lo, hi] where f is
// defined all over their interval: zeros of f, proved also where f never
// changes sign (SIN(X)^(2) at π). The factors whose zeros `cuts` sought
// are taken from it; the others are sought within about `seconds`. Not
// `complete`: f may have other zeros.
Proof ProveFactorZeros(const fcalcd::Reading& f, const DomainCuts& cuts, double lo, double hi,
                       Budget& budget, double seconds);

// Whether f is exactly 0 at the double x: its ball there is the one number 0.
bool ProvedZeroAt(const fcalcd::Reading& f, double x);

}  // namespace analysis
