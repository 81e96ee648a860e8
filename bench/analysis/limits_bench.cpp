// Speed of the limits at the ends of the natural domain and the asymptotes
// they give, for formulas each route settles: the series (a rational
// function), the series of exponentials, the operands' limits where the
// series fails on log t, the samples where neither decides. Goal: well
// inside the 800 ms the limits may spend, a few milliseconds for each of
// these.
#include <benchmark/benchmark.h>

#include <string>

#include "asymptotes.h"
#include "domain_limits.h"
#include "engine/fcalcd.h"

namespace {

void BM_LimitsAndAsymptotes(benchmark::State& state, const std::string& text) {
  const fcalcd::Reading reading = fcalcd::CheckSyntax(text).Read();
  const analysis::NaturalDomain domain = analysis::FindNaturalDomain(reading);
  for (auto _ : state) {
    const std::vector<analysis::Limit> limits = analysis::LimitsAtDomainEnds(reading, domain);
    const std::vector<analysis::Asymptote> lines = analysis::FindAsymptotes(reading, domain, limits);
    benchmark::DoNotOptimize(lines.data());
  }
}

BENCHMARK_CAPTURE(BM_LimitsAndAsymptotes, Rational, std::string("(X^(2)+1)/(X-1)"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LimitsAndAsymptotes, Exponential, std::string("X*EXP(1/X)"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LimitsAndAsymptotes, ReciprocalLog, std::string("1/LN(X)"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LimitsAndAsymptotes, LogOfExponential, std::string("LN(EXP(X)+1)"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LimitsAndAsymptotes, OverLog, std::string("X/LN(X)"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LimitsAndAsymptotes, Sampled, std::string("SIN(X)/X"))
    ->Unit(benchmark::kMillisecond);

}  // namespace
