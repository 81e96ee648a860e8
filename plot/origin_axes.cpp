#include "origin_axes.h"

#include <QFontMetrics>
#include <QString>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <optional>

#include "plot/scale.h"

namespace plot {

namespace {

// Tick marks reach this far either side of an axis; labels keep clear of
// them.
constexpr int kTickReach = 2;
// Grid lines closer than this would paint the area sky blue.
constexpr int kMinTickSpacing = 12;
// Room between neighbouring x labels.
constexpr int kLabelGap = 10;
// Beyond this many units a tick's whole number no longer says its value
// exactly in a double (2^53 is about 9e15): no ticks then.
constexpr double kMaxUnits = 1e15;

double PowerOfTen(int exponent) {
  // Exact up to 10^22, which covers every label a double can tell apart from
  // its neighbour at a pixel's distance.
  return exponent >= 0 ? std::pow(10.0, exponent) : 1.0 / std::pow(10.0, -exponent);
}

// The round values of one axis: n × mantissa × 10^exponent for n from
// first to last.
struct Steps {
  std::int64_t mantissa = 1;
  int exponent = 0;
  std::int64_t first = 0, last = -1;

  double Value(std::int64_t n) const {
    const double units = static_cast<double>(n * mantissa);
    return exponent >= 0 ? units * PowerOfTen(exponent) : units / PowerOfTen(-exponent);
  }
};

// The steps of [lo, hi], `pixels` per unit, from the finest round step
// whose spacing `needed` accepts (it is told the steps and their spacing in
// pixels). Nothing when the extent is empty or beyond the doubles.
template <typename Needed>
std::optional<Steps> ChooseSteps(double lo, double hi, double pixelsPerUnit, Needed needed) {
  if (!(lo < hi) || !std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(pixelsPerUnit) ||
      pixelsPerUnit <= 0)
    return std::nullopt;
  const double finest = kMinTickSpacing / pixelsPerUnit;
  if (!std::isfinite(finest) || finest <= 0) return std::nullopt;
  const int start = static_cast<int>(std::floor(std::log10(finest)));
  for (int exponent = start; exponent <= start + 20; ++exponent) {
    if (exponent < -300 || exponent > 300) return std::nullopt;
    for (std::int64_t mantissa : {1, 2, 5}) {
      const double step = static_cast<double>(mantissa) * PowerOfTen(exponent);
      const double spacing = step * pixelsPerUnit;
      if (spacing < kMinTickSpacing) continue;
      const double first = std::ceil(lo / step), last = std::floor(hi / step);
      if (std::fabs(first) * mantissa > kMaxUnits || std::fabs(last) * mantissa > kMaxUnits)
        return std::nullopt;
      Steps steps{mantissa, exponent, static_cast<std::int64_t>(first),
                  static_cast<std::int64_t>(last)};
      if (needed(steps, spacing)) return steps;
    }
  }
  return std::nullopt;
}

QString Latin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

class LabelPlacer {
public:
  LabelPlacer(const PlaneGeometry& geometry, const QFont& font, std::vector<AxisLabel>& labels)
      : inside_(1, 1, geometry.PlotWidth - 2, geometry.PlotHeight - 2),
        metrics_(font),
        labels_(labels) {}

  int Width(const std::string& text) const { return metrics_.horizontalAdvance(Latin1(text)); }
  int Height() const { return metrics_.height(); }

  // Keeps the label when it lies inside the frame and clear of every label
  // kept before it; the first comer wins.
  void Place(int left, int top, const std::string& text) {
    const QRect box(left, top, Width(text), Height());
    if (!inside_.contains(box)) return;
    const QRect margin = box.adjusted(-2, -2, 2, 2);
    for (const AxisLabel& label : labels_)
      if (margin.intersects(label.box)) return;
    labels_.push_back({box, text});
  }

private:
  QRect inside_;
  QFontMetrics metrics_;
  std::vector<AxisLabel>& labels_;
};

}  // namespace

std::string RoundValueText(std::int64_t units, int exponent, char decimalSeparator) {
  if (units == 0) return "0";
  while (units % 10 == 0) {
    units /= 10;
    ++exponent;
  }
  const bool negative = units < 0;
  // The magnitude's digits; through unsigned so that the most negative
  // number has one too.
  std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
  std::string digits = std::to_string(magnitude);
  const int length = static_cast<int>(digits.size());
  std::string text;
  if (exponent >= 0 && length + exponent <= 15) {
    text = digits + std::string(static_cast<std::size_t>(exponent), '0');
  } else if (exponent < 0 && -exponent <= 10 && length <= 15) {
    const int whole = length + exponent;  // digits before the separator
    if (whole > 0)
      text = digits.substr(0, static_cast<std::size_t>(whole)) + decimalSeparator +
             digits.substr(static_cast<std::size_t>(whole));
    else
      text = std::string("0") + decimalSeparator +
             std::string(static_cast<std::size_t>(-whole), '0') + digits;
  } else {
    text = digits.substr(0, 1);
    if (length > 1) text += decimalSeparator + digits.substr(1);
    text += "E" + std::to_string(exponent + length - 1);
  }
  return negative ? "-" + text : text;
}

OriginAxesLayout LayOutOriginAxes(const PlaneGeometry& geometry, const PlotRange& range,
                                  char decimalSeparator, const QFont& font) {
  OriginAxesLayout layout;
  const std::int32_t W = geometry.PlotWidth, H = geometry.PlotHeight;
  layout.axisColumn = geometry.CentreX;
  layout.axisRow = geometry.CentreY;
  LabelPlacer placer(geometry, font, layout.labels);
  const int h = placer.Height();

  const double xStep = XStepFor(geometry, range);
  const double yScale = YScaleFor(geometry, range);
  const double xLo = std::fmin(range.XMin, range.XMax), xHi = std::fmax(range.XMin, range.XMax);
  const double yLo = std::fmin(range.YMin, range.YMax), yHi = std::fmax(range.YMin, range.YMax);
  // The rows as an unshifted curve's values fall on them: the labels are the
  // plane's y, which the shift does not move.
  const TraceScale rows{xStep, yScale, 0, geometry.CentreY};
  const auto columnOf = [&](double x) {
    return std::min<std::int32_t>(ColumnNearestX(geometry, range, x), W - 1);
  };
  const auto rowOf = [&](double y) { return DrawnRow(RowOf(rows, y)); };
  const bool xUsable = std::isfinite(xStep) && xStep != 0 && xLo < xHi;
  const bool yUsable = std::isfinite(yScale) && yScale != 0 && yLo < yHi;

  try {
    // The axes: through 0 where it is in view, otherwise on the edge nearer
    // it, where the nearer end of the range is drawn.
    if (xUsable) {
      if (xLo <= 0 && 0 <= xHi) {
        layout.axisColumn = columnOf(0);
        layout.xAxisAtZero = true;
      } else {
        const bool minNearer = std::fabs(range.XMin) < std::fabs(range.XMax);
        layout.axisColumn = minNearer ? 0 : W - 1;
      }
    }
    if (yUsable) {
      if (yLo <= 0 && 0 <= yHi) {
        layout.axisRow = rowOf(0);
        layout.yAxisAtZero = true;
      } else {
        const bool minNearer = std::fabs(range.YMin) < std::fabs(range.YMax);
        layout.axisRow = (minNearer == (yScale > 0)) ? H - 1 : 0;
      }
    }

    // The origin's one "0", below and left of it, stands for both axes.
    if (layout.xAxisAtZero && layout.yAxisAtZero)
      placer.Place(layout.axisColumn - 3 - placer.Width("0"), layout.axisRow + 3, "0");

    // x: the finest round step whose labels, at their widest, leave a gap.
    const auto xText = [&](const Steps& s, std::int64_t n) {
      return RoundValueText(n * s.mantissa, s.exponent, decimalSeparator);
    };
    const std::optional<Steps> xSteps =
        !xUsable ? std::nullopt
                 : ChooseSteps(xLo, xHi, 1.0 / std::fabs(xStep), [&](const Steps& s, double spacing) {
                     int widest = 0;
                     for (std::int64_t n = s.first; n <= s.last; ++n)
                       widest = std::max(widest, placer.Width(xText(s, n)));
                     return spacing >= widest + kLabelGap;
                   });
    // y: rows far enough apart that a y label next to the axis stays clear of
    // the x labels under it.
    const std::optional<Steps> ySteps =
        !yUsable ? std::nullopt
                 : ChooseSteps(yLo, yHi, 1.0 / std::fabs(yScale), [&](const Steps&, double spacing) {
                     return spacing >= h + h / 2 + 6;
                   });

    if (xSteps) layout.xRound = xSteps->Value(1);
    if (ySteps) layout.yRound = ySteps->Value(1);
    if (xSteps) {
      for (std::int64_t n = xSteps->first; n <= xSteps->last; ++n) {
        const std::int32_t column = columnOf(xSteps->Value(n));
        if (column <= 0 || column >= W - 1) continue;
        layout.tickColumns.push_back(column);
        if (n == 0) continue;
        const std::string text = xText(*xSteps, n);
        int top = layout.axisRow + kTickReach + 1;
        if (top + h > H - 1) top = layout.axisRow - kTickReach - h;
        placer.Place(column - placer.Width(text) / 2, top, text);
      }
    }
    if (ySteps) {
      for (std::int64_t n = ySteps->first; n <= ySteps->last; ++n) {
        const std::int32_t row = rowOf(ySteps->Value(n));
        if (row <= 0 || row >= H - 1) continue;
        layout.tickRows.push_back(row);
        if (n == 0) continue;
        const std::string text = RoundValueText(n * ySteps->mantissa, ySteps->exponent,
                                                decimalSeparator);
        int left = layout.axisColumn + kTickReach + 2;
        if (left + placer.Width(text) > W - 1) left = layout.axisColumn - kTickReach - 2 - placer.Width(text);
        placer.Place(left, row - h / 2, text);
      }
    }
  } catch (const std::exception&) {
    // A range at the doubles' end: what was laid out before stays, the rest
    // has no ticks.
  }
  return layout;
}

void DrawOriginAxes(platform::Canvas& canvas, const PlaneGeometry& geometry,
                    const PlotRange& range, char decimalSeparator) {
  const std::int32_t W = geometry.PlotWidth, H = geometry.PlotHeight;
  const OriginAxesLayout layout =
      LayOutOriginAxes(geometry, range, decimalSeparator, canvas.Font());

  canvas.SetPenColor(kBlack);
  canvas.Rectangle(0, 0, W, H);

  canvas.SetPenColor(kSkyBlue);
  for (std::int32_t column : layout.tickColumns) {
    canvas.MoveTo(column, 1);
    canvas.LineTo(column, H - 1);
  }
  for (std::int32_t row : layout.tickRows) {
    canvas.MoveTo(1, row);
    canvas.LineTo(W - 1, row);
  }
  for (const AxisLabel& label : layout.labels)
    canvas.TextOut(label.box.left(), label.box.top(), label.text);

  canvas.SetPenColor(kBlack);
  canvas.MoveTo(0, layout.axisRow);
  canvas.LineTo(W, layout.axisRow);
  canvas.MoveTo(layout.axisColumn, 0);
  canvas.LineTo(layout.axisColumn, H);
  for (std::int32_t column : layout.tickColumns) {
    canvas.MoveTo(column, layout.axisRow - kTickReach);
    canvas.LineTo(column, layout.axisRow + kTickReach + 1);
  }
  for (std::int32_t row : layout.tickRows) {
    canvas.MoveTo(layout.axisColumn - kTickReach, row);
    canvas.LineTo(layout.axisColumn + kTickReach + 1, row);
  }
}

}  // namespace plot
