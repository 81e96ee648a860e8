#include "concavity.h"

#include <algorithm>
#include <cmath>

#include "refine_event.h"

namespace analysis {
namespace {

// A tangent is horizontal where the slope is below this share of the slope
// one sampling step away on either side (a stationary inflection's slope
// grows like the square of the distance, an oblique one's hardly changes).
constexpr Extended kFlatTangent = 1e-3L;

// The inflection between two readings of f″ of opposite sign.
bool Refine(const PieceView& piece, const SignEvent& event, Inflection& inflection) {
  // Where f″ gives no bracket, the inflection is an extremum of f′.
  double x = 0;
  if (!LocateChangeOrExtremum(piece.curvature, piece.slope, event, piece.bounds,
                              piece.curvatureExact, x))
    return false;
  const Point at = piece.F(x);
  if (!at.defined) return false;
  inflection = {at.x, at.y, Inflection::Kind::Oblique};
  const Point here = piece.slope(x);
  // f defined and f′, the derivative's own formula, not: the tangent is
  // vertical there (X^(1/3) at 0, where f′ = 1/(3·X^(2/3))).
  if (!here.defined) {
    if (piece.slopeExact) inflection.kind = Inflection::Kind::Vertical;
    return true;
  }
  Extended around = 0;
  for (const double away : {x - piece.samplingStep, x + piece.samplingStep}) {
    if (away < piece.bounds.from || away > piece.bounds.to) continue;
    const Point p = piece.slope(away);
    if (p.defined) around = std::max(around, std::fabs(static_cast<Extended>(p.y)));
  }
  if (SignOf(here) == 0 || std::fabs(static_cast<Extended>(here.y)) <= kFlatTangent * around)
    inflection.kind = Inflection::Kind::Horizontal;
  return true;
}

}  // namespace

void StudyConcavity(const PieceView& piece, Concavity& concavity) {
  const SignPattern pattern = ReadPattern(piece.curvatureReadings);
  std::vector<double> ends{piece.bounds.from, piece.bounds.to};
  for (const SignEvent& event : pattern.changes) {
    Inflection inflection;
    if (!Refine(piece, event, inflection)) continue;
    concavity.inflections.push_back(inflection);
    ends.push_back(inflection.x);
  }
  // Straight stretches (f″ exactly 0 at several samples) have no concavity.
  std::vector<Interval> straight;
  for (const ZeroStretch& stretch : pattern.stretches) {
    straight.push_back({stretch.first.lo, stretch.last.hi});
    ends.push_back(stretch.first.lo);
    ends.push_back(stretch.last.hi);
  }
  std::sort(ends.begin(), ends.end());
  ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
  for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
    const double from = ends[i], to = ends[i + 1];
    if (from < piece.bounds.from || to > piece.bounds.to) continue;
    const bool isStraight = std::any_of(straight.begin(), straight.end(), [&](const Interval& s) {
      return s.from <= from && to <= s.to;
    });
    if (isStraight) continue;
    const int sign = MostReadings(piece.curvatureReadings, from, to);
    if (sign > 0) concavity.up.push_back({from, to});
    if (sign < 0) concavity.down.push_back({from, to});
  }
}

}  // namespace analysis
