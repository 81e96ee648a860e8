// The program a reading compiles to: straight-line code over numbered
// slots, one instruction per operation, in reading order. Slot 0 holds X,
// the next ones the constants, then one slot per instruction for its result.
//
// Two things happen on the way from the reading (both change no value and
// no error):
//   - a constant subtree is folded when it yields a value; one that fails or
//     raises stays an operation, so the failure still happens at its place;
//   - an operation met again with the same operands (the same sine of the
//     same X, a term the formula, or another formula compiled with it,
//     repeats) is given the slot of the first: it is worked out once. Every
//     operation is a pure function of its operands, the evaluation visits
//     every operation it read (the language has no conditionals), and the
//     first of two equal operations comes first in reading order, so its
//     error, if any, is the one the reading would meet first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/function_names.h"
#include "engine/reading.h"

namespace fcalcd {

enum class Code : std::uint8_t {
  Negate,
  Add,
  Subtract,
  Multiply,
  Divide,
  // Before the exponent of a "^" whose text gives a negative base no real
  // power: the step fails as soon as the base is seen to be negative,
  // before the exponent is worked out. Its slot holds 0.
  PowerCheck,
  Power,     // `aux` is the exponent's class
  Fail,      // a Factor that no rule read
  Overflow,  // a literal beyond the double range
  // 16 + a Function's number: that function of slot a.
  FirstCall = 16,
};

struct Instruction {
  Code code;
  std::uint8_t aux = 0;
  std::uint32_t a = 0;
  std::uint32_t b = 0;
};

constexpr Code CallCode(Function function) {
  return static_cast<Code>(static_cast<int>(Code::FirstCall) + static_cast<int>(function));
}

struct Program {
  std::vector<double> constants;     // slots 1 .. constants.size()
  std::vector<Instruction> code;     // instruction i writes slot FirstResult() + i
  std::vector<std::uint32_t> roots;  // each formula's value: a slot
  Reading reading;                   // of a single formula; empty for a batch

  std::uint32_t FirstResult() const { return static_cast<std::uint32_t>(1 + constants.size()); }
  std::uint32_t SlotCount() const { return FirstResult() + static_cast<std::uint32_t>(code.size()); }
};

// Compiles readings into one program, each reading's value one of its roots.
class Compiler {
public:
  // Adds a reading; its value is then Finish().roots[n] for the n-th added.
  void Add(const Reading& reading);
  Program Finish();

private:
  // Until Finish, an operand is X (0), a constant (kConstant | its index) or
  // an instruction's result (1 + its index).
  static constexpr std::uint32_t kConstant = 1u << 31;
  std::uint32_t Constant(double value);
  // The result of `instruction`: a constant where it folds, the result of an
  // equal instruction met before, or a new instruction's.
  std::uint32_t Operation(Instruction instruction);
  double ValueOf(std::uint32_t operand) const { return constants_[operand & ~kConstant]; }
  static bool IsConstant(std::uint32_t operand) { return (operand & kConstant) != 0; }

  std::vector<Instruction> code_;
  std::vector<double> constants_;
  std::vector<std::uint32_t> roots_;
  std::unordered_map<std::uint64_t, std::uint32_t> constantOf_;  // by the value's bits
  struct Key {
    std::uint64_t code;  // code, aux
    std::uint64_t operands;
    bool operator==(const Key& other) const {
      return code == other.code && operands == other.operands;
    }
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      return static_cast<std::size_t>((key.code * 0x9E3779B97F4A7C15ull) ^ (key.operands * 0xC2B2AE3D27D4EB4Full));
    }
  };
  std::unordered_map<Key, std::uint32_t, KeyHash> resultOf_;
};

// The program of one normalised text (markers included): its reading, kept,
// and the code of its one root.
Program Compile(const std::string& exprText);

// The value of root `root` of `program` at x, the flag set by every failing
// operation (the value is then +0.0); the run time's errors propagate.
double Run(const Program& program, std::uint32_t root, bool& evalError, double x);

}  // namespace fcalcd
