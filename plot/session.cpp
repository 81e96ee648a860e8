#include "session.h"

#include <exception>

#include "fonts.h"

namespace plot {

Session::Session(const PlaneGeometry& geometry, QRgb background)
    : geometry_(geometry),
      canvas_(geometry.PlotWidth, geometry.PlotHeight, background) {
  canvas_.SetBrushColor(kWhite);
  canvas_.SetFont(platform::PlotAreaFont());
}

const fcalcd::Formula& Session::Check(const std::string& typed) {
  std::uint8_t syntaxError = 0;
  formula_ = fcalcd::CheckSyntax(typed, syntaxError);
  return formula_;
}

void Session::PlaneDrawnAfresh() {
  curves_.clear();
  planeDrawn_ = true;
}

void Session::EnterRange(const RangeTexts& texts, char decimalSeparator) {
  ReadRange(texts, decimalSeparator, range_);
  DrawGrid(canvas_, geometry_, range_, decimalSeparator);
  PlaneDrawnAfresh();
}

void Session::DrawAxes(char decimalSeparator) {
  DrawAxesCommand(canvas_, geometry_, range_, decimalSeparator);
  PlaneDrawnAfresh();
}

void Session::Clear(QRgb windowColour, char decimalSeparator,
                    const std::function<void()>& showErased) {
  canvas_.Erase(windowColour, platform::PlotAreaFont(), kWhite);
  curves_.clear();
  if (showErased) showErased();
  canvas_.Rectangle(0, 0, geometry_.PlotWidth, geometry_.PlotHeight);
  DrawGrid(canvas_, geometry_, range_, decimalSeparator);
  PlaneDrawnAfresh();
}

void Session::TraceFormula() {
  curves_.push_back({formula_});
  TraceCurve(canvas_, geometry_, range_, formula_, trace_);
}

void Session::Redraw(char decimalSeparator) {
  DrawGrid(canvas_, geometry_, range_, decimalSeparator);
  planeDrawn_ = true;
  std::exception_ptr first;
  for (const Curve& curve : curves_) {
    try {
      TraceCurve(canvas_, geometry_, range_, curve.formula, trace_);
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

}  // namespace plot
