#include "desktop_follower.h"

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

DesktopFollower::DesktopFollower(const std::unique_ptr<plot::Session>& session,
                                 const Parts& parts, QObject* parent)
    : QObject(parent), session_(session), parts_(parts) {}

void DesktopFollower::Follow() {
  const QFont font = DesktopSizedFont();
  const QFont bold = DesktopSizedFont(true);
  parts_.readout->setFont(font);
  for (QLabel* note : {parts_.fault, parts_.cut, parts_.modified}) note->setFont(bold);
  parts_.help->setFont(font);
  parts_.legend->SetPageFont(font);

  // The notes' own colours stand out only where the desktop leaves them.
  const QPalette desktop = parts_.page->palette();
  const auto accent = [&desktop](QRgb colour) {
    return AccentColour(colour, desktop, QPalette::Window, QPalette::WindowText).rgb();
  };
  SetColour(parts_.fault, QPalette::WindowText, accent(plot::kRed));
  SetColour(parts_.cut, QPalette::WindowText, accent(plot::kRed));
  SetColour(parts_.modified, QPalette::WindowText, accent(kMaroon));
  if (session_) parts_.legend->ShowCurves(*session_);
  parts_.study->Restyle();

  // Each note keeps room for the lines it was made for; the column widens
  // for a switch or a button whose caption would not fit (the page then
  // scrolls in a window too narrow for it).
  const double growth = LineGrowth(font);
  const auto grown = [growth](int height) { return static_cast<int>(std::lround(height * growth)); };
  const int width = std::max(kColumnWidth, parts_.legend->minimumSizeHint().width());
  const int noteHeight =
      std::max(grown(kFieldNoteHeight), parts_.modified->heightForWidth(width));
  parts_.modified->setGeometry(kColumnLeft, std::max(0, kFieldNoteBottom - noteHeight),
                                    width, noteHeight);
  const Slot notes[] = {
      {parts_.readout, 0, 56},         // x, y and f(x): three lines
      {parts_.fault, 8, 40},   // where the check stopped: two lines
      {parts_.help, 2, 62},        // the hint, and the formula probably meant
      {parts_.cut, 2, 32},  // a text cut to a field's length: two lines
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
  const int panelHeight = std::max(238, parts_.legend->minimumSizeHint().height());
  parts_.legend->setGeometry(kColumnLeft, top, width, panelHeight);
  top += panelHeight;
  parts_.page->setFixedSize(std::max(parts_.content->width(), kColumnLeft + width),
                            std::max(parts_.content->height(), top));
}

void DesktopFollower::FollowLater() {
  // The panel's size hints come from its parts', which take the change
  // as their own events arrive.
  if (pending_) return;
  pending_ = true;
  QTimer::singleShot(0, this, [this] {
    pending_ = false;
    Follow();
  });
}

}  // namespace utracciax
