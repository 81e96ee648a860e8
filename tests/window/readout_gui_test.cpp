// The readout beside the plot area: the column's x, the row's y and the
// formula's value under the mouse; and where a rejected formula went wrong.
#include <QLabel>

#include "engine/fcalcd.h"
#include "readout.h"
#include "plot/scale.h"
#include "window_driver.h"

namespace {


class Readout : public WindowDriver {};

QString Lines(const char* x, const char* y, const char* value) {
  return QString::fromUtf8(x) + '\n' + QString::fromUtf8(y) + '\n' + QString::fromUtf8(value);
}

TEST_F(Readout, ShowsNothingUntilAPlaneIsDrawn) {
  EnterFormula("x");
  MoveOverPlot(300, 100);
  EXPECT_EQ(Reading(), "");
  Click(window->btnDisegna);  // a curve over the empty area is no plane
  MoveOverPlot(301, 100);
  EXPECT_EQ(Reading(), "");
  Click(window->btnAssi);
  MoveOverPlot(302, 100);
  EXPECT_NE(Reading(), "");
}

// Range -10 .. 10, y from -2 to 2: a column is 1/30, a row 4/450.
TEST_F(Readout, ReadsTheColumnsXTheRowsYAndTheValue) {
  EnterRange("10", "-10", "2", "0");
  EnterFormula("1/X");
  struct Case {
    int x, y;
    const char* text[3];
  };
  const Case cases[] = {
      // Column 29 is evaluated at -10 + 30/30, row 0 stands for 225 rows up.
      {29, 0, {"x = -9", "y = 2", "f(x) = -0,1111111111"}},
      {599, 449, {"x = 10", "y = -1,991111111", "f(x) = 0,1"}},
      {0, 225, {"x = -9,966666667", "y = 0", "f(x) = -0,1003344482"}},
      // Column 299 lies at 0 but for the rounding of 300 additions: 1/X
      // fails there, as the trace finds.
      {299, 224, {"x = -2,552125178E-14", "y = 0,008888888889", "f(x) = errore"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pixel " << c.x << ", " << c.y);
    MoveOverPlot(c.x, c.y);
    EXPECT_EQ(Reading(), Lines(c.text[0], c.text[1], c.text[2]));
  }
  EXPECT_TRUE(boxes.empty());
}

// The same x the trace uses: the readout's x of every column is the x the
// trace's accumulation reaches there.
TEST_F(Readout, XIsTheTracesXInEveryColumn) {
  EnterRange("6,28", "0", "1", "0");
  EnterFormula("x");
  const plot::Session& m = window->Session();
  const double step = plot::XStepFor(m.Geometry(), m.Range());
  double x = m.Range().XMin;
  for (int c = 0; c < 600; ++c) {
    x = plot::NextX(x, step);
    ASSERT_EQ(plot::ColumnX(m.Range(), step, c), x) << "column " << c;
  }
  Click(window->btnDisegna);
  EXPECT_EQ(m.Trace().CurrentX, plot::ColumnX(m.Range(), step, 600));
}

TEST_F(Readout, ShiftAndSeparatorFollowTheState) {
  // Rows of exactly 0.5; a shift of 1.5 rows is 2 by rounding half to even,
  // so the curve's 0 lies on row 223.
  EnterRange("1", "-1", "112,5", "0,75");
  EnterFormula("x");
  MoveOverPlot(0, 223);
  EXPECT_EQ(Reading(), Lines("x = -0,9966666667", "y = 0", "f(x) = -0,9966666667"));
  platform::SetDecimalSeparator('.');
  MoveOverPlot(0, 222);
  EXPECT_EQ(Reading(), Lines("x = -0.9966666667", "y = 0.5", "f(x) = -0.9966666667"));
}

TEST_F(Readout, RunTimeErrorsAreShownNotRaised) {
  EnterRange("1000", "0", "1", "0");
  EnterFormula("fact(x)");
  MoveOverPlot(100, 10);  // x = 168,3...: FACT(168) is finite
  EXPECT_TRUE(Reading().endsWith("f(x) = 2,526075745E302")) << Reading().toStdString();
  MoveOverPlot(299, 10);  // x = 500
  EXPECT_TRUE(Reading().endsWith("f(x): Floating point overflow")) << Reading().toStdString();

  // A y extent of 0: the plane is drawn, rows stand for no value.
  EnterRange("1", "0", "0", "0");
  MoveOverPlot(10, 10);
  EXPECT_EQ(Reading(), Lines("x = 0,01833333333", "y: Invalid floating point operation",
                             "f(x) = 1"));
  EXPECT_TRUE(boxes.empty());

  // Columns at the end of the double range; FACT of such x leaves the
  // 64-bit range.
  EnterRange("1,7976931348623157E308", "-1,7976931348623157E308", "1E308", "0");
  MoveOverPlot(599, 449);
  EXPECT_EQ(Reading(), Lines("x = 1,797693135E308", "y = -9,955555556E307",
                             "f(x): Invalid floating point operation"));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(Readout, FollowsTheCommandsAndClearsWhenTheMouseLeaves) {
  EnterRange("1", "-1", "1", "0");
  EnterFormula("x");
  MoveOverPlot(599, 0);
  EXPECT_EQ(Reading(), Lines("x = 1", "y = 1", "f(x) = 1"));
  EnterFormula("2*x");  // the mouse has not moved: the new formula reads at once
  EXPECT_EQ(Reading(), Lines("x = 1", "y = 1", "f(x) = 2"));
  LeavePlot();
  EXPECT_EQ(Reading(), "");
}

TEST_F(Readout, TellsWhereARejectedFormulaWentWrong) {
  struct Case {
    QString formula;
    QString where;
  };
  const Case cases[] = {
      {"sin(x))", "Errore al carattere 7: ')'"},
      {"x^2", "Errore al carattere 3: '2'"},
      {"2+", "Errore al carattere 2: '+'"},
      {"x + 1", "Errore al carattere 2: ' '"},
      {"-(x", QString::fromUtf8("Le parentesi aperte e chiuse non si bilanciano")},
      {"", QString::fromUtf8("La formula è vuota")},
      // Beyond Latin-1: the position counts the field's characters and
      // names the one typed.
      {QString::fromUtf8("x*π"), QString::fromUtf8("Errore al carattere 3: 'π'")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula.toStdString());
    Type(window->txtFunzione, c.formula);
    window->txtAsseXmin->setFocus();
    Click(window->btnInserisciFn);
    EXPECT_EQ(window->lblErroreFormula->text(), c.where);
    // The check itself behaves as without the message.
    EXPECT_EQ(window->txtValidita->text(), "F(x) errata");
    EXPECT_EQ(QApplication::focusWidget(), window->txtFunzione);
    EXPECT_EQ(window->txtFunzione->selectedText(), c.formula);
  }
  EnterFormula("sin(x)");
  EXPECT_EQ(window->txtValidita->text(), "F(x) esatta");
  EXPECT_EQ(window->lblErroreFormula->text(), "");
}

// A character the font would draw as a box, or not at all, is shown so
// that it can be seen: a control character as an escape (the byte the
// check read), a character of two UTF-16 units whole, one with no face by
// its code point.
TEST_F(Readout, ShowsInvisibleCharactersSoTheyCanBeSeen) {
  struct Case {
    QString formula;
    QString where;
  };
  const Case cases[] = {
      {"x\t+1", "Errore al carattere 2: '\\t'"},
      {"x+\n", "Errore al carattere 3: '\\n'"},
      {QString::fromUtf8("x+\x1B]0;x\x07"), "Errore al carattere 3: '\\x1B'"},
      {QString::fromUtf8("x\x7F"), "Errore al carattere 2: '\\x7F'"},
      {QString::fromUtf8("x\u0085"), "Errore al carattere 2: '\\x85'"},
      {QString::fromUtf8("x\u200B+1"), "Errore al carattere 2: U+200B"},
      {QString::fromUtf8("x\u2028"), "Errore al carattere 2: U+2028"},
      {QString::fromUtf8("x*\U0001F600"), QString::fromUtf8("Errore al carattere 3: '\U0001F600'")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula.toStdString());
    window->txtFunzione->setText(c.formula);
    Click(window->btnInserisciFn);
    EXPECT_EQ(window->lblErroreFormula->text(), c.where);
  }
}

// The readout stands apart from the controls: out of the tab order, and
// no child of the panel that holds the 37.
TEST_F(Readout, TakesNoFocusAndIsNoneOfTheControls) {
  for (QLabel* label : {window->lblLettura, window->lblErroreFormula}) {
    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
    EXPECT_NE(label->parent(), window->Content());
    EXPECT_GE(label->geometry().left(), 104 + 600);  // right of the plot area
    EXPECT_GE(label->geometry().top(), 240);         // below the function list
  }
  EXPECT_EQ(window->Content()->children().size(), 37);
}

}  // namespace
