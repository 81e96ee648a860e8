// Speed of the mathematical reading beside the engine's own evaluation: the
// study evaluates f, f′ and f″ through it at many x, so it should cost about
// what the engine's program costs. Then the ball reading over an interval,
// and whole isolations of zeros.
#include <benchmark/benchmark.h>

#include <string>

#include "ball_reading.h"
#include "certified_zeros.h"
#include "engine/fcalcd.h"
#include "real_reading.h"
#include "sum_of_terms.h"

namespace {

const std::string kSine = "SIN(X)";
const std::string kCubic = "X^(3)-3*X";
const std::string kMixed = "LN(ABS(X)+1)*EXP(0-X/10)+ARCTAN(X)/SQRT(X*X+1)";
const std::string kSum300 = bench::SumOfTerms(300);

// x stepping over [-5, 5) as a trace's columns do.
inline double NextX(int& column) {
  column = (column + 1) % 601;
  return -5 + column * (10.0 / 601);
}

void BM_EngineEvaluate(benchmark::State& state, const std::string& text) {
  const fcalcd::Formula formula = fcalcd::CheckSyntax(text);
  int column = 0;
  for (auto _ : state) {
    const fcalcd::Evaluation e = fcalcd::TryEvaluate(formula, NextX(column));
    benchmark::DoNotOptimize(e);
  }
}

void BM_RealReading(benchmark::State& state, const std::string& text) {
  const analysis::RealReading f(fcalcd::CheckSyntax(text).Read());
  int column = 0;
  for (auto _ : state) {
    const analysis::RealValue v = f.At(NextX(column));
    benchmark::DoNotOptimize(v);
  }
}

void BM_BallOver(benchmark::State& state, const std::string& text) {
  analysis::BallReading f(fcalcd::CheckSyntax(text).Read(), state.range(0));
  int column = 0;
  for (auto _ : state) {
    const double x = NextX(column);
    const analysis::Enclosure e = f.Over(x, x + 0.01);
    benchmark::DoNotOptimize(e);
  }
}

void BM_IsolateZeros(benchmark::State& state, const std::string& text, const std::string& prime,
                     double a, double b) {
  const fcalcd::Reading f = fcalcd::CheckSyntax(text).Read();
  const fcalcd::Reading fPrime = fcalcd::CheckSyntax(prime).Read();
  for (auto _ : state) {
    const analysis::ZeroIsolation zeros = analysis::IsolateZeros(f, &fPrime, a, b);
    benchmark::DoNotOptimize(zeros.zeros.data());
  }
}

BENCHMARK_CAPTURE(BM_EngineEvaluate, sine, kSine);
BENCHMARK_CAPTURE(BM_RealReading, sine, kSine);
BENCHMARK_CAPTURE(BM_EngineEvaluate, cubic, kCubic);
BENCHMARK_CAPTURE(BM_RealReading, cubic, kCubic);
BENCHMARK_CAPTURE(BM_EngineEvaluate, mixed, kMixed);
BENCHMARK_CAPTURE(BM_RealReading, mixed, kMixed);
BENCHMARK_CAPTURE(BM_EngineEvaluate, sum300, kSum300);
BENCHMARK_CAPTURE(BM_RealReading, sum300, kSum300);
BENCHMARK_CAPTURE(BM_BallOver, sine, kSine)->Arg(64)->Arg(128);
BENCHMARK_CAPTURE(BM_BallOver, mixed, kMixed)->Arg(64)->Arg(128);
BENCHMARK_CAPTURE(BM_IsolateZeros, sine, kSine, "COS(X)", -10, 10);
BENCHMARK_CAPTURE(BM_IsolateZeros, cubic, kCubic, "3*X^(2)-3", -3, 3);
BENCHMARK_CAPTURE(BM_IsolateZeros, double_zero, "(X-1)^(2)*(X+2)", "2*(X-1)*(X+2)+(X-1)^(2)", -3, 3);

}  // namespace
