// What happens at the gaps: vertical asymptotes (|f| grows without bound
// toward the gap from one side or both), removable points (a gap narrower
// than the sampling step with one limit on both sides) and jumps across such
// a gap; and the jumps between adjacent doubles. The engine's guards cap
// what can be seen of a pole (TAN fails where |cos| <= 0.04, a quotient
// within 1e-6 of its pole), so an asymptote is only "probabile".
#pragma once

#include <vector>

#include "curve.h"
#include "domain.h"
#include "analysis/study.h"

namespace analysis {

// How f behaves on one side of a gap, going toward it.
struct Approach {
  enum Kind {
    Unbounded,  // |f| grows toward the gap and its growth does not slow down
    Finite,     // the values settle toward the edge's value
    Unclear,    // neither (oscillation, too little room)
  };
  Kind kind = Unclear;
  Point edge;    // the point with a value next to the gap
  int sign = 0;  // of f there
};

struct GapStudy {
  GapAt gap;
  double centre = 0;    // the middle of a gap with values on both sides, else its end
  bool narrow = false;  // with values on both sides and narrower than the sampling step
  Approach left;        // valid where gap.before is
  Approach right;       // valid where gap.after is
};

struct Discontinuities {
  std::vector<GapStudy> gaps;
  std::vector<VerticalAsymptote> asymptotes;
  std::vector<Jump> jumps;  // across narrow gaps and between adjacent doubles, in order
  std::vector<Removable> removable;
};

Discontinuities StudyDiscontinuities(const Curve& f, const Domain& domain, double samplingStep);

}  // namespace analysis
