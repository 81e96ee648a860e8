// The ball reading: at a point its ball must hold the value worked out by
// hand (bc -l, 50 digits), at 64 bits and at 128; over an interval it must
// say whether the interval lies in the domain, outside it or across its
// edge, and hold every value f takes there.
#include "ball_reading.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/fcalcd.h"

namespace {

using analysis::BallReading;
using analysis::Definedness;
using analysis::Enclosure;

fcalcd::Reading Read(const std::string& formula) { return fcalcd::CheckSyntax(formula).Read(); }

struct PointCase {
  const char* formula;
  double x;  // a double, taken exactly: the references are for that number
  const char* expected;
};

TEST(BallReading, PointBallsHoldFiftyDigitReferences) {
  const PointCase cases[] = {
      {"SIN(X)", 1, "0.84147098480789650665250232163029899962256306079837"},
      {"EXP(X)", 30, "10686474581524.462146990468650741401650024495005473055"},
      {"EXP(X)", 1000, "1.9700711140170469938888793522433231253169379853238e434"},
      {"LN(0.00000000000000000001*X)", 1, "-46.051701859880913680359829093687284152022029772575"},
      {"X^(1/3)", -8, "-2"},
      {"(X)^(2/3)", -8, "4"},
      {"ARCSIN(X)", 1, "1.5707963267948966192313216916397514420985846996876"},
      {"ARCCOS(X)", -1, "3.1415926535897932384626433832795028841971693993751"},
      {"TAN(X)", 1.5707963267948966, "16331239353195369.755967737041528916530864068365185939466"},
      {"ARCSINH(X)", -1e10, "-23.718998110500402149599646668301818644086505645648"},
      {"LOG(X)", 2, "0.30102999566398119521373889472449302676818988146211"},
      {"LOGDUE(X)", 5, "2.3219280948873623478703194294893901758648313930246"},
      {"ARCTANH(X)", 0.5, "0.54930614433405484569762261846126285232374527891137"},
      {"ARCCOSH(X)", 2, "1.3169578969248167086250463473079684440269819714675"},
      {"SINH(X)", -20, "-242582597.70489513795397660405149136535934930439451"},
      {"SQRT(X)", 3, "1.7320508075688772935274463415058723669428052538104"},
      {"EXP(0.7*LN(X))", 2.5, "1.8991444823309346867745421828286409599034340599454"},
      {"TRONCA(X)", -3, "-4"},
      {"FACT(X)", 30.5, "265252859812191058636308480000000"},
      {"FACT(X)", 0.5, "1"},
  };
  for (long precision : {64L, 128L}) {
    for (const PointCase& c : cases) {
      SCOPED_TRACE(std::string(c.formula) + " at " + std::to_string(c.x) + ", " +
                   std::to_string(precision) + " bits");
      BallReading f(Read(c.formula), precision);
      const Enclosure e = f.At(c.x);
      EXPECT_EQ(e.domain, Definedness::Defined);
      EXPECT_TRUE(f.LastContains(c.expected)) << f.LastText();
    }
  }
}

TEST(BallReading, PointsOutsideTheDomainAreCertainlyUndefined) {
  const struct {
    const char* formula;
    double x;
  } cases[] = {
      {"1/X", 0},        {"SQRT(X)", -1e-300}, {"LN(X)", 0},         {"LOG(X)", -2},
      {"ARCSIN(X)", 1.0000000000000002},       {"ARCCOSH(X)", 0.5},  {"ARCTANH(X)", 1},
      {"X^(1/2)", -1},   {"X^(0)", 0},         {"1/(X-X)", 2},       {"LN(0-1)+X", 1},
      {"X+", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    BallReading f(Read(c.formula));
    EXPECT_EQ(f.At(c.x).domain, Definedness::Undefined);
  }
}

struct IntervalCase {
  const char* formula;
  double a, b;
  Definedness domain;
  bool continuous;
};

// An interval is a ball whose radius Arb keeps to 30 bits, rounded up: its
// ends lie a little outside [a, b], so an interval that ends right on the
// domain's edge ([-1, 1] for ARCSIN) is taken as across it.
TEST(BallReading, IntervalsInsideOutsideOrAcrossTheDomain) {
  const IntervalCase cases[] = {
      {"SIN(X)", -10, 10, Definedness::Defined, true},
      {"LN(X)", 0.5, 2, Definedness::Defined, true},
      {"LN(X)", -1, 1, Definedness::Unknown, false},
      {"LN(X)", -2, -1, Definedness::Undefined, false},
      {"SQRT(X)", -1, -0.5, Definedness::Undefined, false},
      {"SQRT(X)", -1, 1, Definedness::Unknown, false},
      {"1/X", -1, 1, Definedness::Unknown, false},
      {"1/X", 1e-3, 1, Definedness::Defined, true},
      {"ARCSIN(X)", 0.5, 2, Definedness::Unknown, false},
      {"ARCSIN(X)", -0.9, 0.9, Definedness::Defined, true},
      {"ARCTANH(X)", -1, 0, Definedness::Unknown, false},
      {"ARCCOSH(X)", -3, 0.9, Definedness::Undefined, false},
      {"TAN(X)", 1, 2, Definedness::Unknown, false},
      {"TAN(X)", -1, 1, Definedness::Defined, true},
      {"X^(1/2)", -1, 1, Definedness::Unknown, false},
      {"X^(1/3)", -1, 1, Definedness::Defined, true},
      {"(X-1)^(2)", 0, 2, Definedness::Defined, true},
      {"X^(X)", 1, 2, Definedness::Defined, true},
      {"X^(X)", -1, 1, Definedness::Unknown, false},
      {"TRONCA(X)", 0.2, 0.7, Definedness::Defined, true},
      {"TRONCA(X)", -0.7, -0.2, Definedness::Defined, true},
      {"TRONCA(X)", 0.5, 1.5, Definedness::Defined, false},
      {"TRONCA(X)", -1.5, -0.5, Definedness::Defined, false},
      {"FACT(X)", -3, 1.9, Definedness::Defined, true},  // 1 all along
      {"FACT(X)", 2.5, 3.5, Definedness::Defined, false},
  };
  for (const IntervalCase& c : cases) {
    SCOPED_TRACE(std::string(c.formula) + " over [" + std::to_string(c.a) + ", " +
                 std::to_string(c.b) + "]");
    BallReading f(Read(c.formula));
    const Enclosure e = f.Over(c.a, c.b);
    EXPECT_EQ(e.domain, c.domain);
    EXPECT_EQ(e.continuous, c.continuous);
  }
}

// The enclosure holds what f takes over the interval, where it is defined.
TEST(BallReading, EnclosuresHoldTheValuesTaken) {
  BallReading sine(Read("SIN(X)"));
  Enclosure e = sine.Over(0, 1);
  EXPECT_LE(e.lower, 0);
  EXPECT_GE(e.upper, 0.8414709848078965);
  EXPECT_LT(e.upper - e.lower, 2);

  BallReading square(Read("(X-1)^(2)"));  // a base across 0, a positive exponent
  e = square.Over(0, 2);
  EXPECT_LE(e.lower, 0);
  EXPECT_GT(e.lower, -1e-6);
  EXPECT_GE(e.upper, 1);
  EXPECT_LT(e.upper, 1.01);

  BallReading root(Read("SQRT(X)"));  // the part at or above 0 only
  e = root.Over(-1, 4);
  EXPECT_LE(e.lower, 0);
  EXPECT_GE(e.upper, 2);
  EXPECT_LT(e.upper, 2.01);

  BallReading odd(Read("X^(1/3)"));
  e = odd.Over(-8, 1);
  EXPECT_LE(e.lower, -2);
  EXPECT_GE(e.upper, 1);

  BallReading steps(Read("TRONCA(X)"));
  e = steps.Over(-0.7, -0.2);
  EXPECT_TRUE(e.exact);
  EXPECT_EQ(e.lower, -1);
  e = steps.Over(-1.5, 0.5);
  EXPECT_NEAR(e.lower, -2, 1e-6);
  EXPECT_NEAR(e.upper, 0, 1e-6);
  EXPECT_LE(e.lower, -2);
  EXPECT_GE(e.upper, 0);

  BallReading factorial(Read("FACT(X)"));
  e = factorial.Over(3.2, 3.9);
  EXPECT_TRUE(e.exact);
  EXPECT_EQ(e.lower, 6);
  e = factorial.Over(0, 4.5);
  EXPECT_LE(e.lower, 1);
  EXPECT_GE(e.upper, 24);
  EXPECT_LT(e.upper - e.lower, 23.001);

  // Beyond the double range the bounds are infinite, the ball is not.
  BallReading exp(Read("EXP(EXP(X))"));
  e = exp.At(10);
  EXPECT_EQ(e.domain, Definedness::Defined);
  EXPECT_GT(e.lower, 1e308);
  EXPECT_EQ(e.upper, HUGE_VAL);
}

TEST(BallReading, ExactZerosAreSeen) {
  BallReading f(Read("X^(3)-3*X"));
  EXPECT_TRUE(f.At(0).IsZero());
  EXPECT_FALSE(f.At(1.7320508075688772).IsZero());
  BallReading sine(Read("SIN(X)"));
  EXPECT_TRUE(sine.At(0).IsZero());
  EXPECT_FALSE(sine.At(3.141592653589793).IsZero());
}

// Left of 0, X*EXP(1/X) is about -10^-9898 at -4.4·10⁻⁵: its ball holds 0,
// the radius swallowing a value so far below its size, yet the signs of
// the operations tell the sign; and they tell nothing where they cannot.
TEST(BallReading, SignsOfTheOperationsWhereTheBallHoldsZero) {
  struct SignCase {
    const char* formula;
    int sign;
  };
  const SignCase cases[] = {
      {"X*EXP(1/X)", -1},
      {"-(X*EXP(1/X))", 1},  // read as 0 - (...)
      {"X^(2)*EXP(1/X)", 1},
      {"EXP(1/X)/X", -1},
      {"SINH(X*EXP(1/X))", -1},
      {"ARCTAN(X*EXP(1/X))", -1},
      {"X*EXP(1/X)+X^(2)*EXP(1/X)", 0},  // a negative and a positive: no sign
  };
  for (const SignCase& c : cases) {
    SCOPED_TRACE(c.formula);
    BallReading ball(Read(c.formula));
    const Enclosure e = ball.Over(-4.39e-5, -4.38e-5);
    EXPECT_EQ(e.domain, Definedness::Defined);
    EXPECT_EQ(e.sign, c.sign);
  }
}

}  // namespace
