// Help beside a rejected formula: the hint, the form probably meant, and
// "Usa" (Alt+U) putting it into the field for the user to judge.
#include <QLabel>
#include <QPushButton>

#include "formula_help.h"
#include "window_driver.h"

namespace {

class FormulaHelpTest : public WindowDriver {
protected:
  utracciax::FormulaHelp& Help() { return *window->formulaHelp; }
};

TEST_F(FormulaHelpTest, AStudentIsToldWhatToWriteAndTakesItWithOneKey) {
  EnterFormula("x^2+2x");
  EXPECT_EQ(window->txtValidita->text(), "F(x) errata");
  EXPECT_EQ(Help().lblSuggerimento->text(), QString::fromUtf8("Dopo ^ serve una parentesi: X^(2)"));
  EXPECT_EQ(Help().lblForseIntendevi->text(), "Forse intendevi: X^(2)+2*X");
  ASSERT_TRUE(Help().btnUsa->isVisible());
  EXPECT_EQ(Help().btnUsa->focusPolicy(), Qt::NoFocus);  // out of the tab order

  QTest::keyClick(window->txtFunzione, Qt::Key_U, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->txtFunzione->text() != "x^2+2x"; }));
  // Typed into the field, not judged: the verdict is still the old one.
  EXPECT_EQ(window->txtFunzione->text(), "X^(2)+2*X");
  EXPECT_EQ(window->txtValidita->text(), "F(x) errata");
  EXPECT_EQ(window->Session().Formula().Typed(), "x^2+2x");

  Click(window->btnInserisciFn);
  EXPECT_EQ(window->txtValidita->text(), "F(x) esatta");
  EXPECT_EQ(Help().lblSuggerimento->text(), "");
  EXPECT_FALSE(Help().btnUsa->isVisible());
}

TEST_F(FormulaHelpTest, AHintWithoutASuggestionShowsNoButton) {
  EnterFormula("x2");  // X*2 or X^(2)? not guessed
  EXPECT_NE(Help().lblSuggerimento->text(), "");
  EXPECT_EQ(Help().lblForseIntendevi->text(), "");
  EXPECT_FALSE(Help().btnUsa->isVisible());
}

}  // namespace
