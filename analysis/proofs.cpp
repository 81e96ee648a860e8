#include "proofs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "ball_reading.h"
#include "natural_domain.h"

namespace analysis {
namespace {

// IsolateZeros spends, per interval, an enclosure of f and of f′ and some
// point evaluations at the ends and while narrowing: about this many
// enclosures of f over the whole range.
constexpr double kEnclosuresPerInterval = 4;
constexpr std::size_t kFewestIntervals = 64;
constexpr std::size_t kMostIntervals = 20000;
// Divisors and arguments looked at, at most: a long formula has hundreds.
constexpr std::size_t kMostCuts = 24;

// About the time one enclosure of `f` takes, from its size: 0,2-0,8 µs for
// a textbook formula on a 2-core VM. An estimate, not a measure, so that the
// same formula gets the same number of intervals on a busy machine.
constexpr double kSecondsPerNode = 5e-8;
double EnclosureSeconds(const fcalcd::Reading& f) {
  return static_cast<double>(f.nodes.size()) * kSecondsPerNode;
}

std::size_t IntervalsFor(const fcalcd::Reading& f, double seconds) {
  const double each = std::max(EnclosureSeconds(f), 1e-7) * kEnclosuresPerInterval;
  const double fit = std::max(seconds, 0.0) / each;
  return static_cast<std::size_t>(
      std::clamp(fit, static_cast<double>(kFewestIntervals), static_cast<double>(kMostIntervals)));
}

// The double of [lo, hi] with the fewest significant digits near its
// middle: a proved zero narrowed down to [1.9999999999990, 2.0000000000004]
// is read at 2, where a divisor X-2 is exactly 0.
double Plainest(double lo, double hi) {
  const double mid = lo + (hi - lo) / 2;
  for (int digits = 1; digits <= 17; ++digits) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, mid);
    const double v = std::strtod(text, nullptr);
    if (v >= lo && v <= hi) return v;
  }
  return mid;
}

// Which nodes hold X.
std::vector<bool> HoldsX(const fcalcd::Reading& f) {
  std::vector<bool> holds(f.nodes.size(), false);
  for (std::size_t i = 0; i < f.nodes.size(); ++i) {
    const fcalcd::ReadNode& n = f.nodes[i];
    switch (n.op) {
      case fcalcd::Op::X: holds[i] = true; break;
      case fcalcd::Op::Literal:
      case fcalcd::Op::NoFactor: break;
      case fcalcd::Op::Negate:
      case fcalcd::Op::Call: holds[i] = holds[n.a]; break;
      default: holds[i] = holds[n.a] || holds[n.b]; break;
    }
  }
  return holds;
}

// The nodes whose zeros may cut the domain: divisors, the arguments of the
// logarithms and of the square root, the bases of powers.
std::vector<std::uint32_t> CutNodes(const fcalcd::Reading& f) {
  const std::vector<bool> holds = HoldsX(f);
  std::vector<std::uint32_t> nodes;
  const auto add = [&](std::uint32_t i) {
    if (holds[i] && std::find(nodes.begin(), nodes.end(), i) == nodes.end()) nodes.push_back(i);
  };
  for (const fcalcd::ReadNode& n : f.nodes) {
    if (nodes.size() >= kMostCuts) break;
    using F = fcalcd::Function;
    if (n.op == fcalcd::Op::Divide) add(n.b);
    if (n.op == fcalcd::Op::Power) add(n.a);
    if (n.op == fcalcd::Op::Call &&
        (n.function == F::Ln || n.function == F::Log || n.function == F::LogDue || n.function == F::Sqrt))
      add(n.a);
  }
  return nodes;
}

// The part of `f` that node `root` reads: its operands all come before it.
fcalcd::Reading Part(const fcalcd::Reading& f, std::uint32_t root) {
  fcalcd::Reading part;
  part.nodes.assign(f.nodes.begin(), f.nodes.begin() + root + 1);
  part.literals = f.literals;
  return part;
}

// The functions that are 0 where their argument is.
bool VanishesAtZero(fcalcd::Function function) {
  using F = fcalcd::Function;
  switch (function) {
    case F::Sin: case F::Tan: case F::Sinh: case F::Tanh: case F::ArcSin: case F::ArcTan:
    case F::ArcSinh: case F::ArcTanh: case F::Sqrt: case F::Sqr: case F::Abs:
      return true;
    default:
      return false;
  }
}

}  // namespace

const IsolatedZero* Proof::CertainAt(double x, double slack) const {
  for (const IsolatedZero& z : zeros)
    if (z.certain && x >= z.lower - slack && x <= z.upper + slack) return &z;
  return nullptr;
}

Proof ProveZeros(const fcalcd::Reading& f, const fcalcd::Reading* derivative, double lo, double hi,
                 Budget& budget, double seconds) {
  budget.Check();
  IsolationLimits limits;
  limits.maxIntervals = IntervalsFor(f, seconds);
  const ZeroIsolation isolation = IsolateZeros(f, derivative, lo, hi, limits, budget.Cancel());
  if (isolation.outcome == ZeroIsolation::Cancelled) throw Stopped{StudyOutcome::Cancelled};
  budget.Check();
  Proof proof;
  proof.complete = isolation.outcome == ZeroIsolation::Complete;
  proof.zeros = isolation.zeros;
  return proof;
}

DomainCuts FindDomainCuts(const fcalcd::Reading& f, double lo, double hi, Budget& budget,
                          double seconds) {
  DomainCuts cuts;
  const std::vector<std::uint32_t> nodes = CutNodes(f);
  cuts.nodes = nodes;
  for (const std::uint32_t node : nodes) {
    const fcalcd::Reading part = Part(f, node);
    const Proof proof = ProveZeros(part, nullptr, lo, hi, budget, seconds / nodes.size());
    const bool divisor = std::any_of(f.nodes.begin(), f.nodes.end(), [node](const fcalcd::ReadNode& n) {
      return n.op == fcalcd::Op::Divide && n.b == node;
    });
    BallReading ball(part);
    for (const IsolatedZero& z : proof.zeros) {
      if (divisor && (z.certain || z.defined)) cuts.divisorZeros.push_back(z);
      if (!z.certain) continue;
      cuts.proved.push_back(z);
      cuts.provedNodes.push_back(node);
      const double plain = Plainest(z.lower, z.upper);
      cuts.points.push_back(ball.At(plain).IsZero() ? plain : z.lower + (z.upper - z.lower) / 2);
      cuts.points.push_back(z.lower);
      cuts.points.push_back(z.upper);
    }
  }
  return cuts;
}

std::vector<std::uint32_t> ZeroFactors(const fcalcd::Reading& f) {
  std::vector<std::uint32_t> factors;
  if (f.nodes.empty()) return factors;
  const std::vector<bool> holds = HoldsX(f);
  // A constant exponent proved above 0: the power of a zero is 0.
  const auto positive = [&](std::uint32_t exponent) {
    if (holds[exponent]) return false;
    BallReading ball(Part(f, exponent));
    const Enclosure e = ball.At(0);
    return e.domain == Definedness::Defined && e.lower > 0;
  };
  std::vector<std::uint32_t> pending{f.Root()};
  while (!pending.empty()) {
    const std::uint32_t i = pending.back();
    pending.pop_back();
    if (!holds[i]) continue;
    if (i != f.Root()) factors.push_back(i);
    const fcalcd::ReadNode& n = f.nodes[i];
    switch (n.op) {
      case fcalcd::Op::Multiply:
        pending.push_back(n.a);
        pending.push_back(n.b);
        break;
      case fcalcd::Op::Divide:
      case fcalcd::Op::Negate:
        pending.push_back(n.a);
        break;
      case fcalcd::Op::Power:
        if (positive(n.b)) pending.push_back(n.a);
        break;
      case fcalcd::Op::Call:
        if (VanishesAtZero(n.function)) pending.push_back(n.a);
        break;
      default:
        break;
    }
  }
  return factors;
}

Proof ProveFactorZeros(const fcalcd::Reading& f, const DomainCuts& cuts, double lo, double hi,
                       Budget& budget, double seconds) {
  Proof proof;
  const std::vector<std::uint32_t> factors = ZeroFactors(f);
  if (factors.empty()) return proof;
  BallReading ball(f);
  const auto keep = [&](const IsolatedZero& z) {
    if (!z.certain || ball.Over(z.lower, z.upper).domain != Definedness::Defined) return;
    IsolatedZero of = z;
    of.unique = false;  // f may have more zeros there than its factor
    proof.zeros.push_back(of);
  };
  std::vector<std::uint32_t> unproved;
  for (const std::uint32_t node : factors) {
    bool cut = false;
    for (std::size_t i = 0; i < cuts.proved.size(); ++i) {
      if (cuts.provedNodes[i] != node) continue;
      cut = true;
      keep(cuts.proved[i]);
    }
    // A base of a power with no zero in the range is a cut node all the same.
    if (!cut && std::find(cuts.nodes.begin(), cuts.nodes.end(), node) == cuts.nodes.end())
      unproved.push_back(node);
  }
  for (const std::uint32_t node : unproved)
    for (const IsolatedZero& z :
         ProveZeros(Part(f, node), nullptr, lo, hi, budget, seconds / unproved.size()).zeros)
      keep(z);
  std::sort(proof.zeros.begin(), proof.zeros.end(),
            [](const IsolatedZero& a, const IsolatedZero& b) { return a.lower < b.lower; });
  return proof;
}

Proof ProveExactZeros(const fcalcd::Reading& f, double lo, double hi) {
  Proof proof;
  const std::optional<ExactZeros> exact = SolveZerosExactly(f);
  if (!exact) return proof;
  std::vector<LinePoint> points;
  for (const LinePoint& p : exact->points)
    if (p.precise >= lo && p.precise <= hi) points.push_back(p);
  for (const PeriodicExclusion& family : exact->periodic) {
    const LinePoint first = LinePoint::Exactly(family.first);
    const LinePoint period = LinePoint::Exactly(family.period);
    const long double from = std::ceil((lo - first.precise) / period.precise);
    const long double to = std::floor((hi - first.precise) / period.precise);
    // Waves finer than this are the sampling's to judge, not a list's.
    if (to - from > kMostExactZeros) return proof;
    for (long double k = from; k <= to; ++k)
      points.push_back(LinePoint::Exactly(family.first + GiNaC::numeric(static_cast<long>(k)) * family.period));
  }
  if (points.size() > kMostExactZeros) return proof;
  BallReading ball(f);
  for (const LinePoint& p : points) {
    // The doubles about the exact point: itself where it is one.
    const double near = static_cast<double>(p.precise);
    double lower = near, upper = near;
    if (static_cast<long double>(near) < p.precise) upper = std::nextafter(near, HUGE_VAL);
    if (static_cast<long double>(near) > p.precise) lower = std::nextafter(near, -HUGE_VAL);
    if (lower < lo || upper > hi) continue;
    if (ball.Over(lower, upper).domain != Definedness::Defined) continue;
    // Written at the double nearest the exact zero, where the study puts it.
    IsolatedZero z;
    z.lower = near;
    z.upper = near;
    z.certain = true;
    z.defined = true;
    proof.zeros.push_back(z);
  }
  std::sort(proof.zeros.begin(), proof.zeros.end(),
            [](const IsolatedZero& a, const IsolatedZero& b) { return a.lower < b.lower; });
  return proof;
}

bool ProvedZeroAt(const fcalcd::Reading& f, double x) { return BallReading(f).At(x).IsZero(); }

}  // namespace analysis
