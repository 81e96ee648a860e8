// Speed of "Il grafico e la funzione": the columns, then the gaps beside
// each stretch settled by balls and halving. A view where every gap settles
// at once, one whose edges are followed to the doubles, and the bounded
// worst cases: gaps with a thousand edges each (TAN(1000*X), 1/SIN(πX) with
// a column every ten units) and a 10,000-character formula.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "analysis/plot_differences.h"
#include "engine/fcalcd.h"
#include "sum_of_terms.h"

namespace {

void BM_PlotDifferences(benchmark::State& state, const std::string& text, double xmin, double xmax) {
  const fcalcd::Formula formula = fcalcd::CheckSyntax(text);
  std::int64_t evaluations = 0;
  for (auto _ : state) {
    const auto found = analysis::PlotDifferences(formula, xmin, xmax, 601, &evaluations);
    benchmark::DoNotOptimize(found);
  }
  state.counters["evaluations"] = static_cast<double>(evaluations);
}

BENCHMARK_CAPTURE(BM_PlotDifferences, exp_settled, std::string("EXP(X)"), 0, 60)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlotDifferences, exp_and_divisor_wide, std::string("X-21/EXP(X-0.04)"), -1e6, 3e5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlotDifferences, cube_near_zero, std::string("X^(3)-3*X"), -1, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlotDifferences, tan_1000x_wide, std::string("TAN(1000*X)"), -1000, 1000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlotDifferences, reciprocal_sine_every_ten,
                  std::string("1/SIN(3.14159265358979*X)"), 0, 6000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlotDifferences, sum_10000_wide, bench::SumOfTerms(10000), -1000, 1000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlotDifferences, sum_3000_and_tan, bench::SumOfTerms(3000) + "+TAN(1000*X)",
                  -1000, 1000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
