#include "monotony.h"

#include <algorithm>
#include <cmath>

#include "ordered_doubles.h"
#include "refine_event.h"

namespace analysis {
namespace {

// The corner test looks at one-sided differences at two spacings, this many
// slope steps away: a smooth extremum's one-sided slopes shrink with the
// spacing (by 4 from the far to the near one), a corner's stay, a cusp's grow.
constexpr double kCornerNear = 16;
constexpr double kCornerFar = 64;
constexpr Extended kCornerKeeps = 0.5L;
// A corner found from differences lies within a slope step of where their
// sign changes; it is then sought on f's own doubles this far around.
constexpr double kCornerWindow = 4;
// An extremum where |f| is this small against f's size on the piece may
// hide a double where the engine gives exactly 0: the zero stage looks.
constexpr Extended kNearZero = 1e-9L;

double Mid(double a, double b) {
  return static_cast<double>((static_cast<Extended>(a) + b) / 2);
}

// f oriented so that the extremum sought is a minimum.
Extended Oriented(const Point& p, bool maximum) { return maximum ? -p.y : p.y; }

// Whether the one-sided slopes at x keep apart as the spacing shrinks.
bool IsCorner(const PieceView& piece, const Point& at, bool maximum) {
  const double h = SlopeStep(at.x, piece.samplingStep);
  Extended rise[2][2];  // [near, far][left, right], of the oriented f
  const double spacings[2] = {kCornerNear * h, kCornerFar * h};
  for (int s = 0; s < 2; ++s) {
    for (int side = 0; side < 2; ++side) {
      const double x = side == 0 ? at.x - spacings[s] : at.x + spacings[s];
      if (!(x >= piece.bounds.from && x <= piece.bounds.to)) return false;
      const Point p = piece.F(x);
      if (!p.defined) return false;
      rise[s][side] = Oriented(p, maximum) - Oriented(at, maximum);
    }
  }
  const Extended noise = 64 * Ulp(at.y);
  for (int side = 0; side < 2; ++side) {
    if (!(rise[0][side] > noise) || !(rise[1][side] > noise)) return false;
    // Slopes: rise over spacing; the far spacing is four times the near.
    const Extended nearSlope = rise[0][side] / spacings[0];
    const Extended farSlope = rise[1][side] / spacings[1];
    if (nearSlope < kCornerKeeps * farSlope) return false;
  }
  return true;
}

struct Found {
  bool valid = false;
  Extremum extremum;
};

// The extremum between two readings of opposite sign.
Found Refine(const PieceView& piece, const SignEvent& event, bool exact) {
  const bool maximum = event.before.sign > 0;
  Found found;
  // Where f′ gives no bracket, the extremum is sought on f itself.
  double x = 0;
  if (!LocateChangeOrExtremum(piece.slope, [&piece](double at) { return piece.F(at); }, event,
                              piece.bounds, exact, x))
    return found;
  Point at = piece.F(x);
  if (!at.defined) return found;
  Extremum::Kind kind = Extremum::Kind::Smooth;
  if (IsCorner(piece, at, maximum)) {
    kind = Extremum::Kind::Corner;
    const double h = SlopeStep(x, piece.samplingStep);
    const double lo = std::max(x - kCornerWindow * h, piece.bounds.from);
    const double hi = std::min(x + kCornerWindow * h, piece.bounds.to);
    at = DiscreteMinimum(*piece.f, lo, hi,
                         [maximum](const Point& p) { return Oriented(p, maximum); });
    if (!at.defined) return found;
  }
  found.valid = true;
  found.extremum = {at.x, at.y, kind};
  return found;
}

// A stretch of equal values of f: its ends on adjacent doubles.
Interval FlatStretch(const PieceView& piece, double firstX, double lastX, double value) {
  const auto same = [value](const Point& p) { return p.defined && p.y == value; };
  Interval stretch{firstX, lastX};
  const auto& s = piece.samples;
  const auto first = std::lower_bound(s.begin(), s.end(), firstX,
                                      [](const Point& p, double v) { return p.x < v; });
  if (first != s.begin() && first != s.end() && same(*first) && !same(*(first - 1)))
    stretch.from = BisectTransition(*piece.f, *first, *(first - 1), same).near.x;
  const auto last = std::lower_bound(s.begin(), s.end(), lastX,
                                     [](const Point& p, double v) { return p.x < v; });
  if (last != s.end() && last + 1 != s.end() && same(*last) && !same(*(last + 1)))
    stretch.to = BisectTransition(*piece.f, *last, *(last + 1), same).near.x;
  return stretch;
}

void Add(Monotony& monotony, bool maximum, const Extremum& e) {
  (maximum ? monotony.maxima : monotony.minima).push_back(e);
}

}  // namespace

void StudyMonotony(const PieceView& piece, Monotony& monotony) {
  const SignPattern pattern = ReadPattern(piece.slopeReadings);
  Extended size = 0;
  for (const Point& p : piece.samples) size = std::max(size, std::fabs(static_cast<Extended>(p.y)));

  // Boundaries of the monotone stretches: extrema, and the flat stretches.
  std::vector<double> cuts;
  std::vector<Interval> flats;
  for (const SignEvent& event : pattern.changes) {
    const Found found = Refine(piece, event, piece.slopeExact);
    if (!found.valid) continue;
    const bool maximum = event.before.sign > 0;
    Add(monotony, maximum, found.extremum);
    cuts.push_back(found.extremum.x);
    if (found.extremum.kind == Extremum::Kind::Corner) monotony.corners.push_back(found.extremum.x);
    const Extended y = found.extremum.y;
    if (y == 0 || ((maximum ? y < 0 : y > 0) && std::fabs(y) <= kNearZero * size))
      monotony.nearZeroExtrema.push_back(piece.F(found.extremum.x));
  }
  for (const ZeroStretch& stretch : pattern.stretches) {
    // Each zero reading spans two samples of equal value.
    const Point first = piece.F(stretch.first.lo);
    const Point last = piece.F(stretch.last.hi);
    if (!first.defined || !last.defined || first.y != last.y) continue;
    const Interval flat = FlatStretch(piece, first.x, last.x, first.y);
    flats.push_back(flat);
    const bool maximum = stretch.before > 0 && stretch.after < 0;
    const bool minimum = stretch.before < 0 && stretch.after > 0;
    if (maximum || minimum) {
      Add(monotony, maximum, {Mid(flat.from, flat.to), first.y, Extremum::Kind::Flat});
      if (first.y == 0) monotony.nearZeroExtrema.push_back(first);
    }
  }

  // The monotone stretches between the cuts, leaving out the flat ones.
  std::vector<double> ends{piece.bounds.from, piece.bounds.to};
  ends.insert(ends.end(), cuts.begin(), cuts.end());
  for (const Interval& flat : flats) {
    ends.push_back(flat.from);
    ends.push_back(flat.to);
  }
  std::sort(ends.begin(), ends.end());
  ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
  int firstDirection = 0, lastDirection = 0;
  for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
    const double from = ends[i], to = ends[i + 1];
    const bool isFlat = std::any_of(flats.begin(), flats.end(), [&](const Interval& flat) {
      return flat.from <= from && to <= flat.to;
    });
    int direction = 0;
    if (!isFlat) {
      direction = MostReadings(piece.slopeReadings, from, to);
      if (direction == 0) {
        const Point a = piece.F(from), b = piece.F(to);
        if (a.defined && b.defined && a.y != b.y) direction = b.y > a.y ? 1 : -1;
      }
    }
    if (direction > 0) monotony.increasing.push_back({from, to});
    if (direction < 0) monotony.decreasing.push_back({from, to});
    if (i == 0) firstDirection = direction;
    lastDirection = direction;
  }

  // The ends of the range, and of the domain where f stays finite.
  if (piece.loIsEnd && firstDirection != 0) {
    const Point p = piece.F(piece.bounds.from);
    Add(monotony, firstDirection < 0, {p.x, p.y, Extremum::Kind::End});
  }
  if (piece.hiIsEnd && lastDirection != 0 && piece.bounds.to > piece.bounds.from) {
    const Point p = piece.F(piece.bounds.to);
    Add(monotony, lastDirection > 0, {p.x, p.y, Extremum::Kind::End});
  }
}

}  // namespace analysis
