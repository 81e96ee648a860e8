// Huge and hostile input through the main window: a paste of a million
// characters, formulas and range texts as long as a field holds, every byte
// value in the formula field. Each gets its verdict, its trace or its error
// box, and afterwards the window does an ordinary plot as on a fresh start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "window/error_box.h"
#include "engine/fcalcd.h"
#include "field_limit.h"
#include "platform/fonts.h"
#include "window/frm_funzioni.h"
#include "platform/locale_separator.h"

namespace {

using namespace utracciax;

const QRgb kCurve = qRgb(0, 0, 0);

class HugeInput : public ::testing::Test {
protected:
  void SetUp() override {
    platform::InstallFontSubstitutes();
    platform::SetDecimalSeparator(',');
    utracciax::SetErrorBoxSink([this](const std::string& text) { boxes.push_back(text); });
    window = std::make_unique<TfrmFunzioni>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  void TearDown() override {
    window.reset();
    utracciax::SetErrorBoxSink({});
  }

  // Replaces a field's whole text as a paste does.
  static void Paste(QLineEdit* field, const std::string& latin1) {
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    field->insert(QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size())));
  }

  void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

  void EnterRange(const std::string& xMax, const std::string& xMin, const std::string& y,
                  const std::string& shift) {
    Paste(window->txtAsseXmax, xMax);
    Paste(window->txtAsseXmin, xMin);
    Paste(window->txtAsseYmax, y);
    Paste(window->txtSpostamentoY, shift);
    Click(window->btnInserisciXY);
  }

  bool Drawn(int x, int y) const { return window->PlotImage().pixel(x, y) == kCurve; }

  // The ordinary road: 'x' is judged, the plane -1 .. 1 drawn, the line
  // traced; column 359 (x = 0.2) shows the curve on row 180. No error box.
  void ExpectUsable() {
    const std::size_t boxesBefore = boxes.size();
    Paste(window->txtFunzione, "x");
    Click(window->btnInserisciFn);
    EXPECT_EQ(window->txtValidita->text(), "F(x) esatta");
    EnterRange("1", "-1", "1", "0");
    Click(window->btnDisegna);
    EXPECT_TRUE(Drawn(359, 180));
    EXPECT_FALSE(Drawn(359, 179));
    EXPECT_EQ(boxes.size(), boxesBefore);
  }

  std::unique_ptr<TfrmFunzioni> window;
  std::vector<std::string> boxes;
};

std::string Repeat(const std::string& piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// A field lays its whole text out again at every blink of the cursor: a
// pasted million characters, kept whole, left the window busy for seconds
// and then spending a quarter of a core doing nothing. The paste is cut to
// what the field holds, a note says so while the field stays full, and
// the window answers the next command at once: the cut text, which ends
// in "+" here, is what the check judges.
TEST_F(HugeInput, AMillionCharacterPasteIsCutToWhatTheFieldHolds) {
  const std::string million = "10" + Repeat("+X-X", 249'999) + "+1";
  QGuiApplication::clipboard()->setText(QString::fromLatin1(million.c_str()));
  window->txtFunzione->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(window->txtFunzione, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(window->txtFunzione->text().size(), kFieldMaxLength);
  QLabel* note = window->findChild<QLabel*>("lblTestoTroncato");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text(), TextCutNote());

  Click(window->btnInserisciFn);
  EXPECT_EQ(window->txtValidita->text(), "F(x) errata");
  EXPECT_EQ(window->Session().Formula().Typed(), million.substr(0, kFieldMaxLength));
  EXPECT_EQ(note->text(), TextCutNote());  // the field is still full

  // A range field too; a key on a full field is left out as well.
  Paste(window->txtAsseXmax, std::string(100'000, '1'));
  EXPECT_EQ(window->txtAsseXmax->text().size(), kFieldMaxLength);
  window->txtAsseXmax->end(false);
  QTest::keyClick(window->txtAsseXmax, Qt::Key_2);
  EXPECT_FALSE(window->txtAsseXmax->text().endsWith('2'));
  ExpectUsable();  // every field shorter again
  EXPECT_EQ(note->text(), "");
}

// A formula as long as the field holds is traced from its whole text: its
// value, 7, comes from its last characters.
TEST_F(HugeInput, ALongFormulaIsTracedFromItsWholeText) {
  const std::string formula = "0" + Repeat("+X-X", 8'191) + "+7";  // 32,767 characters
  ASSERT_EQ(formula.size(), static_cast<std::size_t>(kFieldMaxLength));
  Paste(window->txtFunzione, formula);
  Click(window->btnInserisciFn);
  EXPECT_EQ(window->txtValidita->text(), "F(x) esatta");
  EnterRange("1", "-1", "9", "0");  // 7 lands on row 225 - 7 * 450 / 18 = 50
  Click(window->btnDisegna);
  EXPECT_TRUE(boxes.empty());
  for (int column : {100, 300, 500}) EXPECT_TRUE(Drawn(column, 50)) << column;
  ExpectUsable();
}

// Range texts as long as a field holds: the error box names the whole text,
// nothing is stored or drawn; a long text that reads as a number is stored.
TEST_F(HugeInput, RangeTextsAsLongAsAFieldHolds) {
  const std::string tooBig = "1" + std::string(32'766, '0');
  EnterRange(tooBig, "0", "1", "0");
  ASSERT_EQ(boxes.size(), 1u);
  const std::string message = "'" + tooBig + "' is not a valid floating point value.";
  EXPECT_TRUE(boxes[0] == message) << "a box of " << boxes[0].size() << " characters, not "
                                   << message.size();
  EXPECT_EQ(window->Session().Range().XMax, 1.0);  // unchanged

  const std::string overflowing = std::string(400, '9') + std::string(32'367, ' ');
  EnterRange("2", overflowing, "1", "0");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], "Floating point overflow.");
  EXPECT_EQ(window->Session().Range().XMax, 2.0);  // stored before the failing field
  EXPECT_EQ(window->Session().Range().XMin, 0.0);

  EnterRange(std::string(32'766, ' ') + "5", "0", "1", std::string(32'766, '0') + "1");
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_EQ(window->Session().Range().XMax, 5.0);
  EXPECT_EQ(window->Session().Range().YShift, 1.0);
  ExpectUsable();
}

// Every byte from 1 to 255 in the formula field: rejected, the focus goes
// back to the field, and its trace fails at every column, so the curve runs
// along the zero line.
TEST_F(HugeInput, EveryByteValueInTheFormulaField) {
  std::string bytes;
  for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
  Paste(window->txtFunzione, bytes);
  window->btnInserisciFn->setFocus();
  Click(window->btnInserisciFn);
  EXPECT_EQ(window->txtValidita->text(), "F(x) errata");
  EXPECT_EQ(QApplication::focusWidget(), window->txtFunzione);

  EnterRange("1", "-1", "1", "0");
  Click(window->btnDisegna);
  EXPECT_TRUE(boxes.empty());
  for (int column : {1, 300, 599}) EXPECT_TRUE(Drawn(column, 225)) << column;
  ExpectUsable();
}

// A run-time error at the far end of a long formula ends the trace with the
// error box; the window goes on.
TEST_F(HugeInput, ARunTimeErrorAfterALongFormula) {
  Paste(window->txtFunzione, Repeat("X+", 16'000) + "FACT(171)");
  Click(window->btnInserisciFn);
  EXPECT_EQ(window->txtValidita->text(), "F(x) esatta");
  EnterRange("1", "-1", "1", "0");
  Click(window->btnDisegna);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Floating point overflow.");
  boxes.clear();
  ExpectUsable();
}

}  // namespace
