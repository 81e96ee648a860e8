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
#include <optional>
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
  // The stretch: found at the columns, then settled between them to the
  // doubles where the operation, or the way it departs, changes. Every x of
  // [from, to] shows the difference, but the one double `except` where it is
  // given (a power of a zero base is worked out, X^(2) near 0 is not), unless
  // atColumnsOnly: then what lies between its columns could not be settled
  // within the work allowed, and the difference is told at the columns
  // alone (and at the view's ends).
  double from = 0;
  double to = 0;
  std::optional<double> except;
  bool atColumnsOnly = false;
  // RunTimeError: the trace stops at `from` and draws nothing up to `to`,
  // the view's end.
  bool untilEnd = false;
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
// mathematics, each with its cause, in order. Between a column that shows a
// difference and its neighbours, the engine's operands are enclosed over the
// interval (balls) and the guards tested on them; where they cannot tell,
// the interval is halved down to the doubles, within a bounded work. So a
// stretch split between two columns (the plot agrees there, or another
// operation departs) is told piece by piece. Between two columns where the
// plot shows the function nothing is looked for. Nothing for a rejected
// formula. `evaluations`, where given, counts the evaluations made, the
// engine's at one x and the balls' over an interval alike: what bounds the
// time it takes. Once `cancel` reads true the work ends at the next
// evaluation, with what was found so far, for the caller to drop: a formula
// of the field's length costs a millisecond an evaluation, and there are
// hundreds.
std::vector<PlotDifference> PlotDifferences(const fcalcd::Formula& formula, double xmin,
                                            double xmax, int columns = 601,
                                            std::int64_t* evaluations = nullptr,
                                            const std::atomic<bool>* cancel = nullptr);

}  // namespace analysis
