#include "engine/batch.h"

#include <algorithm>
#include <limits>

#include "execute.h"
#include "program.h"

namespace fcalcd {
namespace {

constexpr std::uint32_t kNoProgram = std::numeric_limits<std::uint32_t>::max();

// A slot's status: a value, a failure, or the run-time error raised there.
enum Status : std::uint8_t { kValue = 0, kFailed = 1, kOverflow = 2, kZeroDivide = 3, kInvalidOp = 4 };

std::uint8_t StatusOf(const numeric::FloatError& error) {
  if (dynamic_cast<const numeric::EOverflow*>(&error)) return kOverflow;
  if (dynamic_cast<const numeric::EZeroDivide*>(&error)) return kZeroDivide;
  return kInvalidOp;
}

const char* MessageOf(std::uint8_t status) {
  static const numeric::EOverflow overflow;
  static const numeric::EZeroDivide zeroDivide;
  static const numeric::EInvalidOp invalidOp;
  if (status == kOverflow) return overflow.Message();
  if (status == kZeroDivide) return zeroDivide.Message();
  return invalidOp.Message();
}

}  // namespace

Batch::Batch(const std::vector<Formula>& formulas) {
  Compiler compiler;
  std::vector<bool> compiled;
  for (const Formula& formula : formulas) {
    compiled.push_back(formula.Compiled() != nullptr);
    if (compiled.back()) compiler.Add(formula.Read());
  }
  program_ = std::make_unique<Program>(compiler.Finish());
  std::size_t next = 0;
  for (bool c : compiled) roots_.push_back(c ? program_->roots[next++] : kNoProgram);
  slots_.assign(program_->SlotCount(), 0.0);
  std::copy(program_->constants.begin(), program_->constants.end(), slots_.begin() + 1);
  status_.assign(program_->SlotCount(), kValue);
}

Batch::~Batch() = default;

void Batch::Evaluate(double x, Evaluation* outcomes) {
  double* const slots = slots_.data();
  slots[0] = x;
  // Most columns of most views fail nowhere: they are worked out with no
  // status, at the cost of one evaluation. A column where something fails or
  // raises is worked out again, slot by slot.
  bool failed = false;
  try {
    double* result = slots + program_->FirstResult();
    for (const Instruction& instruction : program_->code)
      *result++ = Execute(instruction, slots[instruction.a], slots[instruction.b], failed);
  } catch (const numeric::FloatError&) {
    failed = true;
  }
  if (failed) {
    EvaluateSlotBySlot();
  } else {
    std::fill(status_.begin(), status_.end(), std::uint8_t{kValue});
  }
  for (std::size_t f = 0; f < roots_.size(); ++f) {
    Evaluation& outcome = outcomes[f];
    outcome = Evaluation{};
    const std::uint32_t root = roots_[f];
    const std::uint8_t s = root == kNoProgram ? std::uint8_t{kFailed} : status_[root];
    if (s == kValue) {
      outcome.value = slots[root];
    } else if (s == kFailed) {
      outcome.kind = Evaluation::Failed;
    } else {
      outcome.kind = Evaluation::RunError;
      outcome.message = MessageOf(s);
    }
  }
}

void Batch::EvaluateSlotBySlot() {
  double* const slots = slots_.data();
  std::uint8_t* const status = status_.data();
  const std::uint32_t first = program_->FirstResult();
  const Instruction* const code = program_->code.data();
  const std::size_t n = program_->code.size();
  // An error raised by an instruction is kept in its slot, and the loop goes
  // on with the next one: the other formulas still need their values.
  std::size_t i = 0;
  for (;;) {
    try {
      for (; i < n; ++i) {
        const Instruction& instruction = code[i];
        const std::uint8_t sa = status[instruction.a], sb = status[instruction.b];
        if (sa >= kOverflow || sb >= kOverflow) {
          // An operand raised: so does this operation, with the error met
          // first in reading order (the first operand's before the second's).
          status[first + i] = sa >= kOverflow ? sa : sb;
          slots[first + i] = 0.0;
          continue;
        }
        bool failed = (sa | sb) != 0;
        slots[first + i] = Execute(instruction, slots[instruction.a], slots[instruction.b], failed);
        status[first + i] = failed ? kFailed : kValue;
      }
      break;
    } catch (const numeric::FloatError& error) {
      status[first + i] = StatusOf(error);
      slots[first + i] = 0.0;
      ++i;
    }
  }
}

}  // namespace fcalcd
