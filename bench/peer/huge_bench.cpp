// Huge formulas: the check and one evaluation at 10k, 100k and 1M characters.
// Both walk the text at most once, so their time must grow at most linearly
// with its length: the fit is printed in the rows "_BigO" (time per
// character) and "_RMS" (how far the runs stray from that line).
//   Sum    — a flat sum of products and calls, accepted by the check, read
//            whole by the evaluator.
//   Nested — brackets nested to half the length around one X: the check
//            counts them all; the evaluator fails at its nesting bound and
//            unwinds without reading on.
//   Chained — SINSIN...SIN(X): the check rejects it at the second name; the
//            evaluator nests one argument per name up to its bound.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/fcalcd.h"

namespace {

// Exactly `length` characters: whole units, then a run of digits.
std::string FlatSum(std::size_t length) {
  const std::string unit = "X*2+SIN(X)-1+";
  std::string text;
  while (text.size() + unit.size() < length) text += unit;
  return text + std::string(length - text.size(), '1');
}

std::string Nested(std::size_t length) {
  const std::size_t depth = (length - 1) / 2;
  return std::string(depth, '(') + "X" + std::string(length - depth - 1, ')');
}

std::string Chained(std::size_t length) {
  std::string text;
  for (std::size_t k = 0; k < (length - 3) / 3; ++k) text += "SIN";
  return text + "(X)";
}

std::string Formula(int kind, std::size_t length) {
  switch (kind) {
    case 0: return FlatSum(length);
    case 1: return Nested(length);
    default: return Chained(length);
  }
}

void BM_Check(benchmark::State& state, int kind) {
  const std::string formula = Formula(kind, static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::uint8_t flag = 0;
    fcalcd::CheckSyntax(formula, flag);
    benchmark::DoNotOptimize(flag);
  }
  state.SetComplexityN(static_cast<std::int64_t>(formula.size()));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(formula.size()));
}

void BM_Evaluate(benchmark::State& state, int kind) {
  const std::string formula = Formula(kind, static_cast<std::size_t>(state.range(0)));
  std::uint8_t flag = 0;
  const fcalcd::Formula checked = fcalcd::CheckSyntax(formula, flag);
  for (auto _ : state) {
    bool evalError = false;
    benchmark::DoNotOptimize(fcalcd::Evaluate(checked, evalError, 0.7));
    benchmark::DoNotOptimize(evalError);
    state.PauseTiming();
    state.ResumeTiming();
  }
  state.SetComplexityN(static_cast<std::int64_t>(formula.size()));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(formula.size()));
}

// The evaluator stops nesting at its depth bound, so its time on the nested
// formulas is flat: fitted as constant.
#define HUGE_SIZES(order) ->RangeMultiplier(10)->Range(10000, 1000000)->Complexity(benchmark::order)
BENCHMARK_CAPTURE(BM_Check, Sum, 0) HUGE_SIZES(oN);
BENCHMARK_CAPTURE(BM_Check, Nested, 1) HUGE_SIZES(oN);
BENCHMARK_CAPTURE(BM_Check, Chained, 2) HUGE_SIZES(oN);
BENCHMARK_CAPTURE(BM_Evaluate, Sum, 0) HUGE_SIZES(oN);
BENCHMARK_CAPTURE(BM_Evaluate, Nested, 1) HUGE_SIZES(o1);
BENCHMARK_CAPTURE(BM_Evaluate, Chained, 2) HUGE_SIZES(o1);

}  // namespace
