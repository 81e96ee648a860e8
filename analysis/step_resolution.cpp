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
constexpr std::size_t kStepSpan = 3;
// Only the first few calls are looked at: a formula of hundreds of TRONCA
// is read by its first ones, at 600 evaluations each.
constexpr int kMostCalls = 16;

// The step a TRONCA or FACT takes at v, numbered as their rules take it:
// TRONCA below 0 the next lower whole number even for a whole v, FACT the
// whole part, all of it below 1 one step.
long double StepOf(fcalcd::Function function, long double v) {
  if (function == fcalcd::Function::Fact) return v < 1 ? 0 : std::trunc(v);
  return v < 0 ? std::trunc(v) - 1 : std::trunc(v);
}

// Whether, for one of the first calls of `reading` to a function `counted`
// gives a measure, the argument moves by `moves` or more of that measure
// (`counted(function, v)`: where v stands in it) within `span`
// neighbouring intervals of `samples`.
template <typename Counted>
bool ArgumentOutruns(const fcalcd::Reading& reading, const std::vector<double>& samples,
                     std::size_t span, long double moves, const Counted& counted) {
  int looked = 0;
  for (std::uint32_t i = 0; i < reading.nodes.size() && looked < kMostCalls; ++i) {
    const fcalcd::ReadNode& node = reading.nodes[i];
    if (node.op != fcalcd::Op::Call || !counted(node.function, 0)) continue;
    ++looked;
    const RealReading argument(SubReading(reading, node.a));
    std::vector<std::optional<long double>> at;
    at.reserve(samples.size());
    for (const double x : samples) {
      const RealValue v = argument.At(x);
      at.push_back(v.kind == RealValue::Value && std::isfinite(v.value)
                       ? counted(node.function, v.value)
                       : std::nullopt);
      const std::size_t k = at.size() - 1;
      if (k >= span && at[k] && at[k - span] && std::fabs(*at[k] - *at[k - span]) >= moves)
        return true;
    }
  }
  return false;
}

}  // namespace

bool StepsFinerThanSamples(const fcalcd::Reading& reading, const std::vector<double>& samples) {
  return ArgumentOutruns(reading, samples, kStepSpan, 2,
                         [](fcalcd::Function f, long double v) -> std::optional<long double> {
                           if (f != fcalcd::Function::Tronca && f != fcalcd::Function::Fact)
                             return std::nullopt;
                           return StepOf(f, v);
                         });
}

bool WavesFinerThanSamples(const fcalcd::Reading& reading, const std::vector<double>& samples) {
  const long double kTwoPi = 2 * 3.141592653589793238462643383279502884L;
  return ArgumentOutruns(reading, samples, 1, 1,
                         [&](fcalcd::Function f, long double v) -> std::optional<long double> {
                           if (f == fcalcd::Function::Tan) return v / (kTwoPi / 2);
                           if (f != fcalcd::Function::Sin && f != fcalcd::Function::Cos)
                             return std::nullopt;
                           return v / kTwoPi;
                         });
}

}  // namespace analysis
