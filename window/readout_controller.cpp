/*
 * Turns the mouse's pixel into the readout's text and the legend's values, both read from the
 * session at the same column.
 */
#include "readout_controller.h"

#include <QLabel>

#include "platform/locale_separator.h"
#include "readout.h"
#include "window/curve_panel.h"

namespace utracciax {

ReadoutController::ReadoutController(const std::unique_ptr<plot::Session>& session,
                                     const Parts& parts)
    : session_(session), parts_(parts) {}

void ReadoutController::ShowAt(QPoint pixel) {
  // Kept even before a plane is drawn, so that a Refresh after the first drawing has a pixel to
  // read.
  pointer_ = pixel;
  if (!session_->PlaneDrawn()) return;
  const char separator = platform::DecimalSeparator();
  parts_.readout->setText(PointReading(pixel.x(), pixel.y(), *session_, separator));
  parts_.legend->ShowValues(CurveValues(pixel.x(), *session_, separator));
}

void ReadoutController::Clear() {
  pointer_.reset();
  parts_.readout->clear();
  parts_.legend->ShowValues({});
}

void ReadoutController::Refresh() {
  if (pointer_) ShowAt(*pointer_);
}

}  // namespace utracciax
