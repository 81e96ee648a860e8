// The study as one JSON object (tracciax-cli study --json). Numbers are
// written in the shortest form that reads back as the same double; lists
// are empty where nothing was found; "to" only for an interval of zeros;
// "derivative" and "second_derivative" are the texts of f′ and f″, or null
// where differences of f stood in for them; "absolute_max" and
// "absolute_min" are {"x": N, "y": N}, or null where f is not bounded on
// that side (a vertical asymptote) or has no value in the range; with
// "also_at": [N, ...] where the same value is proved at other points too.
#pragma once

#include <string>

#include "analysis/study.h"

namespace analysis {

// One line, without a final newline.
std::string StudyJson(const Study& study);

}  // namespace analysis
