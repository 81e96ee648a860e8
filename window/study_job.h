// One study as the window runs it on its worker thread: the study of the
// formula over the range, f′ and f″ for the panel included (the study
// writes them, also where it worked from differences of f, so the panel and
// tracciax-cli study show the same). A plain function of its inputs; it
// touches no widget.
#pragma once

#include <atomic>
#include <functional>

#include "engine/fcalcd.h"
#include "analysis/study.h"

namespace utracciax {

struct StudyResult {
  analysis::Study study;
};

// Studies `formula` over [xmin, xmax]. `cancel` and `progress` are the
// study's own (StudyOptions); progress is told on the calling thread.
StudyResult RunStudy(const fcalcd::Formula& formula, double xmin, double xmax,
                     const std::atomic<bool>* cancel,
                     const std::function<void(double)>& progress);

}  // namespace utracciax
