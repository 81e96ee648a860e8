// f′ and f″ for the study: as the caller gives them, or worked out by GiNaC
// as a teacher writes them (teacher_form.h), read as mathematics like f.
// Where GiNaC cannot or the text would be too long, the study works from
// differences of f and says so through the sources.
#pragma once

#include <optional>
#include <string>

#include "engine/fcalcd.h"
#include "engine/reading.h"
#include "analysis/study.h"

namespace analysis {

struct StudyDerivative {
  std::optional<fcalcd::Reading> reading;  // none: differences of f serve
  std::string text;                        // for the reader; empty where none
  DerivativeSource source = DerivativeSource::None;
};

struct StudyDerivatives {
  StudyDerivative first;
  StudyDerivative second;
};

// Never raises. GiNaC's steps are bounded by their limits, not cancellable:
// formulas longer than kLongestDifferentiated are left to differences. The
// study's cancel is read between the steps and by the derivative's own
// walk; a cancelled study gets none.
StudyDerivatives DerivativesFor(const fcalcd::Formula& formula, const StudyOptions& options);

}  // namespace analysis
