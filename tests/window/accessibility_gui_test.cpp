// The window for a student who cannot see the plot: every widget and
// command named in Italian, the plot area describing what is drawn, the
// verdict heard when it changes, and a curve explored from the keyboard,
// point by point and from one of the study's points to the next.
#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QRegularExpression>
#include <cmath>
#include <functional>

#include "accessibility.h"
#include "desktop_look.h"
#include "window/curve_panel.h"
#include "study_panel.h"
#include "study_runner.h"
#include "window_driver.h"

namespace {

// Words of Qt's or of English that would give a name away as nobody's
// choice for this window.
bool LooksItalian(const QString& name) {
  static const QRegularExpression english(
      QStringLiteral("\\b(the|and|of|scroll|page|tab|button|label|widget|viewport|line|"
                     "up|down|left|right|qt_\\w*)\\b"),
      QRegularExpression::CaseInsensitiveOption);
  return !english.match(name).hasMatch();
}

double Read(const QString& number) { return QString(number).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); }

class Accessibility : public WindowDriver {
protected:
  utracciax::PlotArea* Plot() { return window->pntPianoCartesiano; }
  QString Description() { return Plot()->accessibleDescription(); }
  QString Said() { return Plot()->accessibleName(); }

  void Draw(const QString& formula) {
    EnterFormula(formula);
    Click(window->btnDisegna);
  }

  void Study() {
    QTest::keyClick(window->txtFunzione, Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Studies().Studying(); }, 30'000));
  }

  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
  }

};

TEST_F(Accessibility, EveryWidgetAndCommandHasAnItalianName) {
  // Everything made, the study's rows and the legend's too.
  EnterRange("2", "-2", "4", "0");
  Draw("x^(2)");
  Study();
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(face, nullptr);
    const QString name = face->text(QAccessible::Name);
    const QString who = widget->objectName() + QStringLiteral(" (") +
                        QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(')');
    EXPECT_FALSE(name.isEmpty()) << who.toStdString();
    EXPECT_NE(name, widget->objectName()) << who.toStdString();
    EXPECT_TRUE(LooksItalian(name)) << who.toStdString() << ": " << name.toStdString();
  }
  // The fields say what they are for; the range fields which separator.
  EXPECT_EQ(window->txtFunzione->accessibleName(), "Formula f(x)");
  EXPECT_TRUE(window->txtFunzione->accessibleDescription().contains("sin(x)"));
  for (QLineEdit* field : {window->txtAsseXmax, window->txtAsseXmin, window->txtAsseYmax,
                           window->txtSpostamentoY})
    EXPECT_TRUE(field->accessibleDescription().endsWith("i decimali con la virgola"))
        << field->objectName().toStdString();
  EXPECT_EQ(window->btnInserisciXY->accessibleName(), "Inserisci X, Y");
  // The plot area stays out of the 37 controls' tab order.
  EXPECT_EQ(Plot()->focusPolicy(), Qt::NoFocus);

  // Every command has a name and says what it does; no key of a command is
  // an access key of the window.
  QList<QKeySequence> accessKeys;
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
    if (const QKeySequence key = QKeySequence::mnemonic(button->text()); !key.isEmpty())
      accessKeys << key;
  ASSERT_GE(accessKeys.size(), 6);
  QList<QKeySequence> commandKeys;
  for (QAction* action : window->findChildren<QAction*>()) {
    if (action->isSeparator()) continue;
    EXPECT_FALSE(action->text().isEmpty()) << action->objectName().toStdString();
    EXPECT_TRUE(LooksItalian(action->text())) << action->text().toStdString();
    if (action->objectName().startsWith("act")) {
      EXPECT_FALSE(action->statusTip().isEmpty()) << action->objectName().toStdString();
    }
    for (const QKeySequence& key : action->shortcuts()) {
      EXPECT_FALSE(accessKeys.contains(key)) << key.toString().toStdString();
      EXPECT_FALSE(commandKeys.contains(key)) << key.toString().toStdString();
      commandKeys << key;
    }
  }
  EXPECT_EQ(window->actEsploraCurva->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+T")));
  EXPECT_TRUE(Plot()->actions().contains(window->actEsploraCurva));
}

TEST_F(Accessibility, PlotDescriptionNamesTheRangeEachCurveAndTheStudy) {
  EXPECT_EQ(Description(), QString::fromUtf8("Piano cartesiano non ancora disegnato."));
  QTest::mouseClick(window->tabPannello->ColoursBox(), Qt::LeftButton);
  EnterRange("3,14", "-3,14", "1,5", "0,5");
  EXPECT_EQ(Description(), "x da -3,14 a 3,14, y da -1,5 a 1,5, spostamento 0,5. Nessuna curva.");
  Draw("sin(x)");
  Draw("x/4");
  Draw("sin(x");  // rejected, traced all the same
  EXPECT_EQ(Description(), "x da -3,14 a 3,14, y da -1,5 a 1,5, spostamento 0,5. "
                           "Curva 1, nero: sin(x). Curva 2, blu: x/4. "
                           "Curva 3, vermiglio: sin(x (errata).");
  window->ShowCurve(0, false);
  EXPECT_TRUE(Description().contains("Curva 1, nero: sin(x) (nascosta)."));

  EnterFormula("x/4");
  Study();
  EXPECT_TRUE(Description().contains("Punti dello studio: ")) << Description().toStdString();
  EXPECT_TRUE(Description().contains("zero in x = 0")) << Description().toStdString();
  Click(window->btnAssi);
  EXPECT_EQ(Description(), "x da -3,14 a 3,14, y da -1,5 a 1,5, spostamento 0,5. Nessuna curva.");
}

// The verdict's field carries it in its name, so that its change is heard
// (Qt tells a screen reader of a new name; the offscreen platform has none
// to tell, so the name is what is checked here).
TEST_F(Accessibility, TheVerdictIsHeardWhenItChanges) {
  EXPECT_EQ(window->txtValidita->accessibleName(), "Verdetto sulla formula");
  for (const auto& [formula, verdict] : {std::pair{"sin(x)", "F(x) esatta"},
                                         std::pair{"sin(x", "F(x) errata"}}) {
    EnterFormula(formula);
    EXPECT_EQ(window->txtValidita->accessibleName(),
              QStringLiteral("Verdetto sulla formula: ") + verdict);
  }
}

// A curve explored from the keyboard: what is said at the start, after
// the keys, and that the picture never changes.
struct TraceCase {
  const char* name;
  QStringList range;  // X max, X min, Y, shift
  const char* formula;
  bool study;
  std::vector<int> keys;  // after Ctrl+Shift+T
  // What is said last, as a pattern, and whether the ring is shown (where
  // "Disegna" drew the column: a point not computed on the zero line).
  const char* said;
  bool ringShown;
};

const TraceCase kTraces[] = {
    {"sin at the y axis", {"3,14", "-3,14", "1,5", "0"}, "sin(x)", false, {},
     "^Piano cartesiano: Esplora la curva 1, nero, sin\\(x\\): .* Esc per uscire\\. "
     "x = (?<x>\\S+); f\\(x\\) = (?<f>\\S+)$",
     true},
    {"sin three columns right", {"3,14", "-3,14", "1,5", "0"}, "sin(x)", false,
     {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Right},
     "^Piano cartesiano: x = (?<x>\\S+); f\\(x\\) = (?<f>\\S+)$", true},
    {"ln where it is not computed", {"2", "-2", "2", "0"}, "ln(x)", false, {Qt::Key_Home},
     "^Piano cartesiano: x = -1,99\\d*; f non è calcolata$", true},  // on the zero line, as drawn
    {"ln at the right end", {"2", "-2", "2", "0"}, "ln(x)", false, {Qt::Key_End},
     "^Piano cartesiano: x = 2; f\\(x\\) = 0,6931471806$", true},
    {"x squared, Page Down to its minimum", {"2", "-2", "4", "0"}, "x^(2)", true,
     {Qt::Key_Home, Qt::Key_PageDown},
     "^Piano cartesiano: .*minimo relativo.*: x = -?0; f\\(x\\) = 0$", true},
    {"no study shown", {"2", "-2", "4", "0"}, "x^(2)", false, {Qt::Key_PageDown},
     "^Piano cartesiano: Nessuno studio mostrato\\. x = ", true},
};

TEST_F(Accessibility, TraceModeSaysEachPoint) {
  for (const TraceCase& c : kTraces) {
    SCOPED_TRACE(c.name);
    EnterRange(c.range[0], c.range[1], c.range[2], c.range[3]);
    Draw(QString::fromLatin1(c.formula));
    if (c.study) Study();
    const QImage before = window->PlotImage();
    QLineEdit* focusBefore = window->txtAsseXmax;
    focusBefore->setFocus();
    Key(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(window->Tracing());
    EXPECT_TRUE(Plot()->hasFocus());
    for (int key : c.keys) Key(key);
    const QRegularExpressionMatch said =
        QRegularExpression(QString::fromUtf8(c.said)).match(Said());
    EXPECT_TRUE(said.hasMatch()) << Said().toStdString();
    if (!said.captured("f").isEmpty()) {
      // The value said is the curve's at the x said, to the 10 digits said.
      const double x = Read(said.captured("x"));
      EXPECT_NEAR(Read(said.captured("f")), std::sin(x), 1e-9 + 1e-9 * std::abs(x));
    }
    EXPECT_EQ(Plot()->TracePoint().has_value(), c.ringShown);
    // The readout shows the same point, one quantity a line.
    EXPECT_TRUE(Reading().startsWith("Curva 1: ")) << Reading().toStdString();
    // Over the picture, never in it.
    EXPECT_EQ(window->PlotImage(), before);

    Key(Qt::Key_Escape);
    EXPECT_FALSE(window->Tracing());
    EXPECT_EQ(Said(), "Piano cartesiano");
    EXPECT_FALSE(Plot()->TracePoint().has_value());
    EXPECT_EQ(QApplication::focusWidget(), focusBefore);
    Click(window->btnCancella);
  }
}

// Arrows step one column: the x said moves by the trace's own step.
TEST_F(Accessibility, ArrowsStepOneColumnAlongTheSelectedCurve) {
  EnterRange("3", "-3", "4", "0");
  Draw("x");
  Draw("x^(2)");
  window->tabPannello->SelectCurve(0);  // the first, not the last
  Key(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  const QRegularExpression point(QStringLiteral("x = (\\S+); f\\(x\\) = (\\S+)$"));
  std::vector<double> xs;
  for (int step = 0; step < 3; ++step) {
    const QRegularExpressionMatch m = point.match(Said());
    ASSERT_TRUE(m.hasMatch()) << Said().toStdString();
    xs.push_back(Read(m.captured(1)));
    EXPECT_DOUBLE_EQ(Read(m.captured(2)), xs.back());  // f(x) = x: the first curve
    Key(Qt::Key_Right);
  }
  EXPECT_NEAR(xs[1] - xs[0], 0.01, 1e-9);
  EXPECT_NEAR(xs[2] - xs[1], 0.01, 1e-9);
}

}  // namespace

namespace {

// The notes' colours on the desktop's face: kept where they read, the
// desktop's text colour where a dark palette would swallow them.
TEST(ReadableOn, KeepsAColourOnlyWhereItReads) {
  const QColor white(255, 255, 255), black(0, 0, 0), face(240, 240, 240), dark(30, 30, 30);
  struct Case {
    QRgb colour;
    QColor background;
    bool kept;
  };
  const Case cases[] = {
      {qRgb(255, 0, 0), face, true},       // the formula's fault, as it has been
      {qRgb(128, 0, 0), face, true},       // "Formula modificata"
      {qRgb(200, 0, 200), white, true},    // the study's rows with a point
      {qRgb(128, 0, 0), dark, false},      // maroon on a dark face
      {qRgb(0, 0, 255), black, false},     // blue on black
      {qRgb(255, 255, 0), white, false},   // yellow on white
  };
  for (const Case& c : cases)
    EXPECT_EQ(utracciax::ReadableOn(c.colour, c.background, Qt::green),
              c.kept ? QColor(c.colour) : QColor(Qt::green))
        << QColor(c.colour).name().toStdString() << " on " << c.background.name().toStdString();
}

}  // namespace
