// Where, inside the view, the plot of a formula differs from its
// mathematics, and why. The plot follows the engine's rules: guards that
// fail an operation (EXP beyond ±25, a power beyond e^±50, a divisor within
// 0,000001 of 0, a logarithm below 10^-11, TAN where |cos| ≤ 0,04), clamps
// that give a value where the function has another or none (ARCSIN and
// ARCCOS near their ends, ARCTANH, ARCCOSH below 1, SIN and COS beyond
// 2^63), and run-time errors that stop the trace. A failed point is drawn at
// 0. The study tells the mathematics; this says, stretch by stretch, where
// the picture shows something else, so that nothing else of the report
// needs to speak of the engine.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/fcalcd.h"

namespace analysis {

struct PlotDifference {
  enum class Cause : std::uint8_t {
    ExpGuard,         // EXP of an argument beyond ±25: not worked out
    PowerGuard,       // a power beyond e^±50 (or a tiny base): not worked out
    DivisorGuard,     // a divisor within 0,000001 of 0 (not 0 itself)
    LogGuard,         // LN, LOG, LOGDUE of 0 < v < 10^-11
    TanGuard,         // TAN where 0 < |cos v| ≤ 0,04
    ArcSinClamp,      // ARCSIN beyond ±0,999999: ±1,570796
    ArcCosClamp,      // ARCCOS within 0,000001 of 0: 1,570796
    ArcTanhClamp,     // ARCTANH beyond ±0,999999999: about ±10,708
    ArcCoshBelowOne,  // ARCCOSH below 1 (undefined there): 0
    TrigBeyondRange,  // SIN, COS of |v| ≥ 2^63: 0
    RunTimeError,     // the evaluation stops: the trace ends there
  };
  // The stretch: found at the columns, then its ends followed between the
  // columns to the last doubles where the same operation departs the same
  // way. x = 0 itself may be left out of it (a power of a zero base is
  // worked out, X^(2) near 0 is not).
  double from = 0;
  double to = 0;
  bool exceptZero = false;
  Cause cause = Cause::ExpGuard;
  std::string function;  // the function or operator concerned: "EXP", "^", "/"
  std::string exponent;  // PowerGuard: the exponent as written
  std::string error;     // RunTimeError: the message
};

// The difference in one line of Italian, numbers with `separator`.
std::string PlotDifferenceText(const PlotDifference& difference, char separator);

// The name used in JSON for a cause: "exp_guard", "power_guard", ...
const char* CauseName(PlotDifference::Cause cause);

// The stretches of the view [xmin, xmax], found at the columns the trace
// evaluates (`columns` of them: x advanced by (xmax - xmin) / (columns - 1)
// before each, from xmin), where the plot differs from the formula's
// mathematics, each with its cause, in order, its ends followed between
// the columns (within the view). Nothing for a rejected formula. Once
// `cancel` reads true the work ends at the next evaluation, with what was
// found so far, for the caller to drop: a formula of the field's length
// costs a millisecond an evaluation, and there are hundreds.
std::vector<PlotDifference> PlotDifferences(const fcalcd::Formula& formula, double xmin,
                                            double xmax, int columns = 601,
                                            const std::atomic<bool>* cancel = nullptr);

}  // namespace analysis
