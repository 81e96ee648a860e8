// Speed of the study of a function, against one trace of the same formula
// (601 evaluations). Goals on one core: sin(x) over [-10, 10] within 5 ms,
// the 300-character sum within 200 ms, the median of a table of textbook
// functions within 20 ms. The counter "evaluations" is what one study costs
// in evaluations of the formula; "traces" the same in traces.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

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

// Functions of a school's exercises, each studied whole (domain, limits,
// derivatives written, points proved) over [-10, 10]: the counters are the
// median and the slowest of their times, in milliseconds.
const char* const kTextbook[] = {
    "X^(3)-3*X",         "(X^(2)+1)/(X-1)",   "(X-1)^(2)*(X+2)",   "X*EXP(-X)",
    "LN(X)/X",           "SQRT(X^(2)-4)",     "1/(1+EXP(-X))",     "X^(2/3)*(X-5)",
    "SIN(X)^(2)",        "X/(X^(2)+1)",       "EXP(-(X^(2)))",     "X*LN(X)",
    "(X^(3))/(X^(2)-1)", "ABS(X^(2)-4)",      "X*EXP(1/X)",        "ARCTAN(X)-X/2",
    "LN(X^(2)-2*X-1)",   "SIN(X)+COS(X)",     "X^(4)-2*X^(2)",     "TAN(X)",
};

void BM_TextbookMedian(benchmark::State& state) {
  std::vector<fcalcd::Formula> formulas;
  for (const char* text : kTextbook) formulas.push_back(fcalcd::CheckSyntax(text));
  std::vector<double> total(formulas.size(), 0);
  std::int64_t rounds = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < formulas.size(); ++i) {
      const auto start = std::chrono::steady_clock::now();
      const analysis::Study study = analysis::StudyFunction(formulas[i], -10, 10);
      benchmark::DoNotOptimize(study.zeros.data());
      total[i] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    ++rounds;
  }
  for (double& t : total) t /= static_cast<double>(rounds);
  std::sort(total.begin(), total.end());
  state.counters["median_ms"] = (total[total.size() / 2 - 1] + total[total.size() / 2]) / 2;
  state.counters["slowest_ms"] = total.back();
  state.SetLabel(std::to_string(formulas.size()) + " textbook functions over [-10, 10]");
}

BENCHMARK_CAPTURE(BM_Study, SIN, std::string("SIN(X)"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Study, Sum300, bench::SumOfTerms(300))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextbookMedian)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Trace, SIN, std::string("SIN(X)"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Trace, Sum300, bench::SumOfTerms(300))->Unit(benchmark::kMillisecond);

}  // namespace
