#include "study_derivatives.h"

#include <algorithm>
#include <exception>
#include <string>

#include "analysis/derivative.h"

namespace analysis {
namespace {

// A derivative longer than this many times the formula (or than a short
// formula's allowance) costs more to evaluate at each refinement step than
// differences of f do, which serve instead.
constexpr std::size_t kLengthRatio = 8;
constexpr std::size_t kShortAllowance = 1000;

// The derivative of `formula` as an accepted Formula, if written and short
// enough for a formula of `baseLength` characters.
std::optional<fcalcd::Formula> Written(const fcalcd::Formula& formula, std::size_t baseLength) {
  try {
    const Derivative d = Differentiate(formula);
    if (d.status != Derivative::Status::Written) return std::nullopt;
    if (d.text.size() > std::max(kShortAllowance, kLengthRatio * baseLength)) return std::nullopt;
    fcalcd::Formula written = fcalcd::CheckSyntax(d.text);
    if (!written.Accepted()) return std::nullopt;
    return written;
  } catch (const std::exception&) {  // out of memory on a pathological text: differences serve
    return std::nullopt;
  }
}

// `formula`'s derivative for the reader, however long: its text, or none
// when it is too long to write (a text the allocator refuses counts so).
std::optional<std::string> ForReader(const fcalcd::Formula& formula) {
  try {
    Derivative d = Differentiate(formula);
    if (d.status == Derivative::Status::Written) return std::move(d.text);
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

}  // namespace

void WriteDerivativesApart(const fcalcd::Formula& formula, const StudyOptions& options,
                           Study& study) {
  if (!options.writeDerivatives) return;
  const auto cancelled = [&] { return options.cancel != nullptr && options.cancel->load(); };
  if (study.derivativeSource == DerivativeSource::None && !cancelled()) {
    if (std::optional<std::string> text = ForReader(formula)) {
      study.derivative = std::move(*text);
      study.derivativeSource = DerivativeSource::Apart;
    } else {
      study.derivativeSource = DerivativeSource::TooLong;
    }
  }
  if (study.secondDerivativeSource != DerivativeSource::None) return;
  if (study.derivativeSource == DerivativeSource::TooLong) {
    study.secondDerivativeSource = DerivativeSource::TooLong;
  } else if (!study.derivative.empty() && !cancelled()) {
    if (std::optional<std::string> text = ForReader(fcalcd::CheckSyntax(study.derivative))) {
      study.secondDerivative = std::move(*text);
      study.secondDerivativeSource = DerivativeSource::Apart;
    } else {
      study.secondDerivativeSource = DerivativeSource::TooLong;
    }
  }
}

StudyDerivatives DerivativesFor(const fcalcd::Formula& formula, const StudyOptions& options) {
  StudyDerivatives d;
  const std::size_t length = formula.Typed().size();
  const bool write = options.writeDerivatives && length <= kLongestDifferentiated;
  if (options.derivative && options.derivative->Accepted())
    d.first = options.derivative;
  else if (write)
    d.first = Written(formula, length);
  if (options.secondDerivative && options.secondDerivative->Accepted())
    d.second = options.secondDerivative;
  else if (write && d.first)
    d.second = Written(*d.first, length);
  return d;
}

}  // namespace analysis
