// Speed of the study of a function, against one trace of the same formula
// (601 evaluations). Goals on one core: sin(x) over [-10, 10] within 5 ms,
// the 300-character sum within 50 ms. The counter "evaluations" is what one
// study costs in evaluations of the formula; "traces" the same in traces.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/fcalcd.h"
#include "analysis/study.h"
#include "sum_of_terms.h"

namespace {

constexpr int kTraceColumns = 601;

void BM_Study(benchmark::State& state, const std::string& text) {
  const fcalcd::Formula formula = fcalcd::CheckSyntax(text);
  if (!formula.Accepted()) {
    state.SkipWithError("formula rejected by the check");
    return;
  }
  std::int64_t evaluations = 0;
  for (auto _ : state) {
    const analysis::Study study = analysis::StudyFunction(formula, -10, 10);
    evaluations = study.evaluations;
    benchmark::DoNotOptimize(study.zeros.data());
    state.PauseTiming();
    state.ResumeTiming();
  }
  state.SetLabel(std::to_string(text.size()) + " chars over [-10, 10]");
  state.counters["evaluations"] = static_cast<double>(evaluations);
  state.counters["traces"] = static_cast<double>(evaluations) / kTraceColumns;
}

// One trace's evaluations, as the "Disegna" command makes them.
void BM_Trace(benchmark::State& state, const std::string& text) {
  const fcalcd::Formula formula = fcalcd::CheckSyntax(text);
  const double step = 20.0 / 600;
  for (auto _ : state) {
    double x = -10;
    for (int column = 0; column < kTraceColumns; ++column) {
      x += step;
      benchmark::DoNotOptimize(fcalcd::TryEvaluate(formula, x).value);
    }
    state.PauseTiming();
    state.ResumeTiming();
  }
  state.SetLabel(std::to_string(text.size()) + " chars, 601 columns");
  state.counters["evaluations"] = kTraceColumns;
}

BENCHMARK_CAPTURE(BM_Study, SIN, std::string("SIN(X)"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Study, Sum300, bench::SumOfTerms(300))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Trace, SIN, std::string("SIN(X)"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Trace, Sum300, bench::SumOfTerms(300))->Unit(benchmark::kMillisecond);

}  // namespace
