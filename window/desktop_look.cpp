/*
 * Sizes text and picks colours for widgets that follow the desktop. Pixel sizes become a font and
 * a line-height factor; luminance becomes a contrast ratio, which decides between a wanted colour
 * and the palette's own text. Nothing is cached, so a changed font or palette shows only when a
 * caller asks again.
 */
#include "desktop_look.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QString>
#include <algorithm>
#include <cmath>

#include "platform/fonts.h"

namespace utracciax {

QFont DesktopSizedFont(bool bold) {
  // QFontInfo gives pixels even for a font set in points, where QFont's own pixelSize() is -1.
  const int desktop = QFontInfo(QApplication::font()).pixelSize();
  return platform::LayoutFont(QStringLiteral("MS Sans Serif"),
                              std::max(kLaterFontPixels, desktop), bold);
}

double LineGrowth(const QFont& font) {
  const QFont layout = platform::LayoutFont(font.family(), kLaterFontPixels);
  return std::max(1.0, QFontMetricsF(font).lineSpacing() / QFontMetricsF(layout).lineSpacing());
}

double ContrastRatio(const QColor& a, const QColor& b) {
  // Relative luminance of sRGB colours.
  const auto luminance = [](const QColor& c) {
    const auto channel = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
           0.0722 * channel(c.blueF());
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  // The 0.05 keeps the divisor above zero: black on white gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool HighContrast(const QPalette& palette) {
  return ContrastRatio(palette.color(QPalette::Window), palette.color(QPalette::WindowText)) >= 19;
}

QColor ReadableOn(QRgb colour, const QColor& background, const QColor& fallback) {
  // 3:1 is WCAG's least for large or bold text, which these notes are.
  return ContrastRatio(QColor(colour), background) >= 3 ? QColor(colour) : fallback;
}

QColor AccentColour(QRgb colour, const QPalette& palette, QPalette::ColorRole face,
                    QPalette::ColorRole text) {
  // Tested first: pure red on black reaches about 5.25:1, so ReadableOn alone would keep it.
  if (HighContrast(palette)) return palette.color(text);
  return ReadableOn(colour, palette.color(face), palette.color(text));
}

}  // namespace utracciax
