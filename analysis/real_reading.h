// A formula read as mathematics: the real function its text stands for,
// with none of the engine's guards. The engine fails EXP(30), clamps
// ARCSIN(1) to 1.570796 and refuses a divisor within 1e-6 of 0, to keep its
// trace drawable; the study must not mistake those for the function, so it
// evaluates through this reading instead.
//
// The rules, for an argument v:
//   LN, LOG, LOGDUE   v > 0            SQRT              v >= 0
//   ARCSIN, ARCCOS    -1 <= v <= 1     ARCCOSH           v >= 1
//   ARCTANH           -1 < v < 1       TAN               cos v != 0
//   a / b             b != 0           everything else   everywhere
//   TRONCA(v) = trunc v, less 1 below 0 (TRONCA(-3) = -4)
//   FACT(v)   = (trunc v)! where trunc v >= 1, else 1
//   b ^ e: b > 0 any e; b = 0 needs e > 0 (and gives 0); b < 0 by the
//   exponent's class: |b|^e, -|b|^e, or no real power.
// An operation outside its domain makes the whole formula undefined there,
// as the natural domain of f is where every part of it is defined.
//
// Values are long doubles. A value beyond their range is an infinity, the
// limit it stands for; where such a value meets another (inf - inf, 0 * inf)
// or a zero that only stands for an underflow meets a domain's edge (1/0 of
// EXP(-20000)), the value cannot be worked out here and the answer says so
// rather than guess.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/reading.h"

namespace analysis {

struct RealValue {
  enum Kind : std::uint8_t {
    Value,       // `value` is f(x), an infinity where f(x) lies beyond the range
    Undefined,   // x lies outside the natural domain of f
    OutOfRange,  // f may well have a value, but long doubles cannot tell it
  };
  Kind kind = Undefined;
  long double value = 0;  // 0 unless kind is Value
};

// A Reading made once into a straight-line program and evaluated at many x.
// Immutable after construction: one object serves any number of threads.
class RealReading {
public:
  explicit RealReading(const fcalcd::Reading& reading);

  RealValue At(long double x) const;
  // The same value, and a bound, to first order, on its relative error: the
  // long doubles' roundings carried through each step, grown where a sum
  // cancels (1 - COS(X) at 1e-5 keeps 30 of its 64 bits) or a function
  // amplifies them (EXP of a large argument). Infinite where a sum cancels
  // to 0 from operands that carried errors. A guide to where the value needs
  // more bits, not a proof.
  RealValue At(long double x, long double& relativeError) const;

  // One instruction: writes slot `out` from slots `a` and `b`.
  struct Step {
    std::uint8_t code;
    std::uint8_t exponentClass;
    std::uint32_t a, b, out;
  };
  // What a run of the program has met so far; the constants' run starts
  // every evaluation's.
  struct Flags {
    bool undefined = false;    // an operation certainly outside its domain
    bool zeroAtEdge = false;   // one outside only if a zero is a true zero
    bool underflowed = false;  // a value was made from what an underflow left
  };

private:
  std::vector<Step> steps_;
  std::vector<long double> constants_;  // slots 1.. (slot 0 is x)
  std::vector<long double> constantErrors_;  // their relative error bounds
  std::uint32_t slotCount_ = 1;
  std::uint32_t root_ = 0;
  Flags constantFlags_;
};

// One evaluation, the program made for it alone.
RealValue EvaluateReal(const fcalcd::Reading& reading, long double x);

}  // namespace analysis
