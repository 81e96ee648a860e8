// Scale factors set by the user, rounded to whole device pixels per pixel.
#include <gtest/gtest.h>

#include "app/high_dpi.h"

namespace {

TEST(WholeScaleFactors, RoundsEveryFactorOfTheSetting) {
  const struct {
    const char* setting;
    const char* rounded;
  } cases[] = {
      {"1.5", "2"},   {"1.25", "1"}, {"1.75", "2"}, {"2", "2"},     {"3.4", "3"},
      {"0.5", "1"},   {"0", "1"},    // never below one device pixel per pixel
      {"1.5;1.25", "2;1"},
      {"DP-1=1.5;HDMI-1=1", "DP-1=2;HDMI-1=1"},
      {"abc", "abc"}, {"", ""},      // not a number: left for Qt to judge
  };
  for (const auto& c : cases)
    EXPECT_EQ(app::WholeScaleFactors(c.setting), c.rounded) << "'" << c.setting << "'";
}

}  // namespace
