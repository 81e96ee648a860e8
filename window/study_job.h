// One study as the window runs it on a worker thread: the study of the
// formula over the range, and f′ and f″ written for the panel, taken from
// the study where it wrote them, or written here where it worked from
// differences of f. A plain function of its inputs; it touches no widget.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "fcalcd.h"
#include "study.h"

namespace utracciax {

// f′ or f″ for the panel.
struct DerivativeLine {
  enum class From : std::uint8_t {
    Study,    // the text the study's extrema or inflections were found with
    Written,  // written for the panel: the study used differences of f
    TooLong,  // too long to be written at all
    None,     // the study did not end: nothing written
  };
  From from = From::None;
  std::string text;  // the formula, upper case, no "$" (Study and Written)
};

struct StudyResult {
  analysis::Study study;
  DerivativeLine first;
  DerivativeLine second;
};

// Studies `formula` over [xmin, xmax]. `cancel` and `progress` are the
// study's own (StudyOptions); progress is told on the calling thread.
StudyResult RunStudy(const fcalcd::Formula& formula, double xmin, double xmax,
                     const std::atomic<bool>* cancel,
                     const std::function<void(double)>& progress);

}  // namespace utracciax
