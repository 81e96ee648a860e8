#include "analysis/plot_differences.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "numeric/extended.h"
#include "numeric/number_text.h"
#include "engine/operation_outcomes.h"

namespace analysis {
namespace {

using Cause = PlotDifference::Cause;
using numeric::Extended;

// What the engine did differently from the mathematics at one operation.
struct Found {
  Cause cause;
  std::uint32_t node;
  const char* error = nullptr;
};

// The first operation of the reading, in reading order, where the engine's
// value departs from the mathematical one: a guard failed it where the
// function has a value, a clamp gave a value where it has another or none,
// or a run-time error stopped the evaluation. None where the engine agrees,
// or where an operation fails exactly where the mathematics has no value
// either (the two then agree that there is none).
// `outcomes` is the memory the operations' outcomes are worked out in, kept
// from one x to the next: a long formula's are many.
std::optional<Found> FirstDifference(const fcalcd::Reading& reading, double x,
                                     std::vector<fcalcd::OperationOutcome>& outcomes) {
  fcalcd::OperationOutcomes(reading, x, outcomes);
  for (std::uint32_t i = 0; i < outcomes.size(); ++i) {
    const fcalcd::ReadNode& node = reading.nodes[i];
    const fcalcd::OperationOutcome& out = outcomes[i];
    if (out.afterError) return std::nullopt;
    if (out.raised != nullptr) return Found{Cause::RunTimeError, i, out.raised};
    const double a = node.op == fcalcd::Op::X || node.op == fcalcd::Op::Literal ||
                             node.op == fcalcd::Op::NoFactor
                         ? 0.0
                         : outcomes[node.a].value;
    const double b = node.op >= fcalcd::Op::Add ? outcomes[node.b].value : 0.0;
    if (out.failedHere) {
      switch (node.op) {
        case fcalcd::Op::Divide:
          if (b != 0) return Found{Cause::DivisorGuard, i};
          return std::nullopt;
        case fcalcd::Op::Power:
          // A positive base has a power for every exponent, and so has a
          // negative one whose exponent's text gives it a sign; the engine
          // failed it for its size alone.
          if (a > 0 || (a < 0 && node.exponentClass != fcalcd::NoRealPower))
            return Found{Cause::PowerGuard, i};
          return std::nullopt;
        case fcalcd::Op::Call:
          switch (node.function) {
            case fcalcd::Function::Exp:
              return Found{Cause::ExpGuard, i};
            case fcalcd::Function::Ln:
            case fcalcd::Function::Log:
            case fcalcd::Function::LogDue:
              if (a > 0) return Found{Cause::LogGuard, i};
              return std::nullopt;
            case fcalcd::Function::Tan:
              return Found{Cause::TanGuard, i};
            default:
              return std::nullopt;  // SQRT, ARCSIN, ARCCOS outside their domain
          }
        default:
          return std::nullopt;
      }
    }
    if (!out.clampedHere) continue;
    switch (node.function) {
      case fcalcd::Function::ArcSin: return Found{Cause::ArcSinClamp, i};
      case fcalcd::Function::ArcCos: return Found{Cause::ArcCosClamp, i};
      case fcalcd::Function::ArcTanh: return Found{Cause::ArcTanhClamp, i};
      case fcalcd::Function::ArcCosh: return Found{Cause::ArcCoshBelowOne, i};
      default: return Found{Cause::TrigBeyondRange, i};
    }
  }
  return std::nullopt;
}

std::string NameOf(const fcalcd::ReadNode& node) {
  switch (node.op) {
    case fcalcd::Op::Call: return std::string(fcalcd::NameOf(node.function));
    case fcalcd::Op::Power: return "^";
    case fcalcd::Op::Divide: return "/";
    case fcalcd::Op::Add: return "+";
    case fcalcd::Op::Subtract: return "-";
    case fcalcd::Op::Multiply: return "*";
    default: return "";
  }
}

// "0,04" with the locale's separator.
std::string Decimal(const char* digits, char separator) {
  std::string text = digits;
  for (char& c : text)
    if (c == '.') c = separator;
  return text;
}

std::string CauseText(const PlotDifference& d, char separator) {
  const std::string& exponent = d.exponent;
  const std::string atZero = ": il grafico è a 0";
  switch (d.cause) {
    case Cause::ExpGuard:
      return "il programma non calcola EXP (argomento oltre ±25)" + atZero;
    case Cause::PowerGuard:
      return "la potenza con esponente " + exponent +
             " non è calcolata (valore oltre e^50 o sotto e^-50)" + atZero;
    case Cause::DivisorGuard:
      return "il divisore è vicino a 0 (entro " + Decimal("0.000001", separator) +
             "): la divisione non è calcolata" + atZero;
    case Cause::LogGuard:
      return d.function + " non è calcolato per argomenti sotto 10^-11" + atZero;
    case Cause::TanGuard:
      return "TAN non è calcolata dove |cos| ≤ " + Decimal("0.04", separator) + atZero;
    case Cause::ArcSinClamp:
      return "ARCSIN oltre ±" + Decimal("0.999999", separator) + " vale ±" +
             Decimal("1.570796", separator);
    case Cause::ArcCosClamp:
      return "ARCCOS entro " + Decimal("0.000001", separator) + " da 0 vale " +
             Decimal("1.570796", separator);
    case Cause::ArcTanhClamp:
      return "ARCTANH oltre ±" + Decimal("0.999999999", separator) + " vale ±" +
             Decimal("10.7082065226", separator);
    case Cause::ArcCoshBelowOne:
      return "ARCCOSH sotto 1 non è definito, ma il programma dà 0";
    case Cause::TrigBeyondRange:
      return d.function + " di argomenti oltre 2^63 vale 0";
    case Cause::RunTimeError:
      return "il programma si ferma con l'errore «" + d.error + "»: il grafico si interrompe";
  }
  return "";
}

// The last double from `inside` towards `outside` where `same` holds,
// `same(inside)` holding and `same(outside)` not: bisection on the doubles.
template <typename Same>
double Edge(double inside, double outside, const Same& same) {
  for (;;) {
    const double mid = inside + (outside - inside) / 2;
    if (mid == inside || mid == outside) return inside;
    (same(mid) ? inside : outside) = mid;
  }
}

// Follows the ends of a stretch found at columns out to where the same
// operation stops departing the same way, within [lo, hi]; across x = 0
// where only 0 itself is worked out.
void FollowEnds(const fcalcd::Reading& reading, const Found& found, double before, double after,
                double lo, double hi, std::vector<fcalcd::OperationOutcome>& outcomes,
                PlotDifference& d, const std::atomic<bool>* cancel) {
  const auto same = [&](double x) {
    if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) return false;
    const std::optional<Found> f = FirstDifference(reading, x, outcomes);
    return f && f->cause == found.cause && f->node == found.node;
  };
  const auto follow = [&](double inside, double outside) {
    double edge = Edge(inside, outside, same);
    // A stretch that stops at 0 from one side may go on past it: X^(2) is
    // not worked out for 0 < |x| < 1,4·10⁻¹¹, but is at 0.
    const double past = std::copysign(std::numeric_limits<double>::denorm_min(), outside - inside);
    const double next = std::nextafter(edge, outside);
    if ((next == 0 || (edge < 0) != (next < 0)) && !same(0.0) && past >= lo && past <= hi &&
        same(past)) {
      d.exceptZero = true;
      edge = Edge(past, outside, same);
    }
    return edge;
  };
  if (before < d.from) d.from = follow(d.from, before);
  if (after > d.to) d.to = follow(d.to, after);
  // The last column lies a step past X max: the text keeps to the view.
  d.from = std::clamp(d.from, lo, hi);
  d.to = std::clamp(d.to, lo, hi);
  if (d.from < 0 && d.to > 0 && !same(0.0)) d.exceptZero = true;
}

}  // namespace

std::string PlotDifferenceText(const PlotDifference& d, char separator) {
  const auto number = [&](double v) { return numeric::FloatToStrDigits(v, 10, separator); };
  std::string where;
  if (d.from == d.to)
    where = "in x = " + number(d.from);
  else if (number(d.from) == number(d.to))  // a few doubles about one point
    where = "vicino a x = " + number(d.from);
  else if (d.cause == Cause::RunTimeError)
    where = "da x = " + number(d.from);
  else if (d.exceptZero && d.from == -d.to)
    where = "per 0 < |x| ≤ " + number(d.to);
  else
    where = "per " + number(d.from) + " ≤ x ≤ " + number(d.to) + (d.exceptZero ? ", x ≠ 0" : "");
  return where + " " + CauseText(d, separator);
}

const char* CauseName(PlotDifference::Cause cause) {
  switch (cause) {
    case Cause::ExpGuard: return "exp_guard";
    case Cause::PowerGuard: return "power_guard";
    case Cause::DivisorGuard: return "divisor_guard";
    case Cause::LogGuard: return "log_guard";
    case Cause::TanGuard: return "tan_guard";
    case Cause::ArcSinClamp: return "arcsin_clamp";
    case Cause::ArcCosClamp: return "arccos_clamp";
    case Cause::ArcTanhClamp: return "arctanh_clamp";
    case Cause::ArcCoshBelowOne: return "arccosh_below_one";
    case Cause::TrigBeyondRange: return "trig_beyond_range";
    case Cause::RunTimeError: return "run_time_error";
  }
  return "";
}

std::vector<PlotDifference> PlotDifferences(const fcalcd::Formula& formula, double xmin,
                                            double xmax, int columns,
                                            const std::atomic<bool>* cancel) {
  std::vector<PlotDifference> differences;
  if (!formula.Accepted() || columns < 2) return differences;
  const fcalcd::Reading& reading = formula.Read();
  const std::string& text = formula.ExprText();

  // The columns' x as the trace accumulates them: in extended precision,
  // stored as doubles.
  const double step = numeric::ToDouble((Extended(xmax) - Extended(xmin)) / (columns - 1));
  std::vector<fcalcd::OperationOutcome> outcomes;
  std::optional<Found> open;  // the stretch being read
  std::vector<Found> founds;  // each stretch's operation
  // Each stretch's neighbouring columns, where it is not: its ends lie
  // between.
  std::vector<std::pair<double, double>> beside;
  double x = xmin, previous = xmin;
  for (int c = 0; c < columns; ++c) {
    if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) break;
    previous = x;
    x = numeric::ToDouble(Extended(x) + Extended(step));
    const std::optional<Found> found = FirstDifference(reading, x, outcomes);
    const bool same = found && open && found->cause == open->cause && found->node == open->node;
    if (open && !same) beside.back().second = x;
    if (same) {
      differences.back().to = x;
    } else if (found) {
      PlotDifference d;
      d.from = d.to = x;
      d.cause = found->cause;
      d.function = NameOf(reading.nodes[found->node]);
      if (found->error != nullptr) d.error = found->error;
      differences.push_back(d);
      founds.push_back(*found);
      beside.push_back({c == 0 ? xmin : previous, xmax});
      // The trace stops at a run-time error: the rest of the view is not
      // drawn.
      if (found->cause == Cause::RunTimeError) {
        differences.back().to = xmax;
        break;
      }
    }
    open = found;
  }
  // Following the ends costs a hundred evaluations or so each; a view of
  // thousands of stretches (TAN(1000*X)) keeps the later ones at their
  // columns.
  constexpr std::size_t kFollowed = 64;
  for (std::size_t k = 0; k < differences.size(); ++k) {
    if (k < kFollowed && founds[k].cause != Cause::RunTimeError)
      FollowEnds(reading, founds[k], beside[k].first, beside[k].second, xmin, xmax, outcomes,
                 differences[k], cancel);
    const fcalcd::ReadNode& node = reading.nodes[founds[k].node];
    // A power's text span is its exponent's, as the exponent's class reads it.
    if (node.op == fcalcd::Op::Power) differences[k].exponent = text.substr(node.from, node.to - node.from);
  }
  return differences;
}

}  // namespace analysis
