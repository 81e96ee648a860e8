// The window's view commands: zoom, pan, the views' history, and the
// legend's boxes. The views come from plot/view through the scale; here
// they are only written into the fields and entered, so every view is one
// the fields could have drawn.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTimer>
#include <exception>

#include "window/error_box.h"
#include "window/frm_funzioni.h"
#include "platform/locale_separator.h"
#include "readout.h"
#include "settings.h"

namespace utracciax {

void TfrmFunzioni::CreateViewActions() {
  struct ActionRow {
    QAction* TfrmFunzioni::*action;
    const char* name;
    const char* text;
    QList<QKeySequence> shortcuts;  // the first is the one the menu shows
    void (TfrmFunzioni::*handler)();
    bool separatorAfter;
  };
  // Ctrl++ is Ctrl+Shift+= on many keyboards: Ctrl+= does the same.
  const ActionRow rows[] = {
      {&TfrmFunzioni::actIngrandisci, "actIngrandisci", "Ingrandisci",
       {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
       &TfrmFunzioni::actIngrandisciTriggered, false},
      {&TfrmFunzioni::actRiduci, "actRiduci", "Riduci", {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
       &TfrmFunzioni::actRiduciTriggered, true},
      {&TfrmFunzioni::actVistaPrecedente, "actVistaPrecedente", "Vista precedente",
       {QKeySequence(Qt::ALT | Qt::Key_Left)}, &TfrmFunzioni::actVistaPrecedenteTriggered, false},
      {&TfrmFunzioni::actVistaSuccessiva, "actVistaSuccessiva", "Vista successiva",
       {QKeySequence(Qt::ALT | Qt::Key_Right)}, &TfrmFunzioni::actVistaSuccessivaTriggered, false},
      {&TfrmFunzioni::actIntervalloInserito, "actIntervalloInserito", "Intervallo inserito",
       {QKeySequence(Qt::CTRL | Qt::Key_0)}, &TfrmFunzioni::actIntervalloInseritoTriggered, true},
  };
  pntPianoCartesiano->setContextMenuPolicy(Qt::ActionsContextMenu);
  for (const ActionRow& row : rows) {
    this->*row.action = AddCommand(row.name, row.text, row.shortcuts, row.handler);
    pntPianoCartesiano->addAction(this->*row.action);
    if (row.separatorAfter) {
      auto* separator = new QAction(this);
      separator->setSeparator(true);
      pntPianoCartesiano->addAction(separator);
    }
  }

  connect(pntPianoCartesiano, &PlotArea::BoxChosen, this, &TfrmFunzioni::ZoomToBox);
  connect(pntPianoCartesiano, &PlotArea::WheelTurned, this, &TfrmFunzioni::ZoomAt);
  connect(pntPianoCartesiano, &PlotArea::PanStarted, this, &TfrmFunzioni::StartPan);
  connect(pntPianoCartesiano, &PlotArea::PanMoved, this, &TfrmFunzioni::MovePan);
  connect(pntPianoCartesiano, &PlotArea::PanEnded, this, &TfrmFunzioni::EndPan);
  connect(pntPianoCartesiano, &PlotArea::PanCancelled, this, &TfrmFunzioni::CancelPan);
}

void TfrmFunzioni::UpdateViewActions() {
  const bool plane = session_->PlaneDrawn();
  const char separator = platform::DecimalSeparator();
  actIngrandisci->setEnabled(plane && navigator_->CanZoom(ViewRange(), 1, separator));
  actRiduci->setEnabled(plane && navigator_->CanZoom(ViewRange(), -1, separator));
  actVistaPrecedente->setEnabled(plane && navigator_->CanGoBack());
  actVistaSuccessiva->setEnabled(plane && navigator_->CanGoForward());
  actIntervalloInserito->setEnabled(plane && navigator_->CanGoToEntered());
}

void TfrmFunzioni::Say(const QString& text) { lblLettura->setText(text); }

const plot::PlotRange& TfrmFunzioni::ViewRange() const {
  return viewPending_ ? pendingRange_ : session_->Range();
}

// The fields show the view at once; the plane and the curves, the costly
// part, wait for the event loop's next turn, so that the wheel's notches
// and a pan's moves that arrive meanwhile are drawn once, the last view
// they give. Each is decided from the view before it all the same, so the
// last view is the one they would give drawn one at a time.
void TfrmFunzioni::Follow(const plot::Navigator::Step& step, bool drawNow) {
  if (step.refusal) {
    Say(ViewRefusalText(*step.refusal));
    if (viewPending_) noteAfterView_ = lblLettura->text();
  }
  if (step.unreadable) {
    try {
      std::rethrow_exception(step.unreadable);
    } catch (const std::exception& error) {
      Say(ViewNotEnteredText(error));
      if (viewPending_) noteAfterView_ = lblLettura->text();
    }
  }
  if (step.show) {
    const plot::RangeTexts& view = *step.show;
    for (const auto& [field, text] :
         {std::pair{txtAsseXmax, &view.XMax}, {txtAsseXmin, &view.XMin},
          {txtAsseYmax, &view.YMax}, {txtSpostamentoY, &view.YShift}})
      field->setText(QString::fromLatin1(text->c_str()));
    viewPending_ = true;
    pendingRange_ = step.range;
    noteAfterView_.reset();
  }
  studyPending_ = studyPending_ || step.studyFollows;
  if (drawNow) {
    ShowPendingView();
  } else if (viewPending_ || studyPending_) {
    drawTimer_->start();
    UpdateViewActions();
  }
}

void TfrmFunzioni::ShowPendingView() {
  drawTimer_->stop();
  if (viewPending_) {
    viewPending_ = false;
    // Entered from the fields, as "Inserisci X , Y" would enter them.
    const auto typed = [](const QLineEdit* field) {
      return field->text().toLatin1().toStdString();
    };
    QString problem;
    try {
      session_->EnterView({typed(txtAsseXmax), typed(txtAsseXmin), typed(txtAsseYmax),
                           typed(txtSpostamentoY)},
                          platform::DecimalSeparator());
    } catch (const std::exception& error) {
      problem = RedrawErrorText(error);  // a curve stopped; the rest is drawn
    }
    AfterCommand();
    if (!problem.isEmpty()) Say(problem);
    // A change refused after the view was decided is said last, as it came.
    if (noteAfterView_) Say(*noteAfterView_);
    noteAfterView_.reset();
  }
  if (studyPending_) {
    studyPending_ = false;
    StudyFollowsView();
  }
  UpdateViewActions();
}

void TfrmFunzioni::ZoomAt(QPointF at, int notches) {
  if (!session_->PlaneDrawn()) return;
  Follow(navigator_->Zoom(ViewRange(), at.x(), notches, platform::DecimalSeparator()), false);
}

void TfrmFunzioni::actIngrandisciTriggered() {
  if (!session_->PlaneDrawn()) return;
  Follow(navigator_->Zoom(ViewRange(), session_->Geometry().PlotWidth / 2.0, 1,
                          platform::DecimalSeparator()),
         true);
}

void TfrmFunzioni::actRiduciTriggered() {
  if (!session_->PlaneDrawn()) return;
  Follow(navigator_->Zoom(ViewRange(), session_->Geometry().PlotWidth / 2.0, -1,
                          platform::DecimalSeparator()),
         true);
}

void TfrmFunzioni::ZoomToBox(QRect pixels) {
  if (!session_->PlaneDrawn()) return;
  Follow(navigator_->Box(ViewRange(), pixels, platform::DecimalSeparator()), true);
}

void TfrmFunzioni::actVistaPrecedenteTriggered() {
  if (!session_->PlaneDrawn()) return;
  Follow(navigator_->Back(platform::DecimalSeparator()), true);
}

void TfrmFunzioni::actVistaSuccessivaTriggered() {
  if (!session_->PlaneDrawn()) return;
  Follow(navigator_->Forward(platform::DecimalSeparator()), true);
}

void TfrmFunzioni::actIntervalloInseritoTriggered() {
  if (!session_->PlaneDrawn()) return;
  Follow(navigator_->BackToEntered(platform::DecimalSeparator()), true);
}

void TfrmFunzioni::StartPan() {
  if (!session_->PlaneDrawn()) return;
  navigator_->StartPan(ViewRange());
}

void TfrmFunzioni::MovePan(int pixels) {
  Follow(navigator_->MovePan(pixels, platform::DecimalSeparator()), false);
}

void TfrmFunzioni::EndPan() { Follow(navigator_->EndPan(), true); }

void TfrmFunzioni::CancelPan() {
  Follow(navigator_->CancelPan(platform::DecimalSeparator()), true);
}

void TfrmFunzioni::Redraw() {
  ShowPendingView();
  QString problem;
  if (!session_->Canvas().Drawing().Empty()) {
    try {
      session_->Redraw(platform::DecimalSeparator());
    } catch (const std::exception& error) {
      problem = RedrawErrorText(error);
    }
  }
  AfterCommand();
  if (!problem.isEmpty()) Say(problem);
}

void TfrmFunzioni::ShowCurve(int index, bool shown) {
  if (index < 0) return;
  session_->SetShown(static_cast<std::size_t>(index), shown);
  Redraw();
}

void TfrmFunzioni::UseColours(bool colours) {
  session_->SetColours(colours);
  WindowSettings().setValue(QLatin1String(kColoursSetting), colours);
  Redraw();
}

void TfrmFunzioni::UseAxesAtOrigin(bool axesAtOrigin) {
  session_->SetAxesAtOrigin(axesAtOrigin);
  WindowSettings().setValue(QLatin1String(kAxesAtOriginSetting), axesAtOrigin);
  Redraw();
}

void TfrmFunzioni::UseGaps(bool gaps) {
  session_->SetGaps(gaps);
  WindowSettings().setValue(QLatin1String(kGapsSetting), gaps);
  Redraw();
}

}  // namespace utracciax
