// The controls beyond the 37 follow the desktop: its font's size where it is
// larger than theirs, its colours where it asks for high contrast, and the
// column right of the plot area makes room for them.
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "desktop_look.h"
#include "formula_help.h"
#include "layout.h"
#include "plot/plane.h"
#include "study_panel.h"
#include "window/curve_panel.h"
#include "window/frm_funzioni.h"

namespace utracciax {

namespace {

// The column right of the plot area, clear of the list of functions, at the
// layout's 13 pixels.
constexpr int kColumnLeft = 720;
constexpr int kColumnWidth = 310;
constexpr int kColumnTop = 256;  // below the list of functions
// "Formula modificata" stands above the list of functions (which starts at
// 96), its foot where it ends at the layout's size; a larger font raises it.
constexpr int kFieldNoteBottom = 88;
constexpr int kFieldNoteHeight = 40;

constexpr QRgb kMaroon = qRgb(128, 0, 0);

// A place in the column: the gap above it and its height at 13 pixels.
struct Slot {
  QWidget* widget;
  int gapAbove;
  int height;
};

}  // namespace

void TfrmFunzioni::FollowDesktop() {
  const QFont font = DesktopSizedFont();
  const QFont bold = DesktopSizedFont(true);
  lblLettura->setFont(font);
  for (QLabel* note : {lblErroreFormula, lblTestoTroncato_, lblFormulaModificata})
    note->setFont(bold);
  formulaHelp->setFont(font);
  tabPannello->SetPageFont(font);

  // The notes' own colours stand out only where the desktop leaves them.
  const QPalette desktop = page_->palette();
  const auto accent = [&desktop](QRgb colour) {
    return AccentColour(colour, desktop, QPalette::Window, QPalette::WindowText).rgb();
  };
  SetColour(lblErroreFormula, QPalette::WindowText, accent(plot::kRed));
  SetColour(lblTestoTroncato_, QPalette::WindowText, accent(plot::kRed));
  SetColour(lblFormulaModificata, QPalette::WindowText, accent(kMaroon));
  if (session_) tabPannello->ShowCurves(*session_);
  pnlStudio->Restyle();

  // Each note keeps room for the lines it was made for; the column widens
  // for a switch or a button whose caption would not fit (the page then
  // scrolls in a window too narrow for it).
  const double growth = LineGrowth(font);
  const auto grown = [growth](int height) { return static_cast<int>(std::lround(height * growth)); };
  const int width = std::max(kColumnWidth, tabPannello->minimumSizeHint().width());
  const int noteHeight =
      std::max(grown(kFieldNoteHeight), lblFormulaModificata->heightForWidth(width));
  lblFormulaModificata->setGeometry(kColumnLeft, std::max(0, kFieldNoteBottom - noteHeight),
                                    width, noteHeight);
  const Slot notes[] = {
      {lblLettura, 0, 56},         // x, y and f(x): three lines
      {lblErroreFormula, 8, 40},   // where the check stopped: two lines
      {formulaHelp, 2, 62},        // the hint, and the formula probably meant
      {lblTestoTroncato_, 2, 32},  // a text cut to a field's length: two lines
  };
  int top = kColumnTop;
  for (const Slot& slot : notes) {
    top += slot.gapAbove;
    slot.widget->setGeometry(kColumnLeft, top, width, grown(slot.height));
    top += grown(slot.height);
  }
  // The legend and the study below, to the restored window's foot at the
  // layout's size, or as tall as their parts need: their lists scroll, so
  // a larger font need not make them taller.
  top += 2;
  const int panelHeight = std::max(238, tabPannello->minimumSizeHint().height());
  tabPannello->setGeometry(kColumnLeft, top, width, panelHeight);
  top += panelHeight;
  page_->setFixedSize(std::max(content_->width(), kColumnLeft + width),
                      std::max(content_->height(), top));
}

void TfrmFunzioni::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The window has no font or palette of its own: a change of its is the
  // application's, that is the desktop's.
  if (event->type() != QEvent::FontChange && event->type() != QEvent::PaletteChange) return;
  // Once every widget has taken the new font or palette: the panel's size
  // hints come from its parts'.
  if (followPending_) return;
  followPending_ = true;
  QTimer::singleShot(0, this, [this] {
    followPending_ = false;
    FollowDesktop();
  });
}

}  // namespace utracciax
