// Formula bytes: when the check accepts them, the formula is studied over a
// range taken from the input's length, with a small sampling and a cap, its
// f′ and f″ written or replaced by differences, also by the length.
//
// Holds for every accepted formula: the study ends, spends no more
// evaluations than its cap (and ends for that reason only when it reaches
// it); every zero it reports is a double where the engine gives 0 or whose
// neighbour has the opposite sign; every gap starts and ends on failing
// doubles next to doubles with values; every extremum and inflection holds
// the engine's value at its x; the report and the JSON are made.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/fcalcd.h"
#include "analysis/study.h"
#include "analysis/study_json.h"
#include "analysis/study_report.h"

namespace {

constexpr std::int64_t kCap = 20'000;

const fcalcd::Formula* current = nullptr;

[[noreturn]] void Fail(const char* what, double x) {
  std::fprintf(stderr, "fuzz_study: %s (x = %.17g, formula of %zu characters)\n", what, x,
               current->Typed().size());
  std::abort();
}

bool ValueAt(double x, double& value) {
  const fcalcd::Evaluation e = fcalcd::TryEvaluate(*current, x);
  value = e.value;
  return e.kind == fcalcd::Evaluation::Value;
}

bool Defined(double x) {
  double v;
  return ValueAt(x, v);
}

double Up(double x) { return std::nextafter(x, std::numeric_limits<double>::infinity()); }
double Down(double x) { return std::nextafter(x, -std::numeric_limits<double>::infinity()); }

bool EngineZeroAt(double x) {
  double v;
  if (!ValueAt(x, v)) return false;
  if (v == 0) return true;
  for (const double n : {Down(x), Up(x)}) {
    double w;
    if (ValueAt(n, w) && ((v < 0 && w > 0) || (v > 0 && w < 0))) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const fcalcd::Formula formula = fcalcd::CheckSyntax(text);
  if (!formula.Accepted()) return 0;
  current = &formula;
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
      s.outcome != analysis::StudyOutcome::OutOfEvaluations)
    Fail("neither complete nor out of evaluations", 0);
  analysis::StudyReportText(s, ',');
  analysis::StudyJson(s);
  if (s.outcome != analysis::StudyOutcome::Complete) return 0;

  for (const analysis::Zero& z : s.zeros) {
    if (z.kind == analysis::Zero::Kind::Interval) {
      double a, b;
      if (!ValueAt(z.x, a) || !ValueAt(z.to, b) || a != 0 || b != 0)
        Fail("an interval of zeros does not end on zeros", z.x);
    } else if (!EngineZeroAt(z.x)) {
      Fail("a zero where the engine neither gives 0 nor changes sign", z.x);
    }
  }
  for (const analysis::Interval& g : s.gaps) {
    if (Defined(g.from) || Defined(g.to)) Fail("a gap ends on a double with a value", g.from);
    if (g.from > s.xmin && !Defined(Down(g.from))) Fail("a gap starts after a failing double", g.from);
    if (g.to < s.xmax && !Defined(Up(g.to))) Fail("a gap ends before a failing double", g.to);
  }
  for (const auto* list : {&s.maxima, &s.minima})
    for (const analysis::Extremum& e : *list) {
      double v;
      if (e.kind != analysis::Extremum::Kind::Flat && (!ValueAt(e.x, v) || v != e.y))
        Fail("an extremum without the engine's value", e.x);
    }
  for (const analysis::Inflection& f : s.inflections) {
    double v;
    if (!ValueAt(f.x, v) || v != f.y) Fail("an inflection without the engine's value", f.x);
  }
  return 0;
}
