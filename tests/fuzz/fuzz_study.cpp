// Formula bytes: checked, then studied over one of three ranges with a
// small budget.
//
// Holds for every input the check accepts: the study ends, complete, out of
// evaluations exactly at the cap, or out of its time; it never spends more
// evaluations than the cap; its report and JSON are written; and every
// extremum and inflection it states carries the function's own value there,
// by the formula's mathematical reading (analysis/real_reading.h).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "analysis/study.h"
#include "analysis/study_json.h"
#include "analysis/study_report.h"
#include "engine/fcalcd.h"
#include "real_reading.h"

namespace {

constexpr std::int64_t kCap = 20'000;

[[noreturn]] void Fail(const char* what, double x) {
  std::fprintf(stderr, "fuzz_study: %s (x = %.17g)\n", what, x);
  std::abort();
}

// The function's value at x, as the study reads it: the mathematical value
// rounded to double.
bool ValueAt(const analysis::RealReading& f, double x, double& value) {
  const analysis::RealValue v = f.At(x);
  if (v.kind != analysis::RealValue::Value) return false;
  value = static_cast<double>(v.value);
  return true;
}

bool Near(double a, double b) {
  return std::fabs(a - b) <= 1e-9 * std::fmax(std::fabs(a), std::fabs(b)) + 1e-300;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const fcalcd::Formula formula = fcalcd::CheckSyntax(text);
  if (!formula.Accepted()) return 0;
  // Three ranges: the usual one, a small one off 0, and a wide one.
  static const double ranges[][2] = {{-10, 10}, {0.25, 1.75}, {-1e6, 3e5}};
  const double* range = ranges[size % 3];
  analysis::StudyOptions options;
  options.samples = 64;
  options.writeDerivatives = size % 2 == 0;  // f′ and f″ written, or differences of f
  options.maxEvaluations = kCap;
  const analysis::Study s = analysis::StudyFunction(formula, range[0], range[1], options);
  if (s.evaluations > kCap) Fail("more evaluations than the cap", 0);
  if (s.outcome == analysis::StudyOutcome::OutOfEvaluations && s.evaluations != kCap)
    Fail("out of evaluations before the cap", 0);
  if (s.outcome != analysis::StudyOutcome::Complete &&
      s.outcome != analysis::StudyOutcome::OutOfEvaluations &&
      s.outcome != analysis::StudyOutcome::OutOfTime)
    Fail("neither complete, nor out of evaluations, nor out of time", 0);
  analysis::StudyReportText(s, ',');
  analysis::StudyJson(s);
  if (s.outcome != analysis::StudyOutcome::Complete) return 0;

  const analysis::RealReading f(formula.Read());
  for (const auto* list : {&s.maxima, &s.minima})
    for (const analysis::Extremum& e : *list) {
      double v;
      if (e.kind != analysis::Extremum::Kind::Flat && (!ValueAt(f, e.x, v) || !Near(v, e.y)))
        Fail("an extremum without the function's value", e.x);
    }
  for (const analysis::Inflection& i : s.inflections) {
    double v;
    if (!ValueAt(f, i.x, v) || !Near(v, i.y)) Fail("an inflection without the function's value", i.x);
  }
  return 0;
}
