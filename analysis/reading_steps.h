// The plan shared by the real and the ball reading of a formula: which nodes
// the whole formula uses, which of them do not depend on x, and the slot each
// one's value lives in. Slot 0 holds x, then come the constants, worked out
// once, then the rest, in reading order (operands first), so a program that
// runs its steps in order never reads a slot before it is written and never
// recurses, however deep the formula nests.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/reading.h"

namespace analysis {

// What a step does: the reading's operation, with a call split by function so
// that one switch dispatches it.
enum class StepCode : std::uint8_t {
  Literal, NoFactor, Negate, Add, Subtract, Multiply, Divide, Power,
  Call,  // Call + the function's number
};

constexpr std::uint8_t CodeOf(const fcalcd::ReadNode& node) {
  switch (node.op) {
    case fcalcd::Op::Literal: return static_cast<std::uint8_t>(StepCode::Literal);
    case fcalcd::Op::Negate: return static_cast<std::uint8_t>(StepCode::Negate);
    case fcalcd::Op::Add: return static_cast<std::uint8_t>(StepCode::Add);
    case fcalcd::Op::Subtract: return static_cast<std::uint8_t>(StepCode::Subtract);
    case fcalcd::Op::Multiply: return static_cast<std::uint8_t>(StepCode::Multiply);
    case fcalcd::Op::Divide: return static_cast<std::uint8_t>(StepCode::Divide);
    case fcalcd::Op::Power: return static_cast<std::uint8_t>(StepCode::Power);
    case fcalcd::Op::Call:
      return static_cast<std::uint8_t>(static_cast<std::uint8_t>(StepCode::Call) +
                                       static_cast<std::uint8_t>(node.function));
    case fcalcd::Op::X:  // never a step: slot 0
    case fcalcd::Op::NoFactor: break;
  }
  return static_cast<std::uint8_t>(StepCode::NoFactor);
}

constexpr std::uint8_t CallCode(fcalcd::Function function) {
  return static_cast<std::uint8_t>(static_cast<std::uint8_t>(StepCode::Call) +
                                   static_cast<std::uint8_t>(function));
}

struct PlannedStep {
  std::uint8_t code;
  std::uint8_t exponentClass;
  std::uint32_t node;    // the node it works out
  std::uint32_t a, b;    // its operands' slots
  std::uint32_t out;     // its own slot
};

struct StepPlan {
  std::vector<PlannedStep> constantSteps;  // independent of x, in order
  std::vector<PlannedStep> steps;          // the rest, in order
  std::uint32_t slotCount = 1;             // x, the constants, the rest
  std::uint32_t root = 0;                  // the whole formula's slot
  bool empty = true;                       // a reading with no node at all
};

StepPlan PlanSteps(const fcalcd::Reading& reading);

}  // namespace analysis
