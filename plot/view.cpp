#include "plot/view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "numeric/float_errors.h"
#include "numeric/number_text.h"
#include "plot/scale.h"

namespace plot {

using numeric::Extended;

namespace {

// One unit in the last place of a double of magnitude `magnitude` (which
// may lie beyond the double range: the sum of two ends): 2^(e - 53) for
// magnitudes in [2^(e-1), 2^e), never less than the smallest denormal.
Extended Ulp(Extended magnitude) {
  constexpr Extended kSmallest = std::numeric_limits<double>::denorm_min();
  if (magnitude == 0) return kSmallest;
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  return std::max(std::ldexp(Extended(1), exponent - std::numeric_limits<double>::digits),
                  kSmallest);
}

bool Narrow(Extended span, Extended magnitude) {
  return std::fabs(span) < kNarrowestUlps * Ulp(magnitude);
}

// Half the plane's y extent as the trace scales it: Y of an entered range,
// whose YMin is -Y; 0.5 for the starting range, which runs from 0 to 1.
Extended HalfExtent(const PlotRange& range) {
  return (Extended(range.YMax) - Extended(range.YMin)) / 2;
}

// The shortest text in the labels' format of a number within `tolerance`
// of `value`: the value rounded to 1, 2, ... 15 significant digits, the
// first that is near enough. A view's ends need no more digits than its
// pixels can show, and the fields and the labels read better for it.
std::string ShortText(Extended value, Extended tolerance, char decimalSeparator) {
  const double exact = numeric::ToDouble(value);
  for (int digits = 1; digits <= 15; ++digits) {
    try {
      const double rounded = numeric::StrToFloat(
          numeric::FloatToStrDigits(exact, digits, decimalSeparator), decimalSeparator);
      if (std::fabs(rounded - value) <= tolerance)
        return numeric::FloatToStr(rounded, decimalSeparator);
    } catch (const numeric::EOverflow&) {
      // Rounded up beyond the double range: more digits come back inside.
    }
  }
  return numeric::FloatToStr(exact, decimalSeparator);
}

// Texts of a view with these ends and Y, the shift of `from` kept, checked
// as the fields would take them in place of `from`. The ends are written to within a quarter of the
// new view's column, Y to within a quarter of its row, or exactly when
// `keepY` (a pan leaves Y as it was). An end beyond the double range has no
// text the fields read.
ViewChange ViewWithEnds(const PlaneGeometry& geometry, const PlotRange& from, Extended xMax,
                        Extended xMin, Extended y, bool keepY, char decimalSeparator) {
  const Extended column = std::fabs(xMax - xMin) / geometry.PlotWidth;
  const Extended row = std::fabs(2 * y) / geometry.PlotHeight;
  ViewChange change;
  try {
    change.view = {ShortText(xMax, column / 4, decimalSeparator),
                   ShortText(xMin, column / 4, decimalSeparator),
                   ShortText(y, keepY ? 0 : row / 4, decimalSeparator),
                   ShortText(from.YShift, 0, decimalSeparator)};
  } catch (const numeric::EOverflow&) {
    change.refusal = ViewRefusal::TooWide;
    return change;
  }
  change.refusal = CheckView(change.view, from, decimalSeparator);
  return change;
}

}  // namespace

ViewRefusal CheckView(const RangeTexts& view, const PlotRange& from, char decimalSeparator) {
  PlotRange range;
  try {
    ReadRange(view, decimalSeparator, range);
  } catch (const numeric::EOverflow&) {
    // 15 digits may round an end just inside the double range to a text
    // just beyond it.
    return ViewRefusal::TooWide;
  }
  const Extended xMax = range.XMax, xMin = range.XMin;
  const Extended xSpan = std::fabs(xMax - xMin);
  const bool xNarrows = xSpan < std::fabs(Extended(from.XMax) - Extended(from.XMin));
  if (xNarrows && Narrow(xSpan, std::max(std::fabs(xMax), std::fabs(xMin))))
    return ViewRefusal::TooNarrow;
  // A curve's values on the plane run from -Y - shift to Y - shift.
  const Extended y = std::fabs(Extended(range.YMax));
  const bool yNarrows = y < std::fabs(HalfExtent(from));
  if (yNarrows && Narrow(2 * y, y + std::fabs(Extended(range.YShift))))
    return ViewRefusal::TooNarrow;
  return ViewRefusal::None;
}

ViewChange BoxView(const PlaneGeometry& geometry, const PlotRange& range, const QRect& box,
                   char decimalSeparator) {
  const double xStep = XStepFor(geometry, range);
  const double yScale = YScaleFor(geometry, range);
  // Inside the plane every side's value lies between its ends: no overflow.
  const Extended left = EdgeX(range, xStep, box.left());
  const Extended right = EdgeX(range, xStep, box.right() + 1.0);
  const Extended top = EdgeY(geometry, yScale, box.top());
  const Extended bottom = EdgeY(geometry, yScale, box.bottom() + 1.0);
  Extended y = std::max(std::fabs(top), std::fabs(bottom));
  if (HalfExtent(range) < 0) y = -y;
  return ViewWithEnds(geometry, range, right, left, y, false, decimalSeparator);
}

ViewChange ZoomView(const PlaneGeometry& geometry, const PlotRange& range, double aboutEdge,
                    int steps, char decimalSeparator) {
  // In: every distance from the fixed x divided by the factor; out:
  // multiplied. 1.25^n is exact in extended precision, its inverse is not.
  const Extended factor = std::pow(kZoomStep, static_cast<Extended>(std::abs(steps)));
  const auto scaled = [steps, factor](Extended distance) {
    return steps > 0 ? distance / factor : distance * factor;
  };
  Extended about = 0;
  try {
    about = EdgeX(range, XStepFor(geometry, range), aboutEdge);
  } catch (const numeric::EOverflow&) {
    ViewChange change;
    change.refusal = ViewRefusal::TooWide;
    return change;
  }
  return ViewWithEnds(geometry, range, about + scaled(Extended(range.XMax) - about),
                      about + scaled(Extended(range.XMin) - about), scaled(HalfExtent(range)),
                      false, decimalSeparator);
}

ViewChange PanView(const PlaneGeometry& geometry, const PlotRange& range, double pixels,
                   char decimalSeparator) {
  const Extended moved = Extended(pixels) * Extended(XStepFor(geometry, range));
  return ViewWithEnds(geometry, range, Extended(range.XMax) - moved,
                      Extended(range.XMin) - moved, HalfExtent(range), true, decimalSeparator);
}

}  // namespace plot
