/*
 * Hands the range, the cancel flag and the progress callback to the analysis in one blocking call
 * on the caller's thread.
 */
#include "study_job.h"

namespace utracciax {

StudyResult RunStudy(const fcalcd::Formula& formula, double xmin, double xmax,
                     const std::atomic<bool>* cancel,
                     const std::function<void(double)>& progress) {
  analysis::StudyOptions options;
  options.cancel = cancel;
  options.progress = progress;
  return {analysis::StudyFunction(formula, xmin, xmax, options)};
}

}  // namespace utracciax
