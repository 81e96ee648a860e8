/*
 * Carries out view commands in two stages, deciding a range and then drawing it. The zoom, pan and
 * history commands pass the navigator's Step to Follow, which writes its texts into the range
 * fields and marks the view pending. ShowPending reads those fields back into the session, either
 * at once or when a zero-delay timer fires, then runs the window's hooks and updates the actions.
 * The legend's settings take another path through Redraw, which draws any pending view first so
 * that the session and the fields agree.
 */
#include "view_controller.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTimer>
#include <exception>
#include <utility>

#include "platform/locale_separator.h"
#include "readout.h"
#include "settings.h"
#include "window/curve_panel.h"
#include "window/error_box.h"

namespace utracciax {

ViewController::ViewController(const std::unique_ptr<plot::Session>& session,
                               const std::unique_ptr<plot::Navigator>& navigator,
                               const Parts& parts, Hooks hooks, QObject* parent)
    : QObject(parent),
      session_(session),
      navigator_(navigator),
      parts_(parts),
      hooks_(std::move(hooks)),
      drawTimer_(new QTimer(this)) {
  drawTimer_->setSingleShot(true);
  drawTimer_->setInterval(0);
  // Drawn as a command is, through the error box.
  connect(drawTimer_, &QTimer::timeout, this,
          [this] { RunCommand(parts_.window, [this] { ShowPending(); }); });
}

// Without a drawn plane the && stops before the navigator is asked. Zooming is tested from
// ViewRange(), so during a burst the actions match the view already in the fields; 1 and -1 are
// the notches ZoomIn and ZoomOut use.
void ViewController::UpdateActions() {
  const bool plane = session_->PlaneDrawn();
  const char separator = platform::DecimalSeparator();
  const plot::Navigator& navigator = *navigator_;
  parts_.zoomIn->setEnabled(plane && navigator.CanZoom(ViewRange(), 1, separator));
  parts_.zoomOut->setEnabled(plane && navigator.CanZoom(ViewRange(), -1, separator));
  parts_.back->setEnabled(plane && navigator.CanGoBack());
  parts_.forward->setEnabled(plane && navigator.CanGoForward());
  parts_.entered->setEnabled(plane && navigator.CanGoToEntered());
}

void ViewController::Say(const QString& text) { parts_.readout->setText(text); }

// The reference points at the pending range or into the session, and Follow overwrites the first,
// so use it at once and do not keep it.
const plot::PlotRange& ViewController::ViewRange() const {
  return viewPending_ ? pendingRange_ : session_->Range();
}

// Each view is decided from the view before it, drawn or not, so the last
// view of a burst is the one they would give drawn one at a time.
void ViewController::Follow(const plot::Navigator::Step& step, bool drawNow) {
  if (step.refusal) {
    Say(ViewRefusalText(*step.refusal));
    // Drawing the pending view runs the afterCommand hook and may report a stopped curve, either
    // of which can replace this text, so a copy is kept for ShowPending to say again.
    if (viewPending_) noteAfterView_ = parts_.readout->text();
  }
  if (step.unreadable) {
    try {
      // The navigator hands the exception over as a stored pointer; rethrowing it is the way to
      // reach its std::exception and word the message.
      std::rethrow_exception(step.unreadable);
    } catch (const std::exception& error) {
      Say(ViewNotEnteredText(error));
      if (viewPending_) noteAfterView_ = parts_.readout->text();
    }
  }
  if (step.show) {
    const plot::RangeTexts& view = *step.show;
    for (const auto& [field, text] :
         {std::pair{parts_.xMax, &view.XMax}, {parts_.xMin, &view.XMin},
          {parts_.yMax, &view.YMax}, {parts_.yShift, &view.YShift}})
      field->setText(QString::fromLatin1(text->c_str()));
    // From here ViewRange() answers with this range, so the next notch builds on it before
    // anything is drawn. A refusal noted for an earlier view is dropped, as a newer view has been
    // accepted since.
    viewPending_ = true;
    pendingRange_ = step.range;
    noteAfterView_.reset();
  }
  // Accumulated rather than assigned: if the first step of a burst wants the study to follow and
  // the second does not, the request survives.
  studyPending_ = studyPending_ || step.studyFollows;
  if (drawNow) {
    ShowPending();
  } else if (viewPending_ || studyPending_) {
    // Starting a running timer only restarts it, so three notches handled before it fires cause
    // one drawing. The actions are updated here because ShowPending has not run yet.
    drawTimer_->start();
    UpdateActions();
  }
}

void ViewController::ShowPending() {
  // An immediate command may arrive while a notch's drawing still waits; stopping the timer avoids
  // a second, empty pass.
  drawTimer_->stop();
  if (viewPending_) {
    // Cleared before the hooks run, so that ViewRange() gives them the session's range and a
    // nested call does not enter the view twice.
    viewPending_ = false;
    // Entered from the fields, as "Inserisci X , Y" would enter them.
    const auto typed = [](const QLineEdit* field) {
      return field->text().toLatin1().toStdString();
    };
    QString problem;
    try {
      session_->EnterView({typed(parts_.xMax), typed(parts_.xMin), typed(parts_.yMax),
                           typed(parts_.yShift)},
                          platform::DecimalSeparator());
    } catch (const std::exception& error) {
      problem = RedrawErrorText(error);  // a curve stopped; the rest is drawn
    }
    // The hook runs even after an error, and before the messages, so nothing it writes on the
    // readout can cover them.
    hooks_.afterCommand();
    if (!problem.isEmpty()) Say(problem);
    // A change refused after the view was decided is said last, as it came.
    if (noteAfterView_) Say(*noteAfterView_);
    noteAfterView_.reset();
  }
  // Kept outside the view's branch: a step can ask the study to follow without bringing a new
  // view.
  if (studyPending_) {
    studyPending_ = false;
    hooks_.studyFollows();
  }
  UpdateActions();
}

void ViewController::ZoomAt(QPointF at, int notches) {
  if (!session_->PlaneDrawn()) return;
  Follow(navigator_->Zoom(ViewRange(), at.x(), notches, platform::DecimalSeparator()), false);
}

void ViewController::ZoomIn() {
  if (!session_->PlaneDrawn()) return;
  // Dividing by 2.0 keeps the half pixel: a width of 601 gives 300.5, not 300.
  Follow(navigator_->Zoom(ViewRange(), session_->Geometry().PlotWidth / 2.0, 1,
                          platform::DecimalSeparator()),
         true);
}

void ViewController::ZoomOut() {
  if (!session_->PlaneDrawn()) return;
  Follow(navigator_->Zoom(ViewRange(), session_->Geometry().PlotWidth / 2.0, -1,
                          platform::DecimalSeparator()),
         true);
}

void ViewController::ZoomToBox(QRect pixels) {
  if (!session_->PlaneDrawn()) return;
  Follow(navigator_->Box(ViewRange(), pixels, platform::DecimalSeparator()), true);
}

void ViewController::Back() {
  if (!session_->PlaneDrawn()) return;
  Follow(navigator_->Back(platform::DecimalSeparator()), true);
}

void ViewController::Forward() {
  if (!session_->PlaneDrawn()) return;
  Follow(navigator_->Forward(platform::DecimalSeparator()), true);
}

void ViewController::BackToEntered() {
  if (!session_->PlaneDrawn()) return;
  Follow(navigator_->BackToEntered(platform::DecimalSeparator()), true);
}

void ViewController::StartPan() {
  if (!session_->PlaneDrawn()) return;
  // The pan starts from the view decided last, even if undrawn; the later pan calls pass no range
  // of their own.
  navigator_->StartPan(ViewRange());
}

void ViewController::MovePan(int pixels) {
  Follow(navigator_->MovePan(pixels, platform::DecimalSeparator()), false);
}

// Drawing now also flushes a last move still waiting on the timer, even if this step brings no
// view.
void ViewController::EndPan() { Follow(navigator_->EndPan(), true); }

void ViewController::CancelPan() {
  Follow(navigator_->CancelPan(platform::DecimalSeparator()), true);
}

void ViewController::Redraw() {
  ShowPending();
  QString problem;
  // With nothing drawn yet there is nothing to repeat, but the changed setting stays in the
  // session and afterCommand still runs.
  if (!session_->Canvas().Drawing().Empty()) {
    try {
      session_->Redraw(platform::DecimalSeparator());
    } catch (const std::exception& error) {
      problem = RedrawErrorText(error);
    }
  }
  hooks_.afterCommand();
  if (!problem.isEmpty()) Say(problem);
}

void ViewController::ShowCurve(int index, bool shown) {
  // A negative index would turn into a huge one in the cast to size_t.
  if (index < 0) return;
  session_->SetShown(static_cast<std::size_t>(index), shown);
  Redraw();
}

void ViewController::UseColours(bool colours) {
  session_->SetColours(colours);
  WindowSettings().setValue(QLatin1String(kColoursSetting), colours);
  Redraw();
}

void ViewController::UseAxesAtOrigin(bool axesAtOrigin) {
  session_->SetAxesAtOrigin(axesAtOrigin);
  WindowSettings().setValue(QLatin1String(kAxesAtOriginSetting), axesAtOrigin);
  Redraw();
}

void ViewController::UseGaps(bool gaps) {
  session_->SetGaps(gaps);
  WindowSettings().setValue(QLatin1String(kGapsSetting), gaps);
  Redraw();
}

}  // namespace utracciax
