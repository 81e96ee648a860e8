// The decimal separator: the system locale's, until it is replaced.
#include "platform/locale_separator.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// One test, so that the locale is read exactly once in this process, after
// the environment names an Italian one.
TEST(DecimalSeparator, SystemLocaleThenOverride) {
  setenv("LC_ALL", "it_IT.UTF-8", 1);
  EXPECT_EQ(platform::DecimalSeparator(), ',');
  setenv("LC_ALL", "en_US.UTF-8", 1);
  EXPECT_EQ(platform::DecimalSeparator(), ',');  // kept for the run
  platform::SetDecimalSeparator('.');
  EXPECT_EQ(platform::DecimalSeparator(), '.');
  platform::SetDecimalSeparator(',');
  EXPECT_EQ(platform::DecimalSeparator(), ',');
}

}  // namespace
