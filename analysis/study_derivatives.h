// f′ and f″ for the study: as the caller gives them, or written from the
// formula (derivative.h) where that is quick and their texts stay short
// enough to evaluate at every refinement step.
#pragma once

#include <optional>

#include "fcalcd.h"
#include "study.h"

namespace analysis {

struct StudyDerivatives {
  std::optional<fcalcd::Formula> first;
  std::optional<fcalcd::Formula> second;
};

StudyDerivatives DerivativesFor(const fcalcd::Formula& formula, const StudyOptions& options);

}  // namespace analysis
