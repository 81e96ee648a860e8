// Whole device pixels per pixel. The window's layout and the plot area's
// picture are drawn in pixels; at a fractional scale (1.5 on a 144-dpi
// desktop) Qt would stretch every other pixel, so one-pixel grid lines
// would alternate between one and two device pixels, and labels would be
// distorted. Scale factors are rounded to whole numbers instead (1.5 gives
// 2, 1.25 gives 1).
#pragma once

#include <string>

namespace app {

// Call before the QApplication is created: Qt's rounding policy for the
// screens' own factors, and the factors the user set in QT_SCALE_FACTOR or
// QT_SCREEN_SCALE_FACTORS (which the policy leaves alone) rounded the same
// way.
void UseWholeScaleFactors();

// The rounding of one setting's text: QT_SCALE_FACTOR's "1.5" gives "2";
// QT_SCREEN_SCALE_FACTORS' "DP-1=1.5;HDMI-1=1" gives "DP-1=2;HDMI-1=1".
// A factor that is not a number is left as it is; none goes below 1.
std::string WholeScaleFactors(const std::string& setting);

}  // namespace app
