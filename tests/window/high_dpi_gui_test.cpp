// At a fractional scale the window runs at a whole number of device pixels
// per pixel, so the plot area shows each picture pixel as a k x k block:
// one-pixel grid lines keep one width, labels keep their shapes. Run with
// QT_SCALE_FACTOR=1.5 and with QT_FONT_DPI=144 (a 144-dpi desktop).
#include <QPixmap>
#include <cmath>

#include "window_driver.h"

namespace {

class HighDpi : public WindowDriver {};

TEST_F(HighDpi, PlotAreaIsScaledByWholeDevicePixels) {
  const double ratio = window->devicePixelRatioF();
  EXPECT_EQ(ratio, std::floor(ratio));
  if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR") || qEnvironmentVariableIsSet("QT_FONT_DPI")) {
    EXPECT_EQ(ratio, 2.0);  // 1.5 rounds to 2
  }

  EnterRange("10", "-10", "2", "0");
  EnterFormula("sin(x)");
  Click(window->btnDisegna);
  const int k = static_cast<int>(ratio);
  const QImage shown = window->pntPianoCartesiano->grab().toImage().convertToFormat(
      QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), QSize(600 * k, 450 * k));
  EXPECT_EQ(shown, window->PlotImage().scaled(600 * k, 450 * k, Qt::IgnoreAspectRatio,
                                              Qt::FastTransformation));
  // The layout keeps its places in pixels.
  EXPECT_EQ(window->pntPianoCartesiano->mapTo(window.get(), QPoint(0, 0)), QPoint(104, 128));
  EXPECT_EQ(window->pntPianoCartesiano->size(), QSize(600, 450));
}

}  // namespace
