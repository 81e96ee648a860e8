// The window's view commands, in the plot area's context menu and on its
// mouse, and the legend's boxes, wired to the view controller.
#include <QAction>

#include "study_controller.h"
#include "view_controller.h"
#include "window/frm_funzioni.h"

namespace utracciax {

// Each table row becomes one QAction, stored in the window and added to the plot area in row
// order. The actions must exist before the ViewController is built, because its Parts copy their
// pointers; the connections come last because they need views_.
void TfrmFunzioni::CreateViewActions() {
  struct ActionRow {
    QAction* TfrmFunzioni::*action;
    const char* name;
    const char* text;
    QList<QKeySequence> shortcuts;  // the first is the one the menu shows
    // This type fits only commands without arguments. Those that take a point, a box or a distance
    // are connected to the plot area's signals further down.
    void (ViewController::*command)();
    bool separatorAfter;
  };
  // Ctrl++ is Ctrl+Shift+= on many keyboards: Ctrl+= does the same.
  const ActionRow rows[] = {
      {&TfrmFunzioni::actIngrandisci, "actIngrandisci", "Ingrandisci",
       {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
       &ViewController::ZoomIn, false},
      {&TfrmFunzioni::actRiduci, "actRiduci", "Riduci", {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
       &ViewController::ZoomOut, true},
      {&TfrmFunzioni::actVistaPrecedente, "actVistaPrecedente", "Vista precedente",
       {QKeySequence(Qt::ALT | Qt::Key_Left)}, &ViewController::Back, false},
      {&TfrmFunzioni::actVistaSuccessiva, "actVistaSuccessiva", "Vista successiva",
       {QKeySequence(Qt::ALT | Qt::Key_Right)}, &ViewController::Forward, false},
      {&TfrmFunzioni::actIntervalloInserito, "actIntervalloInserito", "Intervallo inserito",
       {QKeySequence(Qt::CTRL | Qt::Key_0)}, &ViewController::BackToEntered, true},
  };
  // Under this policy Qt builds the menu from the widget's own actions, so the addAction calls
  // below fill it, in the order they run.
  pntPianoCartesiano->setContextMenuPolicy(Qt::ActionsContextMenu);
  for (const ActionRow& row : rows) {
    // The controller is made below, with the actions it enables.
    this->*row.action = AddCommand(row.name, row.text, row.shortcuts,
                                   [this, command = row.command] { (views_->*command)(); });
    pntPianoCartesiano->addAction(this->*row.action);
    // Set for Riduci and Intervallo inserito, so the menu reads two zooms, a line, three history
    // commands, a line.
    if (row.separatorAfter) {
      auto* separator = new QAction(this);
      separator->setSeparator(true);
      pntPianoCartesiano->addAction(separator);
    }
  }

  ViewController::Hooks hooks;
  hooks.afterCommand = [this] { AfterCommand(); };
  hooks.studyFollows = [this] { StudyFollowsView(); };
  // The Parts are filled by position: window, four range fields, readout, five actions. Two fields
  // or two actions swapped here would still compile, and a view would then be written into the
  // wrong field or the wrong action enabled.
  views_ = new ViewController(session_, navigator_,
                              {this, txtAsseXmax, txtAsseXmin, txtAsseYmax, txtSpostamentoY,
                               lblLettura, actIngrandisci, actRiduci, actVistaPrecedente,
                               actVistaSuccessiva, actIntervalloInserito},
                              std::move(hooks), this);
  connect(pntPianoCartesiano, &PlotArea::BoxChosen, views_, &ViewController::ZoomToBox);
  // Wheel turns and pan moves come in bursts, so their handlers leave the drawing to a timer; a
  // box, and a pan ended or cancelled, draw at once.
  connect(pntPianoCartesiano, &PlotArea::WheelTurned, views_, &ViewController::ZoomAt);
  connect(pntPianoCartesiano, &PlotArea::PanStarted, views_, &ViewController::StartPan);
  connect(pntPianoCartesiano, &PlotArea::PanMoved, views_, &ViewController::MovePan);
  connect(pntPianoCartesiano, &PlotArea::PanEnded, views_, &ViewController::EndPan);
  connect(pntPianoCartesiano, &PlotArea::PanCancelled, views_, &ViewController::CancelPan);
  // The legend's signals do not go through the navigator: each handler changes a session setting
  // and redraws the range in force.
  connect(tabPannello, &CurvePanel::ShownChanged, views_, &ViewController::ShowCurve);
  connect(tabPannello, &CurvePanel::ColoursChanged, views_, &ViewController::UseColours);
  connect(tabPannello, &CurvePanel::AxesAtOriginChanged, views_,
          &ViewController::UseAxesAtOrigin);
  connect(tabPannello, &CurvePanel::GapsChanged, views_, &ViewController::UseGaps);
}

void TfrmFunzioni::ShowPendingView() { views_->ShowPending(); }
void TfrmFunzioni::ShowCurve(int index, bool shown) { views_->ShowCurve(index, shown); }

}  // namespace utracciax
