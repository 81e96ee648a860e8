// Zeros proved with balls: each certain interval must hold its zero (worked
// out with bc -l to 50 digits) and only it; what cannot be proved must be
// said, a double zero as undecided and a budget too small as incomplete.
#include "certified_zeros.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/fcalcd.h"

namespace {

using analysis::IsolatedZero;
using analysis::IsolateZeros;
using analysis::IsolationLimits;
using analysis::ZeroIsolation;

fcalcd::Reading Read(const std::string& formula) { return fcalcd::CheckSyntax(formula).Read(); }

bool Holds(const IsolatedZero& zero, const char* reference) {
  const long double x = std::strtold(reference, nullptr);
  return zero.lower <= x && x <= zero.upper;
}

struct ZerosCase {
  const char* f;
  const char* fPrime;  // written by hand from the derivative's text
  double a, b;
  std::vector<const char*> zeros;
};

TEST(CertifiedZeros, SimpleZerosAreIsolatedAndHoldTheReferences) {
  const ZerosCase cases[] = {
      {"X^(3)-3*X", "3*X^(2)-3", -3, 3,
       {"-1.73205080756887729352744634150587236694280525381038", "0",
        "1.73205080756887729352744634150587236694280525381038"}},
      {"SIN(X)", "COS(X)", -10, 10,
       {"-9.42477796076937971538793014983850865259150819812524",
        "-6.28318530717958647692528676655900576839433879875016",
        "-3.14159265358979323846264338327950288419716939937508", "0",
        "3.14159265358979323846264338327950288419716939937508",
        "6.28318530717958647692528676655900576839433879875016",
        "9.42477796076937971538793014983850865259150819812524"}},
      // A zero at an end of the range, exactly: proved there as a point.
      {"SIN(X)", "COS(X)", 0, 4,
       {"0", "3.14159265358979323846264338327950288419716939937508"}},
      // Beyond the engine's guards: EXP(X) fails from 25 on.
      {"EXP(X)-100000000000000", "EXP(X)", 0, 40,
       {"32.236191301916639576251880365581098906415420840803"}},
  };
  for (const ZerosCase& c : cases) {
    SCOPED_TRACE(c.f);
    const fcalcd::Reading fPrime = Read(c.fPrime);
    const ZeroIsolation result = IsolateZeros(Read(c.f), &fPrime, c.a, c.b);
    EXPECT_EQ(result.outcome, ZeroIsolation::Complete);
    ASSERT_EQ(result.zeros.size(), c.zeros.size());
    for (std::size_t i = 0; i < c.zeros.size(); ++i) {
      SCOPED_TRACE(c.zeros[i]);
      EXPECT_TRUE(result.zeros[i].certain);
      EXPECT_TRUE(result.zeros[i].unique);
      EXPECT_TRUE(Holds(result.zeros[i], c.zeros[i]))
          << result.zeros[i].lower << " " << result.zeros[i].upper;
      EXPECT_LE(result.zeros[i].upper - result.zeros[i].lower, (c.b - c.a) * 1e-12);
    }
  }
}

// Without narrowing, the interval is the one that proved the zero alone.
TEST(CertifiedZeros, NarrowingCanBeLeftOut) {
  const fcalcd::Reading fPrime = Read("COS(X)");
  IsolationLimits limits;
  limits.narrowSteps = 0;
  const ZeroIsolation result = IsolateZeros(Read("SIN(X)"), &fPrime, 1, 10, limits);
  ASSERT_EQ(result.zeros.size(), 3u);
  for (const IsolatedZero& zero : result.zeros) {
    EXPECT_TRUE(zero.certain && zero.unique);
    EXPECT_GT(zero.upper - zero.lower, 1e-3);
  }
}

// A double zero touches the axis without a change of sign: it stays
// undecided, in a narrow interval about it, while the simple one is proved.
TEST(CertifiedZeros, DoubleZeroIsNotCertain) {
  const fcalcd::Reading fPrime = Read("2*(X-1)*(X+2)+(X-1)^(2)");
  const ZeroIsolation result = IsolateZeros(Read("(X-1)^(2)*(X+2)"), &fPrime, -3, 3);
  EXPECT_EQ(result.outcome, ZeroIsolation::Complete);
  ASSERT_EQ(result.zeros.size(), 2u);
  EXPECT_TRUE(result.zeros[0].certain);
  EXPECT_TRUE(Holds(result.zeros[0], "-2"));
  EXPECT_FALSE(result.zeros[1].certain);
  EXPECT_TRUE(result.zeros[1].defined);
  EXPECT_TRUE(Holds(result.zeros[1], "1"));
  EXPECT_LT(result.zeros[1].upper - result.zeros[1].lower, 1e-9);
}

// Without f′ a change of sign proves a zero, not that it is alone.
TEST(CertifiedZeros, WithoutTheDerivativeZerosExistButAreNotUnique) {
  const ZeroIsolation result = IsolateZeros(Read("X^(3)-3*X"), nullptr, -3, 3);
  EXPECT_EQ(result.outcome, ZeroIsolation::Complete);
  ASSERT_EQ(result.zeros.size(), 3u);
  const char* references[] = {"-1.73205080756887729352744634150587236694280525381038", "0",
                              "1.73205080756887729352744634150587236694280525381038"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(result.zeros[i].certain);
    EXPECT_TRUE(Holds(result.zeros[i], references[i]));
  }
}

// A pole and a domain's edge are never taken for zeros: left undecided
// and marked as not wholly defined, or dropped where f cannot be 0.
TEST(CertifiedZeros, PolesAndEdgesAreNotZeros) {
  ZeroIsolation result = IsolateZeros(Read("1/X"), nullptr, -1, 1);
  for (const IsolatedZero& zero : result.zeros) {
    EXPECT_FALSE(zero.certain);
    EXPECT_FALSE(zero.defined);
  }
  result = IsolateZeros(Read("LN(X)"), nullptr, -1, 0.5);
  for (const IsolatedZero& zero : result.zeros) EXPECT_FALSE(zero.certain);
  const fcalcd::Reading fPrime = Read("1/X");
  result = IsolateZeros(Read("LN(X)"), &fPrime, -1, 3);
  ASSERT_FALSE(result.zeros.empty());
  EXPECT_TRUE(result.zeros.back().certain);
  EXPECT_TRUE(Holds(result.zeros.back(), "1"));
  result = IsolateZeros(Read("SQRT(X)-10"), nullptr, -5, -1);
  EXPECT_TRUE(result.zeros.empty());
  EXPECT_EQ(result.outcome, ZeroIsolation::Complete);
}

// TRONCA(X) is 0 all along [0, 1): one certain interval, not a zero alone,
// whose ends lie within the resolution of 0 and 1 (the steps at either end
// are jumps, not zeros).
TEST(CertifiedZeros, RunOfZerosIsOneIntervalNotAlone) {
  const ZeroIsolation result = IsolateZeros(Read("TRONCA(X)"), nullptr, -2.5, 2.5);
  EXPECT_EQ(result.outcome, ZeroIsolation::Complete);
  ASSERT_EQ(result.zeros.size(), 1u);
  EXPECT_TRUE(result.zeros[0].certain);
  EXPECT_FALSE(result.zeros[0].unique);
  EXPECT_NEAR(result.zeros[0].lower, 0, 1e-9);
  EXPECT_NEAR(result.zeros[0].upper, 1, 1e-9);
}

// SIN(1000*X) has 6367 zeros on [-10, 10]: more than a small budget can
// isolate, which must be said, not handed back as the whole list.
TEST(CertifiedZeros, TooManyZerosForTheBudgetIsSaid) {
  const fcalcd::Reading fPrime = Read("1000*COS(1000*X)");
  IsolationLimits limits;
  limits.maxIntervals = 2000;
  const ZeroIsolation result = IsolateZeros(Read("SIN(1000*X)"), &fPrime, -10, 10, limits);
  EXPECT_EQ(result.outcome, ZeroIsolation::OutOfBudget);
  EXPECT_EQ(result.intervals, limits.maxIntervals);
}

TEST(CertifiedZeros, CancelStopsAndIsSaid) {
  std::atomic<bool> cancel{true};
  const ZeroIsolation result = IsolateZeros(Read("SIN(X)"), nullptr, -10, 10, {}, &cancel);
  EXPECT_EQ(result.outcome, ZeroIsolation::Cancelled);
  EXPECT_EQ(result.intervals, 0u);
}

}  // namespace
