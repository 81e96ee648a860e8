/*
 * Supplies f′ and f″ to a study, each chosen on its own: an accepted formula from the caller wins,
 * otherwise one is derived symbolically from f if the options ask for it. The source field of each
 * result tells the study which case it got, and None means no derivative is at hand.
 */
#include "study_derivatives.h"

#include <exception>

#include "analysis/teacher_form.h"
#include "formula_writer.h"

namespace analysis {
namespace {

StudyDerivative Given(const fcalcd::Formula& written) {
  return {written.Read(), written.Typed(), DerivativeSource::Study};
}

StudyDerivative Derived(const fcalcd::Formula& formula, int order, const StudyOptions& options) {
  // The default result, with source None and no reading, is what a cancelled study or a Cannot
  // status returns.
  StudyDerivative d;
  // A cancelled study has no use for them: it stops at its first evaluation.
  if (options.cancel != nullptr && options.cancel->load()) return d;
  SymbolicLimits limits;
  limits.cancel = options.cancel;
  try {
    TeacherDerivative t = DeriveAsTeacher(formula, order, kMaxFormulaLength, limits);
    switch (t.status) {
      case TeacherDerivative::Status::Written:
        d.reading = ReadingOf(t.derivative);
        d.text = std::move(t.text);
        d.source = DerivativeSource::Study;
        break;
      case TeacherDerivative::Status::TooLong:
        d.source = DerivativeSource::TooLong;
        break;
      case TeacherDerivative::Status::Cannot:
        break;
    }
  } catch (const std::exception&) {  // no words for it, or out of memory: differences serve
    // The reading may already be set when a later step throws, so the whole result is reset rather
    // than left half filled.
    d = {};
  }
  return d;
}

}  // namespace

StudyDerivatives DerivativesFor(const fcalcd::Formula& formula, const StudyOptions& options) {
  StudyDerivatives d;
  // The length bound applies only to deriving; an accepted formula from the caller is used at any
  // length.
  const bool write =
      options.writeDerivatives && formula.Typed().size() <= kLongestDifferentiated;
  if (options.derivative && options.derivative->Accepted())
    d.first = Given(*options.derivative);
  else if (write)
    d.first = Derived(formula, 1, options);
  if (options.secondDerivative && options.secondDerivative->Accepted())
    d.second = Given(*options.secondDerivative);
  else if (write && d.first.source != DerivativeSource::TooLong)
    d.second = Derived(formula, 2, options);
  else if (d.first.source == DerivativeSource::TooLong)
    d.second.source = DerivativeSource::TooLong;
  return d;
}

}  // namespace analysis
