// View changes: a new range worked out from the one shown, through the
// scale, for a box dragged over the plane, a zoom about a point or a pan.
// A view comes out as the four range fields' texts, written as the labels
// write numbers and with no more digits than the new view's pixels need
// (its ends to within a quarter of a column, Y to within a quarter of a
// row): the window puts them into the fields and enters them as
// "Inserisci X , Y" does, so every view is one the fields could have drawn.
// The plane stays symmetric about the x axis, as the fields make it.
#pragma once

#include <QRect>

#include "numeric/extended.h"
#include "plot/plane.h"

namespace plot {

// One wheel notch, Ctrl++ or Ctrl+-: the x range and Y shrink (in) or grow
// (out) by this factor.
inline constexpr numeric::Extended kZoomStep = 1.25L;

// The narrowest view shown, in units in the last place of its ends' values.
// Below some 600 the columns' x could not all differ; a few thousand keep
// every column its own x, also after the 15 digits of the fields' texts
// have rounded the ends.
inline constexpr double kNarrowestUlps = 4096;

enum class ViewRefusal {
  None,
  // Narrowed below kNarrowestUlps: the x range against its ends, or the y
  // extent against the values at its edges (the shift counts there).
  TooNarrow,
  // An end beyond the double range: the range entry would reject its text.
  TooWide,
};

// A view to show, or why it is not shown.
struct ViewChange {
  RangeTexts view;  // the fields' texts, when accepted
  ViewRefusal refusal = ViewRefusal::None;

  bool Accepted() const { return refusal == ViewRefusal::None; }
};

// Whether the fields' texts give a view that is shown in place of `from`:
// the range entry reads them, and where the view narrows the plane, it
// stays wide enough for the doubles. (A plane typed narrower than that may
// be left by widening it.)
ViewRefusal CheckView(const RangeTexts& view, const PlotRange& from, char decimalSeparator);

// The box of pixels `box` (its right and bottom pixels inside it): X min
// and X max from the x of its left and right sides, Y from the larger of
// |y| at its top and bottom sides, with the sign of the plane's Y (a plane
// entered upside down stays so). The x range keeps its direction too.
ViewChange BoxView(const PlaneGeometry& geometry, const PlotRange& range, const QRect& box,
                   char decimalSeparator);

// Zooms by kZoomStep `steps` times (in for steps > 0, out for steps < 0)
// about the x at column edge `aboutEdge`, which stays where it is; Y by the
// same factor.
ViewChange ZoomView(const PlaneGeometry& geometry, const PlotRange& range, double aboutEdge,
                    int steps, char decimalSeparator);

// The plane moved `pixels` columns to the right (left for a negative
// number): the x range moves the other way by as many steps. Y and the
// shift keep their values.
ViewChange PanView(const PlaneGeometry& geometry, const PlotRange& range, double pixels,
                   char decimalSeparator);

}  // namespace plot
