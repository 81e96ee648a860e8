// The window on a desktop with a larger font or a high-contrast palette:
// the controls beyond the 37 take the desktop's size and colours, whether
// the desktop gives them before the window is made or while it is shown,
// and still fit beside the 37, which keep their own fonts, places and
// colours.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFontInfo>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <map>

#include "desktop_look.h"
#include "field_limit.h"
#include "formula_help.h"
#include "plot/curve_colours.h"
#include "study_panel.h"
#include "study_runner.h"
#include "window/curve_panel.h"
#include "window_driver.h"

// Colours in failure messages as #rrggbb.
inline void PrintTo(const QColor& colour, std::ostream* os) { *os << colour.name().toStdString(); }

namespace {

// What the 37 controls are made with: each one's font, place and colours.
struct ControlLook {
  QFont font;
  QRect geometry;
  QRgb window, windowText, base, text;
};

using Looks = std::map<QString, ControlLook>;

Looks LooksOf37(const utracciax::TfrmFunzioni& window) {
  Looks looks;
  for (QWidget* control :
       window.Content()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    const QPalette& p = control->palette();
    looks[control->objectName()] = {control->font(), control->geometry(),
                                    p.color(QPalette::Window).rgb(),
                                    p.color(QPalette::WindowText).rgb(),
                                    p.color(QPalette::Base).rgb(), p.color(QPalette::Text).rgb()};
  }
  return looks;
}

// When the desktop gives its font or palette.
enum class When { BeforeTheWindow, WhileShown };

class DesktopLook : public WindowDriver {
protected:
  void SetUp() override {
    savedFont_ = QApplication::font();
    savedPalette_ = QApplication::palette();
    // The 37 as an ordinary desktop has them.
    platform::InstallFontSubstitutes();
    const utracciax::TfrmFunzioni ordinary;
    ordinary37_ = LooksOf37(ordinary);
    ordinaryPalette_ = QApplication::palette();
  }

  void TearDown() override {
    WindowDriver::TearDown();
    QApplication::setFont(savedFont_);
    QApplication::setPalette(savedPalette_);
  }

  // The window, with the desktop's font or palette `apply` given `when`.
  void Open(When when, const std::function<void()>& apply) {
    if (when == When::BeforeTheWindow) apply();
    WindowDriver::SetUp();
    if (when == When::WhileShown) {
      apply();
      QApplication::processEvents();  // the window follows at the loop's next turn
      QApplication::processEvents();
    }
  }

  QWidget* Page() { return window->Content()->parentWidget(); }

  // The controls beyond the 37 that show a text.
  std::vector<QWidget*> LaterTexts() {
    std::vector<QWidget*> texts;
    for (QWidget* w : Page()->findChildren<QWidget*>()) {
      if (w == window->Content() || window->Content()->isAncestorOf(w)) continue;
      if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
          qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTabBar*>(w))
        texts.push_back(w);
    }
    return texts;
  }

  // The notes and the panel right of the plot area.
  std::vector<QWidget*> Column() {
    return {window->lblLettura, window->lblErroreFormula, window->lblFormulaModificata,
            window->formulaHelp, window->findChild<QWidget*>("lblTestoTroncato"),
            window->tabPannello};
  }

  // Something in every note: a rejected formula with its hint, a text cut
  // to a field's length, the readout's lines, a legend, a study.
  void FillTheNotes() {
    EnterRange("3", "-3", "2", "0");
    EnterFormula("x^(2)");
    QTest::keyClick(window->txtFunzione, Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Studies().Studying(); }, 30'000));
    Click(window->btnDisegna);
    EnterFormula("sin(x");
    Click(window->btnDisegna);
    window->txtAsseYmax->setText(QString(utracciax::kFieldMaxLength, QLatin1Char('1')));
    QTest::keyClick(window->txtAsseYmax, Qt::Key_1);  // one beyond the limit
    window->txtFunzione->setText(QStringLiteral("cos(x)"));  // "Formula modificata"
    MoveOverPlot(400, 100);
  }

  Looks ordinary37_;
  QPalette ordinaryPalette_;

private:
  QFont savedFont_;
  QPalette savedPalette_;
};

class LargerFont : public DesktopLook, public ::testing::WithParamInterface<When> {};

TEST_P(LargerFont, ReachesTheLaterControlsWhichStillFit) {
  QFont desktop = QApplication::font();
  desktop.setPointSizeF(14);  // 19 pixels at 96 dpi, beside the layout's 13
  Open(GetParam(), [&] { QApplication::setFont(desktop); });
  const int pixels = QFontInfo(desktop).pixelSize();
  ASSERT_GE(pixels, 18);
  FillTheNotes();
  EXPECT_EQ(window->findChild<QLabel*>("lblTestoTroncato")->text(), utracciax::TextCutNote());

  for (QWidget* w : LaterTexts())
    EXPECT_GE(QFontInfo(w->font()).pixelSize(), pixels)
        << w->objectName().toStdString() << " (" << w->metaObject()->className() << ")";
  // The 37 as they are made on an ordinary desktop.
  const Looks now = LooksOf37(*window);
  ASSERT_EQ(now.size(), 37u);
  for (const auto& [name, look] : now) {
    EXPECT_EQ(look.font, ordinary37_.at(name).font) << name.toStdString();
    EXPECT_EQ(look.geometry, ordinary37_.at(name).geometry) << name.toStdString();
  }

  // Clear of the 37 and of each other, inside the page that scrolls.
  const std::vector<QWidget*> column = Column();
  for (QWidget* later : column) {
    const std::string name = later->objectName().toStdString();
    EXPECT_TRUE(Page()->rect().contains(later->geometry())) << name;
    for (const auto& [control, look] : now)
      EXPECT_FALSE(later->geometry().intersects(look.geometry)) << name << " on "
                                                                << control.toStdString();
    for (QWidget* other : column) {
      if (other != later) {
        EXPECT_FALSE(later->geometry().intersects(other->geometry())) << name;
      }
    }
  }
  // Each text whole in its room: the notes' lines, the captions of the
  // buttons and switches on both tabs of the panel.
  for (int tab : {1, 0}) {
    window->tabPannello->setCurrentIndex(tab);
    QApplication::processEvents();
    for (QWidget* w : LaterTexts()) {
      if (!w->isVisible()) continue;
      const std::string name = w->objectName().toStdString();
      if (auto* label = qobject_cast<QLabel*>(w); label && label->wordWrap()) {
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << name;
      } else if (label) {
        EXPECT_LE(label->sizeHint().height(), label->height()) << name;
      }
      if (qobject_cast<QAbstractButton*>(w) && !qobject_cast<QTabBar*>(w->parentWidget())) {
        EXPECT_LE(w->minimumSizeHint().width(), w->width()) << name;
        EXPECT_LE(w->minimumSizeHint().height(), w->height()) << name;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(When, LargerFont,
                         ::testing::Values(When::BeforeTheWindow, When::WhileShown));

class HighContrastPalette : public DesktopLook, public ::testing::WithParamInterface<When> {};

TEST_P(HighContrastPalette, ReachesTheLaterControlsNotThe37) {
  const QColor black(Qt::black), white(Qt::white);
  QPalette highContrast = QApplication::palette();
  for (auto [face, text] : {std::pair{QPalette::Window, QPalette::WindowText},
                            std::pair{QPalette::Base, QPalette::Text},
                            std::pair{QPalette::Button, QPalette::ButtonText}}) {
    highContrast.setColor(face, black);
    highContrast.setColor(text, white);
  }
  Open(GetParam(), [&] { QApplication::setPalette(highContrast); });
  FillTheNotes();

  // Every later control shows the palette's face and text: the notes
  // that stand out in red or maroon on an ordinary desktop too.
  for (QWidget* w : LaterTexts()) {
    const std::string name = w->objectName().toStdString();
    EXPECT_EQ(w->palette().color(QPalette::Window), black) << name;
    EXPECT_EQ(w->palette().color(QPalette::WindowText), white) << name;
    EXPECT_EQ(w->palette().color(QPalette::Base), black) << name;
  }
  // The legend's rejected row, the study's rows with a point.
  const QTreeWidget* legend = window->tabPannello->CurveList();
  ASSERT_EQ(legend->topLevelItemCount(), 2);
  EXPECT_EQ(legend->topLevelItem(1)->foreground(0).color(), white);
  int marked = 0;
  for (int row = 0; row < window->pnlStudio->lstStudio->count(); ++row) {
    const QBrush foreground = window->pnlStudio->lstStudio->item(row)->foreground();
    if (foreground.style() == Qt::NoBrush) continue;  // a plain row
    EXPECT_EQ(foreground.color(), white) << row;
    ++marked;
  }
  EXPECT_GT(marked, 0);

  // The 37 keep the colours they are made with; where they take the
  // desktop's, they take this one's.
  const Looks now = LooksOf37(*window);
  const auto expected = [&](QRgb ordinary, QPalette::ColorRole role) {
    return ordinary == ordinaryPalette_.color(role).rgb() ? highContrast.color(role).rgb()
                                                          : ordinary;
  };
  for (const auto& [name, look] : now) {
    const ControlLook& ordinary = ordinary37_.at(name);
    const std::string n = name.toStdString();
    EXPECT_EQ(look.window, expected(ordinary.window, QPalette::Window)) << n;
    EXPECT_EQ(look.windowText, expected(ordinary.windowText, QPalette::WindowText)) << n;
    EXPECT_EQ(look.base, expected(ordinary.base, QPalette::Base)) << n;
    // A field with a face of its own keeps the dark text made for it,
    // readable on its aqua, yellow or green.
    const bool ownFace = ordinary.base != ordinaryPalette_.color(QPalette::Base).rgb();
    EXPECT_EQ(look.text, ownFace ? ordinary.text : expected(ordinary.text, QPalette::Text)) << n;
    if (ownFace) {
      EXPECT_GE(utracciax::ContrastRatio(look.text, look.base), 7.0) << n;
    }
  }
  EXPECT_EQ(now.at("txtFunzione").base, qRgb(0, 255, 255));
  EXPECT_EQ(now.at("lblFunzioni").windowText, qRgb(255, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(When, HighContrastPalette,
                         ::testing::Values(When::BeforeTheWindow, When::WhileShown));

// On an ordinary desktop the notes keep their own colours.
TEST_F(DesktopLook, AnOrdinaryPaletteLeavesTheNotesTheirColours) {
  Open(When::BeforeTheWindow, [] {});
  FillTheNotes();
  EXPECT_EQ(window->lblErroreFormula->palette().color(QPalette::WindowText).rgb(), plot::kRed);
  EXPECT_EQ(window->lblFormulaModificata->palette().color(QPalette::WindowText).rgb(),
            qRgb(128, 0, 0));
  EXPECT_EQ(window->tabPannello->CurveList()->topLevelItem(1)->foreground(0).color().rgb(),
            plot::kRed);
  for (QWidget* w : LaterTexts())
    EXPECT_EQ(QFontInfo(w->font()).pixelSize(),
              qobject_cast<QTabBar*>(w) || qobject_cast<QTabBar*>(w->parentWidget())
                  ? QFontInfo(QApplication::font()).pixelSize()
                  : utracciax::kLaterFontPixels)
        << w->objectName().toStdString();
}

// Which palettes ask for high contrast: black and white either way and
// yellow on black do; Qt's own light palette, a desktop's greys and a dark
// theme do not.
TEST(HighContrast, IsTheTextOfTheExtremes) {
  struct Case {
    const char* name;
    QColor face, text;
    bool high;
  };
  const Case cases[] = {
      {"white on black", Qt::black, Qt::white, true},
      {"black on white", Qt::white, Qt::black, true},
      {"yellow on black", Qt::black, Qt::yellow, true},
      {"Fusion's light palette", QColor(0xef, 0xef, 0xef), Qt::black, false},
      {"a desktop's grey", QColor(0xf6, 0xf5, 0xf4), QColor(0x2e, 0x34, 0x36), false},
      {"a dark theme", QColor(0x35, 0x35, 0x35), Qt::white, false},
  };
  for (const Case& c : cases) {
    QPalette palette;
    palette.setColor(QPalette::Window, c.face);
    palette.setColor(QPalette::WindowText, c.text);
    EXPECT_EQ(utracciax::HighContrast(palette), c.high) << c.name;
  }
}

}  // namespace
