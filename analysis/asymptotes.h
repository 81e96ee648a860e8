// The asymptotes a teacher reads off the limits: vertical where f runs to
// an infinity as x nears a point from one side, horizontal or oblique at
// -inf and at +inf each on its own (EXP(X) has y = 0 at -inf only), the
// oblique one y = m·x + q with m = lim f/x and q = lim (f - m·x).
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include <ginac/ginac.h>

#include "engine/reading.h"
#include "domain_limits.h"
#include "natural_domain.h"

namespace analysis {

struct Asymptote {
  enum Kind : std::uint8_t { Vertical, Horizontal, Oblique };
  Kind kind = Vertical;
  // Vertical: the line x = at, from `side` (Both where f runs off on either
  // side); with a period, every x = at + k·period (TAN).
  LinePoint at;
  Side side = Side::Both;
  bool periodic = false;
  GiNaC::ex period;
  // Horizontal and oblique: y = slope·x + intercept (slope 0 for a
  // horizontal one) at -inf (`atMinusInfinity`), at +inf, or both.
  LinePoint slope, intercept;
  bool atMinusInfinity = false;
  bool atPlusInfinity = false;
  bool certain = false;
};

// From the limits LimitsAtDomainEnds gave for the same reading and domain;
// the oblique ones need two limits more each, taken here.
std::vector<Asymptote> FindAsymptotes(const fcalcd::Reading& reading, const NaturalDomain& domain,
                                      const std::vector<Limit>& limits,
                                      const std::atomic<bool>* cancel = nullptr);

}  // namespace analysis
