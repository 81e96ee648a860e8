// Number texts of the range fields and the labels, under both separators.
#include "numeric/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace {

using numeric::Extended;

// The cases are written with a comma as the separator; under "." every comma
// becomes a point (and every point a comma, so a foreign separator stays
// foreign).
std::string Under(const std::string& text, char separator) {
  std::string out = text;
  if (separator == '.')
    for (char& c : out) c = c == ',' ? '.' : c == '.' ? ',' : c;
  return out;
}

class NumberText : public ::testing::TestWithParam<char> {};

INSTANTIATE_TEST_SUITE_P(Separators, NumberText, ::testing::Values(',', '.'),
                         [](const auto& info) {
                           return std::string(info.param == ',' ? "Comma" : "Point");
                         });

struct Accepted {
  const char* text;
  Extended value;
};

// The expected values are the compiler's correctly rounded extended literals.
constexpr Accepted kAccepted[] = {
    {" 2 ", 2},
    {"+3", 3},
    {"1,5E2", 150},
    {",", 0},
    {"2E", 2},
    {"2e-", 2},
    {"2E+3", 2000},
    {"-,5", -0.5L},
    {"1,", 1},
    {",E", 0},
    {"007", 7},
    {"  -0,25e-1  ", -0.025L},
    {"0,1", 0.1L},  // rounded to extended, not to double
    {"1E0500", 1e500L},  // the exponent reaches 500 only at its last digit
    {"1E500", 1e500L},
    {"0E4999", 0},  // "499" and then "9": read, and zero stays in range
    {"123456789012345678901234567890", 123456789012345678901234567890.0L},
    {"1E-4940", 1e-4940L},  // an extended denormal
    {"1E-4999", 0},         // below every extended denormal
};

TEST_P(NumberText, AcceptedTextsReadInExtended) {
  const char separator = GetParam();
  for (const Accepted& c : kAccepted) {
    const std::string text = Under(c.text, separator);
    EXPECT_EQ(numeric::StrToExtended(text, separator), c.value) << text;
  }
}

TEST_P(NumberText, MinusZeroKeepsItsSign) {
  const char separator = GetParam();
  EXPECT_TRUE(std::signbit(numeric::StrToExtended(Under("-0", separator), separator)));
  EXPECT_TRUE(std::signbit(numeric::StrToExtended(Under("-,", separator), separator)));
  EXPECT_FALSE(std::signbit(numeric::StrToExtended(Under(",", separator), separator)));
}

constexpr const char* kRejected[] = {
    "", "   ", "-", "+", "E5", "e", "-E1", "abc", "1E5000", "1E+5000", "1E-5000",
    "1E4999",      // read whole, but beyond the extended range
    "-1E4999",
    "1 2", "1,2,3", "1,5,", "1E5E", "1E2,5", "--1", "+-1", "1E+-2", "1EE2",
    "\t1", "1\t", "1\n", "1'000", "1 000", "0x10", "inf", "nan", "1.5",  // a point under a comma
    ",,", "1,5 x", "1D2", "\xA0" "1",
};

TEST_P(NumberText, RejectedTextsRaiseTheConversionError) {
  const char separator = GetParam();
  for (const char* raw : kRejected) {
    const std::string text = Under(raw, separator);
    EXPECT_THROW(numeric::StrToExtended(text, separator), numeric::EConvertError) << text;
  }
}

TEST_P(NumberText, NulInsideTheTextIsRejected) {
  const char separator = GetParam();
  EXPECT_THROW(numeric::StrToExtended(std::string("1\0" "2", 3), separator),
               numeric::EConvertError);
}

TEST(NumberTextMessage, NamesTheTextAsTyped) {
  const std::pair<const char*, const char*> cases[] = {
      {"abc", "'abc' is not a valid floating point value"},
      {"", "'' is not a valid floating point value"},
      {"  1x ", "'  1x ' is not a valid floating point value"},
      {"0.5", "'0.5' is not a valid floating point value"},
  };
  for (const auto& [text, message] : cases) {
    try {
      numeric::StrToFloat(text, ',');
      ADD_FAILURE() << text << " was accepted";
    } catch (const numeric::EConvertError& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
}

TEST(NumberTextSeparator, OnlyTheGivenSeparatorCounts) {
  EXPECT_EQ(numeric::StrToFloat("0,5", ','), 0.5);
  EXPECT_THROW(numeric::StrToFloat("0.5", ','), numeric::EConvertError);
  EXPECT_EQ(numeric::StrToFloat("0.5", '.'), 0.5);
  EXPECT_THROW(numeric::StrToFloat("0,5", '.'), numeric::EConvertError);
}

TEST_P(NumberText, StoringBeyondTheDoubleRangeOverflows) {
  const char separator = GetParam();
  for (const char* raw : {"1E400", "-1E400", "1E500", "1,7976931348623159E308"}) {
    const std::string text = Under(raw, separator);
    try {
      numeric::StrToFloat(text, separator);
      ADD_FAILURE() << text << " was stored";
    } catch (const numeric::EOverflow& e) {
      EXPECT_STREQ(e.what(), "Floating point overflow");
    }
  }
  // Just below the midpoint above the largest double: rounds down to it.
  EXPECT_EQ(numeric::StrToFloat(Under("1,7976931348623158E308", separator), separator),
            DBL_MAX);
}

TEST_P(NumberText, UnderflowPassesSilently) {
  const char separator = GetParam();
  EXPECT_EQ(numeric::StrToFloat(Under("1E-400", separator), separator), 0.0);
  EXPECT_EQ(numeric::StrToFloat(Under("4,9406564584124654E-324", separator), separator),
            std::numeric_limits<double>::denorm_min());
  // An extended value that is lost only when stored as a double.
  const std::string tiny = Under("1E-4000", separator);
  EXPECT_GT(numeric::StrToExtended(tiny, separator), 0);
  EXPECT_EQ(numeric::StrToFloat(tiny, separator), 0.0);
}

TEST_P(NumberText, HugeTexts) {
  const char separator = GetParam();
  const std::string many(100000, '9');
  EXPECT_THROW(numeric::StrToFloat(many, separator), numeric::EConvertError);
  EXPECT_EQ(numeric::StrToFloat(std::string(100000, ' ') + "1", separator), 1.0);
  EXPECT_EQ(numeric::StrToFloat("1" + std::string(100000, ' '), separator), 1.0);
  const std::string small = std::string("0") + separator + std::string(100000, '0') + "1";
  EXPECT_EQ(numeric::StrToFloat(small, separator), 0.0);
  // A long fraction still rounds correctly: 1 + 10^-100001 is 1 in extended.
  const std::string one = std::string("1") + separator + std::string(100000, '0') + "1";
  EXPECT_EQ(numeric::StrToExtended(one, separator), 1.0L);
  // 0.5 in extended ulps above 1: the tail decides the rounding upward.
  const std::string half = std::string("1") + separator + "0000000000000000000542101086242752217003726400434970855712890625" +
                           std::string(100000, '0') + "1";
  EXPECT_EQ(numeric::StrToExtended(half, separator), 1.0L + LDBL_EPSILON);
}

struct Formatted {
  double value;
  const char* text;  // with a comma
};

const Formatted kFormatted[] = {
    {0.5, "0,5"},
    {-0.05, "-0,05"},
    {150, "150"},
    {0.00001, "1E-5"},
    {2.5e20, "2,5E20"},
    {1e15, "1E15"},
    {999999999999999.9, "1E15"},
    {999999999999999.0, "999999999999999"},
    {100000000000000.0, "100000000000000"},
    {0.1 + 0.2, "0,3"},
    {1.0 / 3, "0,333333333333333"},
    {2.0 / 3, "0,666666666666667"},
    {-2.0 / 3, "-0,666666666666667"},
    {0.0, "0"},
    {-0.0, "0"},
    {-1, "-1"},
    {123.456, "123,456"},
    {0.0001, "0,0001"},
    {0.00012345, "0,00012345"},
    {0.000099999, "9,9999E-5"},
    {0.00009999999999999999, "0,0001"},  // rounds up into fixed notation
    {-0.00009999999999999999, "-0,0001"},
    {123456789012345678.0, "1,23456789012346E17"},
    {1e100, "1E100"},
    {1e-300, "1E-300"},
    {1000000000000005.0, "1,00000000000001E15"},  // an exact half rounds up
    {-1000000000000005.0, "-1,00000000000001E15"},
    // Exactly 0.1234567890123454553...: the sixteenth digit is 4, the
    // seventeenth 5; only the sixteenth counts.
    {0.12345678901234546, "0,123456789012345"},
    {std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324"},
    {DBL_MIN, "2,2250738585072E-308"},
    {DBL_MAX, "1,79769313486232E308"},
    {-DBL_MAX, "-1,79769313486232E308"},
};

TEST_P(NumberText, FloatToStrGeneralFormat) {
  const char separator = GetParam();
  for (const Formatted& c : kFormatted)
    EXPECT_EQ(numeric::FloatToStr(c.value, separator), Under(c.text, separator))
        << std::hexfloat << c.value;
}

// Fewer digits, same rules: rounded half away from zero on the first digit
// left out, fixed notation below 10^digits.
TEST_P(NumberText, FloatToStrWithFewerDigits) {
  const char separator = GetParam();
  const struct {
    double value;
    int digits;
    const char* text;
  } cases[] = {
      {1.0 / 30, 10, "0,03333333333"},
      {-2.0 / 3, 10, "-0,6666666667"},
      {0.5, 10, "0,5"},
      {9999999999.4, 10, "9999999999"},
      {9999999999.5, 10, "1E10"},
      {123456.789, 4, "1,235E5"},
      {1234.56789, 4, "1235"},
      {0.000123456, 3, "0,000123"},
      {0.0000123456, 3, "1,23E-5"},
      {0.96, 1, "1"},
      {1.0 / 30, 15, "0,0333333333333333"},
      // The first digit left out a 5 and nothing after it: rounded up. Just
      // below it, down. (Whole numbers below 2^53, so the digits are exact.)
      {1234567890123455.0, 15, "1,23456789012346E15"},
      {1234567890123454.75, 15, "1,23456789012345E15"},
      {12345678905.0, 10, "1,234567891E10"},
      {12345678904.999998, 10, "1,23456789E10"},
      {0.5, 0 + 1, "0,5"},
      {2.5, 1, "3"},
      {-2.5, 1, "-3"},
      {2.4999999999999996, 1, "2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(numeric::FloatToStrDigits(c.value, c.digits, separator), Under(c.text, separator))
        << c.value << " to " << c.digits << " digits";
  }
  for (const Formatted& c : kFormatted)
    EXPECT_EQ(numeric::FloatToStrDigits(c.value, 15, separator), Under(c.text, separator));
}

// A label read back gives the same label: the value is kept to 15 digits.
TEST_P(NumberText, FormattedValuesReadBack) {
  const char separator = GetParam();
  std::mt19937_64 bits(20240601);
  int checked = 0;
  while (checked < 20000) {
    const std::uint64_t b = bits();
    double value;
    std::memcpy(&value, &b, sizeof value);
    if (!std::isfinite(value) || std::fabs(value) > 1.797693134862315e308) continue;
    const std::string text = numeric::FloatToStr(value, separator);
    const double back = numeric::StrToFloat(text, separator);
    ASSERT_EQ(numeric::FloatToStr(back, separator), text) << std::hexfloat << value;
    ++checked;
  }
  // The largest doubles round up past the double range and do not come back.
  EXPECT_THROW(numeric::StrToFloat(numeric::FloatToStr(DBL_MAX, separator), separator),
               numeric::EOverflow);
}

}  // namespace
