// Speed of the engine: one evaluation of a checked formula, a whole trace of
// 601 columns, and the syntax check over growing texts. The check reads the
// formula once into a program; an evaluation runs it, so its cost grows with
// the operations, not the characters, and an operation the formula repeats
// is worked out once.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <exception>
#include <string>

#include "engine/fcalcd.h"
#include "sum_of_terms.h"

namespace {

using bench::SumOfTerms;

const std::string& Formula300() {
  static const std::string formula = SumOfTerms(300);
  return formula;
}

// The formula the benchmarks evaluate.
fcalcd::Formula installed;

// Makes `formula` the one evaluated; false (and the benchmark skipped) when
// the check rejects it.
bool Install(benchmark::State& state, const std::string& formula) {
  std::uint8_t flag = 0;
  installed = fcalcd::CheckSyntax(formula, flag);
  if (flag != 0) {
    state.SkipWithError("formula rejected by the check");
    return false;
  }
  return true;
}

// Nanoseconds per item, as a counter beside the items per second.
void ReportPerItem(benchmark::State& state, std::int64_t itemsPerIteration, const char* name) {
  const auto items = static_cast<double>(state.iterations() * itemsPerIteration);
  state.SetItemsProcessed(state.iterations() * itemsPerIteration);
  state.counters[name] =
      benchmark::Counter(items, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One evaluation of the formula at x near 0.7.
void BM_Evaluate(benchmark::State& state, const std::string& formula) {
  if (!Install(state, formula)) return;
  state.SetLabel(std::to_string(formula.size()) + " chars");
  try {
    for (auto _ : state) {
      bool evalError = false;
      const double x = 0.7;
      benchmark::DoNotOptimize(fcalcd::Evaluate(installed, evalError, x));
      benchmark::DoNotOptimize(evalError);
    }
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  ReportPerItem(state, 1, "per_eval");
}

BENCHMARK_CAPTURE(BM_Evaluate, X, std::string("X"));
BENCHMARK_CAPTURE(BM_Evaluate, SIN, std::string("SIN(X)"));
BENCHMARK_CAPTURE(BM_Evaluate, Quadratic, std::string("X^(2)+3*X-1"));
BENCHMARK_CAPTURE(BM_Evaluate, Rational, std::string("(X)^(3)-2*(X)^(2)+X/(1+SQR(X))"));
BENCHMARK_CAPTURE(BM_Evaluate, LnExp, std::string("LN(ABS(X)+1)*EXP(0-X/10)"));
BENCHMARK_CAPTURE(BM_Evaluate, ArctanhFact, std::string("ARCTANH(X/10)+FACT(5)/120"));
BENCHMARK_CAPTURE(BM_Evaluate, Sum300, Formula300());

// One trace as the "Disegna" command makes it: XStep is the range over 600
// columns, x is advanced before each of the 601 evaluations, and a failed
// evaluation counts as 0.
void BM_Trace(benchmark::State& state, const std::string& formula, double xMin, double xMax) {
  if (!Install(state, formula)) return;
  constexpr int kPlotWidth = 600;
  const double xStep = (xMax - xMin) / kPlotWidth;
  state.SetLabel(std::to_string(formula.size()) + " chars, 601 columns");
  try {
    for (auto _ : state) {
      double x = xMin;
      for (int column = 0; column <= kPlotWidth; ++column) {
        x += xStep;
        bool evalError = false;
        const double y = fcalcd::Evaluate(installed, evalError, x);
        benchmark::DoNotOptimize(evalError ? 0.0 : y);
      }
    }
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  ReportPerItem(state, kPlotWidth + 1, "per_eval");
}

BENCHMARK_CAPTURE(BM_Trace, SIN, std::string("SIN(X)"), -10.0, 10.0);
BENCHMARK_CAPTURE(BM_Trace, Sum300, Formula300(), -10.0, 10.0);

// The check over a sum of the given length: it walks the text once, so the
// time per character stays flat as the text grows.
void BM_CheckSyntax(benchmark::State& state) {
  const std::string formula = SumOfTerms(static_cast<std::size_t>(state.range(0)));
  state.SetLabel(std::to_string(formula.size()) + " chars");
  for (auto _ : state) {
    std::uint8_t flag = 0;
    fcalcd::CheckSyntax(formula, flag);
    benchmark::DoNotOptimize(flag);
    if (flag != 0) {
      state.SkipWithError("formula rejected by the check");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(formula.size()));
  ReportPerItem(state, static_cast<std::int64_t>(formula.size()), "per_char");
}

BENCHMARK(BM_CheckSyntax)->Arg(300)->Arg(10000)->Arg(100000)->Arg(1000000);

}  // namespace
