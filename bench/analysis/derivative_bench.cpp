// Speed of the teacher's derivative, from the accepted formula to the text
// of its derivative (GiNaC's work and the writing), and the length of
// the text against the formula's: a 300-character sum (the one the engine's
// benchmark evaluates, a Fourier series, a sum of products) should take well
// under a millisecond and give a derivative a few times its length at most;
// longer sums show the growth.
#include <benchmark/benchmark.h>

#include <string>

#include "analysis/teacher_form.h"
#include "engine/fcalcd.h"
#include "sum_of_terms.h"

namespace {

using bench::SumOfTerms;

// A Fourier series, SIN(X)+SIN(2*X)/2+..., and a sum of distinct products
// (each term a product rule), at least `length` characters long; unlike the
// engine's sum, whose repeated terms gather into a few, every term stays.
std::string FourierSeries(std::size_t length) {
  std::string sum = "SIN(X)";
  for (int k = 2; sum.size() < length; ++k) sum += "+SIN(" + std::to_string(k) + "*X)/" + std::to_string(k);
  return sum;
}

std::string SumOfProducts(std::size_t length) {
  std::string sum = "X*SIN(X)";
  for (int k = 2; sum.size() < length; ++k)
    sum += "+X^(" + std::to_string(k) + ")*COS(" + std::to_string(k) + "*X+1)/" + std::to_string(k);
  return sum;
}

void BM_Derivative(benchmark::State& state, const std::string& text, int order) {
  const fcalcd::Formula formula = fcalcd::CheckSyntax(text);
  std::string derivative;
  for (auto _ : state) {
    derivative = analysis::DeriveAsTeacher(formula, order).text;
    benchmark::DoNotOptimize(derivative.data());
  }
  state.counters["formula_chars"] = static_cast<double>(text.size());
  state.counters["derivative_chars"] = static_cast<double>(derivative.size());
  state.counters["length_ratio"] = static_cast<double>(derivative.size()) / static_cast<double>(text.size());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

BENCHMARK_CAPTURE(BM_Derivative, Textbook, std::string("X^(3)*SIN(X)"), 1);
BENCHMARK_CAPTURE(BM_Derivative, Quotient, std::string("(X^(2)+1)/(X-1)"), 1);
BENCHMARK_CAPTURE(BM_Derivative, Sum300, SumOfTerms(300), 1);
BENCHMARK_CAPTURE(BM_Derivative, Sum300SecondOrder, SumOfTerms(300), 2);
BENCHMARK_CAPTURE(BM_Derivative, Fourier300, FourierSeries(300), 1);
BENCHMARK_CAPTURE(BM_Derivative, Fourier300SecondOrder, FourierSeries(300), 2);
BENCHMARK_CAPTURE(BM_Derivative, Products300, SumOfProducts(300), 1);
BENCHMARK_CAPTURE(BM_Derivative, Products300SecondOrder, SumOfProducts(300), 2);
BENCHMARK_CAPTURE(BM_Derivative, Sum10k, SumOfTerms(10000), 1);
BENCHMARK_CAPTURE(BM_Derivative, Sum1M, SumOfTerms(1000000), 1)->Unit(benchmark::kMillisecond);

}  // namespace
