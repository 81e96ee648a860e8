// The function a formula stands for, in quadruple precision (113-bit
// significand): the engine's operations with its guards, clamps and special
// values, but none of its roundings to double. Its derivative, by central
// differences refined by Richardson's extrapolation, is the reference the
// written derivatives are held to: a finite difference of the engine's own
// values, rounded to double at every operation, could never show 1e-12.
#pragma once

#include <quadmath.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "expression_tree.h"

namespace reference {

using Quad = __float128;
using Value = std::optional<Quad>;
using analysis::Node;
using Kind = Node::Kind;

// A value the engine would round beyond the double range raises there.
inline Value Finite(Quad v) {
  if (!(fabsq(v) <= static_cast<Quad>(DBL_MAX))) return std::nullopt;
  return v;
}

// The engine's constants are extended values; compared with as such.
inline Quad Extended(long double v) { return static_cast<Quad>(v); }

inline Value Evaluate(const Node& node, Quad x);

inline Value Power(Quad b, Quad e, fcalcd::ExponentClass exponentClass) {
  if (b == 0) return e > 0 ? Value(0) : std::nullopt;
  bool negate = false;
  if (b < 0) {
    if (exponentClass == fcalcd::NoRealPower) return std::nullopt;
    negate = exponentClass == fcalcd::NegativePower;
    b = -b;
  }
  const Quad l = logq(b) * e;
  if (fabsq(l) >= 50) return std::nullopt;
  return negate ? -expq(l) : expq(l);
}

inline Value Call(fcalcd::Function function, Quad v) {
  using fcalcd::Function;
  const Quad halfPi = static_cast<Quad>(1.570796);  // the double the engine gives
  switch (function) {
    case Function::ArcTanh: {
      const Quad limit = Extended(0.999999999L), clamp = static_cast<Quad>(0.999999999);
      if (v < -limit) v = -clamp;
      if (v > limit) v = clamp;
      return Quad(0.5) * logq((1 + v) / (1 - v));
    }
    case Function::ArcSinh:
      return logq(v + sqrtq(v * v + 1));
    case Function::ArcCosh:
      return v < 1 ? 0 : logq(v + sqrtq(v * v - 1));
    case Function::ArcTan:
      return atanq(v);
    case Function::ArcSin:
      if (fabsq(v) > 1) return std::nullopt;
      if (v > Extended(0.999999L)) return halfPi;
      if (v < -Extended(0.999999L)) return -halfPi;
      return asinq(v);
    case Function::ArcCos: {
      if (fabsq(v) > 1) return std::nullopt;
      if (fabsq(v) < Extended(0.000001L)) return halfPi;
      const Quad angle = atanq(sqrtq(1 - v * v) / v);
      return v > 0 ? angle : angle + Extended(3.141592654L);
    }
    case Function::LogDue:
      if (v < Extended(0.00000000001L)) return std::nullopt;
      return logq(v) / logq(2);
    case Function::Tronca: {
      if (!(fabsq(v) < Quad(9.2e18))) return std::nullopt;
      const Quad whole = truncq(v);
      return v < 0 ? whole - 1 : whole;
    }
    case Function::Sinh:
      return Finite(sinhq(v));
    case Function::Cosh:
      return Finite(coshq(v));
    case Function::Tanh:
      if (fabsq(v) > 11356) return std::nullopt;
      return tanhq(v);
    case Function::Sqrt:
      if (v < 0) return std::nullopt;
      return sqrtq(v);
    case Function::Fact: {
      if (!(fabsq(v) < Quad(9.2e18))) return std::nullopt;
      const auto n = static_cast<std::int32_t>(static_cast<std::uint32_t>(
          static_cast<std::uint64_t>(static_cast<std::int64_t>(truncq(v)))));
      if (n >= 171) return std::nullopt;
      Quad product = 1;
      for (std::int32_t k = 2; k <= n; ++k) product *= k;
      return product;
    }
    case Function::Sqr:
      return Finite(v * v);
    case Function::Sin:
      return fabsq(v) >= Quad(0x1p63) ? 0 : sinq(v);
    case Function::Cos:
      return fabsq(v) >= Quad(0x1p63) ? 0 : cosq(v);
    case Function::Tan: {
      const Quad cosine = fabsq(v) >= Quad(0x1p63) ? 0 : cosq(v);
      if (fabsq(cosine) <= Extended(0.04L)) return std::nullopt;
      return sinq(v) / cosine;
    }
    case Function::Exp:
      if (fabsq(v) >= 25) return std::nullopt;
      return expq(v);
    case Function::Abs:
      return fabsq(v);
    case Function::Log:
      if (v < Extended(0.00000000001L)) return std::nullopt;
      return logq(v) / logq(10);
    case Function::Ln:
      if (v < Extended(0.00000000001L)) return std::nullopt;
      return logq(v);
    case Function::None:
      break;
  }
  return std::nullopt;
}

inline Value Evaluate(const Node& node, Quad x) {
  switch (node.kind) {
    case Kind::Number:
      return static_cast<Quad>(node.value);
    case Kind::Variable:
      return x;
    case Kind::Negate: {
      const Value v = Evaluate(*node.operand, x);
      return v ? Value(-*v) : std::nullopt;
    }
    case Kind::Sum:
    case Kind::Product: {
      Quad total = node.kind == Kind::Sum ? 0 : 1;
      for (const analysis::Part& part : node.parts) {
        const Value v = Evaluate(*part.node, x);
        if (!v) return std::nullopt;
        if (node.kind == Kind::Sum) {
          total = part.inverse ? total - *v : total + *v;
        } else if (!part.inverse) {
          total *= *v;
        } else {
          if (fabsq(*v) <= Extended(0.000001L)) return std::nullopt;
          total /= *v;
        }
        if (!Finite(total)) return std::nullopt;
      }
      return total;
    }
    case Kind::Power: {
      const Value b = Evaluate(*node.operand, x), e = Evaluate(*node.exponent, x);
      if (!b || !e) return std::nullopt;
      return Power(*b, *e, node.exponentClass);
    }
    case Kind::Call: {
      const Value v = Evaluate(*node.operand, x);
      if (!v) return std::nullopt;
      const Value r = Call(node.function, *v);
      return r ? Finite(*r) : std::nullopt;
    }
  }
  return std::nullopt;
}

// The derivative at x with an estimate of its own error: central
// differences at h, h/2, ... h/32, extrapolated to h = 0. `h` must keep the
// function smooth over [x - h, x + h].
struct Derivative {
  Quad value;
  Quad error;  // the last two diagonal entries' difference
};

inline std::optional<Derivative> Differentiate(const Node& node, Quad x, Quad h) {
  constexpr int kLevels = 6;
  Quad table[kLevels][kLevels];
  for (int i = 0; i < kLevels; ++i) {
    const Value above = Evaluate(node, x + h), below = Evaluate(node, x - h);
    if (!above || !below) return std::nullopt;
    table[i][0] = (*above - *below) / (2 * h);
    Quad factor = 4;
    for (int j = 1; j <= i; ++j, factor *= 4)
      table[i][j] = table[i][j - 1] + (table[i][j - 1] - table[i - 1][j - 1]) / (factor - 1);
    h /= 2;
  }
  return Derivative{table[kLevels - 1][kLevels - 1],
                    fabsq(table[kLevels - 1][kLevels - 1] - table[kLevels - 2][kLevels - 2])};
}

inline std::string Text(Quad v) {
  char buffer[64];
  quadmath_snprintf(buffer, sizeof buffer, "%.25Qg", v);
  return buffer;
}

}  // namespace reference
