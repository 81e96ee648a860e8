// The study of a function ("studio di funzione"): what a student works out
// for y = f(x) over a range, from the function the formula stands for (its
// mathematical reading, real_reading.h), not from what the engine's guards
// make of it for the trace. A point outside the natural domain has no value.
// Zeros, the sign changes of f′ and f″ and the points where a divisor or the
// argument of a logarithm or a root vanishes are proved with ball arithmetic
// where the function allows it (certified_zeros.h); what is not proved is
// flagged `certain = false` and the report calls it an estimate.
//
// Extrema and inflections are where f′ and f″ change sign, f′ and f″ worked
// out by GiNaC as a teacher writes them (teacher_form.h) or, where that
// cannot be done, from differences of f; corners, cusps and flat stretches
// are read on f itself.
//
// A plain record comes out; the report (study_report.h) and the JSON
// (study_json.h) are made from it. The study raises nothing: a rejected
// formula, a cancelled run or a spent budget are told by `outcome`.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/fcalcd.h"
#include "analysis/plot_differences.h"

namespace analysis {

// The natural domain over the whole real line, the limits at its ends and
// the asymptotes (whole_line.h).
struct WholeLine;

// A closed stretch of doubles [from, to]; both ends belong to it.
struct Interval {
  double from = 0;
  double to = 0;
};

enum class Parity : std::uint8_t { Even, Odd, None };

struct Zero {
  enum class Kind : std::uint8_t {
    Crossing,  // f's sign changes there
    Touch,     // 0 with the same sign on both sides, or 0 at an end of the domain
    Interval,  // f is exactly 0 on all of [x, to]
  };
  double x = 0;
  Kind kind = Kind::Crossing;
  double to = 0;  // == x unless kind is Interval
  bool certain = false;  // a zero is proved to lie within a few doubles of x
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
  bool certain = false;  // x is a proved zero of a divisor or of a logarithm's argument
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

// An estimate of y ≈ m·x + q for x → -∞ (side -1) or +∞ (side +1), or the
// whole line's asymptote there where that one is proved.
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
    Flat,    // a stretch where f is constant; x is its middle
    End,     // a closed end of the natural domain (never one of the view's own ends)
  };
  double x = 0;
  double y = 0;  // f(x) (the constant for Flat)
  Kind kind = Kind::Smooth;
  bool certain = false;  // f′ proved to change sign there, or a domain's end
};

// The greatest or least value over the range.
struct AbsoluteExtremum {
  enum class Kind : std::uint8_t {
    Attained,    // f(x) = y
    Unbounded,   // |f| grows without bound toward a vertical asymptote
    None,        // no value in the range
    Approached,  // y is f's limit at a hole x, and f takes no value past it
                 // (SIN(X)/X next to 0): no greatest value, y the bound
  };
  Kind kind = Kind::None;
  double x = 0;
  double y = 0;
  // The other points of the range where y is reached too, in order along x
  // and right of x: only where the value is proved at each of them (a
  // proved zero of f, or f exactly y at the double), as SIN(X)^(2) is 0 at
  // -π, 0 and π.
  std::vector<double> alsoAt;
};

struct Inflection {
  // The tangent there; Vertical where f′ runs off to infinity (X^(1/3) at 0).
  enum class Kind : std::uint8_t { Oblique, Horizontal, Vertical };
  double x = 0;
  double y = 0;
  Kind kind = Kind::Oblique;
  bool certain = false;  // f″ proved to vanish there
};

enum class StudyOutcome : std::uint8_t {
  Complete,
  Rejected,          // the formula was not accepted by the check: nothing studied
  Cancelled,         // the caller's flag stopped it; the items are empty
  OutOfEvaluations,  // the cap on evaluations stopped it; the items are empty
  OutOfTime,         // the time allowed ran out first; the items are empty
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
  // f′ and f″ as a teacher writes them (teacher_form.h); empty where they
  // are too long to write or were not written (the sources tell which).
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
  // Too many zeros to tell at the resolution of the proofs (SIN(1000*X) over
  // [-10; 10]): `zeros` is then empty rather than a part of them. Likewise
  // for the extrema (f′'s zeros) and the inflections (f″'s).
  bool zerosUndetermined = false;
  bool extremaUndetermined = false;
  bool inflectionsUndetermined = false;
  // The steps of a TRONCA or FACT fall closer together than the samples
  // (TRONCA(1000*X) over [-1; 1]): the jumps are not listed, and the zeros,
  // extrema and inflections, read from samples that skip steps, are all
  // undetermined too.
  bool jumpsUndetermined = false;
  // The waves of a SIN, COS or TAN run a whole period between samples
  // (SIN(X) over [-1E308; 1E308]): zeros, extrema and inflections are
  // undetermined, and so are the greatest and least values.
  bool absoluteUndetermined = false;
  std::vector<SignInterval> sign;
  std::vector<VerticalAsymptote> verticalAsymptotes;
  std::vector<Jump> jumps;
  std::vector<Removable> removable;
  std::vector<AtInfinity> atInfinity;  // -∞ first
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
  // The function over the whole real line, whatever the view; none where
  // the study did not end.
  std::shared_ptr<const WholeLine> wholeLine;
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
  // Checked before every evaluation and between the proofs' intervals; when
  // it reads true the study ends with Cancelled soon after.
  const std::atomic<bool>* cancel = nullptr;
  // The study ends with OutOfTime past this many seconds (GiNaC's work on
  // the derivatives, bounded by its own limits, is not counted).
  double maxSeconds = 2;
  // The fraction done, from 0 to 1, called on the studying thread now and
  // then (every half percent at most); may be empty.
  std::function<void(double)> progress;
  // The columns a trace of the view evaluates, where the plot is compared
  // with the function.
  int columns = 601;
  // Extrema and inflections are found where f′ and f″ change sign: worked
  // out by GiNaC (teacher_form.h) for formulas of up to
  // kLongestDifferentiated characters, from differences of f where GiNaC
  // cannot or the text would be too long. GiNaC's work is not cancellable,
  // hence the bound. False: f′ and f″ are neither written nor used.
  bool writeDerivatives = true;
  // f′ and f″ already written (accepted by the check), e.g. for display:
  // used as given, in place of writing them again.
  std::optional<fcalcd::Formula> derivative;
  std::optional<fcalcd::Formula> secondDerivative;
};

// The longest formula whose derivatives the study writes itself.
constexpr std::size_t kLongestDifferentiated = 10'000;

// The stack a study runs on (and the derivatives it writes): 1 MB, which no
// formula the field holds exhausts, since every walk over a formula's tree
// is either bounded in depth or a loop. The deepest, the reader's 1,000
// nested brackets, takes between 256 and 384 KB in a release build.
// AddressSanitizer puts redzones around every local, and its Debug build
// keeps every frame unoptimised: the same walk takes between 512 and 768 KB
// there, too close to 1 MB for a test to say anything but how the
// sanitizer lays out its frames. Its builds give a study 8 MB.
#if defined(__SANITIZE_ADDRESS__)
#define TRACCIAX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRACCIAX_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef TRACCIAX_ADDRESS_SANITIZER
inline constexpr std::size_t kStudyStackBytes = std::size_t{8} << 20;
#else
inline constexpr std::size_t kStudyStackBytes = std::size_t{1} << 20;
#endif

// Frees what the ball arithmetic keeps for the calling thread (FLINT's
// caches of constants, per thread): a thread that has studied calls it
// before it ends, or its caches are lost with it.
void EndStudyThread();

// Studies `formula` over [xmin, xmax] (the ends in either order). Never
// raises; may run on any thread.
Study StudyFunction(const fcalcd::Formula& formula, double xmin, double xmax,
                    const StudyOptions& options = {});

}  // namespace analysis
