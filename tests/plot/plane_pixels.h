// Pixel checks on pictures of the plane, shared by the window's tests.
#pragma once

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/canvas.h"
#include "platform/fonts.h"
#include "plot/plane.h"

namespace plane_pixels {

inline constexpr QRgb kBlack = plot::kBlack;
inline constexpr QRgb kWhite = plot::kWhite;
inline constexpr QRgb kSkyBlue = plot::kSkyBlue;
inline constexpr QRgb kRed = plot::kRed;

inline QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xffffffu; }

// The colour as a readable name in failure messages.
inline std::string Name(QRgb rgb) {
  switch (rgb & 0xffffffu) {
    case kBlack & 0xffffffu: return "black";
    case kWhite & 0xffffffu: return "white";
    case kSkyBlue & 0xffffffu: return "sky blue";
    case kRed & 0xffffffu: return "red";
    default: {
      char text[16];
      std::snprintf(text, sizeof text, "#%06x", rgb & 0xffffffu);
      return text;
    }
  }
}

#define EXPECT_PIXEL(image, x, y, colour)                                              \
  EXPECT_EQ(plane_pixels::Name(plane_pixels::At(image, x, y)), plane_pixels::Name(colour)) \
      << "at (" << (x) << ", " << (y) << ")"

// The label `text` stands with its box's top-left corner at (x, y): every
// pixel of the box is what the same text drawn alone on white shows there,
// except on the axes (row `axisY`, column `axisX`), which are drawn over the
// labels in black. The box is clipped to the picture.
inline ::testing::AssertionResult LabelAt(const QImage& image, const std::string& text, int x,
                                          int y, int axisX, int axisY) {
  platform::Canvas alone(image.width(), image.height(), kWhite);
  alone.SetFont(platform::PlotAreaFont());
  alone.TextOut(x, y, text);
  const QFontMetrics metrics(platform::PlotAreaFont());
  const int w = metrics.horizontalAdvance(QString::fromLatin1(text.c_str()));
  const int h = metrics.height();
  int ink = 0;
  for (int py = std::max(y, 0); py < std::min(y + h, image.height()); ++py) {
    for (int px = std::max(x, 0); px < std::min(x + w, image.width()); ++px) {
      const QRgb expected =
          (px == axisX || py == axisY) ? (kBlack & 0xffffffu) : At(alone.Image(), px, py);
      if (At(alone.Image(), px, py) != (kWhite & 0xffffffu)) ++ink;
      if (At(image, px, py) != expected)
        return ::testing::AssertionFailure()
               << "label '" << text << "' at (" << x << ", " << y << "): pixel (" << px << ", "
               << py << ") is " << Name(At(image, px, py)) << ", expected " << Name(expected);
    }
  }
  if (ink == 0) return ::testing::AssertionFailure() << "label '" << text << "' shows no ink";
  return ::testing::AssertionSuccess();
}

}  // namespace plane_pixels
