// The zeros of f on [a, b], proved with ball arithmetic (ball_reading.h)
// rather than found by sampling: a sub-interval whose enclosure of f leaves
// out 0 holds no zero and is dropped; one where f is defined and continuous,
// of opposite signs at its ends and (given f′) with an enclosure of f′ that
// leaves out 0 holds exactly one. What neither rule settles is halved, down
// to a resolution, and what is left then is given back as undecided: a
// double zero such as that of (X-1)^(2) at 1, which touches the axis without
// crossing it, never changes sign and is never proved.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/reading.h"

namespace analysis {

struct IsolatedZero {
  double lower = 0;  // the interval, [lower, upper]; a point for an exact zero
  double upper = 0;
  bool certain = false;  // a zero of f is proved to lie in it
  bool unique = false;   // and only one (f′ keeps one sign there, or a point)
  // f is defined over the whole interval: an undecided interval that is
  // not may hold an edge of the domain or a pole rather than a zero.
  bool defined = false;
};

struct ZeroIsolation {
  enum Outcome : std::uint8_t {
    Complete,     // every zero of [a, b] lies in one of `zeros`
    OutOfBudget,  // the intervals ran out first: `zeros` is not the whole list
    Cancelled,    // the caller stopped it: `zeros` is not the whole list
  };
  Outcome outcome = Complete;
  std::vector<IsolatedZero> zeros;  // in order along x; neighbours not both alone merged
  std::size_t intervals = 0;        // sub-intervals examined
};

struct IsolationLimits {
  std::size_t maxIntervals = 20000;
  // An interval narrower than this share of b - a is not halved again.
  double resolution = 1e-12;
  long precision = 128;  // bits of the balls
  // A zero proved alone is then narrowed by halving, down to the
  // resolution, with at most this many point evaluations; 0 keeps the
  // interval that proved it.
  int narrowSteps = 64;
};

// `fPrime`, when given, is the reading of f′; without it a sign change proves
// a zero but not that it is the only one. [a, b] with a <= b; a range that is
// not (reversed, NaN) holds nothing to search and gives no zero.
ZeroIsolation IsolateZeros(const fcalcd::Reading& f, const fcalcd::Reading* fPrime, double a,
                           double b, const IsolationLimits& limits = {},
                           const std::atomic<bool>* cancel = nullptr);

}  // namespace analysis
