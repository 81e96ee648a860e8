// Formula bytes: checked, then studied over one of three ranges with a
// small budget.
//
// Holds for every input the check accepts: the study ends, complete, out of
// evaluations exactly at the cap, or out of its time; it never spends more
// evaluations than the cap; its report and JSON are written; every
// extremum and inflection it states carries the function's own value there,
// by the formula's mathematical reading (analysis/real_reading.h); and no
// point it states as certain is contradicted by ball arithmetic: the ball
// of f (of f′ for an extremum, of f″ for an inflection) over a window as
// wide as the study's own tolerance about the point still holds 0.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "analysis/study.h"
#include "analysis/study_json.h"
#include "analysis/study_report.h"
#include "engine/fcalcd.h"
#include "ball_reading.h"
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

// A zero of g stated as certain at x: the ball of g over the window about
// x must not be proved away from 0.
void CheckCertainZero(const fcalcd::Reading& g, double x, double slack, const char* what) {
  analysis::BallReading ball(g);
  const analysis::Enclosure e = ball.Over(x - slack, x + slack);
  if (e.domain == analysis::Definedness::Defined && e.ExcludesZero()) Fail(what, x);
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
  // At a certain zero between doubles an extremum's value is the zero's, 0,
  // where f at the double beside it is tiny (SQR(X-1.003) at 1.003).
  const auto atCertainZero = [&](const analysis::Extremum& e, double v) {
    return e.y == 0 && std::fabs(v) < 1e-9 &&
           std::any_of(s.zeros.begin(), s.zeros.end(), [&](const analysis::Zero& z) {
             return z.certain && std::fabs(z.x - e.x) <= 1e-8 * (range[1] - range[0]);
           });
  };
  for (const auto* list : {&s.maxima, &s.minima})
    for (const analysis::Extremum& e : *list) {
      double v;
      if (e.kind != analysis::Extremum::Kind::Flat &&
          (!ValueAt(f, e.x, v) || !(Near(v, e.y) || atCertainZero(e, v))))
        Fail("an extremum without the function's value", e.x);
    }
  for (const analysis::Inflection& i : s.inflections) {
    double v;
    if (!ValueAt(f, i.x, v) || !Near(v, i.y)) Fail("an inflection without the function's value", i.x);
  }

  // The study's tolerance: points within it of each other are one.
  const double slack = 1e-9 * (range[1] - range[0]);
  const fcalcd::Reading reading = formula.Read();
  for (const analysis::Zero& z : s.zeros)
    if (z.certain && z.kind != analysis::Zero::Kind::Interval)
      CheckCertainZero(reading, z.x, slack, "a certain zero where f is proved not 0");
  const auto readingOf = [](const std::string& text) -> std::optional<fcalcd::Reading> {
    if (text.empty()) return std::nullopt;
    const fcalcd::Formula g = fcalcd::CheckSyntax(text);
    if (!g.Accepted()) Fail("a derivative the check refuses", 0);
    return g.Read();
  };
  if (const auto slope = readingOf(s.derivative))
    for (const auto* list : {&s.maxima, &s.minima})
      for (const analysis::Extremum& e : *list)
        if (e.certain && e.kind == analysis::Extremum::Kind::Smooth)
          CheckCertainZero(*slope, e.x, slack, "a certain extremum where f′ is proved not 0");
  if (const auto curvature = readingOf(s.secondDerivative))
    for (const analysis::Inflection& i : s.inflections)
      if (i.certain && i.kind != analysis::Inflection::Kind::Vertical)
        CheckCertainZero(*curvature, i.x, slack, "a certain inflection where f″ is proved not 0");
  return 0;
}
