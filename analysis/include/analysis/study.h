// The study of a function ("studio di funzione"): what a student works out
// for y = f(x) over a range, found from the engine's own values. A point where
// the evaluation fails, or stops on a run-time error, is outside the domain.
// Exact where the engine's values allow it (zeros, gap ends and corners on
// adjacent doubles); estimates are marked as such (the behaviour at ±∞, the
// vertical asymptotes that the engine's guards keep from sight).
//
// Extrema and inflections are where f′ and f″ change sign, f′ and f″ written
// as formulas (derivative.h) or, for long formulas, worked out from
// differences of f; corners, cusps and flat stretches are read on f itself.
//
// A plain record comes out; the report (study_report.h) and the JSON
// (study_json.h) are made from it. The study raises nothing: a rejected
// formula, a cancelled run or a spent budget are told by `outcome`.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/fcalcd.h"
#include "analysis/plot_differences.h"

namespace analysis {

// A closed stretch of doubles [from, to]; both ends belong to it.
struct Interval {
  double from = 0;
  double to = 0;
};

enum class Parity : std::uint8_t { Even, Odd, None };

struct Zero {
  enum class Kind : std::uint8_t {
    Crossing,  // the engine's sign changes there (or it gives 0 between opposite signs)
    Touch,     // 0 with the same sign on both sides, or 0 at an end of the domain
    Interval,  // the engine gives exactly 0 on all of [x, to]
  };
  double x = 0;
  Kind kind = Kind::Crossing;
  double to = 0;  // == x unless kind is Interval
};

// Where f is positive (+1), negative (-1) or zero (0).
struct SignInterval {
  double from = 0;
  double to = 0;
  int sign = 0;
};

struct VerticalAsymptote {
  enum class Side : std::uint8_t { Left, Right, Both };  // from which side |f| grows
  double x = 0;
  Side side = Side::Both;
};

// A jump: f leaves one value and takes up another between adjacent doubles,
// or across a gap narrower than the sampling step.
struct Jump {
  double x = 0;
  double left = 0;   // f just left of the jump
  double right = 0;  // f just right of it
};

// A point that the domain misses where both sides tend to one value.
struct Removable {
  double x = 0;
  double limit = 0;
};

// An estimate of y ≈ m·x + q for x → -∞ (side -1) or +∞ (side +1).
struct AtInfinity {
  enum class Kind : std::uint8_t { Horizontal, Oblique };
  int side = 1;
  Kind kind = Kind::Horizontal;
  double m = 0;
  double q = 0;
};

struct Extremum {
  enum class Kind : std::uint8_t {
    Smooth,  // f′ changes sign
    Corner,  // a corner or a cusp: the one-sided slopes do not vanish
    Flat,    // a stretch where the engine's values are constant; x is its middle
    End,     // an end of the range or of the domain
  };
  double x = 0;
  double y = 0;  // the engine's value at x (the constant for Flat)
  Kind kind = Kind::Smooth;
};

// The greatest or least value over the range.
struct AbsoluteExtremum {
  enum class Kind : std::uint8_t {
    Attained,   // f(x) = y
    Unbounded,  // |f| grows without bound toward a vertical asymptote
    None,       // no value in the range
  };
  Kind kind = Kind::None;
  double x = 0;
  double y = 0;
};

struct Inflection {
  enum class Kind : std::uint8_t { Oblique, Horizontal };  // the tangent there
  double x = 0;
  double y = 0;
  Kind kind = Kind::Oblique;
};

enum class StudyOutcome : std::uint8_t {
  Complete,
  Rejected,          // the formula was not accepted by the check: nothing studied
  Cancelled,         // the caller's flag stopped it; the items are empty
  OutOfEvaluations,  // the cap on evaluations stopped it; the items are empty
};

// How f′ and f″ of a study came to be written.
enum class DerivativeSource : std::uint8_t {
  Study,    // written, and the study found extrema (inflections) where it changes sign
  Apart,    // written for the reader alone: the study worked from differences of f
  TooLong,  // too long to be written at all
  None,     // not written: the study did not end, or was asked not to write them
};

struct Study {
  std::string formula;  // as typed
  double xmin = 0;
  double xmax = 0;
  StudyOutcome outcome = StudyOutcome::Complete;
  std::int64_t evaluations = 0;  // of f (and of the derivatives, when given)
  double step = 0;               // the sampling step: the resolution of the study
  // f′ and f″ as written (derivative.h), whichever way the study found the
  // extrema and the inflections (the sources tell which); empty where they
  // are too long to write or were not written.
  std::string derivative;
  std::string secondDerivative;
  DerivativeSource derivativeSource = DerivativeSource::None;
  DerivativeSource secondDerivativeSource = DerivativeSource::None;

  std::vector<Interval> domain;
  std::vector<Interval> gaps;  // from the first to the last failing double
  Parity parity = Parity::None;
  int parityPoints = 0;  // pairs f(x), f(-x) compared
  std::optional<double> yIntercept;
  std::vector<Zero> zeros;
  std::vector<SignInterval> sign;
  std::vector<VerticalAsymptote> verticalAsymptotes;  // "probabile"
  std::vector<Jump> jumps;
  std::vector<Removable> removable;
  std::vector<AtInfinity> atInfinity;  // "stima"; -∞ first
  std::vector<Extremum> maxima;
  std::vector<Extremum> minima;
  AbsoluteExtremum absoluteMax;
  AbsoluteExtremum absoluteMin;
  std::vector<Interval> increasing;
  std::vector<Interval> decreasing;
  std::vector<Inflection> inflections;
  std::vector<Interval> concaveUp;
  std::vector<Interval> concaveDown;
  // Where, at the view's columns, the plot shows something other than the
  // function, and why.
  std::vector<PlotDifference> plotDiffers;
};

struct StudyOptions {
  // Sampling intervals over the range; the refinements come on top. A trace
  // takes 601 evaluations; the default study of SIN(X) over [-10, 10] about
  // 1,250 (3,200 with differences of f in place of f′ and f″).
  int samples = 1000;
  // A hard cap on evaluations (f and its derivatives together). Every stage
  // is bounded by the number of samples already; the cap bounds the whole
  // for any formula. Reaching it ends the study with OutOfEvaluations.
  std::int64_t maxEvaluations = 1'000'000;
  // Checked before every evaluation; when it reads true the study ends with
  // Cancelled, one evaluation at most after it was set.
  const std::atomic<bool>* cancel = nullptr;
  // The fraction done, from 0 to 1, called on the studying thread now and
  // then (every half percent at most); may be empty.
  std::function<void(double)> progress;
  // The columns a trace of the view evaluates, where the plot is compared
  // with the function.
  int columns = 601;
  // Extrema and inflections are found where f′ and f″ change sign: written
  // as formulas (derivative.h) for formulas of up to kLongestDifferentiated
  // characters whose derivatives stay short enough to evaluate often, from
  // differences of f otherwise, and then, once the study is complete,
  // written for the reader all the same (not after a cancel). Writing a
  // derivative is not cancellable, hence the bound. False: f′ and f″ are
  // neither written nor used.
  bool writeDerivatives = true;
  // f′ and f″ already written (accepted by the check), e.g. for display:
  // used as given, in place of writing them again.
  std::optional<fcalcd::Formula> derivative;
  std::optional<fcalcd::Formula> secondDerivative;
};

// The longest formula whose derivatives the study writes itself.
constexpr std::size_t kLongestDifferentiated = 10'000;

// Studies `formula` over [xmin, xmax] (the ends in either order). Never
// raises; may run on any thread.
Study StudyFunction(const fcalcd::Formula& formula, double xmin, double xmax,
                    const StudyOptions& options = {});

}  // namespace analysis
