// The order of the study: sample f; read it where its divisors and the
// arguments of its logarithms and roots vanish; bound the gaps the samples
// meet; hunt between samples for the narrow gaps, zeros and jumps; read the
// domain and its discontinuities; then, piece by piece, the extrema and the
// concavity; the zeros and the sign; what ball arithmetic proves of them;
// the behaviour beyond the range, the parity.
// A point outside the domain met by a later stage is a gap the hunts
// missed: it joins the points and the stages after the hunts run again.
#include "analysis/study.h"
#include "whole_line.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "ball_reading.h"
#include "budget.h"
#include "concavity.h"
#include "curve.h"
#include "discontinuities.h"
#include "domain.h"
#include "domain_limits.h"
#include "analysis/symbolic.h"
#include "infinity.h"
#include "monotony.h"
#include "parity.h"
#include "piece_view.h"
#include "proofs.h"
#include "sampled_function.h"
#include "step_resolution.h"
#include "study_derivatives.h"
#include "zeros.h"

namespace analysis {
namespace {

// Stages' shares of the progress bar, by their usual cost.
constexpr double kSamplingShare = 0.3;
constexpr double kHuntShare = 0.15;
constexpr double kPiecesShare = 0.3;
constexpr double kProofsShare = 0.15;
// Shares of the time allowed that the proofs are sized for: the domain's cuts
// before the sampling's refinements, then the zeros of f, f′ and f″.
constexpr double kCutsTime = 0.1;
constexpr double kZerosTime = 0.25;
constexpr double kSlopeZerosTime = 0.3;
constexpr double kCurvatureZerosTime = 0.5;
constexpr double kFactorZerosTime = 0.1;
// A point found on f's values and a proved interval a little apart are the
// same zero, extremum or pole: this share of the range apart at most.
constexpr double kSameShare = 1e-9;
// A point the values suggest but no proof settled (a zero, an extremum, an
// inflection) is ruled out where the ball of the function it is a zero of
// keeps one sign over this share of its size about it: narrow, for a wide
// ball of EXP far out holds 0, and then nothing divided by it is known.
constexpr double kSuggestedShare = 1e-6;
// An undecided interval of the proof where |f| is below this share of f's
// size over the view holds a zero the proof could not settle: one that
// touches the axis, as SIN(X)^(2) does at π, never changes sign.
constexpr double kTouchShare = 1e-9;
// Values past this size on both sides of a leap between adjacent doubles
// are a pole's, not a step's.
constexpr double kPoleSize = 1e12;
// A proof that ran out of intervals after this many zeros met thousands:
// the list is not determinable. With fewer, the proof spent itself on a
// stretch it could not settle (f′ of EXP(1/X) near 0) and the zeros found
// on f's values stand, unproved.
constexpr std::size_t kManyZeros = 64;
// Within this share of the view of a removable point, unproved extrema and
// inflections are the cancellation's noise.
constexpr double kHoleNoiseShare = 1e-6;
// At most this many rounds of the later stages, for gaps found late.
constexpr int kRounds = 3;
constexpr int kFewestSamples = 8;

template <typename T>
void SortByX(std::vector<T>& items) {
  std::sort(items.begin(), items.end(), [](const T& a, const T& b) { return a.x < b.x; });
}

// Where f's natural domain has a closed end at x: an end extremum may stand
// there. The view's own ends are not, unless the domain ends right there
// too (SQRT(X) seen from 0): the curve goes on beyond them.
bool IsEnd(const Curve& f, const Discontinuities& found, double x, double lo, double hi) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  if (x == lo) return !f(std::nextafter(lo, -kInfinity)).defined;
  if (x == hi) return !f(std::nextafter(hi, kInfinity)).defined;
  for (const GapStudy& g : found.gaps) {
    if (g.narrow) continue;
    // A closed edge with a value: f stays finite there unless it grows
    // toward the gap (SQRT(X^(2)-4) at ±2 is steep, yet ends at 0).
    if (g.gap.before && g.gap.before->x == x) return g.left.kind != Approach::Unbounded;
    if (g.gap.after && g.gap.after->x == x) return g.right.kind != Approach::Unbounded;
  }
  return false;
}

// f's values at the grid points inside `bounds` and at its ends (read and
// kept where not known yet), those with values only.
std::vector<Point> PointsWithin(const Curve& f, PointSet& points, const std::vector<double>& grid,
                                Interval bounds) {
  for (const double end : {bounds.from, bounds.to})
    if (points.Find(end) == nullptr) points.Insert(f(end));
  std::vector<Point> inside;
  const auto keep = [&](double x) {
    const Point* p = points.Find(x);
    if (p != nullptr && p->defined) inside.push_back(*p);
  };
  keep(bounds.from);
  for (const double x : grid)
    if (x > bounds.from && x < bounds.to) keep(x);
  if (bounds.to > bounds.from) keep(bounds.to);
  return inside;
}

class StudyRun {
public:
  StudyRun(const fcalcd::Formula& formula, const StudyOptions& options, Budget& budget)
      : options_(options),
        budget_(budget),
        reading_(formula.Read()),
        real_(reading_),
        f_(PreciseReadingCurve(real_, reading_, budget)),
        derivatives_(DerivativesFor(formula, options)) {
    // f as the stages after the hunts read it: a failure inside the domain's
    // intervals, as the points show them, is a gap the hunts missed.
    watched_ = [this](double x) {
      const Point p = f_(x);
      if (!p.defined && std::any_of(intervals_.begin(), intervals_.end(), [x](const Interval& i) {
            return x > i.from && x < i.to;
          }))
        missedGaps_.push_back(x);
      return p;
    };
    if (derivatives_.first.reading) {
      realSlope_.emplace(*derivatives_.first.reading);
      slope_ = PreciseReadingCurve(*realSlope_, *derivatives_.first.reading, budget);
    }
    if (derivatives_.second.reading) {
      realCurvature_.emplace(*derivatives_.second.reading);
      curvature_ = PreciseReadingCurve(*realCurvature_, *derivatives_.second.reading, budget);
    }
  }

  void Run(double lo, double hi, Study& study) {
    grid_ = MakeGrid(lo, hi, std::max(options_.samples, kFewestSamples));
    study.step = grid_.step;
    study.derivative = derivatives_.first.text;
    study.derivativeSource = derivatives_.first.source;
    study.secondDerivative = derivatives_.second.text;
    study.secondDerivativeSource = derivatives_.second.source;
    budget_.Stage(0, kSamplingShare);
    const std::vector<Point> samples = SampleGrid(f_, grid_, budget_);
    for (const Point& p : samples) points_.Insert(p);
    cuts_ = FindDomainCuts(reading_, lo, hi, budget_, kCutsTime * budget_.Allowance());
    for (const double x : cuts_.points)
      if (x >= lo && x <= hi) points_.Insert(f_(x));
    budget_.Stage(kSamplingShare, kHuntShare);
    RefineDomainEdges(f_, points_);
    HuntBetweenSamples(f_, samples, points_);
    for (int round = 0; round < kRounds; ++round) {
      missedGaps_.clear();
      StudyPieces(lo, hi, study);
      if (missedGaps_.empty()) break;
      for (const double x : missedGaps_) points_.Insert(f_(x));
      RefineDomainEdges(f_, points_);
    }
    budget_.Stage(kSamplingShare + kHuntShare + kPiecesShare, kProofsShare);
    ApplyProofs(lo, hi, study);
    if (StepsFinerThanSamples(reading_, grid_.xs)) {
      LeaveSamplesUnread(study);
      study.jumpsUndetermined = true;
    }
    if (WavesFinerThanSamples(reading_, grid_.xs)) {
      LeaveSamplesUnread(study);
      study.absoluteUndetermined = true;
      study.absoluteMax = {};
      study.absoluteMin = {};
    }
    constexpr double kBeyond = kSamplingShare + kHuntShare + kPiecesShare + kProofsShare;
    budget_.Stage(kBeyond, 1 - kBeyond);
    for (const int side : {-1, 1})
      if (const auto estimate = EstimateAtInfinity(f_, side, side < 0 ? lo : hi))
        study.atInfinity.push_back(*estimate);
    const ParityCheck parity = CheckParity(f_, points_, lo, hi);
    study.parity = parity.parity;
    study.parityPoints = parity.points;
    if (lo <= 0 && hi >= 0) {
      const Point* origin = points_.Find(0.0);
      const Point at = origin != nullptr ? *origin : f_(0.0);
      if (at.defined) study.yIntercept = at.y;
    }
    budget_.Stage(1, 0);
  }

private:
  // Steps that fall between samples with others make the samples a
  // staircase of their own, and waves that run a period between them a
  // slower wave: what was read from them is not said.
  static void LeaveSamplesUnread(Study& study) {
    study.zerosUndetermined = study.extremaUndetermined = study.inflectionsUndetermined = true;
    study.jumps.clear();
    study.removable.clear();
    study.zeros.clear();
    study.sign.clear();
    study.maxima.clear();
    study.minima.clear();
    study.increasing.clear();
    study.decreasing.clear();
    study.inflections.clear();
    study.concaveUp.clear();
    study.concaveDown.clear();
  }

  // The stages after the hunts, on the points as they stand.
  void StudyPieces(double lo, double hi, Study& study) {
    const Domain domain = ReadDomain(f_, points_);
    intervals_ = domain.intervals;
    const Discontinuities found = StudyDiscontinuities(watched_, domain, grid_.step);
    study.domain = domain.intervals;
    study.gaps.clear();
    for (const GapAt& g : domain.gaps) study.gaps.push_back(g.failing);
    study.verticalAsymptotes = found.asymptotes;
    study.jumps.clear();
    poleSigns_.clear();
    // A jump between adjacent doubles where a divisor is proved to vanish is
    // a pole that falls between two doubles (1/(X-1.003): no double is
    // 1.003), not a jump.
    const double slack = kSameShare * (static_cast<Extended>(hi) - lo);
    // So is one where f leaps from huge values of one sign to huge values of
    // the other (TAN at π/2, which no double is): an estimate.
    for (const Jump& j : found.jumps) {
      const bool proved = InDivisorZero(j.x, slack, true);
      const bool huge = std::fabs(j.left) > kPoleSize && std::fabs(j.right) > kPoleSize;
      if (!huge || (!proved && (j.left > 0) == (j.right > 0))) {
        study.jumps.push_back(j);
        continue;
      }
      study.verticalAsymptotes.push_back({j.x, VerticalAsymptote::Side::Both, proved});
      poleSigns_.push_back(j.left > 0 ? 1 : -1);
      poleSigns_.push_back(j.right > 0 ? 1 : -1);
    }
    SortByX(study.verticalAsymptotes);
    study.removable = found.removable;

    Monotony monotony;
    Concavity concavity;
    budget_.Stage(kSamplingShare + kHuntShare, kPiecesShare);
    for (std::size_t i = 0; i < domain.pieces.size(); ++i) {
      const Interval& bounds = domain.pieces[i];
      const PieceView piece = MakePiece(bounds, found, lo, hi);
      StudyMonotony(piece, monotony);
      // The concavity between corners.
      std::vector<double> cuts{bounds.from};
      for (const double c : monotony.corners)
        if (c > bounds.from && c < bounds.to) cuts.push_back(c);
      cuts.push_back(bounds.to);
      std::sort(cuts.begin(), cuts.end());
      cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
      if (cuts.size() == 2) {
        StudyConcavity(piece, concavity);
      } else {
        for (std::size_t k = 0; k + 1 < cuts.size(); ++k)
          StudyConcavity(MakePiece({cuts[k], cuts[k + 1]}, found, lo, hi), concavity);
      }
      budget_.Advance(i + 1, domain.pieces.size());
    }
    IsolatedExtrema(domain, monotony);
    // A "corner" where a divisor vanishes, or may, is a pole between two
    // doubles where f keeps its sign (1/ABS(X-1.003)).
    for (auto* list : {&monotony.maxima, &monotony.minima}) {
      for (auto e = list->begin(); e != list->end();) {
        if (e->kind != Extremum::Kind::Corner || !InDivisorZero(e->x, slack, false)) {
          ++e;
          continue;
        }
        study.verticalAsymptotes.push_back({e->x, VerticalAsymptote::Side::Both, false});
        poleSigns_.push_back(e->y > 0 ? 1 : -1);
        e = list->erase(e);
      }
    }
    SortByX(study.verticalAsymptotes);
    const ZerosAndSign zeros =
        StudyZeros(watched_, domain, monotony.nearZeroExtrema, grid_.step, lo, hi, points_);
    study.zeros = zeros.zeros;
    study.sign = zeros.sign;
    study.maxima = monotony.maxima;
    study.minima = monotony.minima;
    SortByX(study.maxima);
    SortByX(study.minima);
    study.increasing = monotony.increasing;
    study.decreasing = monotony.decreasing;
    study.inflections = concavity.inflections;
    SortByX(study.inflections);
    study.concaveUp = concavity.up;
    study.concaveDown = concavity.down;
    FindAbsolute(found, study);
  }

  // What ball arithmetic proves of the zeros, extrema, inflections and poles
  // found on f's values: each is flagged certain or not; proved zeros that
  // the values missed join them, and so do the zeros that touch the axis
  // without a double where f is 0. Where the proof runs out of intervals
  // (thousands of zeros), the list is not determinable at this resolution.
  void ApplyProofs(double lo, double hi, Study& study) {
    const double slack = kSameShare * (static_cast<Extended>(hi) - lo);
    Extended size = 0;
    for (const Point& p : points_.All())
      if (p.defined) size = std::max(size, std::fabs(static_cast<Extended>(p.y)));

    const Proof zeros = ProveZeros(reading_, derivatives_.first.reading ? &*derivatives_.first.reading
                                                                        : nullptr,
                                   lo, hi, budget_, kZerosTime * budget_.Allowance());
    const bool flatZeros = std::any_of(study.zeros.begin(), study.zeros.end(), [](const Zero& z) {
      return z.kind == Zero::Kind::Interval;
    });
    if (!zeros.complete && !flatZeros &&
        std::max(zeros.zeros.size(), study.zeros.size()) >= kManyZeros) {
      study.zerosUndetermined = true;
      study.zeros.clear();
      study.sign.clear();
    } else {
      // The proved zeros of a factor of f (SIN(X) in SIN(X)^(2)) where f is
      // defined all over their interval are f's too: a zero that touches
      // the axis between doubles is proved so, where f's own sign never
      // changes. Sought only where some zero is left unproved: f's own
      // proof settles most.
      const bool unsettled =
          std::any_of(study.zeros.begin(), study.zeros.end(), [&](const Zero& z) {
            return !z.certain && zeros.CertainAt(z.x, slack) == nullptr;
          }) ||
          std::any_of(zeros.zeros.begin(), zeros.zeros.end(),
                      [](const IsolatedZero& z) { return !z.certain && z.defined; });
      const Proof factors = unsettled ? ProveFactorZeros(reading_, cuts_, lo, hi, budget_,
                                                         kFactorZerosTime * budget_.Allowance())
                                      : Proof{};
      // What algebra solves exactly holds the zeros that only touch the
      // axis between doubles, where f keeps one sign (LN(SIN(X)) at π/2).
      const Proof exact = ProveExactZeros(reading_, lo, hi);
      for (Zero& z : study.zeros) {
        z.certain = zeros.CertainAt(z.x, slack) != nullptr || factors.CertainAt(z.x, slack) != nullptr ||
                    ProvedZeroAt(reading_, z.x);
        // A zero the values put a few doubles off stands where algebra puts it.
        const IsolatedZero* solved = exact.CertainAt(z.x, slack);
        if (solved != nullptr && z.kind != Zero::Kind::Interval) {
          for (SignInterval& i : study.sign) {
            if (i.from == z.x) i.from = solved->lower;
            if (i.to == z.x) i.to = solved->lower;
          }
          z.x = z.to = solved->lower;
          z.certain = true;
        }
      }
      const auto known = [&](double x) {
        return std::any_of(study.zeros.begin(), study.zeros.end(), [&](const Zero& z) {
          return x >= z.x - slack && x <= z.to + slack;
        });
      };
      // A zero the values suggest but the proofs did not settle is no zero
      // where the ball of f about it keeps one sign: X*EXP(1/X) left of 0
      // falls below the least long double, never to 0.
      DropZerosWithASign(kTouchShare * size, study);
      std::vector<Zero> added;
      // The exact ones first: a search's interval about the same zero then
      // joins the exact point, not the other way round.
      std::vector<IsolatedZero> candidates = exact.zeros;
      candidates.insert(candidates.end(), zeros.zeros.begin(), zeros.zeros.end());
      candidates.insert(candidates.end(), factors.zeros.begin(), factors.zeros.end());
      for (const IsolatedZero& z : candidates) {
        if (!z.certain && !z.defined) continue;  // an edge of the domain or a pole
        const double x = z.lower + (z.upper - z.lower) / 2;
        if (known(x) || x < lo || x > hi) continue;
        // f's own proof and a factor's may both hold it, the factor's
        // proved where f's own is not.
        const auto twice = std::find_if(added.begin(), added.end(),
                                        [&](const Zero& a) { return std::fabs(a.x - x) <= slack; });
        if (twice != added.end()) {
          twice->certain = twice->certain || z.certain;
          continue;
        }
        const Point at = f_(x);
        if (!z.certain && !(at.defined && std::fabs(static_cast<Extended>(at.y)) <= kTouchShare * size))
          continue;
        // Where the long doubles cancel to 0 ((1-COS(X))/X^(2) at 1e-10),
        // the balls' more bits give f's value: a touching zero needs it
        // tiny as well.
        if (!z.certain) {
          const Enclosure e = BallOfF().At(x);
          if (e.domain == Definedness::Defined && e.ExcludesZero() &&
              std::min(std::fabs(e.lower), std::fabs(e.upper)) > kTouchShare * size)
            continue;
        }
        const double beside = std::max(z.upper - z.lower, grid_.step / 64);
        const int before = SignOf(f_(std::max(lo, z.lower - beside)));
        const int after = SignOf(f_(std::min(hi, z.upper + beside)));
        added.push_back({x, before * after < 0 ? Zero::Kind::Crossing : Zero::Kind::Touch, x, z.certain});
      }
      study.zeros.insert(study.zeros.end(), added.begin(), added.end());
      // A stretch of one sign that holds a zero found here ends there: f is
      // 0 at the zero, of that sign on either side of it.
      for (const Zero& z : added) {
        const auto holds = std::find_if(study.sign.begin(), study.sign.end(), [&](const SignInterval& i) {
          return i.from < z.x && z.x < i.to;
        });
        if (holds == study.sign.end()) continue;
        const SignInterval after{z.x, holds->to, holds->sign};
        holds->to = z.x;
        study.sign.insert(holds + 1, after);
      }
      SortByX(study.zeros);
    }
    budget_.Advance(1, 3);

    // Where f passes the largest double its values are clamped to it, and
    // a flat run of them is no extremum or inflection of f.
    const auto clamped = [](const auto& p) { return std::fabs(p.y) == std::numeric_limits<double>::max(); };
    for (auto* list : {&study.maxima, &study.minima})
      list->erase(std::remove_if(list->begin(), list->end(), clamped), list->end());
    study.inflections.erase(std::remove_if(study.inflections.begin(), study.inflections.end(), clamped),
                            study.inflections.end());

    // Extrema: where f′, as GiNaC wrote it, is proved to change sign.
    if (realSlope_) {
      const Proof slope =
          ProveZeros(*derivatives_.first.reading,
                     derivatives_.second.reading ? &*derivatives_.second.reading : nullptr, lo, hi,
                     budget_, kSlopeZerosTime * budget_.Allowance());
      if (!slope.complete && std::max(slope.zeros.size(), study.maxima.size() + study.minima.size()) >= kManyZeros) {
        study.extremaUndetermined = true;
        study.maxima.clear();
        study.minima.clear();
        study.increasing.clear();
        study.decreasing.clear();
      }
      for (auto* list : {&study.maxima, &study.minima}) {
        for (Extremum& e : *list)
          e.certain = e.kind == Extremum::Kind::End ||
                      (e.kind == Extremum::Kind::Smooth && slope.CertainAt(e.x, slack) != nullptr);
        DropWhereProvedNotZero(*derivatives_.first.reading, *list, [](const Extremum& e) {
          return !e.certain && e.kind == Extremum::Kind::Smooth;
        });
      }
    } else {
      for (auto* list : {&study.maxima, &study.minima})
        for (Extremum& e : *list) e.certain = e.kind == Extremum::Kind::End;
    }
    budget_.Advance(2, 3);

    if (realCurvature_) {
      const Proof curvature = ProveZeros(*derivatives_.second.reading, nullptr, lo, hi, budget_,
                                         kCurvatureZerosTime * budget_.Allowance());
      if (!curvature.complete && std::max(curvature.zeros.size(), study.inflections.size()) >= kManyZeros) {
        study.inflectionsUndetermined = true;
        study.inflections.clear();
        study.concaveUp.clear();
        study.concaveDown.clear();
      }
      for (Inflection& f : study.inflections) f.certain = curvature.CertainAt(f.x, slack) != nullptr;
      DropWhereProvedNotZero(*derivatives_.second.reading, study.inflections, [](const Inflection& f) {
        return !f.certain && f.kind != Inflection::Kind::Vertical;
      });
      // Where f″ has no value the proof above cannot speak: the limits can,
      // at the plain point the values found a few doubles away from
      // ((X^(2)-1)^(1/5) at ±1), where the inflection then moves.
      for (Inflection& f : study.inflections) {
        if (f.certain) continue;
        const double plain = std::round(f.x * 4) / 4 + 0.0;
        Inflection there = f;
        if (plain != f.x && std::fabs(plain - f.x) <= slack) {
          const Point p = f_(plain);
          if (!p.defined) continue;
          there.x = plain;
          there.y = p.y;
        }
        if (curvature_(there.x).defined || !InflectionWithoutCurvatureProved(there)) continue;
        for (auto* list : {&study.concaveUp, &study.concaveDown})
          for (Interval& i : *list) {
            if (i.from == f.x) i.from = there.x;
            if (i.to == f.x) i.to = there.x;
          }
        f = there;
        f.certain = true;
      }
    }
    budget_.Advance(3, 3);

    SnapToPlainPoints(slack, study);
    ValuesAtProvedZeros(slack, kTouchShare * size, lo, hi, study);
    ListAbsolute(slack, kTouchShare * size, study);

    // Poles: where a divisor or a logarithm's argument is proved to vanish.
    for (VerticalAsymptote& a : study.verticalAsymptotes)
      a.certain = a.certain || std::any_of(cuts_.proved.begin(), cuts_.proved.end(), [&](const IsolatedZero& z) {
        return a.x >= z.lower - slack && a.x <= z.upper + slack;
      });
  }

  // An inflection where f″ has no value is proved where f is continuous at
  // x (its limits from both sides, exact, are its value) and f″'s limits
  // from the two sides, exact, have opposite signs: f is convex on one side
  // and concave on the other, near enough. Its tangent is proved too, by
  // f′'s exact limits from both sides: both 0 for a horizontal one
  // (X^(5/3) at 0), both infinite of one sign for a vertical one (X^(1/3)
  // at 0), one finite value other than 0 for an oblique one. Only at a
  // plain point (a whole number, a half, a quarter), which GiNaC takes
  // exactly.
  bool InflectionWithoutCurvatureProved(const Inflection& inflection) const {
    const double x = inflection.x;
    const double quarters = x * 4;
    if (quarters != std::nearbyint(quarters) || std::fabs(quarters) > 1e15) return false;
    if (!realSlope_ || !realCurvature_) return false;
    const LinePoint at = LinePoint::Exactly(GiNaC::numeric(static_cast<long>(quarters), 4));
    const Point here = f_(x);
    if (!here.defined || !std::isfinite(here.y)) return false;
    // The value of an exact limit, where it is a real number.
    const auto number = [](const LimitValue& l) -> std::optional<GiNaC::numeric> {
      if (l.kind != LimitValue::Finite || !l.value.isExact) return std::nullopt;
      const GiNaC::ex v = GiNaC::evalf(l.value.exact);
      if (!GiNaC::is_a<GiNaC::numeric>(v) || !GiNaC::ex_to<GiNaC::numeric>(v).is_real())
        return std::nullopt;
      return GiNaC::ex_to<GiNaC::numeric>(v);
    };
    try {
      const GiNaC::ex f = MathematicalReading(reading_);
      const GiNaC::ex slope = MathematicalReading(*derivatives_.first.reading);
      const GiNaC::ex curvature = MathematicalReading(*derivatives_.second.reading);
      int signs[2] = {0, 0};
      LimitValue tangents[2];
      for (const Side side : {Side::Left, Side::Right}) {
        const LimitValue value = OneSidedLimit({f, EvaluateRealReading, &real_}, at, side, 1);
        const auto limit = number(value);
        if (!value.certain || !limit ||
            std::fabs(limit->to_double() - here.y) > 1e-12 * std::max(1.0, std::fabs(here.y)))
          return false;
        const LimitValue bend =
            OneSidedLimit({curvature, EvaluateRealReading, &*realCurvature_}, at, side, 1);
        if (!bend.certain) return false;
        int& sign = signs[side == Side::Left ? 0 : 1];
        if (bend.kind == LimitValue::PlusInfinity) sign = 1;
        else if (bend.kind == LimitValue::MinusInfinity) sign = -1;
        else if (const auto b = number(bend)) sign = b->csgn();
        LimitValue& tangent = tangents[side == Side::Left ? 0 : 1];
        tangent = OneSidedLimit({slope, EvaluateRealReading, &*realSlope_}, at, side, 1);
        if (!tangent.certain) return false;
      }
      if (signs[0] * signs[1] >= 0) return false;
      const LimitValue& left = tangents[0];
      const LimitValue& right = tangents[1];
      switch (inflection.kind) {
        case Inflection::Kind::Vertical:
          return left.kind == right.kind &&
                 (left.kind == LimitValue::PlusInfinity || left.kind == LimitValue::MinusInfinity);
        case Inflection::Kind::Horizontal: {
          const auto l = number(left), r = number(right);
          return l && r && l->is_zero() && r->is_zero();
        }
        case Inflection::Kind::Oblique: {
          const auto l = number(left), r = number(right);
          return l && r && !l->is_zero() && *l == *r;
        }
      }
      return false;
    } catch (const std::exception&) {
      return false;
    }
  }

  // The points the values suggest (an extremum, an inflection) where the
  // ball of f′ or f″ over a stretch about them keeps one sign: no such
  // point can be there. Far out, where f passes the largest double, its
  // values are clamped and their flat run makes inflections of nothing
  // (X-21/EXP(X) at -1792).
  template <typename Point, typename Unproved>
  void DropWhereProvedNotZero(const fcalcd::Reading& g, std::vector<Point>& points,
                              Unproved unproved) const {
    BallReading ball(g);
    points.erase(std::remove_if(points.begin(), points.end(), [&](const Point& p) {
                   if (!unproved(p)) return false;
                   const double around = std::max(std::fabs(p.x), grid_.step) * kSuggestedShare;
                   const Enclosure e = ball.Over(p.x - around, p.x + around);
                   return e.domain == Definedness::Defined && e.ExcludesZero();
                 }),
                 points.end());
  }

  BallReading& BallOfF() const {
    if (!ballOfF_) ballOfF_ = std::make_unique<BallReading>(reading_);
    return *ballOfF_;
  }

  void DropZerosWithASign(Extended tiny, Study& study) const {
    BallReading& ball = BallOfF();
    std::vector<double> dropped;
    study.zeros.erase(std::remove_if(study.zeros.begin(), study.zeros.end(), [&](const Zero& z) {
                        if (z.certain || z.kind == Zero::Kind::Interval || z.x == 0) return false;
                        const double around = std::fabs(z.x) * kSuggestedShare;
                        const Enclosure e = ball.Over(z.x - around, z.x + around);
                        if (e.domain != Definedness::Defined || !e.ExcludesZero()) {
                          // Where the long doubles cancelled to 0 and the
                          // interval's ball is as wide as that cancellation
                          // ((1-COS(X))/X^(2) at 1e-10), f at the point
                          // itself, in the balls' more bits, is far from 0.
                          const Enclosure here = ball.At(z.x);
                          if (here.domain != Definedness::Defined || !here.ExcludesZero() ||
                              !(std::min(std::fabs(here.lower), std::fabs(here.upper)) > tiny))
                            return false;
                        }
                        dropped.push_back(z.x);
                        return true;
                      }),
                      study.zeros.end());
    // The stretches of one sign that met at a dropped zero become one.
    std::vector<SignInterval> merged;
    for (const SignInterval& i : study.sign) {
      const bool joins = !merged.empty() && merged.back().sign == i.sign &&
                         merged.back().to == i.from &&
                         std::find(dropped.begin(), dropped.end(), i.from) != dropped.end();
      if (joins)
        merged.back().to = i.to;
      else
        merged.push_back(i);
    }
    study.sign = std::move(merged);
    // A stretch that ended at a dropped zero, with nothing after it up to
    // the domain's end, runs on to that end where the ball keeps its sign
    // all the way: the values left of 0 in X*EXP(1/X) are all -0.
    // A ball of an interval that reaches to near 0 holds 0 itself, and then
    // 1/X is unbounded: the interval goes in pieces whose ends are within a
    // factor 2 of each other, walking towards the end nearer 0.
    const auto signAcross = [&ball](double from, double to) {
      if (from < 0 && to > 0) return 0;
      const double nearer = from >= 0 ? from : to, farther = from >= 0 ? to : from;
      int sign = 0;
      for (double u = farther;;) {
        double v = u / 2;
        if (std::fabs(v) <= std::fabs(nearer)) v = nearer;
        const Enclosure e = ball.Over(std::min(u, v), std::max(u, v));
        const int s = e.domain == Definedness::Defined ? e.sign : 0;
        if (s == 0 || (sign != 0 && s != sign)) return 0;
        sign = s;
        if (v == nearer) return sign;
        u = v;
      }
    };
    for (const double x : dropped) {
      const auto holds = std::find_if(study.domain.begin(), study.domain.end(),
                                      [x](const Interval& i) { return i.from <= x && x <= i.to; });
      if (holds == study.domain.end()) continue;
      const auto endsAt = [x](const SignInterval& i) { return i.to == x; };
      const auto startsAt = [x](const SignInterval& i) { return i.from == x; };
      const auto before = std::find_if(study.sign.begin(), study.sign.end(), endsAt);
      const auto after = std::find_if(study.sign.begin(), study.sign.end(), startsAt);
      if (before != study.sign.end() && after == study.sign.end() &&
          signAcross(x, holds->to) == before->sign)
        before->to = holds->to;
      else if (after != study.sign.end() && before == study.sign.end() &&
               signAcross(holds->from, x) == after->sign)
        after->from = holds->from;
    }
  }

  // The proved points moved onto the plainest double near them where the
  // function they are a zero of is exactly 0 there: the search stops
  // within a few doubles of a zero, and 1/(1+EXP(-X))'s f″ vanishes at 0,
  // not at the 6,8·10⁻²¹ it stops at. The stretches that end there move
  // with them.
  void SnapToPlainPoints(double slack, Study& study) {
    const auto plainest = [&](const fcalcd::Reading& g, double x) {
      for (const double scale : {1.0, 2.0, 4.0}) {
        const double c = std::round(x * scale) / scale + 0.0;
        if (c != x && std::fabs(c - x) <= slack && ProvedZeroAt(g, c)) return c;
      }
      return x;
    };
    const auto moveEnds = [](std::vector<Interval>& list, double from, double to) {
      for (Interval& i : list) {
        if (i.from == from) i.from = to;
        if (i.to == from) i.to = to;
      }
    };
    for (Zero& z : study.zeros) {
      if (!z.certain || z.kind == Zero::Kind::Interval) continue;
      const double c = plainest(reading_, z.x);
      if (c == z.x) continue;
      for (SignInterval& i : study.sign) {
        if (i.from == z.x) i.from = c;
        if (i.to == z.x) i.to = c;
      }
      z.x = z.to = c;
    }
    const auto movePoint = [&](double& x, double& y, const fcalcd::Reading& g,
                               std::vector<Interval>& a, std::vector<Interval>& b) {
      const double c = plainest(g, x);
      if (c == x) return;
      const Point at = f_(c);
      if (!at.defined) return;
      moveEnds(a, x, c);
      moveEnds(b, x, c);
      x = c;
      y = at.y;
    };
    if (derivatives_.first.reading)
      for (auto* list : {&study.maxima, &study.minima})
        for (Extremum& e : *list)
          if (e.certain && e.kind == Extremum::Kind::Smooth)
            movePoint(e.x, e.y, *derivatives_.first.reading, study.increasing, study.decreasing);
    if (derivatives_.second.reading)
      for (Inflection& f : study.inflections)
        if (f.certain)
          movePoint(f.x, f.y, *derivatives_.second.reading, study.concaveUp, study.concaveDown);
  }

  // A relative minimum at a proved zero of f where f is positive on both
  // sides (a maximum where it is negative) has the value 0: f's least
  // value about the zero is the zero's. The values found there are f at a
  // double beside it (SIN(X)^(2) is 1.5·10⁻³² at the double nearest π).
  void ValuesAtProvedZeros(double slack, Extended tiny, double lo, double hi, Study& study) {
    const auto signBeside = [&](double x, bool left) {
      for (const SignInterval& i : study.sign) {
        if (!(i.from < i.to)) continue;
        if (left ? std::fabs(i.to - x) <= slack : std::fabs(i.from - x) <= slack) return i.sign;
      }
      return 0;
    };
    for (const Zero& z : study.zeros) {
      if (!z.certain || z.kind == Zero::Kind::Interval) continue;
      const int left = z.x - slack <= lo ? 0 : signBeside(z.x, true);
      const int right = z.x + slack >= hi ? 0 : signBeside(z.x, false);
      const int side = left != 0 ? left : right;
      if (side == 0 || (left != 0 && right != 0 && left != right)) continue;
      for (Extremum& e : side > 0 ? study.minima : study.maxima) {
        if (e.kind == Extremum::Kind::Flat || std::fabs(e.x - z.x) > slack ||
            std::fabs(static_cast<Extended>(e.y)) > tiny)
          continue;
        e.y = 0;
        zeroValued_.push_back(e.x);
      }
    }
  }

  // The absolute extremum at a relative one whose value the proofs made
  // 0, in place of a tiny value beside it; and every other point of the
  // range where its value is proved to be reached.
  void ListAbsolute(double slack, Extended tiny, Study& study) const {
    BallReading& ball = BallOfF();
    const auto proved = [&](double x, double y) {
      if (y == 0 && std::find(zeroValued_.begin(), zeroValued_.end(), x) != zeroValued_.end()) return true;
      const Enclosure e = ball.At(x);
      return e.domain == Definedness::Defined && e.exact && e.lower == y && e.upper == y;
    };
    for (const bool greatest : {true, false}) {
      AbsoluteExtremum& a = greatest ? study.absoluteMax : study.absoluteMin;
      const std::vector<Extremum>& relative = greatest ? study.maxima : study.minima;
      if (a.kind != AbsoluteExtremum::Kind::Attained) continue;
      if (a.y != 0 && std::fabs(static_cast<Extended>(a.y)) <= tiny && (a.y > 0) != greatest) {
        for (const Extremum& e : relative) {
          if (e.y != 0 || !proved(e.x, e.y)) continue;
          a.x = e.x;
          a.y = 0;
          break;
        }
      }
      if (!proved(a.x, a.y)) continue;
      std::vector<double> at{a.x};
      const auto add = [&](double x) {
        if (std::none_of(at.begin(), at.end(), [&](double p) { return std::fabs(p - x) <= slack; }))
          at.push_back(x);
      };
      // A flat stretch reaches its value all along: no list of points says it.
      for (const Extremum& e : relative)
        if (e.kind != Extremum::Kind::Flat && e.y == a.y && proved(e.x, e.y)) add(e.x);
      // The view's ends are not relative extrema, yet may reach it too
      // (X^(2) over [-5; 5] at both): where f rises or falls from them, not
      // where it is constant (TRONCA(X/3) is 1 all over [3; 5]).
      const auto monotoneEnd = [&](double end) {
        for (const auto* list : {&study.increasing, &study.decreasing})
          for (const Interval& i : *list)
            if (i.from < i.to && (i.from == end || i.to == end)) return true;
        return false;
      };
      for (const double end : {study.xmin, study.xmax}) {
        if (!monotoneEnd(end)) continue;
        const Point p = f_(end);
        if (p.defined && p.y == a.y && proved(end, a.y)) add(end);
      }
      if (a.y == 0)
        for (const Zero& z : study.zeros)
          if (z.certain && z.kind != Zero::Kind::Interval && z.x >= study.xmin && z.x <= study.xmax)
            add(z.x);
      std::sort(at.begin(), at.end());
      a.x = at.front();
      a.alsoAt.assign(at.begin() + 1, at.end());
    }
  }

  // Whether x lies where a divisor is proved to vanish (or, unless
  // `provedOnly`, may vanish).
  bool InDivisorZero(double x, double slack, bool provedOnly) const {
    return std::any_of(cuts_.divisorZeros.begin(), cuts_.divisorZeros.end(), [&](const IsolatedZero& z) {
      return (z.certain || !provedOnly) && x >= z.lower - slack && x <= z.upper + slack;
    });
  }

  // A single double with a value between two gaps narrower than the sampling
  // step (X^(2) at 0: the power fails within 1.4e-11 of it, not at it) is an
  // extremum when f there lies below or above the edges across both gaps.
  void IsolatedExtrema(const Domain& domain, Monotony& monotony) {
    const auto& pieces = domain.pieces;
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
      if (pieces[i].from != pieces[i].to) continue;
      const double x = pieces[i].from;
      if (!(x - pieces[i - 1].to < grid_.step && pieces[i + 1].from - x < grid_.step)) continue;
      const Point* at = points_.Find(x);
      const Point* left = points_.Find(pieces[i - 1].to);
      const Point* right = points_.Find(pieces[i + 1].from);
      if (at == nullptr || left == nullptr || right == nullptr) continue;
      if (at->y < left->y && at->y < right->y)
        monotony.minima.push_back({x, at->y, Extremum::Kind::Smooth});
      if (at->y > left->y && at->y > right->y)
        monotony.maxima.push_back({x, at->y, Extremum::Kind::Smooth});
    }
  }

  PieceView MakePiece(Interval bounds, const Discontinuities& found, double lo, double hi) {
    PieceView piece;
    piece.bounds = bounds;
    piece.f = &watched_;
    piece.samples = PointsWithin(watched_, points_, grid_.xs, bounds);
    piece.samplingStep = grid_.step;
    piece.loIsEnd = IsEnd(f_, found, bounds.from, lo, hi);
    piece.hiIsEnd = IsEnd(f_, found, bounds.to, lo, hi);
    const Bounds inside{bounds.from, bounds.to};
    piece.slopeExact = static_cast<bool>(slope_);
    piece.curvatureExact = static_cast<bool>(curvature_);
    piece.slope = slope_ ? Restricted(slope_, inside) : SlopeFromDifferences(watched_, inside, grid_.step);
    piece.curvature = curvature_ ? Restricted(curvature_, inside)
                                 : CurvatureFromDifferences(watched_, inside, grid_.step);
    piece.slopeReadings = SlopeReadings(piece.samples);
    piece.curvatureReadings = CurvatureReadings(piece.samples);
    return piece;
  }

  // The greatest and least values: over every value known, unless |f| grows
  // without bound toward an asymptote on that side.
  void FindAbsolute(const Discontinuities& found, Study& study) {
    bool upUnbounded = false, downUnbounded = false;
    for (const GapStudy& g : found.gaps) {
      for (const Approach* a : {&g.left, &g.right}) {
        if (a->kind != Approach::Unbounded) continue;
        (a->sign > 0 ? upUnbounded : downUnbounded) = true;
      }
    }
    for (const int sign : poleSigns_) (sign > 0 ? upUnbounded : downUnbounded) = true;
    study.absoluteMax = {};
    study.absoluteMin = {};
    // Values past the double range are all held at the largest double:
    // they are told apart by the long doubles (EXP(X^(2)) is greater at 30
    // than at 27), which reach far further.
    Extended most = 0, least = 0;
    const auto consider = [&](double x, double y) {
      Extended v = y;
      if (std::fabs(y) == std::numeric_limits<double>::max()) {
        const RealValue real = real_.At(x);
        if (real.kind == RealValue::Value) v = real.value;
      }
      if (study.absoluteMax.kind == AbsoluteExtremum::Kind::None || v > most) {
        study.absoluteMax = {AbsoluteExtremum::Kind::Attained, x, y, {}};
        most = v;
      }
      if (study.absoluteMin.kind == AbsoluteExtremum::Kind::None || v < least) {
        study.absoluteMin = {AbsoluteExtremum::Kind::Attained, x, y, {}};
        least = v;
      }
    };
    // The extrema first: at equal values they name the point.
    for (const auto* list : {&study.maxima, &study.minima})
      for (const Extremum& e : *list) consider(e.x, e.y);
    for (const Point& p : points_.All())
      if (p.defined) consider(p.x, p.y);
    if (upUnbounded) study.absoluteMax = {AbsoluteExtremum::Kind::Unbounded, 0, 0, {}};
    if (downUnbounded) study.absoluteMin = {AbsoluteExtremum::Kind::Unbounded, 0, 0, {}};
  }

  const StudyOptions& options_;
  Budget& budget_;
  const fcalcd::Reading& reading_;
  RealReading real_;
  Curve f_;
  Curve watched_;                   // f, noting the gaps the hunts missed
  std::vector<Interval> intervals_;  // the domain as the points show it
  std::vector<double> missedGaps_;
  const StudyDerivatives derivatives_;
  std::optional<RealReading> realSlope_;
  std::optional<RealReading> realCurvature_;
  // f in balls, made on first use and kept: several stages ask it.
  mutable std::unique_ptr<BallReading> ballOfF_;
  DomainCuts cuts_;
  // The relative extrema given the value 0 at a proved zero of f.
  std::vector<double> zeroValued_;
  std::vector<int> poleSigns_;  // the signs of f beside the poles that fall between doubles
  Curve slope_;      // f′ as a formula, where written
  Curve curvature_;  // f″ likewise
  Grid grid_;
  PointSet points_;
};

// A pole found in the view is certain where the whole line has a proved
// vertical asymptote at that point (or, for TAN's, at that point of its
// period): the view's search only met it between two doubles.
void CertifyPolesByTheLine(const WholeLine& line, Study& study) {
  const double slack = kSameShare * (static_cast<Extended>(study.xmax) - study.xmin);
  for (VerticalAsymptote& a : study.verticalAsymptotes) {
    for (const Asymptote& w : line.asymptotes) {
      if (a.certain || w.kind != Asymptote::Vertical || !w.certain) continue;
      double at = w.at.value;
      if (w.periodic) {
        const double period = LinePoint::Exactly(w.period).value;
        if (!(period > 0)) continue;
        at += std::round((a.x - at) / period) * period;
      }
      a.certain = std::fabs(a.x - at) <= slack;
    }
  }
}

// What the view's points read near an end of the domain, or near a hole,
// made to agree with the line's mathematics: an end the domain leaves open
// is no end extremum, though f has values on the doubles next to it
// (X*LN(X) beside 0), and a removable point's limit is the line's exact one
// where it has it ((EXP(X)-1)/X at 0 tends to 1; its values next to 0 lose
// every digit to the cancellation).
void AgreeWithTheLine(const WholeLine& line, Study& study) {
  if (line.domain.outcome != NaturalDomain::Found || !line.domain.certain) return;
  const double slack = kSameShare * (static_cast<Extended>(study.xmax) - study.xmin);
  const auto nearOpenEnd = [&](double x) {
    for (const DomainInterval& i : line.domain.intervals) {
      if (!i.fromClosed && !i.from.Infinite() && std::fabs(x - i.from.value) <= slack) return true;
      if (!i.toClosed && !i.to.Infinite() && std::fabs(x - i.to.value) <= slack) return true;
    }
    return false;
  };
  for (auto* list : {&study.maxima, &study.minima})
    list->erase(std::remove_if(list->begin(), list->end(),
                               [&](const Extremum& e) {
                                 return e.kind == Extremum::Kind::End && e.x != study.xmin &&
                                        e.x != study.xmax && nearOpenEnd(e.x);
                               }),
                list->end());
  // Next to a hole the values lose their digits to the cancellation that
  // made it ((EXP(X)-1)/X beside 0): an extremum or inflection found there
  // and not proved is that noise.
  const double noise = kHoleNoiseShare * (static_cast<Extended>(study.xmax) - study.xmin);
  const auto nearHole = [&](double x) {
    return std::any_of(study.removable.begin(), study.removable.end(),
                       [&](const Removable& r) { return std::fabs(x - r.x) <= noise; });
  };
  for (auto* list : {&study.maxima, &study.minima})
    list->erase(std::remove_if(list->begin(), list->end(),
                               [&](const Extremum& e) { return !e.certain && nearHole(e.x); }),
                list->end());
  study.inflections.erase(std::remove_if(study.inflections.begin(), study.inflections.end(),
                                         [&](const Inflection& f) { return !f.certain && nearHole(f.x); }),
                          study.inflections.end());
  // So is a stretch of increase or concavity within that noise about it.
  for (auto* list : {&study.increasing, &study.decreasing, &study.concaveUp, &study.concaveDown})
    list->erase(std::remove_if(list->begin(), list->end(),
                               [&](const Interval& i) { return nearHole(i.from) && nearHole(i.to); }),
                list->end());
  for (Removable& r : study.removable) {
    for (const Limit& l : line.limits) {
      if (l.side != Side::Both || l.at.Infinite() || l.result.kind != LimitValue::Finite ||
          !l.result.certain || std::fabs(r.x - l.at.value) > slack)
        continue;
      r.limit = l.result.value.value;
    }
  }
  // A greatest (least) value found beside a hole and equal, to the
  // rounding, to f's limit there is that limit: f comes as near as it likes
  // and never takes it (SIN(X)/X beside 0). Where it is proved reached
  // elsewhere too, it is attained there.
  for (AbsoluteExtremum* a : {&study.absoluteMax, &study.absoluteMin}) {
    if (a->kind != AbsoluteExtremum::Kind::Attained || !nearHole(a->x)) continue;
    for (const Removable& r : study.removable) {
      const double rounding = 1e-12 * std::max(1.0, std::fabs(r.limit));
      if (std::fabs(a->x - r.x) > noise || std::fabs(a->y - r.limit) > rounding) continue;
      if (!a->alsoAt.empty()) {
        a->x = a->alsoAt.front();
        a->alsoAt.erase(a->alsoAt.begin());
        a->y = r.limit;
      } else {
        *a = {AbsoluteExtremum::Kind::Approached, r.x, r.limit, {}};
      }
      break;
    }
  }
}

// The line's proved asymptote at -∞ or +∞ stands for the samples' estimate
// there, or where they settled on none: 1/LN(X) nears y = 0 too slowly for
// the samples to see it, LN(EXP(X)+1) runs out of the long double range
// before its line shows.
void AsymptotesByTheLine(const WholeLine& line, Study& study) {
  for (const Asymptote& a : line.asymptotes) {
    if (a.kind == Asymptote::Vertical || !a.certain) continue;
    for (const int side : {-1, 1}) {
      if (!(side < 0 ? a.atMinusInfinity : a.atPlusInfinity)) continue;
      const AtInfinity proved{side,
                              a.kind == Asymptote::Horizontal ? AtInfinity::Kind::Horizontal
                                                              : AtInfinity::Kind::Oblique,
                              a.slope.value, a.intercept.value};
      auto& list = study.atInfinity;
      const auto same = std::find_if(list.begin(), list.end(),
                                     [&](const AtInfinity& e) { return e.side == side; });
      if (same != list.end()) *same = proved;
      else list.insert(side < 0 ? list.begin() : list.end(), proved);
    }
  }
}

}  // namespace

Study StudyFunction(const fcalcd::Formula& formula, double xmin, double xmax,
                    const StudyOptions& options) {
  Study study;
  study.formula = formula.Typed();
  study.xmin = std::min(xmin, xmax);
  study.xmax = std::max(xmin, xmax);
  if (!formula.Accepted() || !std::isfinite(xmin) || !std::isfinite(xmax)) {
    study.outcome = StudyOutcome::Rejected;
    return study;
  }
  Budget budget(options.maxEvaluations, options.cancel, options.progress, options.maxSeconds);
  try {
    StudyRun(formula, options, budget).Run(study.xmin, study.xmax, study);
    if (options.cancel != nullptr && options.cancel->load()) throw Stopped{StudyOutcome::Cancelled};
    study.plotDiffers =
        PlotDifferences(formula, study.xmin, study.xmax, options.columns, nullptr, options.cancel);
    study.wholeLine = std::make_shared<const WholeLine>(StudyWholeLine(formula.Read(), options.cancel));
    CertifyPolesByTheLine(*study.wholeLine, study);
    AgreeWithTheLine(*study.wholeLine, study);
    AsymptotesByTheLine(*study.wholeLine, study);
    if (options.cancel != nullptr && options.cancel->load()) throw Stopped{StudyOutcome::Cancelled};
  } catch (const Stopped& stop) {
    Study stopped;
    stopped.formula = study.formula;
    stopped.xmin = study.xmin;
    stopped.xmax = study.xmax;
    stopped.step = study.step;
    stopped.outcome = stop.outcome;
    study = stopped;
  }
  study.evaluations = budget.Spent();
  return study;
}

}  // namespace analysis
