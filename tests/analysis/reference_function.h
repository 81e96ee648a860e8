// The function a formula stands for, in extended or quadruple precision
// (64- or 113-bit significand): the engine's operations with its guards,
// clamps and special values, but none of its roundings to double. Its
// derivative, by central differences refined by Richardson's extrapolation,
// is the reference the written derivatives are held to: a finite difference
// of the engine's own values, rounded to double at every operation, could
// never show 1e-12.
#pragma once

#if __has_include(<quadmath.h>)
#include <quadmath.h>
#define TRACCIAX_REFERENCE_QUAD 1
#endif

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "expression_tree.h"

namespace reference {

using analysis::Node;
using Kind = Node::Kind;

// The library's functions, by precision.
inline long double Abs(long double v) { return std::fabs(v); }
inline long double Log(long double v) { return std::log(v); }
inline long double Exp(long double v) { return std::exp(v); }
inline long double Sqrt(long double v) { return std::sqrt(v); }
inline long double Sin(long double v) { return std::sin(v); }
inline long double Cos(long double v) { return std::cos(v); }
inline long double Atan(long double v) { return std::atan(v); }
inline long double Asin(long double v) { return std::asin(v); }
inline long double Sinh(long double v) { return std::sinh(v); }
inline long double Cosh(long double v) { return std::cosh(v); }
inline long double Tanh(long double v) { return std::tanh(v); }
inline long double Trunc(long double v) { return std::trunc(v); }

inline std::string Text(long double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.21Lg", v);
  return buffer;
}

#ifdef TRACCIAX_REFERENCE_QUAD
using Quad = __float128;
inline Quad Abs(Quad v) { return fabsq(v); }
inline Quad Log(Quad v) { return logq(v); }
inline Quad Exp(Quad v) { return expq(v); }
inline Quad Sqrt(Quad v) { return sqrtq(v); }
inline Quad Sin(Quad v) { return sinq(v); }
inline Quad Cos(Quad v) { return cosq(v); }
inline Quad Atan(Quad v) { return atanq(v); }
inline Quad Asin(Quad v) { return asinq(v); }
inline Quad Sinh(Quad v) { return sinhq(v); }
inline Quad Cosh(Quad v) { return coshq(v); }
inline Quad Tanh(Quad v) { return tanhq(v); }
inline Quad Trunc(Quad v) { return truncq(v); }

inline std::string Text(Quad v) {
  char buffer[64];
  quadmath_snprintf(buffer, sizeof buffer, "%.25Qg", v);
  return buffer;
}
#endif

// A value the engine would round beyond the double range raises there.
template <typename Real>
std::optional<Real> Finite(Real v) {
  if (!(Abs(v) <= static_cast<Real>(DBL_MAX))) return std::nullopt;
  return v;
}

// The engine's constants are extended values, compared with as such.
template <typename Real>
Real Constant(long double v) {
  return static_cast<Real>(v);
}

template <typename Real>
std::optional<Real> Power(Real b, Real e, fcalcd::ExponentClass exponentClass) {
  if (b == 0) return e > 0 ? std::optional<Real>(0) : std::nullopt;
  bool negate = false;
  if (b < 0) {
    if (exponentClass == fcalcd::NoRealPower) return std::nullopt;
    negate = exponentClass == fcalcd::NegativePower;
    b = -b;
  }
  const Real l = Log(b) * e;
  if (Abs(l) >= 50) return std::nullopt;
  return negate ? -Exp(l) : Exp(l);
}

template <typename Real>
std::optional<Real> Call(fcalcd::Function function, Real v) {
  using fcalcd::Function;
  const Real halfPi = static_cast<Real>(1.570796);  // the double the engine gives
  const Real wholeRange = static_cast<Real>(9.2e18), sineRange = static_cast<Real>(0x1p63);
  switch (function) {
    case Function::ArcTanh: {
      const Real limit = Constant<Real>(0.999999999L), clamp = static_cast<Real>(0.999999999);
      if (v < -limit) v = -clamp;
      if (v > limit) v = clamp;
      return Log((1 + v) / (1 - v)) / 2;
    }
    case Function::ArcSinh:
      return Log(v + Sqrt(v * v + 1));
    case Function::ArcCosh:
      return v < 1 ? 0 : Log(v + Sqrt(v * v - 1));
    case Function::ArcTan:
      return Atan(v);
    case Function::ArcSin:
      if (Abs(v) > 1) return std::nullopt;
      if (v > Constant<Real>(0.999999L)) return halfPi;
      if (v < -Constant<Real>(0.999999L)) return -halfPi;
      return Asin(v);
    case Function::ArcCos: {
      if (Abs(v) > 1) return std::nullopt;
      if (Abs(v) < Constant<Real>(0.000001L)) return halfPi;
      const Real angle = Atan(Sqrt(1 - v * v) / v);
      return v > 0 ? angle : angle + Constant<Real>(3.141592654L);
    }
    case Function::LogDue:
      if (v < Constant<Real>(0.00000000001L)) return std::nullopt;
      return Log(v) / Log(Real(2));
    case Function::Tronca: {
      if (!(Abs(v) < wholeRange)) return std::nullopt;
      return v < 0 ? Trunc(v) - 1 : Trunc(v);
    }
    case Function::Sinh:
      return Finite(Sinh(v));
    case Function::Cosh:
      return Finite(Cosh(v));
    case Function::Tanh:
      if (Abs(v) > 11356) return std::nullopt;
      return Tanh(v);
    case Function::Sqrt:
      if (v < 0) return std::nullopt;
      return Sqrt(v);
    case Function::Fact: {
      if (!(Abs(v) < wholeRange)) return std::nullopt;
      const auto n = static_cast<std::int32_t>(
          static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(Trunc(v)))));
      if (n >= 171) return std::nullopt;
      Real product = 1;
      for (std::int32_t k = 2; k <= n; ++k) product *= k;
      return product;
    }
    case Function::Sqr:
      return Finite(v * v);
    case Function::Sin:
      return Abs(v) >= sineRange ? 0 : Sin(v);
    case Function::Cos:
      return Abs(v) >= sineRange ? 0 : Cos(v);
    case Function::Tan: {
      const Real cosine = Abs(v) >= sineRange ? 0 : Cos(v);
      if (Abs(cosine) <= Constant<Real>(0.04L)) return std::nullopt;
      return Sin(v) / cosine;
    }
    case Function::Exp:
      if (Abs(v) >= 25) return std::nullopt;
      return Exp(v);
    case Function::Abs:
      return Abs(v);
    case Function::Log:
      if (v < Constant<Real>(0.00000000001L)) return std::nullopt;
      return Log(v) / Log(Real(10));
    case Function::Ln:
      if (v < Constant<Real>(0.00000000001L)) return std::nullopt;
      return Log(v);
    case Function::None:
      break;
  }
  return std::nullopt;
}

// A relative error of about `size` put into every result, as rounding
// would: evaluating with it shows how much the function's value depends on
// the rounding of its steps (a power of a power of a number near 1 can
// depend on it wholly).
struct Jitter {
  long double size = 0;
  std::uint64_t state = 0x9e3779b97f4a7c15ULL;

  template <typename Real>
  Real operator()(Real v) {
    if (size == 0) return v;
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const long double unit = static_cast<long double>(state >> 11) / 9007199254740992.0L;  // [0, 1)
    return v * (1 + static_cast<Real>(size * (2 * unit - 1)));
  }
};

template <typename Real>
std::optional<Real> Evaluate(const Node& node, Real x, Jitter& jitter);

template <typename Real>
std::optional<Real> Evaluate(const Node& node, Real x) {
  Jitter none;
  return Evaluate(node, x, none);
}

template <typename Real>
std::optional<Real> Evaluate(const Node& node, Real x, Jitter& jitter) {
  switch (node.kind) {
    case Kind::Number:
      return static_cast<Real>(node.value);
    case Kind::Variable:
      return x;
    case Kind::Negate: {
      const std::optional<Real> v = Evaluate(*node.operand, x, jitter);
      return v ? std::optional<Real>(-*v) : std::nullopt;
    }
    case Kind::Sum:
    case Kind::Product: {
      Real total = node.kind == Kind::Sum ? 0 : 1;
      for (const analysis::Part& part : node.parts) {
        const std::optional<Real> v = Evaluate(*part.node, x, jitter);
        if (!v) return std::nullopt;
        if (node.kind == Kind::Sum) {
          total = part.inverse ? total - *v : total + *v;
        } else if (!part.inverse) {
          total *= *v;
        } else {
          if (Abs(*v) <= Constant<Real>(0.000001L)) return std::nullopt;
          total /= *v;
        }
        total = jitter(total);
        if (!Finite(total)) return std::nullopt;
      }
      return total;
    }
    case Kind::Power: {
      const std::optional<Real> b = Evaluate(*node.operand, x, jitter), e = Evaluate(*node.exponent, x, jitter);
      if (!b || !e) return std::nullopt;
      const std::optional<Real> power = Power(*b, *e, node.exponentClass);
      return power ? std::optional<Real>(jitter(*power)) : std::nullopt;
    }
    case Kind::Call: {
      const std::optional<Real> v = Evaluate(*node.operand, x, jitter);
      if (!v) return std::nullopt;
      const std::optional<Real> r = Call(node.function, *v);
      return r ? Finite(jitter(*r)) : std::nullopt;
    }
  }
  return std::nullopt;
}

// The derivative at x with an estimate of its own error: central
// differences at h, h/2, ... h/2^(levels-1), extrapolated to h = 0. `h`
// must keep the function smooth over [x - h, x + h].
template <typename Real>
struct Derivative {
  Real value;
  Real error;  // the last two diagonal entries' difference
};

template <typename Real, int kLevels = 6>
std::optional<Derivative<Real>> Differentiate(const Node& node, Real x, Real h) {
  Real table[kLevels][kLevels];
  for (int i = 0; i < kLevels; ++i) {
    const std::optional<Real> above = Evaluate(node, x + h), below = Evaluate(node, x - h);
    if (!above || !below) return std::nullopt;
    table[i][0] = (*above - *below) / (2 * h);
    Real factor = 4;
    for (int j = 1; j <= i; ++j, factor *= 4)
      table[i][j] = table[i][j - 1] + (table[i][j - 1] - table[i - 1][j - 1]) / (factor - 1);
    h /= 2;
  }
  return Derivative<Real>{table[kLevels - 1][kLevels - 1],
                          Abs(table[kLevels - 1][kLevels - 1] - table[kLevels - 2][kLevels - 2])};
}

}  // namespace reference
