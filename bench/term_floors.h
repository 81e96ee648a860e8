// The "math floor" of the benchmarks: our rules spelled out for one formula
// at a time, as plain calls of the same extended-precision library functions
// in the same order, rounded to double at the same points as the engine, with
// no reading and no program. As fast as any evaluator that keeps our
// precision rules and makes every call the text asks for can be.
#pragma once

#include <cmath>
#include <cstdint>

#include "numeric/extended.h"
#include "numeric/float_errors.h"

namespace bench::floor {

using numeric::Extended;
using numeric::ToDouble;

// One evaluation's error flag; a failing operation yields 0.
struct Flag {
  bool set = false;
  double Fail() {
    set = true;
    return 0.0;
  }
};

// Expression and Term: v := t + v, v - t, p × v, v ÷ p, each in extended
// precision and rounded to double; a divisor within 1e-6 of zero fails.
inline double Add(double v, double t) { return ToDouble(static_cast<Extended>(t) + v); }
inline double Sub(double v, double t) { return ToDouble(static_cast<Extended>(v) - t); }
inline double Mul(double v, double p) { return ToDouble(static_cast<Extended>(p) * v); }
inline double Div(Flag& f, double v, double p) {
  if (std::fabs(static_cast<Extended>(p)) <= 0.000001L) return f.Fail();
  return ToDouble(static_cast<Extended>(v) / p);
}

// b^(n) for a whole n written in brackets: e^(n ln |b|), negated for a
// negative base and an odd n; 0 for a zero base; fails at |n ln |b|| >= 50.
inline double PowWhole(Flag& f, double b, int n) {
  if (b == 0) return n > 0 ? 0.0 : f.Fail();
  const bool negate = b < 0 && n % 2 != 0;
  const Extended l = std::log(static_cast<Extended>(std::fabs(b))) * static_cast<double>(n);
  if (std::fabs(l) >= 50) return f.Fail();
  const Extended power = std::exp(l);
  return ToDouble(negate ? -power : power);
}

// The built-in functions used here, each rounded to double once.
inline Extended LnOf(Extended v) {
  if (v == 0) throw numeric::EZeroDivide();
  return numeric::CheckExtended(std::log(v));
}
using numeric::kTwoTo63;
inline double Sin(double v) { return ToDouble(std::fabs(static_cast<Extended>(v)) >= kTwoTo63 ? 0 : std::sin(static_cast<Extended>(v))); }
inline double Cos(double v) { return ToDouble(std::fabs(static_cast<Extended>(v)) >= kTwoTo63 ? 0 : std::cos(static_cast<Extended>(v))); }
inline double Abs(double v) { return ToDouble(std::fabs(static_cast<Extended>(v))); }
inline double Sqr(double v) { return ToDouble(static_cast<Extended>(v) * v); }
inline double ArcTan(double v) { return ToDouble(std::atan(static_cast<Extended>(v))); }
inline double Sqrt(Flag& f, double v) {
  if (v < 0) return f.Fail();
  return ToDouble(std::sqrt(static_cast<Extended>(v)));
}
inline double Ln(Flag& f, double v) {
  if (v < 0.00000000001L) return f.Fail();
  return ToDouble(LnOf(v));
}
inline double Exp(Flag& f, double v) {
  if (std::fabs(static_cast<Extended>(v)) >= 25) return f.Fail();
  return ToDouble(std::exp(static_cast<Extended>(v)));
}
inline double ArcTanh(double v) {
  Extended a = v;
  if (a < -0.999999999L) a = -0.999999999;
  if (a > 0.999999999L) a = 0.999999999;
  return ToDouble(0.5L * LnOf((1 + a) / (1 - a)));
}
inline double Fact(double v) {
  const auto n = static_cast<std::int32_t>(
      static_cast<std::uint32_t>(static_cast<std::uint64_t>(numeric::TruncToInt64(v))));
  double product = 1;
  for (std::int64_t k = 1; k <= n; ++k) product = ToDouble(static_cast<Extended>(product) * k);
  return ToDouble(product);
}

using FloorFunction = double (*)(Flag&, double);

// The floors of the eight terms of sum_of_terms.h, in its order.
inline const FloorFunction kTermFloors[] = {
    [](Flag&, double x) { return Sin(x); },
    [](Flag& f, double x) { return PowWhole(f, x, 2); },
    [](Flag&, double x) { return Mul(3, x); },
    [](Flag& f, double x) { return Ln(f, Add(Abs(x), 1)); },
    [](Flag& f, double x) { return Exp(f, Sub(0, Div(f, x, 10))); },
    [](Flag& f, double x) { return Cos(Div(f, x, 2)); },
    [](Flag& f, double x) { return Sqrt(f, Abs(x)); },
    [](Flag&, double x) { return ArcTan(x); },
};

}  // namespace bench::floor
