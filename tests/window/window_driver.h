// A main window driven like a user, for the tests of what the window does
// beyond its 37 controls: error boxes and Halt captured, fields typed into,
// buttons clicked, the mouse moved over the plot area.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "window/error_box.h"
#include "platform/fonts.h"
#include "window/frm_funzioni.h"
#include "platform/locale_separator.h"
#include "settings.h"

// Texts in failure messages as they read.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class WindowDriver : public ::testing::Test {
protected:
  void SetUp() override {
    // Each test starts with nothing remembered (the settings' files are the
    // test run's own: see qt_test_main.cpp).
    utracciax::WindowSettings().clear();
    platform::InstallFontSubstitutes();
    platform::SetDecimalSeparator(',');
    utracciax::SetErrorBoxSink([this](const std::string& text) { boxes.push_back(text); });
    utracciax::SetHaltHandler([this](int code) { halts.push_back(code); });
    window = std::make_unique<utracciax::TfrmFunzioni>();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  void TearDown() override {
    window.reset();
    utracciax::SetErrorBoxSink({});
    utracciax::SetHaltHandler({});
  }

  // Replaces a field's text: select all, then type (or paste, beyond ASCII).
  void Type(QLineEdit* field, const QString& text) {
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    bool ascii = true;
    for (QChar ch : text) ascii = ascii && ch.unicode() < 128;
    if (text.isEmpty())
      QTest::keyClick(field, Qt::Key_Delete);
    else if (ascii)
      QTest::keyClicks(field, text);
    else
      field->insert(text);
    ASSERT_EQ(field->text(), text);
  }

  void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  void EnterRange(const QString& xMax, const QString& xMin, const QString& y,
                  const QString& shift) {
    Type(window->txtAsseXmax, xMax);
    Type(window->txtAsseXmin, xMin);
    Type(window->txtAsseYmax, y);
    Type(window->txtSpostamentoY, shift);
    Click(window->btnInserisciXY);
  }

  void EnterFormula(const QString& formula) {
    Type(window->txtFunzione, formula);
    Click(window->btnInserisciFn);
  }

  // The mouse over pixel (x, y) of the plot area, as a move event carries it.
  void MoveOverPlot(int x, int y) {
    QTest::mouseMove(window->pntPianoCartesiano, QPoint(x, y));
    QApplication::processEvents();
  }

  void LeavePlot() {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(window->pntPianoCartesiano, &leave);
  }

  QString Reading() const { return window->lblLettura->text(); }

  std::unique_ptr<utracciax::TfrmFunzioni> window;
  std::vector<std::string> boxes;
  std::vector<int> halts;
};
