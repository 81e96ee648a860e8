// The main window driven like a user: typing into the fields, clicking the
// buttons, reading the verdict, the focus, the error box's text and the
// pixels of the plot area.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "window/error_box.h"
#include "engine/fcalcd.h"
#include "platform/fonts.h"
#include "window/frm_funzioni.h"
#include "platform/locale_separator.h"
#include "plot/plane.h"
#include "plane_pixels.h"
#include "window_driver.h"

namespace {

using namespace utracciax;
using namespace plot;
using plane_pixels::kBlack;
using plane_pixels::kRed;
using plane_pixels::kSkyBlue;
using plane_pixels::kWhite;

// Fixture for the tests below: each test gets a fresh window with the comma as separator, and
// empty boxes and halts. The helpers build reference pictures on a canvas of their own, so tests
// can compare the whole plot area pixel by pixel.
class Window : public WindowDriver {
protected:
  // The plane as DrawGrid draws it for `range` on the window's plot area.
  QImage Plane(const PlotRange& range) const {
    // The background takes the window's own colour, because the pictures are compared whole and a
    // different fill would fail at every blank pixel.
    platform::Canvas canvas(600, 450, window->WindowColour().rgb());
    // The separator is read at the moment of the call, so a test that switches it has to build its
    // reference picture after the switch.
    DrawGrid(canvas, PlaneGeometryFor(600, 450), range, platform::DecimalSeparator());
    return canvas.Image();
  }

  // The plot area before anything is drawn: a canvas of the same size and background, with no
  // stroke on it.
  QImage Blank() const {
    return platform::Canvas(600, 450, window->WindowColour().rgb()).Image();
  }

  // Handed out by reference. A test that wants to compare with an earlier picture first copies it
  // into a QImage of its own, or it would compare the current picture with itself.
  const QImage& Picture() const { return window->PlotImage(); }

  // Whether the plot area gets painted on the screen after `action`.
  bool Repainted(const std::function<void()>& action) {
    // Counts the paint events on their way to the plot area. Returning false lets each one
    // through, so the widget still paints as usual.
    struct PaintCounter : QObject {
      int paints = 0;
      bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
      }
    } counter;
    // Paints still pending from earlier steps are delivered before the filter is in place, so they
    // are not put down to the action.
    QApplication::processEvents();
    window->pntPianoCartesiano->installEventFilter(&counter);
    action();
    // A widget asked to update is painted later, from the event loop, so the events run once more
    // while the filter is still installed.
    QApplication::processEvents();
    window->pntPianoCartesiano->removeEventFilter(&counter);
    return counter.paints > 0;
  }
  // Null when no widget of the application has the focus, as when the window is not active; SetUp
  // waits for activation for that reason.
  QWidget* Focus() const { return QApplication::focusWidget(); }
};

TEST_F(Window, HasItsControlsAtTheirPlacesWithTheirCaptions) {
  struct Control {
    const char* name;
    int left, top, width, height;  // a width of 0: a label, sized to its text
    const char* caption;
  };
  // A null caption skips the text check, while an empty one demands an empty text. The plot area
  // has no text to compare, and the text of lblNome is not fixed here.
  const Control controls[] = {
      {"pntPianoCartesiano", 104, 128, 600, 450, nullptr},
      {"txtFunzione", 104, 96, 601, 27, ""},
      {"btnInserisciFn", 8, 128, 81, 33, "&Inserisci F(x)"},
      {"txtValidita", 8, 168, 81, 21, ""},
      {"txtAsseXmax", 8, 232, 81, 21, ""},
      {"txtAsseXmin", 8, 272, 81, 21, ""},
      {"txtAsseYmax", 8, 312, 81, 21, ""},
      {"btnInserisciXY", 8, 384, 81, 41, "I&nserisci   X , Y"},
      {"btnDisegna", 8, 440, 81, 41, "&Disegna"},
      {"btnCancella", 8, 496, 81, 25, "&Cancella Funz."},
      {"btnEsci", 8, 536, 81, 41, "&Esci"},
      {"txtSpostamentoY", 8, 352, 81, 21, "0"},
      {"btnAssi", 8, 56, 81, 33, "Disegna &Assi"},
      {"lblFunzioni", 136, 32, 0, 0, "Programma di sviluppo di Funzioni ad una variabile y=f(x)"},
      {"lblFunzioni8", 216, 56, 0, 0, "con la possibiltà di sovrapposizione di più tracciati "},
      {"lblFunzioni16", 152, 72, 0, 0,
       "(scrivendo in sequenza più funzioni ma mantenendo fisse le coordinate)"},
      {"lblFunzioni7", 720, 96, 0, 0, "Oltre alle comuni espressioni algebriche,"},
      {"lblFunzione", 16, 104, 0, 0, "Scrivi la F(x):"},
      {"lblFunzioni1", 720, 112, 0, 0, "sono implementate le seguenti funzioni:"},
      {"lblFunzioni2", 720, 128, 0, 0, "sin(x); cos(x); tan(x); sinh(x); cosh(x); tanh(x);"},
      {"lblFunzioni3", 720, 144, 0, 0, "ln(x); log(x); log2(x); exp(x); sqr(x); sqrt(x); (x)^(x);"},
      {"lblFunzioni4", 720, 160, 0, 0, "arcsin(x); arccos(x); arctan(x);"},
      {"lblFunzioni6", 720, 176, 0, 0, "arcsinh(x); arccosh(x); arctanh(x);"},
      {"lblFunzioni5", 720, 192, 0, 0, "e combinazioni di esse,"},
      {"lblFunzioni9", 720, 208, 0, 0, "nonché la forma (x)^(x) che racchiude "},
      {"lblFunzioni10", 720, 224, 0, 0, "tutti gli esponenziali"},
      {"lblValX", 16, 200, 0, 0, "Valori di X:"},
      {"lblAsseXmax", 16, 216, 0, 0, "Asse X max:"},
      {"lblAsseXmin", 16, 256, 0, 0, "Asse X min:"},
      {"lblAsseYmax", 16, 296, 0, 0, "Asse Y:"},
      {"lblSpostamento", 8, 336, 0, 0, "Spostamento Y:"},
      {"lblFunzioni15", 8, 592, 0, 0, "PORRE MOLTA ATTENZIONE ALLA SCRITTURA DELLA FUNZIONE!"},
      {"lblFunzioni14", 8, 608, 0, 0,
       "la somma algebrica delle parentesi aperte e chiuse deve essere ZERO"},
      {"lblFunzioni12", 8, 624, 0, 0,
       "i decimali nella funzione sono rappresentati dal PUNTO \".\""},
      {"lblFunzioni13", 8, 640, 0, 0,
       "i decimali nelle coordinate sono rappresentia dalla VIRGOLA \",\""},
      {"lblFunzioni11", 8, 656, 0, 0,
       "Seguire le operazioni cliccando in sequenza sui tasti dall'alto verso il basso"},
      {"lblNome", 8, 680, 0, 0, nullptr},
  };
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8(" - #QrW# - Grafici di più funzioni"));
  // One child for each row of the table, so a control added to the content without a row fails
  // here, and one taken away fails in the loop as well. Only direct children count.
  EXPECT_EQ(window->Content()->children().size(), 37);
  for (const Control& c : controls) {
    SCOPED_TRACE(c.name);
    auto* widget = window->Content()->findChild<QWidget*>(QString::fromLatin1(c.name));
    // Stops the test on a missing control, since the checks after it dereference the pointer.
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->pos(), QPoint(c.left, c.top));
    if (c.width) {
      EXPECT_EQ(widget->size(), QSize(c.width, c.height));
    }
    if (!c.caption) continue;
    const QString caption = QString::fromUtf8(c.caption);
    // The cast gives null for another type, so of the three branches just the one matching the
    // control runs. The ampersands of the buttons' access keys are part of text() and so of the
    // captions compared.
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      EXPECT_EQ(edit->text(), caption);
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
      EXPECT_EQ(button->text(), caption);
      EXPECT_FALSE(button->isDefault());
      EXPECT_FALSE(button->autoDefault());
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      EXPECT_EQ(label->text(), caption);
      // Sized to the text: nothing of it is cut off.
      EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(caption));
    }
  }
  // Its wording is left open; it just has to say something.
  EXPECT_FALSE(window->lblNome->text().isEmpty());
}

TEST_F(Window, ControlsCarryTheLayoutsColoursAndFonts) {
  EXPECT_EQ(window->txtFunzione->palette().color(QPalette::Base), QColor(0, 255, 255));
  EXPECT_EQ(window->txtValidita->palette().color(QPalette::Base), QColor(255, 255, 0));
  for (QLineEdit* field : {window->txtAsseXmax, window->txtAsseXmin, window->txtAsseYmax,
                           window->txtSpostamentoY})
    EXPECT_EQ(field->palette().color(QPalette::Base), QColor(192, 220, 192));
  EXPECT_EQ(window->lblFunzioni->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(window->lblFunzioni8->palette().color(QPalette::WindowText), QColor(128, 0, 0));
  EXPECT_EQ(window->lblFunzioni2->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_EQ(window->lblFunzioni15->palette().color(QPalette::Window), QColor(255, 255, 0));
  // A label paints its palette's Window colour only when it fills its background, so the colour
  // check above proves nothing visible without this one.
  EXPECT_TRUE(window->lblFunzioni15->autoFillBackground());
  EXPECT_EQ(window->lblNome->palette().color(QPalette::Window), QColor(166, 202, 240));
  EXPECT_TRUE(window->lblNome->autoFillBackground());

  struct Font {
    QWidget* widget;
    int pixels;
    bool bold, italic;
  };
  const Font fonts[] = {
      {window->txtFunzione, 16, true, false},  {window->btnInserisciFn, 11, true, false},
      {window->btnDisegna, 11, true, false},   {window->btnEsci, 11, false, false},
      {window->lblFunzioni, 19, true, false},  {window->lblFunzioni7, 12, false, false},
      {window->lblFunzioni9, 13, true, false}, {window->lblFunzioni15, 11, true, true},
      {window->lblNome, 11, false, true},      {window->lblValX, 11, false, false},
  };
  for (const Font& f : fonts) {
    SCOPED_TRACE(f.widget->objectName().toStdString());
    // pixelSize() is -1 for a font set in points, so this also holds the fonts to sizes given in
    // pixels, which do not change with the screen's resolution.
    EXPECT_EQ(f.widget->font().pixelSize(), f.pixels);
    EXPECT_EQ(f.widget->font().bold(), f.bold);
    EXPECT_EQ(f.widget->font().italic(), f.italic);
  }
}

// The geometry checked here underlies the pixel positions in the later tests: ten cells of 60 by
// 45 pixels each way fill 600 by 450, with the centre at (300, 225).
TEST_F(Window, StartsEmptyWithTheFocusInTheFormulaField) {
  const PlaneGeometry& g = window->Session().Geometry();
  EXPECT_EQ(g.PlotWidth, 600);
  EXPECT_EQ(g.PlotHeight, 450);
  EXPECT_EQ(g.CellWidth, 60);
  EXPECT_EQ(g.CellHeight, 45);
  EXPECT_EQ(g.CentreX, 300);
  EXPECT_EQ(g.CentreY, 225);
  EXPECT_EQ(Focus(), window->txtFunzione);
  EXPECT_EQ(Picture(), Blank());
  // The widget shows the picture.
  EXPECT_EQ(window->pntPianoCartesiano->grab().toImage().convertToFormat(QImage::Format_RGB32),
            Picture());
  EXPECT_EQ(frmFunzioni, window.get());
}

TEST_F(Window, FormulaCheckShowsTheVerdictAndFocusesARejectedFormula) {
  // Accepted: the focus stays where it was.
  Type(window->txtFunzione, "sin(x)");
  // Puts the focus somewhere other than the formula, so that both staying there and moving away
  // can be told apart.
  window->txtAsseXmin->setFocus();
  // click() runs the button's action without a mouse press, which could itself move the focus.
  // What has the focus afterwards is then the action's doing.
  window->btnInserisciFn->click();
  EXPECT_EQ(window->txtValidita->text(), "F(x) esatta");
  EXPECT_EQ(Focus(), window->txtAsseXmin);
  EXPECT_EQ(window->Session().Formula().Typed(), "sin(x)");
  EXPECT_EQ(window->Session().Formula().SyntaxError(), 0);
  EXPECT_EQ(window->Session().Formula().ExprText(), "$SIN(X)$");

  // Rejected (also what a user types over the verdict is replaced): the
  // focus goes to the formula with its whole text selected.
  struct Case {
    QString formula;
    std::string exprText;
  };
  const Case rejected[] = {
      {"sin(x", "$SIN(X$"},
      {"", "$$"},
      // Outside Latin-1: a byte of no class, rejected all the same.
      {QString::fromUtf8("x€"), "$X?$"},
  };
  for (const Case& c : rejected) {
    Type(window->txtValidita, "scritto");
    Type(window->txtFunzione, c.formula);
    window->txtAsseXmin->setFocus();
    window->btnInserisciFn->click();
    EXPECT_EQ(window->txtValidita->text(), "F(x) errata");
    EXPECT_EQ(Focus(), window->txtFunzione);
    // For the empty formula both sides are empty, so there the focus check above is the one that
    // counts.
    EXPECT_EQ(window->txtFunzione->selectedText(), c.formula);
    EXPECT_EQ(window->Session().Formula().SyntaxError(), 1);
    // A rejected formula is still stored in its converted form, upper case between two $ marks;
    // the empty one leaves just the marks.
    EXPECT_EQ(window->Session().Formula().ExprText(), c.exprText);
  }
}

TEST_F(Window, RangeEntryDrawsThePlaneWithEitherSeparator) {
  EXPECT_TRUE(Repainted([&] { EnterRange("1", "-1", "1", "0"); }));
  EXPECT_TRUE(boxes.empty());
  // Y is entered as one number and used both ways: 1 gives YMax 1 and YMin -1. The values stand in
  // the order X max, X min, Y max, Y min, shift.
  EXPECT_EQ(Picture(), Plane({1, -1, 1, -1, 0}));
  // Column 300 is the centre axis and column 60 the first cell boundary. Row 100 lies between the
  // horizontal grid lines at 90 and 135, so neither pixel falls on a crossing.
  EXPECT_PIXEL(Picture(), 300, 100, kBlack);
  EXPECT_PIXEL(Picture(), 60, 100, kSkyBlue);

  // Switched while the window is open: the next entry must already follow it. SetUp puts the comma
  // back for the next test.
  platform::SetDecimalSeparator('.');
  EnterRange("6.28", "0", "1.5", "0.25");
  const PlotRange& r = window->Session().Range();
  EXPECT_EQ(r.XMax, 6.28);
  EXPECT_EQ(r.YMin, -1.5);
  EXPECT_EQ(r.YShift, 0.25);
  EXPECT_EQ(Picture(), Plane(r));
  // The widget shows what was drawn.
  QApplication::processEvents();
  // grab() renders the widget afresh. Its image is converted because QImage's comparison also
  // takes the pixel format into account.
  EXPECT_EQ(window->pntPianoCartesiano->grab().toImage().convertToFormat(QImage::Format_RGB32),
            Picture());
}

TEST_F(Window, EmptyXMaxIsReportedAndChangesNothing) {
  window->btnInserisciXY->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "'' is not a valid floating point value.");
  EXPECT_EQ(Picture(), Blank());
  // X max still has its starting value. One box, not four, shows that reading stops at the first
  // field that fails.
  EXPECT_EQ(window->Session().Range().XMax, 1.0);
}

// The fields are read in the order X max, X min, Y, and each is stored as soon as it converts.
// Here 5 is kept, 0.5 fails and leaves X min at 0, and the 3 typed for Y is never reached.
TEST_F(Window, ConversionErrorKeepsTheFieldsReadBeforeIt) {
  EnterRange("5", "0.5", "3", "0");  // the separator is a comma
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "'0.5' is not a valid floating point value.");
  const PlotRange& r = window->Session().Range();
  EXPECT_EQ(r.XMax, 5.0);
  EXPECT_EQ(r.XMin, 0.0);
  EXPECT_EQ(r.YMax, 1.0);
  // The starting Y min, 0. Had the Y field been taken, this would be -3.
  EXPECT_EQ(r.YMin, 0.0);
  EXPECT_EQ(Picture(), Blank());  // no plane drawn

  // Now both X fields convert and Y fails: 1E400 is beyond the largest double, about 1.8E308,
  // which gets a message of its own.
  EnterRange("5", "0", "1E400", "0");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], "Floating point overflow.");
  EXPECT_EQ(window->Session().Range().YMax, 1.0);
}

TEST_F(Window, PlaneCommandsDrawTheCurrentRangeWithoutReadingTheFields) {
  // Before any entry: the starting range.
  QTest::mouseClick(window->btnAssi, Qt::LeftButton);
  EXPECT_EQ(Picture(), Plane(PlotRange{}));

  // Typed but not entered, so the session must go on with its X max of 1 in the plane drawn next.
  Type(window->txtAsseXmax, "7");
  QTest::mouseClick(window->btnCancella, Qt::LeftButton);
  EXPECT_EQ(Picture(), Plane(PlotRange{}));
  EXPECT_EQ(window->Session().Range().XMax, 1.0);
  // Cancella puts the user back at the first range field, text selected.
  EXPECT_EQ(Focus(), window->txtAsseXmax);
  EXPECT_EQ(window->txtAsseXmax->selectedText(), "7");
}

TEST_F(Window, CurvesPileUpUntilThePlaneIsDrawnAgain) {
  // The numbers give whole pixels: 75 over 600 columns is 0.125 a column, and 225 over 450 rows is
  // 2 pixels a unit.
  EnterRange("75", "0", "112,5", "0");
  const QImage plane = Picture();
  EnterFormula("X");
  QTest::mouseClick(window->btnDisegna, Qt::LeftButton);
  EnterFormula("0-X");
  QTest::mouseClick(window->btnDisegna, Qt::LeftButton);
  // Column 599 at x = 75: rows 225 -+ 150.
  EXPECT_PIXEL(Picture(), 599, 75, kBlack);
  EXPECT_PIXEL(Picture(), 599, 375, kBlack);
  EXPECT_PIXEL(Picture(), 450, 225, kBlack);  // the zero line, on the axis
  // The trace ends one step of 0.125 beyond X max. Its state is that of the curve drawn last, 0-X,
  // hence the negative value.
  EXPECT_EQ(window->Session().Trace().CurrentX, 75.125);
  EXPECT_EQ(window->Session().Trace().LastY, -75.125);

  // Each of the three buttons must wipe the curves. The curve is drawn again before each one,
  // since the button before it left a bare plane, and btnInserisciXY finds the same range still in
  // the fields.
  for (QPushButton* redraw : {window->btnAssi, window->btnCancella, window->btnInserisciXY}) {
    QTest::mouseClick(window->btnDisegna, Qt::LeftButton);
    EXPECT_NE(Picture(), plane);
    QTest::mouseClick(redraw, Qt::LeftButton);
    EXPECT_EQ(Picture(), plane) << redraw->objectName().toStdString();
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(Window, ShiftedCurveGetsARedZeroLine) {
  EnterRange("75", "0", "112,5", "5");
  EnterFormula("X");
  QTest::mouseClick(window->btnDisegna, Qt::LeftButton);
  // At 2 pixels a unit the shift of 5 lifts everything by 10 rows: the zero line from 225 to 215,
  // and the curve's end from 75 to 65.
  EXPECT_PIXEL(Picture(), 450, 215, kRed);
  EXPECT_PIXEL(Picture(), 599, 65, kBlack);
}

TEST_F(Window, ZeroYExtentReportsTheErrorAndDrawsNothing) {
  struct Case {
    QString shift;
    std::string box;
  };
  // The curve starts at X = 0 with the value 0. With no shift that is zero over a zero extent, an
  // invalid operation; with a shift of 1 it is a nonzero number over zero, a division by zero.
  const Case cases[] = {
      {"0", "Invalid floating point operation."},
      {"1", "Floating point division by zero."},
  };
  EnterFormula("X");
  for (const Case& c : cases) {
    boxes.clear();
    EnterRange("1", "0", "0", c.shift);
    // Taken after the range entry, which draws the plane even for a zero extent. The comparison
    // below then shows that the failed trace left no stroke on it.
    const QImage plane = Picture();
    QTest::mouseClick(window->btnDisegna, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], c.box);
    EXPECT_EQ(Picture(), plane);
  }
}

TEST_F(Window, TraceStoppedHalfWayKeepsAndShowsItsColumns) {
  // One unit a column and 2 pixels a unit. At x = 461 the curve is 9.22E18 pixels high, still
  // within a signed 64-bit integer; at x = 462 it is 9.24E18, beyond the limit of about 9.223E18.
  // That is the column where the trace stops.
  EnterRange("600", "0", "112,5", "0");
  EnterFormula("X*10000000000000000");
  // The paint is watched around the failing click, because the strokes made before the error must
  // reach the screen too, not just the picture.
  EXPECT_TRUE(Repainted([&] { QTest::mouseClick(window->btnDisegna, Qt::LeftButton); }));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Invalid floating point operation.");
  EXPECT_EQ(window->Session().Trace().CurrentX, 462.0);
  EXPECT_PIXEL(Picture(), 0, 100, kBlack);  // the first stroke, heading up
}

TEST_F(Window, FarOutsideValuesDrawWithoutHanging) {
  EnterRange("1", "0", "1", "0");
  // At 225 pixels a unit the curve reaches about 2.25E14 pixels, far off the plot but within 64
  // bits, so unlike the test above no error is expected.
  EnterFormula("X*1000000000000");
  QTest::mouseClick(window->btnDisegna, Qt::LeftButton);
  EXPECT_TRUE(boxes.empty());
  EXPECT_PIXEL(Picture(), 0, 100, kBlack);
  // Row 225 is the horizontal axis, still intact well to the right of the one stroke that crosses
  // the plot.
  EXPECT_PIXEL(Picture(), 200, 225, kBlack);
}

TEST_F(Window, EsciEndsTheProgramWithCodeZero) {
  EnterRange("1", "-1", "1", "0");
  QTest::mouseClick(window->btnEsci, Qt::LeftButton);
  // The handler set in SetUp records the code instead of ending the process, so the test can go on
  // to check that there was exactly one halt.
  EXPECT_EQ(halts, std::vector<int>{0});
}

TEST_F(Window, TabWalksTheLayoutsOrderAndSelectsTheFieldsText) {
  // Gives the verdict field something to select. The range fields are empty here, where selected
  // and whole text agree anyway; the check has substance for this field and for the shift's "0".
  Type(window->txtValidita, "abc");
  window->txtFunzione->setFocus(Qt::MouseFocusReason);
  // The shift field comes after btnEsci, not beside the other range fields where it stands on the
  // window. The last step wraps round to the formula.
  const std::vector<QWidget*> order = {
      window->btnInserisciFn, window->txtValidita, window->txtAsseXmax, window->txtAsseXmin,
      window->txtAsseYmax,    window->btnInserisciXY, window->btnDisegna, window->btnCancella,
      window->btnEsci,        window->txtSpostamentoY, window->btnAssi,   window->txtFunzione};
  for (QWidget* next : order) {
    QTest::keyClick(Focus(), Qt::Key_Tab);
    // Stops at the first wrong step, since the next Tab goes to whatever has the focus and all
    // later steps would be off.
    ASSERT_EQ(Focus(), next) << "expected " << next->objectName().toStdString();
    if (auto* field = qobject_cast<QLineEdit*>(next)) {
      EXPECT_EQ(field->selectedText(), field->text()) << field->objectName().toStdString();
    }
  }
}

TEST_F(Window, ClickingIntoAFieldSelectsNothing) {
  Type(window->txtAsseXmin, "12345");
  window->txtFunzione->setFocus();
  // A point in the middle of the 81 by 21 field. Unlike arriving by Tab, a click leaves the text
  // unselected.
  QTest::mouseClick(window->txtAsseXmin, Qt::LeftButton, {}, QPoint(40, 10));
  EXPECT_EQ(Focus(), window->txtAsseXmin);
  EXPECT_FALSE(window->txtAsseXmin->hasSelectedText());
}

TEST_F(Window, EnterAndEscapeInAFieldTriggerNothing) {
  Type(window->txtFunzione, "x");
  QTest::keyClick(window->txtFunzione, Qt::Key_Return);
  QTest::keyClick(window->txtFunzione, Qt::Key_Escape);
  Type(window->txtAsseXmax, "1");
  QTest::keyClick(window->txtAsseXmax, Qt::Key_Enter);
  QTest::keyClick(window->txtAsseXmax, Qt::Key_Escape);
  QApplication::processEvents();
  // The four checks cover what a stray key could set off: a formula check, a drawing, the
  // program's end, and the window closing on Escape.
  EXPECT_TRUE(window->txtValidita->text().isEmpty());
  EXPECT_EQ(Picture(), Blank());
  EXPECT_TRUE(halts.empty());
  EXPECT_TRUE(window->isVisible());
}

TEST_F(Window, AccessKeysClickTheirButtons) {
  Type(window->txtFunzione, "x+1");
  QTest::keyClick(window->txtFunzione, Qt::Key_I, Qt::AltModifier);
  // The button answers the access key through the event loop, not within keyClick, so each step
  // waits for its effect before the next key is sent.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window->txtValidita->text().isEmpty(); }));
  EXPECT_EQ(window->txtValidita->text(), "F(x) esatta");
  // The letter of the access key must not end up in the field that had the focus.
  EXPECT_EQ(window->txtFunzione->text(), "x+1");

  QTest::keyClick(window->txtFunzione, Qt::Key_A, Qt::AltModifier);
  // No range has been entered, so what appears is the plane of the starting range.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Picture() != Blank(); }));
  EXPECT_EQ(Picture(), Plane(PlotRange{}));

  QTest::keyClick(window->txtFunzione, Qt::Key_D, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Picture() != Plane(PlotRange{}); }));

  QTest::keyClick(window->txtFunzione, Qt::Key_E, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !halts.empty(); }));
}

TEST_F(Window, ScrollsWhenSmallerAndMovesNothing) {
  window->resize(500, 400);
  QApplication::processEvents();
  auto* scroller = qobject_cast<QScrollArea*>(window->centralWidget());
  ASSERT_NE(scroller, nullptr);
  EXPECT_TRUE(scroller->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(scroller->verticalScrollBar()->isVisible());
  // The position is relative to the content, which scrolls as a whole; the controls on it are not
  // laid out anew.
  EXPECT_EQ(window->pntPianoCartesiano->pos(), QPoint(104, 128));

  window->resize(1400, 900);
  QApplication::processEvents();
  EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(scroller->verticalScrollBar()->isVisible());
  // Measured from the window this time: with room to spare the content stays in the top left
  // corner, neither centred nor stretched.
  EXPECT_EQ(window->pntPianoCartesiano->mapTo(window.get(), QPoint(0, 0)), QPoint(104, 128));
  EXPECT_EQ(window->Session().Geometry().PlotWidth, 600);
}

TEST_F(Window, PictureSurvivesHidingAndShowing) {
  EnterRange("1", "-1", "1", "0");
  EnterFormula("X*X");
  QTest::mouseClick(window->btnDisegna, Qt::LeftButton);
  // A copy to hold against the picture after the window comes back; the first check below is on
  // the stored picture, the second on what the widget paints from it.
  const QImage drawn = Picture();
  window->showMinimized();
  QApplication::processEvents();
  window->showNormal();
  QApplication::processEvents();
  EXPECT_EQ(Picture(), drawn);
  EXPECT_EQ(window->pntPianoCartesiano->grab().toImage().convertToFormat(QImage::Format_RGB32),
            drawn);
}

}  // namespace
