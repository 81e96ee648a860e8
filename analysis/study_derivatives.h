// f′ and f″ for the study: as the caller gives them, or written from the
// formula (derivative.h) where that is quick and their texts stay short
// enough to evaluate at every refinement step.
#pragma once

#include <optional>

#include "engine/fcalcd.h"
#include "analysis/study.h"

namespace analysis {

struct StudyDerivatives {
  std::optional<fcalcd::Formula> first;
  std::optional<fcalcd::Formula> second;
};

StudyDerivatives DerivativesFor(const fcalcd::Formula& formula, const StudyOptions& options);

// After a complete study that found its extrema or inflections from
// differences of f: f′ and f″ written for the reader (DerivativeSource::
// Apart), or said too long, so that every front end shows the same. Writing
// takes some tens of milliseconds for a formula of a field's length and
// cannot be stopped half way: nothing is written once `options.cancel`
// reads true.
void WriteDerivativesApart(const fcalcd::Formula& formula, const StudyOptions& options,
                           Study& study);

}  // namespace analysis
