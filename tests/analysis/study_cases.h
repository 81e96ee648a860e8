// What the study tests share: studying a text, the mathematical reading's
// verdict at a double and at its neighbours, and the checks every study must
// pass whatever the formula (zeros where f is 0 or changes sign, gap ends on
// the last double outside the domain, extrema at f's values).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/fcalcd.h"
#include "analysis/study.h"
#include "real_reading.h"

namespace studytest {

inline analysis::Study StudyOf(const std::string& text, double lo = -10, double hi = 10,
                               analysis::StudyOptions options = {}) {
  const fcalcd::Formula formula = fcalcd::CheckSyntax(text);
  EXPECT_TRUE(formula.Accepted()) << text;
  // The 2 s a study may take are wall-clock time: a sanitized build on a busy
  // machine can spend them on one long formula, and what these tests check is
  // what the study finds, so the clock stops none of them unless a test sets
  // its own limit.
  if (options.maxSeconds == analysis::StudyOptions{}.maxSeconds) options.maxSeconds = 600;
  return analysis::StudyFunction(formula, lo, hi, options);
}

inline double Up(double x) { return std::nextafter(x, std::numeric_limits<double>::infinity()); }
inline double Down(double x) { return std::nextafter(x, -std::numeric_limits<double>::infinity()); }

// f's value at x as the study reads it (past the double range, the largest
// double), or NaN outside the domain (for comparisons only).
inline double Value(const std::string& text, double x) {
  const analysis::RealValue v = analysis::EvaluateReal(fcalcd::CheckSyntax(text).Read(), x);
  constexpr long double kLargest = std::numeric_limits<double>::max();
  if (v.kind == analysis::RealValue::OutOfRange) return std::numeric_limits<double>::max();
  if (v.kind != analysis::RealValue::Value) return std::numeric_limits<double>::quiet_NaN();
  return static_cast<double>(std::max(-kLargest, std::min(kLargest, v.value)));
}

inline bool Defined(const std::string& text, double x) { return !std::isnan(Value(text, x)); }

// f is 0 at x, or its sign changes between x and a neighbour.
inline bool EngineZeroAt(const std::string& text, double x) {
  const double v = Value(text, x);
  if (v == 0) return true;
  for (const double n : {Down(x), Up(x)}) {
    const double w = Value(text, n);
    if (!std::isnan(v) && !std::isnan(w) && v * w < 0) return true;
  }
  return false;
}

// The long doubles' value of f, or the one the study worked out again in
// more bits where they cancelled (LN(SIN(X)) at π/2 is -1.9E-33, not 0).
inline bool SameValue(double longDoubles, double studied) {
  return longDoubles == studied ||
         std::fabs(longDoubles - studied) <= 1e-9 * std::max(1.0, std::fabs(longDoubles));
}

// What holds for every study, whatever the formula.
inline void ExpectSound(const std::string& text, const analysis::Study& s) {
  ASSERT_EQ(s.outcome, analysis::StudyOutcome::Complete) << text;
  for (const analysis::Zero& z : s.zeros) {
    if (z.kind == analysis::Zero::Kind::Interval) {
      EXPECT_EQ(Value(text, z.x), 0) << text << " interval from " << z.x;
      EXPECT_EQ(Value(text, z.to), 0) << text << " interval to " << z.to;
    } else {
      // A zero that touches the axis between doubles (SIN(X)^(2) at π),
      // proved through a factor of f or not, and one the proofs could not
      // settle, have |f| tiny, not 0; a proved crossing is where f is 0 or
      // changes sign.
      const bool tinyAllowed = !z.certain || z.kind == analysis::Zero::Kind::Touch;
      EXPECT_TRUE(EngineZeroAt(text, z.x) || (tinyAllowed && std::fabs(Value(text, z.x)) < 1e-9))
          << text << " zero at " << z.x;
    }
  }
  for (const analysis::Interval& g : s.gaps) {
    EXPECT_FALSE(Defined(text, g.from)) << text << " gap from " << g.from;
    EXPECT_FALSE(Defined(text, g.to)) << text << " gap to " << g.to;
    if (g.from > s.xmin) {
      EXPECT_TRUE(Defined(text, Down(g.from))) << text << " before " << g.from;
    }
    if (g.to < s.xmax) {
      EXPECT_TRUE(Defined(text, Up(g.to))) << text << " after " << g.to;
    }
  }
  for (const analysis::Interval& d : s.domain) {
    EXPECT_TRUE(Defined(text, d.from)) << text << " domain from " << d.from;
    EXPECT_TRUE(Defined(text, d.to)) << text << " domain to " << d.to;
  }
  for (const auto* list : {&s.maxima, &s.minima})
    for (const analysis::Extremum& e : *list)
      if (e.kind != analysis::Extremum::Kind::Flat) {
        // At a proved zero between doubles the value is the zero's, 0,
        // where f at the double is tiny.
        const bool atZero = e.y == 0 && std::fabs(Value(text, e.x)) < 1e-9 &&
                            std::any_of(s.zeros.begin(), s.zeros.end(), [&](const analysis::Zero& z) {
                              return z.certain && std::fabs(z.x - e.x) <= 1e-8 * (s.xmax - s.xmin);
                            });
        EXPECT_TRUE(SameValue(Value(text, e.x), e.y) || atZero)
            << text << " extremum at " << e.x << ": " << e.y;
      }
  for (const analysis::Inflection& f : s.inflections)
    EXPECT_TRUE(SameValue(Value(text, f.x), f.y)) << text << " inflection at " << f.x << ": " << f.y;
}

}  // namespace studytest
