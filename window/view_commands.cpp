// The window's view commands: zoom, pan, the views' history, and the
// legend's boxes. The views come from plot/view through the scale; here
// they are only written into the fields and entered, so every view is one
// the fields could have drawn.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <exception>

#include "error_box.h"
#include "frm_funzioni.h"
#include "locale_separator.h"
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
  const double centre = session_->Geometry().PlotWidth / 2.0;
  const char separator = platform::DecimalSeparator();
  const auto zooms = [&](int steps) {
    return plane &&
           plot::ZoomView(session_->Geometry(), session_->Range(), centre, steps, separator)
               .Accepted();
  };
  actIngrandisci->setEnabled(zooms(1));
  actRiduci->setEnabled(zooms(-1));
  actVistaPrecedente->setEnabled(plane && history_.Previous());
  actVistaSuccessiva->setEnabled(plane && history_.Next());
  actIntervalloInserito->setEnabled(plane && entered_ && history_.Current() != entered_);
}

void TfrmFunzioni::Say(const QString& text) { lblLettura->setText(text); }

bool TfrmFunzioni::ShowView(const plot::RangeTexts& view) {
  const char separator = platform::DecimalSeparator();
  // A view kept from before the separator changed may no longer convert:
  // then the fields and the plane stay as they are.
  try {
    plot::PlotRange probe;
    plot::ReadRange(view, separator, probe);
  } catch (const std::exception& error) {
    Say(ViewNotEnteredText(error));
    return false;
  }
  // The fields show the view, and the view is entered from the fields, as
  // "Inserisci X , Y" would enter it.
  for (const auto& [field, text] : {std::pair{txtAsseXmax, &view.XMax}, {txtAsseXmin, &view.XMin},
                                    {txtAsseYmax, &view.YMax}, {txtSpostamentoY, &view.YShift}})
    field->setText(QString::fromLatin1(text->c_str()));
  const auto typed = [](const QLineEdit* field) { return field->text().toLatin1().toStdString(); };
  QString problem;
  try {
    session_->EnterView({typed(txtAsseXmax), typed(txtAsseXmin), typed(txtAsseYmax),
                         typed(txtSpostamentoY)},
                        separator);
  } catch (const std::exception& error) {
    problem = RedrawErrorText(error);  // a curve stopped; the rest is drawn
  }
  AfterCommand();
  if (!problem.isEmpty()) Say(problem);
  // The study follows the view; a pan's, once the pan has ended.
  if (!panFrom_) StudyFollowsView();
  return true;
}

void TfrmFunzioni::ChangeView(const plot::ViewChange& change) {
  if (!session_->PlaneDrawn()) return;
  if (!change.Accepted()) {
    Say(ViewRefusalText(change.refusal));
    return;
  }
  if (ShowView(change.view)) history_.Shown(change.view);
  UpdateViewActions();
}

void TfrmFunzioni::ZoomAt(QPointF at, int notches) {
  if (!session_->PlaneDrawn()) return;
  ChangeView(plot::ZoomView(session_->Geometry(), session_->Range(), at.x(), notches,
                            platform::DecimalSeparator()));
}

void TfrmFunzioni::actIngrandisciTriggered() {
  ZoomAt(QPointF(session_->Geometry().PlotWidth / 2.0, 0), 1);
}

void TfrmFunzioni::actRiduciTriggered() {
  ZoomAt(QPointF(session_->Geometry().PlotWidth / 2.0, 0), -1);
}

void TfrmFunzioni::ZoomToBox(QRect pixels) {
  if (!session_->PlaneDrawn()) return;
  ChangeView(plot::BoxView(session_->Geometry(), session_->Range(), pixels,
                           platform::DecimalSeparator()));
}

void TfrmFunzioni::actVistaPrecedenteTriggered() {
  const std::optional<plot::RangeTexts> view = history_.Previous();
  if (!session_->PlaneDrawn() || !view) return;
  if (ShowView(*view)) history_.WentBack();
  UpdateViewActions();
}

void TfrmFunzioni::actVistaSuccessivaTriggered() {
  const std::optional<plot::RangeTexts> view = history_.Next();
  if (!session_->PlaneDrawn() || !view) return;
  if (ShowView(*view)) history_.WentForward();
  UpdateViewActions();
}

void TfrmFunzioni::actIntervalloInseritoTriggered() {
  if (entered_) ChangeView({*entered_, plot::ViewRefusal::None});
}

// A pan shows its view at every move, each from the range it started at
// (so no rounding piles up), and goes into the history once, at its end.
void TfrmFunzioni::StartPan() {
  if (!session_->PlaneDrawn()) return;
  panFrom_ = session_->Range();
  panView_.reset();
}

void TfrmFunzioni::MovePan(int pixels) {
  if (!panFrom_) return;
  const plot::ViewChange change =
      plot::PanView(session_->Geometry(), *panFrom_, pixels, platform::DecimalSeparator());
  if (!change.Accepted()) {
    Say(ViewRefusalText(change.refusal));
    return;
  }
  if (ShowView(change.view)) panView_ = change.view;
}

void TfrmFunzioni::EndPan() {
  const bool moved = panFrom_ && panView_;
  if (moved) history_.Shown(*panView_);
  panFrom_.reset();
  panView_.reset();
  UpdateViewActions();
  if (moved) StudyFollowsView();
}

void TfrmFunzioni::CancelPan() {
  if (panFrom_ && panView_) {
    // Back to the view the pan started from: the texts that made it, or,
    // for a plane no view of the fields made, its range written out.
    const char separator = platform::DecimalSeparator();
    ShowView(history_.Current() ? *history_.Current()
                                : plot::PanView(session_->Geometry(), *panFrom_, 0, separator).view);
    panFrom_.reset();
    StudyFollowsView();
  }
  panFrom_.reset();
  panView_.reset();
  UpdateViewActions();
}

void TfrmFunzioni::Redraw() {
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

}  // namespace utracciax
