#include "step_resolution.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "natural_domain.h"
#include "real_reading.h"

namespace analysis {
namespace {

// A jump stands out of the samples where its neighbours are flat: two steps
// within this many neighbouring intervals of the samples leave none flat
// enough (TRONCA(25*X) over [-10; 10] in 1,000 intervals lost a third of
// its jumps, TRONCA(20*X) none).
constexpr std::size_t kSpan = 3;
// Only the first few steps are looked at: a formula of hundreds of TRONCA
// is read by its first ones, at 600 evaluations each.
constexpr int kMostSteps = 16;

// The step a TRONCA or FACT takes at v, numbered as their rules take it:
// TRONCA below 0 the next lower whole number even for a whole v, FACT the
// whole part, all of it below 1 one step.
std::optional<long double> StepOf(fcalcd::Function function, long double v) {
  if (!std::isfinite(v)) return std::nullopt;
  if (function == fcalcd::Function::Fact) return v < 1 ? 0 : std::trunc(v);
  return v < 0 ? std::trunc(v) - 1 : std::trunc(v);
}

}  // namespace

bool StepsFinerThanSamples(const fcalcd::Reading& reading, const std::vector<double>& samples) {
  int looked = 0;
  for (std::uint32_t i = 0; i < reading.nodes.size() && looked < kMostSteps; ++i) {
    const fcalcd::ReadNode& node = reading.nodes[i];
    if (node.op != fcalcd::Op::Call ||
        (node.function != fcalcd::Function::Tronca && node.function != fcalcd::Function::Fact))
      continue;
    ++looked;
    const RealReading argument(SubReading(reading, node.a));
    std::vector<std::optional<long double>> steps;
    steps.reserve(samples.size());
    for (const double x : samples) {
      const RealValue v = argument.At(x);
      steps.push_back(v.kind == RealValue::Value ? StepOf(node.function, v.value) : std::nullopt);
      const std::size_t k = steps.size() - 1;
      if (k >= kSpan && steps[k] && steps[k - kSpan] && std::fabs(*steps[k] - *steps[k - kSpan]) >= 2)
        return true;
    }
  }
  return false;
}

bool WavesFinerThanSamples(const fcalcd::Reading& reading, const std::vector<double>& samples) {
  const long double kTwoPi = 2 * 3.141592653589793238462643383279502884L;
  int looked = 0;
  for (std::uint32_t i = 0; i < reading.nodes.size() && looked < kMostSteps; ++i) {
    const fcalcd::ReadNode& node = reading.nodes[i];
    if (node.op != fcalcd::Op::Call ||
        (node.function != fcalcd::Function::Sin && node.function != fcalcd::Function::Cos &&
         node.function != fcalcd::Function::Tan))
      continue;
    ++looked;
    const long double period = node.function == fcalcd::Function::Tan ? kTwoPi / 2 : kTwoPi;
    const RealReading argument(SubReading(reading, node.a));
    std::optional<long double> before;
    for (const double x : samples) {
      const RealValue v = argument.At(x);
      std::optional<long double> now;
      if (v.kind == RealValue::Value && std::isfinite(v.value)) now = v.value;
      if (before && now && std::fabs(*now - *before) >= period) return true;
      before = now;
    }
  }
  return false;
}

}  // namespace analysis
