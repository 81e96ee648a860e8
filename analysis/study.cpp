// The order of the study: sample f; bound the gaps the samples meet; hunt
// between samples for the narrow gaps, zeros and jumps; read the domain and
// its discontinuities; then, piece by piece, the extrema and the concavity;
// the zeros and the sign; the behaviour beyond the range, the parity.
// A failure of f met by a later stage is a gap the hunts missed: it joins the
// points and the stages after the hunts run again.
#include "analysis/study.h"

#include <algorithm>
#include <cmath>

#include "budget.h"
#include "concavity.h"
#include "curve.h"
#include "discontinuities.h"
#include "domain.h"
#include "infinity.h"
#include "monotony.h"
#include "parity.h"
#include "piece_view.h"
#include "sampled_function.h"
#include "study_derivatives.h"
#include "zeros.h"

namespace analysis {
namespace {

// Stages' shares of the progress bar, by their usual cost.
constexpr double kSamplingShare = 0.4;
constexpr double kHuntShare = 0.15;
constexpr double kPiecesShare = 0.35;
// At most this many rounds of the later stages, for gaps found late.
constexpr int kRounds = 3;
constexpr int kFewestSamples = 8;

template <typename T>
void SortByX(std::vector<T>& items) {
  std::sort(items.begin(), items.end(), [](const T& a, const T& b) { return a.x < b.x; });
}

// Where f's domain ends at x and f stays finite there: an end extremum may
// stand at x (the range's ends, and the edges of wide gaps).
bool IsEnd(const Discontinuities& found, double x, double lo, double hi) {
  if (x == lo || x == hi) return true;
  for (const GapStudy& g : found.gaps) {
    if (g.narrow) continue;
    if (g.gap.before && g.gap.before->x == x) return g.left.kind == Approach::Finite;
    if (g.gap.after && g.gap.after->x == x) return g.right.kind == Approach::Finite;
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
        f_(FormulaCurve(formula, budget)),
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
    if (derivatives_.first) slope_ = FormulaCurve(*derivatives_.first, budget);
    if (derivatives_.second) curvature_ = FormulaCurve(*derivatives_.second, budget);
  }

  void Run(double lo, double hi, Study& study) {
    grid_ = MakeGrid(lo, hi, std::max(options_.samples, kFewestSamples));
    study.step = grid_.step;
    if (derivatives_.first) {
      study.derivative = derivatives_.first->Typed();
      study.derivativeSource = DerivativeSource::Study;
    }
    if (derivatives_.second) {
      study.secondDerivative = derivatives_.second->Typed();
      study.secondDerivativeSource = DerivativeSource::Study;
    }
    budget_.Stage(0, kSamplingShare);
    const std::vector<Point> samples = SampleGrid(f_, grid_, budget_);
    for (const Point& p : samples) points_.Insert(p);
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
    constexpr double kBeyond = kSamplingShare + kHuntShare + kPiecesShare;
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
  // The stages after the hunts, on the points as they stand.
  void StudyPieces(double lo, double hi, Study& study) {
    const Domain domain = ReadDomain(f_, points_);
    intervals_ = domain.intervals;
    const Discontinuities found = StudyDiscontinuities(watched_, domain, grid_.step);
    study.domain = domain.intervals;
    study.gaps.clear();
    for (const GapAt& g : domain.gaps) study.gaps.push_back(g.failing);
    study.verticalAsymptotes = found.asymptotes;
    study.jumps = found.jumps;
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
    piece.loIsEnd = IsEnd(found, bounds.from, lo, hi);
    piece.hiIsEnd = IsEnd(found, bounds.to, lo, hi);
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
    study.absoluteMax = {};
    study.absoluteMin = {};
    const auto consider = [&](double x, double y) {
      if (study.absoluteMax.kind == AbsoluteExtremum::Kind::None || y > study.absoluteMax.y)
        study.absoluteMax = {AbsoluteExtremum::Kind::Attained, x, y};
      if (study.absoluteMin.kind == AbsoluteExtremum::Kind::None || y < study.absoluteMin.y)
        study.absoluteMin = {AbsoluteExtremum::Kind::Attained, x, y};
    };
    // The extrema first: at equal values they name the point.
    for (const auto* list : {&study.maxima, &study.minima})
      for (const Extremum& e : *list) consider(e.x, e.y);
    for (const Point& p : points_.All())
      if (p.defined) consider(p.x, p.y);
    if (upUnbounded) study.absoluteMax = {AbsoluteExtremum::Kind::Unbounded, 0, 0};
    if (downUnbounded) study.absoluteMin = {AbsoluteExtremum::Kind::Unbounded, 0, 0};
  }

  const StudyOptions& options_;
  Budget& budget_;
  Curve f_;
  Curve watched_;                   // f, noting the gaps the hunts missed
  std::vector<Interval> intervals_;  // the domain as the points show it
  std::vector<double> missedGaps_;
  const StudyDerivatives derivatives_;
  Curve slope_;      // f′ as a formula, where written
  Curve curvature_;  // f″ likewise
  Grid grid_;
  PointSet points_;
};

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
  Budget budget(options.maxEvaluations, options.cancel, options.progress);
  try {
    StudyRun(formula, options, budget).Run(study.xmin, study.xmax, study);
    WriteDerivativesApart(formula, options, study);
    if (options.cancel != nullptr && options.cancel->load()) throw Stopped{StudyOutcome::Cancelled};
    study.plotDiffers = PlotDifferences(formula, study.xmin, study.xmax, options.columns);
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
