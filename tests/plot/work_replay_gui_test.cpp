// A work replayed into a session gives what its commands typed by hand
// give: the same pixels, curves and formula judged last, the first curve
// stopped by a run-time error told once the rest is drawn; and a replay
// cancelled stops before its next curve.
#include <gtest/gtest.h>

#include <QImage>
#include <atomic>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "numeric/float_errors.h"
#include "platform/fonts.h"
#include "plot/session.h"
#include "plot/work_replay.h"

namespace {

using namespace plot;

constexpr QRgb kWindowColour = qRgb(240, 240, 240);

struct Case {
  const char* name;
  WorkPlane plane;
  RangeTexts view;
  std::vector<WorkCurve> curves;
  std::optional<std::string> judged;
  bool rejected;   // the check rejects one of its formulas
  bool overflows;  // a curve stops on an overflow
};

// The commands as the buttons run them, one after the other.
Session ByHand(const Case& c) {
  Session session(PlaneGeometryFor(600, 450), kWindowColour);
  session.SetColours(true);
  if (c.plane == WorkPlane::View) session.EnterRange(c.view, ',');
  if (c.plane == WorkPlane::Axes) session.DrawAxes(',');
  bool anyHidden = false;
  for (const WorkCurve& curve : c.curves) {
    session.Check(curve.typed);
    try {
      session.TraceFormula();
    } catch (const std::exception&) {
    }
    anyHidden = anyHidden || !curve.shown;
  }
  if (anyHidden) {
    for (std::size_t i = 0; i < c.curves.size(); ++i)
      if (!c.curves[i].shown) session.SetShown(i, false);
    try {
      session.Redraw(',');
    } catch (const std::exception&) {
    }
  }
  if (c.judged) session.Check(*c.judged);
  return session;
}

TEST(WorkReplay, DrawsWhatTheCommandsTypedByHandDraw) {
  const Case cases[] = {
      {"a view, a curve hidden, one rejected, another judged", WorkPlane::View,
       {"6,28", "-6,28", "1,5", "0,5"},
       {{"sin(x)", 0, true}, {"x^2", 1, true}, {"cos(x)", 2, false}},
       std::string("x/4"), true, false},
      // X*X overflows past 1E154; -0.25 is drawn all the same, after it.
      {"a curve stopped by an overflow", WorkPlane::View, {"1E200", "1E199", "1", "0"},
       {{"X*X", 0, true}, {"-0.25", 1, true}, {"X", 2, false}}, std::nullopt, false, true},
      {"the axes", WorkPlane::Axes, {}, {{"x^(3)", 0, true}}, std::string("x^(3)"), false,
       false},
      {"no plane", WorkPlane::None, {}, {{"tan(x)", 0, true}}, std::nullopt, false, false},
      {"nothing but a formula judged", WorkPlane::None, {}, {}, std::string("sin("), true,
       false},
  };
  platform::InstallFontSubstitutes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Work work;
    work.colours = true;
    work.plane = c.plane;
    if (c.plane == WorkPlane::View) work.current = c.view;
    work.curves = c.curves;
    work.judged = c.judged;
    Session replayed(PlaneGeometryFor(600, 450), kWindowColour);
    replayed.SetColours(true);
    WorkReplayed notes;
    ASSERT_TRUE(ReplayWork(work, replayed, ',', notes));

    const Session typed = ByHand(c);
    EXPECT_EQ(replayed.Canvas().Image(), typed.Canvas().Image());
    ASSERT_EQ(replayed.Curves().size(), typed.Curves().size());
    for (std::size_t i = 0; i < typed.Curves().size(); ++i) {
      EXPECT_EQ(replayed.Curves()[i].formula.Typed(), typed.Curves()[i].formula.Typed());
      EXPECT_EQ(replayed.Curves()[i].shown, typed.Curves()[i].shown);
    }
    EXPECT_EQ(replayed.Formula().Typed(), typed.Formula().Typed());
    EXPECT_EQ(replayed.PlaneDrawn(), typed.PlaneDrawn());
    EXPECT_EQ(notes.judged, !c.curves.empty() || c.judged.has_value());
    EXPECT_EQ(notes.rejected, c.rejected);
    EXPECT_EQ(static_cast<bool>(notes.firstError), c.overflows);
    if (notes.firstError) {
      EXPECT_THROW(std::rethrow_exception(notes.firstError), numeric::EOverflow);
    }
  }
}

TEST(WorkReplay, StopsBeforeTheNextCurveOnceCancelled) {
  platform::InstallFontSubstitutes();
  Work work;
  work.plane = WorkPlane::View;
  work.current = RangeTexts{"1", "0", "1", "0"};
  work.curves = {{"x", 0, true}, {"x/2", 1, true}};
  Session session(PlaneGeometryFor(600, 450), kWindowColour);
  WorkReplayed notes;
  const std::atomic<bool> cancel{true};
  EXPECT_FALSE(ReplayWork(work, session, ',', notes, &cancel));
  EXPECT_TRUE(session.Curves().empty());
  EXPECT_FALSE(notes.judged);
}

}  // namespace
