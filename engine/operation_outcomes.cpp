/*
 * Works out, for one x, what each node of a reading gives by itself: a value, a failure, an edge
 * value or a run-time error. One forward pass is enough because operands stand before the
 * operation that uses them. Each computed node becomes an Instruction for the same Execute that
 * compiled programs run. A failed operand goes on as 0, while a raised error marks the nodes that
 * depend on it as never reached.
 */
#include "engine/operation_outcomes.h"

#include "execute.h"
#include "program.h"

namespace fcalcd {
namespace {

// Whether `function` of v gives its rule's value rather than its own, by
// the very tests the function makes.
bool Clamped(Function function, double v) {
  const Extended a = std::fabs(static_cast<Extended>(v));
  switch (function) {
    case Function::ArcSin: return a > kArcSinLimit && a <= 1;
    case Function::ArcCos: return a < kArcCosNearZero;
    case Function::ArcTanh: return a > kArcTanhLimit;
    // The signed value is tested, not the magnitude: ARCCOSH gives 0 for everything below 1, so -5
    // counts as clamped too.
    case Function::ArcCosh: return v < 1;
    case Function::Sin:
    case Function::Cos: return a >= numeric::kTwoTo63;
    default: return false;
  }
}

}  // namespace

std::vector<OperationOutcome> OperationOutcomes(const Reading& reading, double x) {
  std::vector<OperationOutcome> outcomes;
  OperationOutcomes(reading, x, outcomes);
  return outcomes;
}

void OperationOutcomes(const Reading& reading, double x, std::vector<OperationOutcome>& outcomes) {
  // Resetting every entry keeps marks from an earlier x out of a vector that is used again.
  outcomes.assign(reading.nodes.size(), OperationOutcome{});
  for (std::size_t i = 0; i < reading.nodes.size(); ++i) {
    const ReadNode& node = reading.nodes[i];
    OperationOutcome& out = outcomes[i];
    Instruction instruction{Code::Fail};
    double a = 0, b = 0;
    // Only errors are inherited. With SQRT(X)+2 at x = -1 the root fails and leaves 0, and the sum
    // is still worked out as 2 with its own failedHere false.
    const auto operands = [&](bool two) {
      out.afterError = outcomes[node.a].raised != nullptr || outcomes[node.a].afterError ||
                       (two && (outcomes[node.b].raised != nullptr || outcomes[node.b].afterError));
      a = outcomes[node.a].value;
      if (two) b = outcomes[node.b].value;
    };
    switch (node.op) {
      case Op::X:
        out.value = x;
        continue;
      case Op::Literal:
        if (reading.literals[node.literal].overflows)
          instruction = {Code::Overflow};
        else {
          out.value = reading.literals[node.literal].value;
          continue;
        }
        break;
      case Op::NoFactor:
        instruction = {Code::Fail};
        break;
      case Op::Negate:
        operands(false);
        instruction = {Code::Negate};
        break;
      case Op::Call:
        operands(false);
        instruction = {CallCode(node.function)};
        break;
      case Op::Add:
        operands(true);
        instruction = {Code::Add};
        break;
      case Op::Subtract:
        operands(true);
        instruction = {Code::Subtract};
        break;
      case Op::Multiply:
        operands(true);
        instruction = {Code::Multiply};
        break;
      case Op::Divide:
        operands(true);
        instruction = {Code::Divide};
        break;
      case Op::Power:
        operands(true);
        instruction = {Code::Power, node.exponentClass};
        break;
    }
    if (out.afterError) continue;
    try {
      bool failed = false;
      out.value = Execute(instruction, a, b, failed);
      out.failedHere = failed;
      // A failed call is never a clamp; for ARCCOS and ARCSIN beyond 1 the flag decides before
      // Clamped is asked.
      out.clampedHere = !failed && node.op == Op::Call && Clamped(node.function, a);
    } catch (const numeric::FloatError& error) {
      out.value = 0;
      out.raised = error.Message();
    }
  }
}

}  // namespace fcalcd
