// A plotting session: what the window's buttons and tracciax-cli plot work
// on. It holds the plot area's picture, the range, the formula last checked
// and the curves traced since the plane was last drawn, each shown or
// hidden; its commands are the buttons' commands, and Redraw draws the plane
// and every shown curve again, as pressing the buttons again by hand would.
// A new view is a range entered as "Inserisci X , Y" enters it, with the
// curves kept and traced again. The commands that read or write number texts
// take the decimal separator they use.
#pragma once

#include <QColor>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "engine/fcalcd.h"
#include "plot/plane.h"
#include "plot/trace.h"

namespace plot {

// A curve traced on the current plane: the formula as it was checked
// (accepted or not; "Disegna" traces either), whether it is drawn, and its
// place among the curves of the plane, which picks its colour.
struct Curve {
  fcalcd::Formula formula;
  bool shown = true;
  std::size_t colourIndex = 0;
};

class Session {
public:
  // A plot area of `geometry`'s size showing `background` (the window's
  // colour before anything is drawn), with a white brush and the plot
  // area's font.
  Session(const PlaneGeometry& geometry, QRgb background);

  const PlaneGeometry& Geometry() const { return geometry_; }
  const PlotRange& Range() const { return range_; }
  // The formula of the last check: what "Disegna" traces and the readout
  // evaluates. Before any check, a Formula of no text.
  const fcalcd::Formula& Formula() const { return formula_; }
  const TraceState& Trace() const { return trace_; }
  // The curves traced since the plane was last drawn, in order.
  const std::vector<Curve>& Curves() const { return curves_; }
  // Whether a plane has been drawn since the start.
  bool PlaneDrawn() const { return planeDrawn_; }
  // Whether curves are drawn in the palette's colours (curve_colours.h)
  // rather than all black. Off at the start.
  bool Colours() const { return colours_; }
  // Whether the plane is drawn with its axes through the origin and labels
  // at round values (origin_axes.h) rather than as DrawGrid draws it. Off
  // at the start.
  bool AxesAtOrigin() const { return axesAtOrigin_; }
  // Whether a curve is broken where its evaluation fails (TraceCurve's
  // `breakAtFailures`) rather than drawn along its zero line there. Off at
  // the start.
  bool Gaps() const { return gaps_; }
  const platform::Canvas& Canvas() const { return canvas_; }

  // "Inserisci F(x)": judges the text as typed (Latin-1 bytes); the Formula
  // replaces the last one, accepted or not.
  const fcalcd::Formula& Check(const std::string& typed);

  // "Inserisci X , Y": reads the four texts in the window's order, each
  // value stored before the next is read, then draws the plane. A text that
  // does not convert raises the run time's error at its field; the plane is
  // then not drawn and the curves stay.
  void EnterRange(const RangeTexts& texts, char decimalSeparator);

  // "Disegna Assi": the plane at the current range, over everything.
  void DrawAxes(char decimalSeparator);

  // "Cancella Funz.": what a repaint by the system does (the area shows
  // `windowColour`; font and brush go back to the plot area's), then the
  // plane at the current range. `showErased`, when given, runs in between,
  // so a window can show the erased area first.
  void Clear(QRgb windowColour, char decimalSeparator,
             const std::function<void()>& showErased = {});

  // "Disegna": traces the last formula over the picture and remembers it,
  // shown, in its colour. A run-time error stops the trace where it arose
  // and propagates; the curve is remembered all the same, as drawn up to
  // there.
  void TraceFormula();

  // The plane at the current range and every shown curve in order, each in
  // its colour: pixel for pixel what "Inserisci X , Y" with the range's own
  // texts and "Inserisci F(x)" and "Disegna" for each shown curve would
  // give. A run-time error of a curve stops that curve only; the first one
  // is raised once every curve has been drawn.
  void Redraw(char decimalSeparator);

  // A new view: reads the four texts as "Inserisci X , Y" does (a text that
  // does not convert raises its error there, and nothing is drawn), then
  // Redraw. The curves are kept.
  void EnterView(const RangeTexts& texts, char decimalSeparator);

  // Hides or shows curve `index` (of Curves()), and switches the colours;
  // neither draws: Redraw shows the change.
  void SetShown(std::size_t index, bool shown);
  void SetColours(bool colours) { colours_ = colours; }
  // Like the colours, these take effect with the next plane or curve drawn.
  void SetAxesAtOrigin(bool axesAtOrigin) { axesAtOrigin_ = axesAtOrigin; }
  void SetGaps(bool gaps) { gaps_ = gaps; }

private:
  void PlaneDrawnAfresh();
  // The plane in the chosen style, over everything.
  void DrawPlane(char decimalSeparator);

  PlaneGeometry geometry_;
  PlotRange range_;
  fcalcd::Formula formula_;
  TraceState trace_;
  std::vector<Curve> curves_;
  bool planeDrawn_ = false;
  bool colours_ = false;
  bool axesAtOrigin_ = false;
  bool gaps_ = false;
  platform::Canvas canvas_;
};

}  // namespace plot
