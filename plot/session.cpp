/*
 * Keeps the formula, range and curve list behind one canvas. Entering a range, drawing the axes or
 * clearing empties the list once the plane is drawn, while Redraw and EnterView draw the plane
 * again and retrace the listed curves still shown. Calls draw at once, except Check and SetShown,
 * which change only stored state.
 */
#include "plot/session.h"

#include <exception>

#include "plot/curve_colours.h"
#include "platform/fonts.h"
#include "origin_axes.h"

namespace plot {

Session::Session(const PlaneGeometry& geometry, QRgb background)
    : geometry_(geometry),
      canvas_(geometry.PlotWidth, geometry.PlotHeight, background) {
  canvas_.SetBrushColor(kWhite);
  canvas_.SetFont(platform::PlotAreaFont());
}

const fcalcd::Formula& Session::Check(const std::string& typed) {
  std::uint8_t syntaxError = 0;
  // The error code is dropped here, and the result replaces the previous formula whatever the
  // check found.
  formula_ = fcalcd::CheckSyntax(typed, syntaxError);
  return formula_;
}

void Session::PlaneDrawnAfresh() {
  curves_.clear();
  planeDrawn_ = true;
}

void Session::DrawPlane(char decimalSeparator) {
  if (axesAtOrigin_)
    DrawOriginAxes(canvas_, geometry_, range_, decimalSeparator);
  else
    DrawGrid(canvas_, geometry_, range_, decimalSeparator);
}

void Session::EnterRange(const RangeTexts& texts, char decimalSeparator) {
  // If a later field raises, range_ keeps the fields already read, while the picture and the curve
  // list stay as they were.
  ReadRange(texts, decimalSeparator, range_);
  DrawPlane(decimalSeparator);
  PlaneDrawnAfresh();
}

void Session::DrawAxes(char decimalSeparator) {
  if (axesAtOrigin_) {
    // As "Disegna Assi" always has: a rectangle in the pen the last command
    // left, which the plane's own frame then covers.
    canvas_.Rectangle(0, 0, geometry_.PlotWidth, geometry_.PlotHeight);
    DrawOriginAxes(canvas_, geometry_, range_, decimalSeparator);
  } else {
    DrawAxesCommand(canvas_, geometry_, range_, decimalSeparator);
  }
  PlaneDrawnAfresh();
}

void Session::Clear(QRgb windowColour, char decimalSeparator,
                    const std::function<void()>& showErased) {
  canvas_.Erase(windowColour, platform::PlotAreaFont(), kWhite);
  // Emptied before the callback, so an exception there or in the drawing leaves no curves listed
  // for an erased canvas.
  curves_.clear();
  if (showErased) showErased();
  canvas_.Rectangle(0, 0, geometry_.PlotWidth, geometry_.PlotHeight);
  DrawPlane(decimalSeparator);
  PlaneDrawnAfresh();
}

void Session::TraceFormula() {
  const std::size_t colourIndex = curves_.size();
  // Listed before tracing, so a curve whose trace raises partway still counts for the next colour:
  // after two curves the third gets index 2, even if one is hidden.
  curves_.push_back({formula_, true, colourIndex});
  TraceCurve(canvas_, geometry_, range_, formula_, trace_, CurveColour(colourIndex, colours_),
             gaps_);
}

void Session::Redraw(char decimalSeparator) {
  DrawPlane(decimalSeparator);
  planeDrawn_ = true;
  std::vector<CurveToTrace> shown;
  // The pointers lead into curves_, which must not change until TraceCurves returns.
  for (const Curve& curve : curves_)
    if (curve.shown) shown.push_back({&curve.formula, CurveColour(curve.colourIndex, colours_)});
  TraceCurves(canvas_, geometry_, range_, shown, trace_, gaps_);
}

void Session::EnterView(const RangeTexts& texts, char decimalSeparator) {
  ReadRange(texts, decimalSeparator, range_);
  Redraw(decimalSeparator);
}

void Session::SetShown(std::size_t index, bool shown) {
  // An index past the end is ignored; the canvas shows the change at the next Redraw.
  if (index < curves_.size()) curves_[index].shown = shown;
}

}  // namespace plot
