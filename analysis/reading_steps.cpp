#include "reading_steps.h"

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

namespace analysis {

namespace {

constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

bool HasTwoOperands(fcalcd::Op op) {
  return op == fcalcd::Op::Add || op == fcalcd::Op::Subtract || op == fcalcd::Op::Multiply ||
         op == fcalcd::Op::Divide || op == fcalcd::Op::Power;
}

bool HasOneOperand(fcalcd::Op op) { return op == fcalcd::Op::Negate || op == fcalcd::Op::Call; }

}  // namespace

StepPlan PlanSteps(const fcalcd::Reading& reading) {
  StepPlan plan;
  const auto& nodes = reading.nodes;
  if (nodes.empty()) return plan;
  plan.empty = false;
  const std::uint32_t count = static_cast<std::uint32_t>(nodes.size());

  // Which nodes the whole formula uses: the reading should hold no other,
  // but a node left over must not make the formula undefined. Walked from
  // the root down, as operands come before their nodes.
  std::vector<bool> used(count, false);
  used[count - 1] = true;
  for (std::uint32_t i = count; i-- > 0;) {
    if (!used[i]) continue;
    const fcalcd::Op op = nodes[i].op;
    if (HasOneOperand(op) || HasTwoOperands(op)) used[nodes[i].a] = true;
    if (HasTwoOperands(op)) used[nodes[i].b] = true;
  }

  // A node is constant when it reads no x: a literal, a factor no rule read,
  // or an operation on constants alone.
  std::vector<bool> constant(count, false);
  for (std::uint32_t i = 0; i < count; ++i) {
    const fcalcd::ReadNode& node = nodes[i];
    if (node.op == fcalcd::Op::X) continue;
    bool c = true;
    if (HasOneOperand(node.op) || HasTwoOperands(node.op)) c = constant[node.a];
    if (HasTwoOperands(node.op)) c = c && constant[node.b];
    constant[i] = c;
  }

  // An operation the formula repeats (a term a sum cycles through, the
  // SIN(X) of f and its derivative's text) is worked out once: equal
  // literals, then equal operations on equal slots, share one slot.
  std::unordered_map<std::string, std::uint32_t> literalSlot;
  std::map<std::tuple<std::uint8_t, std::uint8_t, std::uint32_t, std::uint32_t>, std::uint32_t>
      operationSlot;

  std::vector<std::uint32_t> slot(count, kNoSlot);
  std::uint32_t next = 1;
  for (int pass = 0; pass < 2; ++pass) {
    const bool constants = pass == 0;
    for (std::uint32_t i = 0; i < count; ++i) {
      if (!used[i] || constant[i] != constants) continue;
      const fcalcd::ReadNode& node = nodes[i];
      if (node.op == fcalcd::Op::X) {
        slot[i] = 0;
        continue;
      }
      PlannedStep step{};
      step.code = CodeOf(node);
      step.exponentClass = node.op == fcalcd::Op::Power ? node.exponentClass : 0;
      step.node = i;
      if (HasOneOperand(node.op) || HasTwoOperands(node.op)) step.a = slot[node.a];
      if (HasTwoOperands(node.op)) step.b = slot[node.b];
      std::uint32_t* shared = nullptr;
      if (node.op == fcalcd::Op::Literal) {
        const fcalcd::Literal& literal = reading.literals[node.literal];
        shared = &literalSlot[literal.digits + "e-" + std::to_string(literal.fractionDigits)];
      } else if (node.op != fcalcd::Op::NoFactor) {
        shared = &operationSlot[{step.code, step.exponentClass, step.a, step.b}];
      }
      if (shared && *shared != 0) {
        slot[i] = *shared;
        continue;
      }
      slot[i] = step.out = next++;
      if (shared) *shared = slot[i];
      (constants ? plan.constantSteps : plan.steps).push_back(step);
    }
  }
  plan.slotCount = next;
  plan.root = slot[count - 1];
  return plan;
}

}  // namespace analysis
