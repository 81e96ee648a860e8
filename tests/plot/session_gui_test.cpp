// The session: its commands are the buttons' commands, it remembers the
// curves of the current plane, and Redraw gives the pixels that pressing the
// buttons again by hand gives.
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "numeric/float_errors.h"
#include "platform/fonts.h"
#include "plane_pixels.h"
#include "plot/curve_colours.h"
#include "plot/session.h"

namespace {

using namespace plot;

constexpr QRgb kWindowColour = qRgb(240, 240, 240);

class SessionTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { platform::InstallFontSubstitutes(); }

  Session session{PlaneGeometryFor(600, 450), kWindowColour};

  void CheckAndTrace(const std::string& formula) {
    session.Check(formula);
    session.TraceFormula();
  }

  std::vector<std::string> CurveTexts() const {
    std::vector<std::string> texts;
    for (const Curve& curve : session.Curves()) texts.push_back(curve.formula.Typed());
    return texts;
  }
};

// What a user gets by typing the range and pressing the buttons once more,
// on a fresh plot area.
QImage ByHand(const RangeTexts& range, char separator, const std::vector<std::string>& formulas,
              bool colours = false) {
  Session fresh(PlaneGeometryFor(600, 450), kWindowColour);
  fresh.SetColours(colours);
  fresh.EnterRange(range, separator);
  for (const std::string& f : formulas) {
    fresh.Check(f);
    try {
      fresh.TraceFormula();
    } catch (const numeric::FloatError&) {
    }
  }
  return fresh.Canvas().Image();
}

TEST_F(SessionTest, StartsWithNothingDrawnAndNoFormula) {
  EXPECT_FALSE(session.PlaneDrawn());
  EXPECT_TRUE(session.Curves().empty());
  EXPECT_EQ(session.Formula().ExprText(), "");
  EXPECT_EQ(session.Formula().SyntaxError(), 0);
  EXPECT_EQ(session.Range().XMax, 1.0);
  EXPECT_EQ(session.Range().YMin, 0.0);
  EXPECT_EQ(plane_pixels::At(session.Canvas().Image(), 300, 200), kWindowColour & 0xffffffu);
}

TEST_F(SessionTest, CheckKeepsTheLastFormulaAcceptedOrNot) {
  EXPECT_TRUE(session.Check("sin(x)").Accepted());
  EXPECT_EQ(session.Formula().ExprText(), "$SIN(X)$");
  EXPECT_EQ(session.Check("x^2").SyntaxError(), 1);
  EXPECT_EQ(session.Formula().Typed(), "x^2");
  EXPECT_EQ(session.Formula().ExprText(), "$X^2$");
}

// Every curve traced since the plane was drawn, in order, rejected ones too;
// each of the three plane commands starts the list afresh.
TEST_F(SessionTest, RemembersTheCurvesOfThePlane) {
  session.EnterRange({"10", "-10", "2", "0"}, ',');
  CheckAndTrace("sin(x)");
  CheckAndTrace("x^2");  // rejected, traced all the same
  session.TraceFormula();
  EXPECT_EQ(CurveTexts(), (std::vector<std::string>{"sin(x)", "x^2", "x^2"}));

  const struct {
    const char* name;
    void (*command)(Session&);
  } planeCommands[] = {
      {"Inserisci X , Y", [](Session& s) { s.EnterRange({"5", "-5", "1", "0"}, ','); }},
      {"Disegna Assi", [](Session& s) { s.DrawAxes(','); }},
      {"Cancella Funz.", [](Session& s) { s.Clear(kWindowColour, ','); }},
  };
  for (const auto& c : planeCommands) {
    SCOPED_TRACE(c.name);
    CheckAndTrace("x");
    ASSERT_FALSE(session.Curves().empty());
    c.command(session);
    EXPECT_TRUE(session.Curves().empty());
  }
}

// A range that does not convert draws no plane: the curves and the picture
// stay, and the fields before the failing one are stored.
TEST_F(SessionTest, ARangeThatFailsKeepsThePlaneAndItsCurves) {
  session.EnterRange({"10", "-10", "2", "0"}, ',');
  CheckAndTrace("x");
  const QImage before = session.Canvas().Image();
  EXPECT_THROW(session.EnterRange({"3", "0.5", "1", "0"}, ','), numeric::EConvertError);
  EXPECT_EQ(session.Range().XMax, 3.0);
  EXPECT_EQ(session.Range().XMin, -10.0);
  EXPECT_EQ(CurveTexts(), std::vector<std::string>{"x"});
  EXPECT_EQ(session.Canvas().Image(), before);
}

// Cancella shows the erased area (the window's colour) before the plane.
TEST_F(SessionTest, ClearShowsTheErasedAreaFirst) {
  session.DrawAxes(',');
  QRgb shown = 0;
  session.Clear(qRgb(1, 2, 3), ',', [&] { shown = plane_pixels::At(session.Canvas().Image(), 300, 200); });
  EXPECT_EQ(shown, qRgb(1, 2, 3) & 0xffffffu);
  EXPECT_EQ(plane_pixels::At(session.Canvas().Image(), 300, 200), plane_pixels::kBlack & 0xffffffu);
}

TEST_F(SessionTest, RedrawGivesThePixelsOfPressingTheButtonsAgain) {
  const struct {
    const char* name;
    RangeTexts range;
    char separator;
    std::vector<std::string> formulas;
    bool fails;
  } cases[] = {
      {"curves and a red shift", {"10", "-10", "2,5", "0,5"}, ',',
       {"sin(x)", "1/X", "2X", "SQRT(X)"}, false},
      {"point separator, reversed", {"-3", "3", "-1.5", "0.2"}, '.', {"EXP(X)", "TRONCA(X)"}, false},
      {"an overflow stops one curve", {"1e200", "1e199", "1", "0"}, '.', {"-0.25", "X*X", "X"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s(PlaneGeometryFor(600, 450), kWindowColour);
    // Another plane and curve first: Redraw must cover them.
    s.EnterRange({"1", "0", "1", "0"}, c.separator);
    s.Check("x*x");
    s.TraceFormula();
    s.EnterRange(c.range, c.separator);
    for (const std::string& f : c.formulas) {
      s.Check(f);
      try {
        s.TraceFormula();
      } catch (const numeric::FloatError&) {
      }
    }
    s.Check("x*0");  // the formula last checked is no curve until traced
    if (c.fails)
      EXPECT_THROW(s.Redraw(c.separator), numeric::FloatError);
    else
      EXPECT_NO_THROW(s.Redraw(c.separator));
    EXPECT_EQ(s.Canvas().Image(), ByHand(c.range, c.separator, c.formulas));
    EXPECT_EQ(s.Curves().size(), c.formulas.size());
    EXPECT_EQ(s.Formula().Typed(), "x*0");
  }
}

// A new view keeps the curves and traces the shown ones again: the pixels
// of typing its range and pressing "Disegna" for each shown curve.
TEST_F(SessionTest, AViewKeepsTheCurvesAndTracesTheShownOnesAgain) {
  session.EnterRange({"10", "-10", "2", "0"}, ',');
  for (const char* f : {"sin(x)", "x/4", "1/X"}) CheckAndTrace(f);
  session.Check("x*0");
  session.SetShown(1, false);
  const RangeTexts view{"3", "-4,5", "1,25", "0,5"};
  session.EnterView(view, ',');
  EXPECT_EQ(session.Canvas().Image(), ByHand(view, ',', {"sin(x)", "1/X"}));
  EXPECT_EQ(CurveTexts(), (std::vector<std::string>{"sin(x)", "x/4", "1/X"}));
  EXPECT_EQ(session.Formula().Typed(), "x*0");
  EXPECT_EQ(session.Range().XMin, -4.5);

  session.SetShown(1, true);
  session.Redraw(',');
  EXPECT_EQ(session.Canvas().Image(), ByHand(view, ',', {"sin(x)", "x/4", "1/X"}));

  // A view the fields cannot read draws nothing and keeps the curves.
  const QImage before = session.Canvas().Image();
  EXPECT_THROW(session.EnterView({"1", "0.5", "1", "0"}, ','), numeric::EConvertError);
  EXPECT_EQ(session.Canvas().Image(), before);
  EXPECT_EQ(session.Curves().size(), 3u);
}

// With colours on, the k-th curve of the plane takes the k-th colour of the
// palette, black first; its zero line stays black, or red with a shift.
// Switched off, the curves are black again, as they have always been.
TEST_F(SessionTest, ColoursGoByTheCurvesPlaceInThePlane) {
  // XStep 1/8 and YScale 1/2: a constant v lies on row 225 - 2v; the shift
  // of 20 moves every curve 40 rows up and its zero line to row 185.
  const RangeTexts exact{"75", "0", "112,5", "20"};
  session.SetColours(true);
  session.EnterRange(exact, ',');
  const std::vector<std::string> constants = {"-60", "-50", "-40", "-30", "-20",
                                              "-10", "0",   "10",  "20"};
  for (const std::string& c : constants) CheckAndTrace(c);
  const QImage& picture = session.Canvas().Image();
  for (std::size_t k = 0; k < constants.size(); ++k) {
    SCOPED_TRACE(constants[k]);
    const int row = 185 - 2 * std::stoi(constants[k]);
    if (row == 185) continue;  // the zero line is drawn over it
    EXPECT_EQ(plane_pixels::At(picture, 400, row), kCurvePalette[k % kCurvePalette.size()] & 0xffffffu);
  }
  EXPECT_EQ(plane_pixels::At(picture, 400, 185), plane_pixels::kRed & 0xffffffu);

  session.SetShown(0, false);  // the others keep their colours
  session.Redraw(',');
  EXPECT_EQ(plane_pixels::At(session.Canvas().Image(), 400, 305), plane_pixels::kWhite & 0xffffffu);
  EXPECT_EQ(plane_pixels::At(session.Canvas().Image(), 400, 285), kCurvePalette[1] & 0xffffffu);

  session.SetShown(0, true);
  session.SetColours(false);
  session.Redraw(',');
  EXPECT_EQ(session.Canvas().Image(), ByHand(exact, ',', constants));
}

}  // namespace
