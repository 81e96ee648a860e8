// What the controls beyond the 37 take from the desktop: the size of its
// font, and its colours when it asks for high contrast. The 37 keep the
// layout's fonts and colours; the curves keep theirs.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

namespace utracciax {

// The layout's size for the controls beyond the 37, in pixels.
inline constexpr int kLaterFontPixels = 13;

// The font of the controls beyond the 37: the layout's MS Sans Serif at
// 13 pixels, or at the desktop's size where that is larger. The desktop's
// size is the application's font, which Qt's platform theme sets from the
// desktop's settings (a desktop's 9 points at 96 dpi are 12 pixels, so an
// ordinary desktop leaves the 13).
QFont DesktopSizedFont(bool bold = false);

// How many times taller a line of `font` is than one of the layout's
// 13-pixel font, never less than 1: a note's room grows by it, so that it
// holds as many lines as it was made for.
double LineGrowth(const QFont& font);

// WCAG's contrast ratio of two colours, from 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

// A palette asks for high contrast when its text stands from its face at
// 19:1 or more, as only black and white, or yellow on black, do: the
// palettes of a desktop's high-contrast setting. The ordinary light and
// dark ones stay below (Fusion's black on #efefef is 18.3:1, desktops'
// greys 10-15:1).
bool HighContrast(const QPalette& palette);

// `colour` for a text on `background`, or `fallback` (the desktop's own
// text colour) where the two would be too close to read: a red or a maroon
// chosen for a light face disappears on a dark one.
QColor ReadableOn(QRgb colour, const QColor& background, const QColor& fallback);

// The colour of a note that stands out (the formula's fault in red, a row
// with a point in the marks' colour) on `palette`'s `face`: the palette's
// `text` when it asks for high contrast, the user having chosen its
// colours for everything; else `colour` where it reads (ReadableOn).
QColor AccentColour(QRgb colour, const QPalette& palette, QPalette::ColorRole face,
                    QPalette::ColorRole text);

}  // namespace utracciax
