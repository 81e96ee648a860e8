// The values of functions and powers lately worked out, so that the same
// value asked for again is not worked out again.
//
// A view is traced column by column, and its curves share the columns' x:
// f, f′ and f″ of one formula, a sum that repeats a term, SIN(X)^(2) beside
// COS(X)^(2), all ask for the same sine or power at a column again. Each
// function and each "^" step is a pure function of its operands (no state,
// and the unit always rounds to nearest), so a value remembered is the value
// it would give, bit for bit; only the time differs. A step that fails or
// raises an error is never remembered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fcalcd {

// What a remembered value is the value of: a function (its Function number)
// or one of these steps of "^".
enum RememberedOperation : std::uint32_t {
  kPowerOperation = 0x100,         // |b|^e
  kNegatedPowerOperation = 0x101,  // -(|b|^e)
};

// One remembered value: the operation, its operands by their bits (so -0 and
// +0 are different operands), and the value.
struct RememberedSlot {
  std::uint64_t first = 0;
  std::uint64_t second = 0;
  std::uint32_t operation = 0;  // 0: nothing yet (no function is number 0)
  double value = 0;

  static std::uint64_t Bits(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
  }

  bool Holds(std::uint32_t op, double a, double b) const {
    return operation == op && first == Bits(a) && second == Bits(b);
  }

  void Keep(std::uint32_t op, double a, double b, double v) {
    first = Bits(a);
    second = Bits(b);
    operation = op;
    value = v;
  }
};

// How many values each thread remembers (the window studies on a second
// thread): enough for every column of a view times a few operations. A new
// value takes the place of the one whose slot it shares.
inline constexpr int kRememberedSlotBits = 13;
inline constexpr std::size_t kRememberedValues = std::size_t{1} << kRememberedSlotBits;

namespace detail {
// This thread's slots, none before its first evaluation. Defined here, with
// its constant start, so that reading it is a plain load of thread-local
// storage, not a call.
inline thread_local RememberedSlot* threadSlots = nullptr;

// Makes this thread's slots, all empty, and sets threadSlots.
RememberedSlot* MakeThreadSlots();
}  // namespace detail

// The slot where `operation` at (a, b) is kept, if it is. Taken in line:
// every call of a slow function and every "^" step asks for one.
inline RememberedSlot& SlotFor(std::uint32_t operation, double a, double b) {
  RememberedSlot* memory = detail::threadSlots;
  if (memory == nullptr) memory = detail::MakeThreadSlots();
  // The columns' x differ in their low bits as often as in their high ones;
  // the multiplication carries every bit into the top ones, which pick the
  // slot.
  const std::uint64_t key = RememberedSlot::Bits(a) ^ (RememberedSlot::Bits(b) * 31) ^
                            (std::uint64_t{operation} << 52);
  return memory[(key * 0x9E3779B97F4A7C15ull) >> (64 - kRememberedSlotBits)];
}

// Forgets what this thread remembers, as at its start: the next values are
// all worked out again.
void ForgetRememberedValues();

}  // namespace fcalcd
