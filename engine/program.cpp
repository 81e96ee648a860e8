/*
 * Turns readings into one flat program and runs it at a given x. While compiling, an operand is an
 * id: 0 for X, 1 and up for operations, the kConstant bit plus an index for constants. Operation
 * folds constants and shares equal operations across all the readings added, and Finish renumbers
 * the ids as slots: X, then constants, then results. Run fills those slots in order, so each
 * instruction finds its operands ready.
 */
#include "program.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "execute.h"

namespace fcalcd {

double Factorial(std::int32_t n) {
  // From 1 upward: the same products as n × (n-1)! taken from the bottom,
  // each rounded to double, without a level of recursion per unit of n.
  double product = 1;
  for (std::int64_t k = 1; k <= n; ++k)
    product = numeric::ToDouble(static_cast<Extended>(product) * k);
  return product;
}

std::uint32_t Compiler::Constant(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);  // -0 and +0 are two constants
  const auto [it, added] =
      constantOf_.emplace(bits, kConstant | static_cast<std::uint32_t>(constants_.size()));
  if (added) constants_.push_back(value);
  return it->second;
}

std::uint32_t Compiler::Operation(Instruction instruction) {
  const Code code = instruction.code;
  // The range test relies on every function code standing at or after FirstCall in Code.
  const bool unary = code == Code::Negate || code == Code::PowerCheck || code >= Code::FirstCall;
  const bool binary = !unary && code != Code::Fail && code != Code::Overflow;
  // Unused operands become 0 so that equal operations get equal keys. They must still be valid,
  // since RunOver reads both slots of every instruction; 0 is the slot of X.
  if (!binary) instruction.b = 0;
  if (code == Code::Fail || code == Code::Overflow) instruction.a = 0;

  // A constant subtree that yields a value is that value.
  const bool constant = (unary || binary) && IsConstant(instruction.a) &&
                        (unary || IsConstant(instruction.b));
  if (constant && code != Code::PowerCheck) {
    bool failed = false;
    try {
      const double value = Execute(instruction, ValueOf(instruction.a),
                                   binary ? ValueOf(instruction.b) : 0.0, failed);
      // 2+3 becomes the constant 5, though 2 and 3 keep their own entries. 1/0 fails here, so it
      // stays an instruction and sets the flag at every evaluation.
      if (!failed) return Constant(value);
    } catch (const numeric::FloatError&) {
      // stays an operation: it raises at every evaluation
    }
  }

  // The key includes aux, so two powers with the same operands but different exponent classes stay
  // apart. Operand order counts as well: X+1 and 1+X are two operations.
  const Key key{static_cast<std::uint64_t>(code) << 8 | instruction.aux,
                static_cast<std::uint64_t>(instruction.a) << 32 | instruction.b};
  // The id is one more than the instruction's index in code_, because 0 already means X. Operands
  // got their ids earlier, so code_ is always in a runnable order.
  const auto [it, added] =
      resultOf_.emplace(key, static_cast<std::uint32_t>(1 + code_.size()));
  if (added) code_.push_back(instruction);
  return it->second;
}

// The reading needs at least one node, or Root() would index outside id. Roots are kept in the
// order of the calls.
void Compiler::Add(const Reading& reading) {
  const std::vector<ReadNode>& nodes = reading.nodes;
  // Where the exponent of a "^" without a real power for a negative base
  // begins (its subtree follows the base's), the base is checked first.
  std::vector<std::int64_t> checkBase(nodes.size() + 1, -1);
  // Operands come first, so the node after the base's last one opens the exponent. In X^X the
  // nodes are X, X, Power with a = 0, and checkBase[1] becomes 0.
  for (const ReadNode& node : nodes)
    if (node.op == Op::Power && node.exponentClass == NoRealPower) checkBase[node.a + 1] = node.a;

  std::vector<std::uint32_t> id(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (checkBase[i] >= 0) {
      const std::uint32_t base = id[static_cast<std::size_t>(checkBase[i])];
      // A constant base that is zero or positive needs no check. The returned id is dropped: no
      // operand refers to this instruction, yet it must stay in the code.
      if (!IsConstant(base) || ValueOf(base) < 0) Operation({Code::PowerCheck, 0, base, 0});
    }
    const ReadNode& node = nodes[i];
    switch (node.op) {
      case Op::X:
        id[i] = 0;
        break;
      case Op::Literal: {
        const Literal& literal = reading.literals[node.literal];
        id[i] = literal.overflows ? Operation({Code::Overflow}) : Constant(literal.value);
        break;
      }
      case Op::NoFactor:
        id[i] = Operation({Code::Fail});
        break;
      case Op::Negate:
        id[i] = Operation({Code::Negate, 0, id[node.a]});
        break;
      case Op::Call:
        id[i] = Operation({CallCode(node.function), 0, id[node.a]});
        break;
      case Op::Add:
        id[i] = Operation({Code::Add, 0, id[node.a], id[node.b]});
        break;
      case Op::Subtract:
        id[i] = Operation({Code::Subtract, 0, id[node.a], id[node.b]});
        break;
      case Op::Multiply:
        id[i] = Operation({Code::Multiply, 0, id[node.a], id[node.b]});
        break;
      case Op::Divide:
        id[i] = Operation({Code::Divide, 0, id[node.a], id[node.b]});
        break;
      case Op::Power:
        id[i] = Operation({Code::Power, node.exponentClass, id[node.a], id[node.b]});
        break;
    }
  }
  roots_.push_back(id[reading.Root()]);
}

Program Compiler::Finish() {
  Program program;
  // Taken before constants_ is moved away. With two constants the results start at slot 3:
  // constant index 1 maps to slot 2 and operation id 1 to slot 3.
  const auto firstResult = static_cast<std::uint32_t>(1 + constants_.size());
  const auto slot = [&](std::uint32_t operand) {
    if (IsConstant(operand)) return 1 + (operand & ~kConstant);
    return operand == 0 ? 0 : firstResult + operand - 1;
  };
  program.constants = std::move(constants_);
  program.code = std::move(code_);
  for (Instruction& instruction : program.code) {
    instruction.a = slot(instruction.a);
    instruction.b = slot(instruction.b);
  }
  for (std::uint32_t root : roots_) program.roots.push_back(slot(root));
  *this = Compiler();
  return program;
}

namespace {

// The instructions over `slots`, which hold X and the constants.
FCALCD_INLINE double RunOver(const Program& program, double* slots, std::uint32_t root,
                             bool& evalError) {
  double* result = slots + program.FirstResult();
  // A failure does not stop the loop; it sets the flag and later instructions go on with 0. Only a
  // raised error leaves early.
  for (const Instruction& instruction : program.code)
    *result++ = Execute(instruction, slots[instruction.a], slots[instruction.b], evalError);
  const double value = slots[root];
  return evalError ? 0.0 : value;
}

[[gnu::noinline]] double RunOnHeap(const Program& program, std::uint32_t root, bool& evalError,
                                   double x) {
  // The vector releases its memory even when Execute raises.
  std::vector<double> slots(program.SlotCount());
  slots[0] = x;
  std::copy(program.constants.begin(), program.constants.end(), slots.begin() + 1);
  return RunOver(program, slots.data(), root, evalError);
}

}  // namespace

double Run(const Program& program, std::uint32_t root, bool& evalError, double x) {
  // X alone, or a constant: nothing to work out.
  if (program.code.empty()) {
    // Constants start at slot 1, hence root - 1. For 2+3 the constants are 2, 3, 5 and the root is
    // slot 3, giving constants[2] = 5.
    const double value = root == 0 ? x : program.constants[root - 1];
    return evalError ? 0.0 : value;
  }
  // The slots of a formula of the usual size sit on the stack.
  constexpr std::uint32_t kOnStack = 48;
  if (program.SlotCount() > kOnStack) return RunOnHeap(program, root, evalError, x);
  // Left uninitialised: X and the constants are written below, and each result slot is written
  // before an instruction reads it.
  double slots[kOnStack];
  slots[0] = x;
  std::copy(program.constants.begin(), program.constants.end(), slots + 1);
  return RunOver(program, slots, root, evalError);
}

}  // namespace fcalcd
