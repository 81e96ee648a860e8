#include "study_job.h"

#include <exception>

#include "derivative.h"

namespace utracciax {

namespace {

// The derivative of `formula` (accepted): written, or too long to write. A
// text the allocator refuses counts as too long.
DerivativeLine Write(const fcalcd::Formula& formula) {
  try {
    const analysis::Derivative d = analysis::Differentiate(formula);
    if (d.status == analysis::Derivative::Status::Written)
      return {DerivativeLine::From::Written, d.text};
  } catch (const std::exception&) {
  }
  return {DerivativeLine::From::TooLong, {}};
}

}  // namespace

StudyResult RunStudy(const fcalcd::Formula& formula, double xmin, double xmax,
                     const std::atomic<bool>* cancel,
                     const std::function<void(double)>& progress) {
  StudyResult result;
  analysis::StudyOptions options;
  options.cancel = cancel;
  options.progress = progress;
  result.study = analysis::StudyFunction(formula, xmin, xmax, options);
  if (result.study.outcome != analysis::StudyOutcome::Complete) return result;

  // Writing a derivative cannot be stopped half way, and for a formula of a
  // field's length it takes some tens of milliseconds: not after a cancel.
  const auto cancelled = [cancel] { return cancel != nullptr && cancel->load(); };
  if (!result.study.derivative.empty())
    result.first = {DerivativeLine::From::Study, result.study.derivative};
  else if (!cancelled())
    result.first = Write(formula);
  if (!result.study.secondDerivative.empty())
    result.second = {DerivativeLine::From::Study, result.study.secondDerivative};
  else if (result.first.from == DerivativeLine::From::TooLong)
    result.second = {DerivativeLine::From::TooLong, {}};
  else if (!result.first.text.empty() && !cancelled())
    result.second = Write(fcalcd::CheckSyntax(result.first.text));
  return result;
}

}  // namespace utracciax
