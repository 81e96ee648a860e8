// Range fields of 100,000 characters: each is read to its value, or rejected
// with the conversion error naming the whole text, or overflows when stored.
#include <gtest/gtest.h>

#include <string>

#include "numeric/number_text.h"

namespace {

using numeric::StrToFloat;

// Feeds StrToFloat texts of exactly 100,000 characters and checks which of three outcomes follows:
// a value, a conversion error that quotes the text, or an overflow. The cases put the length in
// different places, such as blanks, leading zeros, fraction digits and exponent digits, since each
// has its own way to go wrong.
constexpr std::size_t kLength = 100'000;

std::string Chars(std::size_t n, char c) { return std::string(n, c); }

enum class Kind { Value, ConvertError, Overflow };

struct HugeText {
  const char* name;
  std::string text;
  char separator;
  Kind kind;
  double value;
};

TEST(HugeText, EachIsReadRejectedOrOverflows) {
  // Two limits apart: 400 nines, about 1E400, exceed a double's 1.8E308 but not the extended
  // range, so they overflow when stored; a 1 with 99,999 zeros exceeds both and is rejected as
  // text.
  const HugeText cases[] = {
      {"spaces before", Chars(kLength - 1, ' ') + "5", ',', Kind::Value, 5},
      {"spaces around", Chars(49'998, ' ') + "-2,5" + Chars(49'998, ' '), ',', Kind::Value, -2.5},
      {"leading zeros", Chars(kLength - 1, '0') + "7", ',', Kind::Value, 7},
      {"a long fraction", "0," + Chars(kLength - 2, '3'), ',', Kind::Value, 1.0 / 3},
      {"a long fraction, other separator", "0," + Chars(kLength - 2, '3'), '.', Kind::ConvertError, 0},
      // Far below the extended range: read as zero, not rejected.
      {"a tiny value", "0," + Chars(kLength - 3, '0') + "1", ',', Kind::Value, 0},
      // Zeros keep the exponent below 500, so it is read to its end.
      {"an exponent of zeros", "1E" + Chars(kLength - 2, '0'), ',', Kind::Value, 1},
      {"an exponent of zeros, then 5", "1E-" + Chars(kLength - 4, '0') + "5", ',', Kind::Value, 1e-5},
      {"an exponent past 500", "1E" + Chars(kLength - 2, '9'), ',', Kind::ConvertError, 0},
      {"beyond the extended range", "1" + Chars(kLength - 1, '0'), ',', Kind::ConvertError, 0},
      {"beyond the double range", Chars(400, '9') + Chars(kLength - 400, ' '), ',', Kind::Overflow, 0},
      {"only spaces", Chars(kLength, ' '), ',', Kind::ConvertError, 0},
      {"two separators", Chars(kLength / 2, '1') + ",1," + Chars(kLength / 2 - 3, '1'), ',',
       Kind::ConvertError, 0},
      {"a blank inside", Chars(kLength / 2, '1') + " " + Chars(kLength / 2 - 1, '1'), ',',
       Kind::ConvertError, 0},
  };
  for (const HugeText& c : cases) {
    SCOPED_TRACE(c.name);
    // Each text is put together from counted pieces, such as 49,998 + 4 + 49,998, and a slip in a
    // count would show here.
    ASSERT_EQ(c.text.size(), kLength);
    switch (c.kind) {
      case Kind::Value:
        // Compared exactly: the long row of threes must round to the same double as 1.0 / 3.
        EXPECT_EQ(StrToFloat(c.text, c.separator), c.value);
        break;
      case Kind::ConvertError:
        // Caught by hand because the message is checked too. It must quote the text whole, blanks
        // included.
        try {
          StrToFloat(c.text, c.separator);
          ADD_FAILURE() << "accepted";
        } catch (const numeric::EConvertError& error) {
          EXPECT_EQ(error.what(), "'" + c.text + "' is not a valid floating point value");
        }
        break;
      case Kind::Overflow:
        EXPECT_THROW(StrToFloat(c.text, c.separator), numeric::EOverflow);
        break;
    }
  }
}

}  // namespace
