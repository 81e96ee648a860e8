// The formula read as mathematics (the rules of real_reading.h) over an
// interval, in Arb's ball arithmetic: an enclosure of every value f takes on
// [a, b], and whether [a, b] lies wholly inside the natural domain of f,
// wholly outside it, or across its edge. What the zeros' isolation stands
// on: a proof, not a sample.
//
// The enclosure holds f(x) for every x of [a, b] where f is defined, and
// nothing is claimed where it is not; a part that cannot be bounded (a
// divisor whose ball holds 0) makes it the whole line.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/reading.h"

namespace analysis {

enum class Definedness : std::uint8_t {
  Defined,    // every x of the interval lies in the domain
  Undefined,  // none does
  Unknown,    // some may, some may not
};

struct Enclosure {
  Definedness domain = Definedness::Unknown;
  // f is continuous on the interval: defined there, and no TRONCA or FACT
  // whose argument steps across a whole number.
  bool continuous = false;
  // Bounds of the enclosure, rounded outward to doubles; infinite where the
  // ball is unbounded or beyond the double range; -inf, +inf when Undefined.
  double lower = -HUGE_VAL;
  double upper = HUGE_VAL;
  // The ball is one number (x a point, every step exact): SIN(0), 2*X at 3.
  bool exact = false;
  // +1 or -1 where the ball is proved positive or negative, or f defined
  // throughout and the operations' signs tell it (EXP positive, X negative:
  // their product negative), 0 otherwise: a value below the least double
  // (X*EXP(1/X) near 0 from the left, about -10^-9000) keeps a sign that its
  // bounds, rounded to doubles, lose.
  int sign = 0;

  bool ExcludesZero() const { return lower > 0 || upper < 0 || sign != 0; }
  // f is defined there and exactly 0.
  bool IsZero() const { return domain == Definedness::Defined && exact && lower == 0 && upper == 0; }
};

// A Reading made once into a program over balls of `precision` bits. It
// keeps its balls between evaluations, so one object serves one thread.
class BallReading {
public:
  explicit BallReading(const fcalcd::Reading& reading, long precision = 128);
  ~BallReading();
  BallReading(const BallReading&) = delete;
  BallReading& operator=(const BallReading&) = delete;

  // f over [a, b] (a <= b; a == b for one point, taken exactly).
  Enclosure Over(double a, double b);
  Enclosure At(double x) { return Over(x, x); }

  // The last evaluation's ball holds the number the decimal text writes
  // ("1.7320508075688772935274463415058723669428052538104").
  bool LastContains(const std::string& decimal) const;
  // The last evaluation's ball as Arb writes it, to `digits` digits.
  std::string LastText(long digits = 20) const;

  struct Program;

private:
  std::unique_ptr<Program> program_;
};

}  // namespace analysis
