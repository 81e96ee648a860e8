// The formula read as mathematics, against values worked out by hand to 50
// digits with bc -l: the engine's guards (EXP beyond 25, ARCSIN clamped to
// 1.570796, divisors near 0) must be gone, and each function must keep the
// accuracy of long double, which a double rounding would lose at 1e-16.
#include "real_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/fcalcd.h"

namespace {

using analysis::EvaluateReal;
using analysis::RealReading;
using analysis::RealValue;

RealValue At(const std::string& formula, long double x) {
  return EvaluateReal(fcalcd::CheckSyntax(formula).Read(), x);
}

struct ValueCase {
  const char* formula;
  long double x;
  const char* expected;  // 50 digits from bc -l
  long double tolerance = 1e-18L;  // relative: a few units of long double's last place
};

TEST(RealReading, ValuesMatchFiftyDigitReferences) {
  const ValueCase cases[] = {
      {"SIN(X)", 1, "0.84147098480789650665250232163029899962256306079837"},
      {"EXP(X)", 30, "10686474581524.462146990468650741401650024495005473055"},
      {"LN(X)", 1e-20L, "-46.051701859880913680359829093687284152022029772575"},
      {"X^(1/3)", -8, "-2"},
      {"(X)^(2/3)", -8, "4"},
      {"(X)^(-1/3)", -8, "-0.5"},
      {"ARCSIN(X)", 1, "1.5707963267948966192313216916397514420985846996876"},
      {"ARCCOS(X)", -1, "3.1415926535897932384626433832795028841971693993751"},
      {"ARCTAN(X)", 1, "0.78539816339744830961566084581987572104929234984378"},
      // The double nearest pi/2, exactly; the engine fails where |cos| <= 0.04.
      {"TAN(X)", 1.5707963267948965579989817342720925807952880859375L,
       "16331239353195369.755967737041528916530864068365185939466"},
      {"EXP(X)", 1000, "1.9700711140170469938888793522433231253169379853238e434"},
      // ln(v + sqrt(v^2 + 1)) would cancel to ln 0 here.
      {"ARCSINH(X)", -1e10L, "-23.718998110500402149599646668301818644086505645648"},
      {"LOG(X)", 2, "0.30102999566398119521373889472449302676818988146211"},
      {"LOG(X)", 1000, "3"},
      {"LOGDUE(X)", 5, "2.3219280948873623478703194294893901758648313930246"},
      {"LOGDUE(X)", 1024, "10"},
      {"ARCTANH(X)", 0.5, "0.54930614433405484569762261846126285232374527891137"},
      {"ARCCOSH(X)", 2, "1.3169578969248167086250463473079684440269819714675"},
      {"ARCCOSH(X)", 1, "0"},
      {"COSH(X)", 10, "11013.232920103323139721376090437879963452061428237"},
      {"SINH(X)", -20, "-242582597.70489513795397660405149136535934930439451"},
      {"TANH(X)", 0.3L, "0.29131261245159090581822127282376592815359680491761"},
      {"SQRT(X)", 3, "1.7320508075688772935274463415058723669428052538104"},
      {"SQR(X)+COS(X)", 2, "3.5838531634528576130024317704992378102339992289245"},
      // The literal is its decimal, not the engine's double 0.7.
      {"EXP(0.7*LN(X))", 2.5L, "1.8991444823309346867745421828286409599034340599454"},
      {"TRONCA(X)", 2.7L, "2"},
      {"TRONCA(X)", -0.5L, "-1"},
      {"TRONCA(X)", -3, "-4"},
      {"TRONCA(X)", 0, "0"},
      {"FACT(X)", 5.9L, "120"},
      {"FACT(X)", 1.5L, "1"},
      {"FACT(X)", 0.5L, "1"},
      {"FACT(X)", -7, "1"},
      {"FACT(X)", 20, "2432902008176640000"},
      {"FACT(X)", 30.5L, "265252859812191058636308480000000", 1e-17L},
      {"ABS(X)", -2.5L, "2.5"},
      {"X^(0)", 7, "1"},
      {"1/X", 1e-300L, "1e300"},
      // A repeated operation is worked out once; a power's class is part of it.
      {"X^(1/3)+X^(1/3)", -8, "-4"},
      {"X^(1/3)+(X)^(2/3)*X^(1/3)", -8, "-10"},
      {"(X-3)/(3-X)+(X-3)", 5, "1"},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(std::string(c.formula) + " at " + std::to_string(static_cast<double>(c.x)));
    const RealValue value = At(c.formula, c.x);
    ASSERT_EQ(value.kind, RealValue::Value);
    const long double expected = std::strtold(c.expected, nullptr);
    if (expected == 0) {
      EXPECT_EQ(value.value, 0);
    } else {
      EXPECT_LE(std::fabs(value.value - expected), c.tolerance * std::fabs(expected))
          << static_cast<double>(value.value);
    }
  }
}

// Beyond the range of double a value is its limit, not an error; beyond
// long double's too.
TEST(RealReading, ValuesBeyondTheRangeAreInfinities) {
  EXPECT_EQ(static_cast<double>(At("EXP(X)", 1000).value), HUGE_VAL);
  const RealValue huge = At("EXP(X)", 20000);
  ASSERT_EQ(huge.kind, RealValue::Value);
  EXPECT_EQ(huge.value, HUGE_VALL);
  EXPECT_EQ(At("0-EXP(X)", 20000).value, -HUGE_VALL);
  EXPECT_EQ(At("FACT(X)", 5000).value, HUGE_VALL);
  EXPECT_EQ(At("ARCTAN(EXP(X))", 20000).value, std::atan(HUGE_VALL));
}

// What is lost beyond the range is said, not guessed: the difference of two
// infinities, or an underflowed value met by a divisor, a logarithm or a
// root that would raise it into the normal numbers, where the true value is
// defined (1/e^-20000 = e^20000).
TEST(RealReading, LostValuesAreOutOfRangeNotUndefined) {
  const struct {
    const char* formula;
    long double x;
  } cases[] = {
      {"EXP(X)-EXP(X)", 20000},
      {"1/EXP(X)", -20000},
      {"LN(EXP(X))", -20000},
      {"SIN(EXP(X))", 20000},
      {"X^(113571)/X^(113570)", 0.5},
      {"EXP(X)^(0.0001)", -20000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    EXPECT_EQ(At(c.formula, c.x).kind, RealValue::OutOfRange);
  }
  // Where no underflow happened, 0 is a true 0.
  EXPECT_EQ(At("1/(X-X)", 5).kind, RealValue::Undefined);
  EXPECT_EQ(At("SQRT(-X)", 0).kind, RealValue::Value);
}

// An underflow is no zero: the value keeps its sign below every long double,
// so the study finds one zero of (X-2)^(113571), not an interval of them,
// and a sum or a cosine that absorbs it is exact.
TEST(RealReading, AnUnderflowKeepsItsSign) {
  const struct {
    const char* formula;
    long double x;
    int sign;
  } cases[] = {
      {"(X-2)^(113571)", 2.5, 1},
      {"(X-2)^(113571)", 1.5, -1},
      {"(X-2)^(113570)", 1.5, 1},
      {"X*EXP(X)", -20000, -1},
      {"-EXP(-(X^(2)))", 200, -1},
      {"(0-X)^(113571)/3", 0.5, -1},
      {"SQR(SQR(SQR(SQR(X))))^(1000)", 0.5, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    const RealValue v = At(c.formula, c.x);
    ASSERT_EQ(v.kind, RealValue::Value);
    EXPECT_NE(v.value, 0);
    EXPECT_EQ(v.value > 0 ? 1 : -1, c.sign);
  }
  EXPECT_EQ(At("(X-2)^(113571)", 2).value, 0);  // the true zero
  EXPECT_EQ(At("1+(X-2)^(113571)", 2.5).value, 1);
  EXPECT_EQ(At("COS((X-2)^(113571))", 2.5).value, 1);
  // The root of a negative value lost to underflow is no root at all.
  EXPECT_EQ(At("SQRT(-EXP(X))", -20000).kind, RealValue::Undefined);
}

struct DomainCase {
  const char* formula;
  long double x;
  bool defined;
};

// The error bound grows where a sum cancels or a function amplifies, and
// stays at the roundings' size elsewhere.
TEST(RealReading, ErrorBoundFollowsCancellation) {
  struct Case {
    const char* formula;
    long double x;
    long double atLeast, atMost;
  };
  const Case cases[] = {
      {"X*X+1", 3, 0, 1e-18L},
      {"SIN(X)", 1, 0, 1e-18L},
      {"1-COS(X)", 1e-5L, 1e-12L, 1e-8L},  // about 2^-64 / 5e-11
      {"(1-COS(X))/X^(2)", 1e-5L, 1e-12L, 1e-8L},
      {"SIN(100000000*X)", 1, 1e-13L, 1e-9L},
      {"1-COS(X)", 1e-12L, HUGE_VALL, HUGE_VALL},  // all cancelled: 0 from errors
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    const RealReading r(fcalcd::CheckSyntax(c.formula).Read());
    long double error = -1;
    const RealValue v = r.At(c.x, error);
    ASSERT_EQ(v.kind, RealValue::Value);
    EXPECT_EQ(v.value, r.At(c.x).value);
    EXPECT_GE(error, c.atLeast);
    EXPECT_LE(error, c.atMost);
  }
}

TEST(RealReading, NaturalDomain) {
  const DomainCase cases[] = {
      {"LN(X)", 0, false},          {"LN(X)", -1, false},
      {"LN(X)", 1e-4000L, true},    {"LOG(X)", 0, false},
      {"LOGDUE(X)", -0.0L, false},  {"SQRT(X)", -1e-300L, false},
      {"SQRT(X)", 0, true},         {"SQRT(X)", -0.0L, true},
      {"1/X", 0, false},            {"1/X", 1e-300L, true},
      {"1/(X-X)", 3, false},        {"ARCSIN(X)", 1, true},
      {"ARCSIN(X)", 1.0000000000000002L, false},
      {"ARCCOS(X)", -1.0000000000000002L, false},
      {"ARCCOSH(X)", 1, true},      {"ARCCOSH(X)", 0.9999999999L, false},
      {"ARCTANH(X)", 1, false},     {"ARCTANH(X)", -1, false},
      {"ARCTANH(X)", 0.999999999999L, true},
      {"TAN(X)", 1.5707963267948966L, true},
      {"EXP(X)", 30, true},         {"EXP(X)", 1e5L, true},
      {"X^(1/2)", -1, false},       {"X^(1/3)", -1, true},
      {"X^(X)", -1, false},         // the class is read from the exponent's text
      {"X^(X)", 0, false},          {"X^(2)", 0, true},
      {"X^(0)", 0, false},          {"X^(-1)", 0, false},
      {"X^(0.5)", 0, true},         {"FACT(X)", -5, true},
      {"TRONCA(X)", -1e30L, true},
      // An undefined part makes the whole undefined, even times 0, and
      // also where it is a constant.
      {"0*LN(X-1)", 0, false},      {"LN(0-1)+X", 3, false},
      {"X+", 1, false},             // a factor no rule reads
  };
  for (const DomainCase& c : cases) {
    SCOPED_TRACE(std::string(c.formula) + " at " + std::to_string(static_cast<double>(c.x)));
    EXPECT_EQ(At(c.formula, c.x).kind == RealValue::Value, c.defined);
  }
}

// Nesting and chains as deep as a formula can be read run without recursion.
TEST(RealReading, DeepChainRunsWithoutRecursion) {
  std::string formula = "X";
  for (int i = 0; i < 400; ++i) formula = "ABS(" + formula + ")";
  const RealReading f(fcalcd::CheckSyntax(formula).Read());
  EXPECT_EQ(f.At(-2).value, 2);

  std::string sum = "X";
  for (int i = 0; i < 16000; ++i) sum += "+X";
  const RealValue total = EvaluateReal(fcalcd::CheckSyntax(sum).Read(), 0.5L);
  ASSERT_EQ(total.kind, RealValue::Value);
  EXPECT_EQ(total.value, 8000.5L);
}

// Where the engine's guards stay out of the way, the two readings agree to
// the engine's double roundings: the same tree, the same operands in the
// same order, the same functions. (Not ARCCOS below 0, where the engine
// adds 3.141592654 for pi.)
TEST(RealReading, AgreesWithTheEngineInsideItsGuards) {
  const char* formulas[] = {
      "SIN(X)+X^(2)+3*X+LN(ABS(X)+1)+EXP(0-X/10)+COS(X/2)+SQRT(ABS(X))+ARCTAN(X)",
      "X-2/X*3-4", "2^(X)-X/(X+3)", "ARCSIN(X/6)-ARCCOS(X/14+0.5)", "TANH(X)*SINH(X/2)/COSH(X)",
      "LOG(X*X+1)-LOGDUE(X^(2)+2)", "ARCSINH(X)+ARCCOSH(ABS(X)+1)+ARCTANH(X/9)",
      "TAN(X/3)", "SQR(X-1)^(1/3)", "(X)^(2/3)-X^(1/3)", "-X^(2)", "TRONCA(X)*FACT(X+5)",
  };
  for (const char* text : formulas) {
    SCOPED_TRACE(text);
    const fcalcd::Formula formula = fcalcd::CheckSyntax(text);
    ASSERT_TRUE(formula.Accepted());
    const RealReading f(formula.Read());
    int compared = 0;
    for (int i = 0; i <= 200; ++i) {
      const double x = -5 + i * 0.05 + 0.001;
      const fcalcd::Evaluation engine = fcalcd::TryEvaluate(formula, x);
      if (engine.kind != fcalcd::Evaluation::Value) continue;
      const RealValue real = f.At(x);
      ASSERT_EQ(real.kind, RealValue::Value) << "x = " << x;
      EXPECT_NEAR(static_cast<double>(real.value), engine.value, 1e-12 * (1 + std::fabs(engine.value)))
          << "x = " << x;
      ++compared;
    }
    EXPECT_GT(compared, 100);
  }
}

// One program serves every x: the constants folded once do not stick.
TEST(RealReading, OneProgramManyPoints) {
  const RealReading f(fcalcd::CheckSyntax("LN(2)*X+1/X").Read());
  EXPECT_EQ(f.At(0).kind, RealValue::Undefined);
  const RealValue v = f.At(2);
  ASSERT_EQ(v.kind, RealValue::Value);
  EXPECT_NEAR(static_cast<double>(v.value), 2 * std::log(2.0) + 0.5, 1e-15);
  EXPECT_EQ(f.At(-1).kind, RealValue::Value);
}

}  // namespace
