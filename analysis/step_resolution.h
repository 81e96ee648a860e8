// Whether the steps of TRONCA and FACT in a formula fall closer together
// than the study's samples: TRONCA(1000*X) over [-1; 1] takes 2,000 steps
// that 600 samples read as a straight line.
#pragma once

#include <vector>

#include "engine/reading.h"

namespace analysis {

// True where, within three neighbouring intervals of `samples` (in order),
// the argument of some TRONCA or FACT of `reading` passes two steps or
// more: the samples then show no flat stretch for a jump to stand out of,
// so the jumps, the zeros and the shape read from them are not f's.
bool StepsFinerThanSamples(const fcalcd::Reading& reading, const std::vector<double>& samples);

// True where, between two neighbouring x of `samples`, the argument of some
// SIN, COS or TAN of `reading` runs through a whole period or more: the
// samples then alias the waves (SIN(X) over [-1E308; 1E308] shows a few
// slow ones), so no zero, extremum or greatest value read from them is f's.
bool WavesFinerThanSamples(const fcalcd::Reading& reading, const std::vector<double>& samples);

}  // namespace analysis
