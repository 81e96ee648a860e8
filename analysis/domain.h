// The domain as the points show it, once the hunts are done: its intervals,
// its gaps with their neighbours, the jumps inside it, and the pieces where f
// is continuous (the domain cut at the jumps).
#pragma once

#include <optional>
#include <vector>

#include "curve.h"
#include "sampled_function.h"
#include "analysis/study.h"

namespace analysis {

struct GapAt {
  Interval failing;             // from the first to the last failing double
  std::optional<Point> before;  // the last point with a value before it
  std::optional<Point> after;   // the first after it
};

struct JumpAt {
  Point left;   // adjacent doubles
  Point right;
};

struct Domain {
  std::vector<Interval> intervals;
  std::vector<GapAt> gaps;
  std::vector<JumpAt> jumps;
  std::vector<Interval> pieces;  // each inside one interval, no jump inside
};

// Reads the domain off the points; the jump test evaluates f beside each pair
// of adjacent doubles with values.
Domain ReadDomain(const Curve& f, const PointSet& points);

}  // namespace analysis
