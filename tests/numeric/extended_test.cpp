// Extended-precision helpers, the run time's error messages and the error box text.
#include "numeric/extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using numeric::Extended;

using numeric::kTwoTo63;
constexpr Extended kInf = std::numeric_limits<Extended>::infinity();
constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();

// what() returns a C string, so the texts are compared by content, not by address. Of these four,
// only EConvertError carries the text it was given, in quotes.
TEST(FloatErrors, Messages) {
  EXPECT_STREQ(numeric::EOverflow().what(), "Floating point overflow");
  EXPECT_STREQ(numeric::EZeroDivide().what(), "Floating point division by zero");
  EXPECT_STREQ(numeric::EInvalidOp().what(), "Invalid floating point operation");
  EXPECT_STREQ(numeric::EConvertError("abc").what(),
               "'abc' is not a valid floating point value");
}

// The last character alone decides. It counts as unsigned: \xE0 taken as a signed char would be
// negative, fall below '.' and get no full stop. An empty message has no last character and stays
// empty.
TEST(ErrorBoxText, FullStopAfterACharacterAboveIt) {
  const std::pair<std::string, std::string> cases[] = {
      {"abc", "abc."},
      {"x.", "x."},
      {"", ""},
      {"'' is not a valid floating point value", "'' is not a valid floating point value."},
      {"Floating point overflow", "Floating point overflow."},
      {"ends in a digit 7", "ends in a digit 7."},
      {"ends in a slash /", "ends in a slash /."},  // '/' is just above '.'
      {"ends in a hyphen -", "ends in a hyphen -"},  // '-' is just below
      {"ends in a bracket )", "ends in a bracket )"},
      {"ends in a space ", "ends in a space "},
      {"ends in \xE0", "ends in \xE0."},  // a Latin-1 letter counts as above
  };
  for (const auto& [message, shown] : cases)
    EXPECT_EQ(numeric::ErrorBoxText(message), shown) << message;
}

TEST(ToDouble, RoundsAndOverflowsOnlyBeyondTheDoubleRange) {
  EXPECT_EQ(numeric::ToDouble(0.1L), 0.1);
  EXPECT_EQ(numeric::ToDouble(static_cast<Extended>(DBL_MAX)), DBL_MAX);
  // The largest double's significand is odd: below the midpoint above it the
  // value rounds down to it, at the midpoint it rounds up, out of range.
  const Extended midpoint = static_cast<Extended>(DBL_MAX) + std::ldexp(1.0L, 970);
  // 2^960 is one unit in the last place of a 64-bit significand at this size, so this is the
  // nearest extended value below the midpoint.
  EXPECT_EQ(numeric::ToDouble(midpoint - std::ldexp(1.0L, 960)), DBL_MAX);
  EXPECT_THROW(numeric::ToDouble(midpoint), numeric::EOverflow);
  EXPECT_THROW(numeric::ToDouble(-midpoint), numeric::EOverflow);
  EXPECT_THROW(numeric::ToDouble(LDBL_MAX), numeric::EOverflow);
  // An infinity that comes in is reported as an overflow, a NaN as an invalid operation.
  EXPECT_THROW(numeric::ToDouble(kInf), numeric::EOverflow);
  EXPECT_THROW(numeric::ToDouble(kNaN), numeric::EInvalidOp);
  // Underflow passes silently.
  EXPECT_EQ(numeric::ToDouble(1e-4000L), 0.0);
  // A quarter of the smallest normal double is a denormal and exact, so it must come through as it
  // is and not as zero.
  EXPECT_EQ(numeric::ToDouble(static_cast<Extended>(DBL_MIN) / 4), DBL_MIN / 4);
}

TEST(Divide, ZeroDivisorAndOverflow) {
  EXPECT_EQ(numeric::Divide(1, 4), 0.25L);
  EXPECT_THROW(numeric::Divide(1, 0), numeric::EZeroDivide);
  EXPECT_THROW(numeric::Divide(-1, 0), numeric::EZeroDivide);
  // Zero over zero is invalid, not a division by zero, so the dividend matters too when the
  // divisor is 0.
  EXPECT_THROW(numeric::Divide(0, 0), numeric::EInvalidOp);
  EXPECT_THROW(numeric::Divide(LDBL_MAX, 0.5L), numeric::EOverflow);
}

struct IntCase {
  Extended value;
  std::int64_t trunc;
  std::int64_t round;
};

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Rows hold only values both conversions can return. 2^63 - 1.5 lies halfway between 2^63 - 2 and
// 2^63 - 1: truncation and rounding both give the even 2^63 - 2, which is kMax - 1.
const IntCase kIntCases[] = {
    {2.9L, 2, 3},
    {-2.9L, -2, -3},
    {0.5L, 0, 0},     // halves go to the even neighbour
    {1.5L, 1, 2},
    {2.5L, 2, 2},
    {-2.5L, -2, -2},
    {-0.5L, 0, 0},
    {-kTwoTo63, kMin, kMin},
    {-(kTwoTo63 - 0.5L), kMin + 1, kMin},  // rounds to -2^63, still in range
    {kTwoTo63 - 1, kMax, kMax},
    {kTwoTo63 - 1.5L, kMax - 1, kMax - 1},
};

TEST(ToInt64, TruncatesTowardZeroAndRoundsHalfToEven) {
  for (const IntCase& c : kIntCases) {
    // The message shows the value as a double, so the rows next to 2^63 print alike; the expected
    // integer tells them apart.
    EXPECT_EQ(numeric::TruncToInt64(c.value), c.trunc) << static_cast<double>(c.value);
    EXPECT_EQ(numeric::RoundToInt64(c.value), c.round) << static_cast<double>(c.value);
  }
}

TEST(ToInt64, OutsideTheRangeIsInvalid) {
  // The range is lopsided: -2^63 converts, +2^63 does not. -2^63 - 1 is exact in extended, so it
  // really lies one step outside.
  for (Extended v : {kTwoTo63, -kTwoTo63 - 1, 1e30L, -1e30L, kInf, kNaN})
    EXPECT_THROW(numeric::TruncToInt64(v), numeric::FloatError) << static_cast<double>(v);
  EXPECT_THROW(numeric::TruncToInt64(kTwoTo63), numeric::EInvalidOp);
  EXPECT_THROW(numeric::TruncToInt64(kNaN), numeric::EInvalidOp);
  // 2^63 - 0.5 truncates into the range but rounds (to even) out of it.
  EXPECT_EQ(numeric::TruncToInt64(kTwoTo63 - 0.5L), kMax);
  EXPECT_THROW(numeric::RoundToInt64(kTwoTo63 - 0.5L), numeric::EInvalidOp);
  EXPECT_THROW(numeric::RoundToInt64(-kTwoTo63 - 1), numeric::EInvalidOp);
  EXPECT_THROW(numeric::RoundToInt64(kNaN), numeric::EInvalidOp);
}

}  // namespace
