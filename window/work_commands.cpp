// The work commands in the plot area's context menu, wired to the work
// controller; what the window itself does with an opened work. Opening
// replays the work with the session's commands that the buttons run
// ("Inserisci X , Y", then "Inserisci F(x)" and "Disegna" for each curve,
// the hidden ones hidden as the legend hides them), so the picture is the
// one typing it would give.
#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>

#include "window/error_box.h"
#include "window/frm_funzioni.h"
#include "settings.h"
#include "study_controller.h"
#include "study_panel.h"
#include "verdict_controller.h"
#include "work_controller.h"
#include "work_loader.h"

namespace utracciax {

void TfrmFunzioni::CreateWorkActions() {
  actSalvaLavoro = AddCommand("actSalvaLavoro", "Salva lavoro…",
                              {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
                              [this] { works_->AskAndSave(); });
  actApriLavoro = AddCommand("actApriLavoro", "Apri lavoro…", {QKeySequence(Qt::CTRL | Qt::Key_O)},
                             [this] { works_->AskAndOpen(); });
  // A work can be saved, or one opened, at any time, also before anything
  // is drawn.
  actSalvaLavoro->setEnabled(true);
  actApriLavoro->setEnabled(true);

  mnuLavoriRecenti = new QMenu(QStringLiteral("Lavori recenti"), this);
  mnuLavoriRecenti->setObjectName(QStringLiteral("mnuLavoriRecenti"));
  mnuLavoriRecenti->setAccessibleName(QStringLiteral("Lavori recenti"));
  mnuLavoriRecenti->menuAction()->setObjectName(QStringLiteral("actLavoriRecenti"));

  actRiprendiLavoro = AddCommand("actRiprendiLavoro", "Riprendi il lavoro precedente", {},
                                 [this] { works_->OpenKept(); });
  // Only the work that "Esci" kept; never opened by itself, so the window
  // starts as it always has.
  const QString kept = KeptWorkFile();
  actRiprendiLavoro->setEnabled(!kept.isEmpty() && QFileInfo(kept).isFile());

  // In the menu after the view commands, before the study and the picture.
  auto* separator = new QAction(this);
  separator->setSeparator(true);
  pntPianoCartesiano->insertActions(actStudio, {actSalvaLavoro, actApriLavoro,
                                                mnuLavoriRecenti->menuAction(),
                                                actRiprendiLavoro, separator});

  WorkController::Hooks hooks;
  hooks.background = [this] { return WindowColour().rgb(); };
  hooks.adopt = [this](OpenedWork& opened) { AdoptWork(opened); };
  hooks.afterCommand = [this] { AfterCommand(); };
  works_ = new WorkController(session_, navigator_,
                              {this, txtFunzione, txtAsseXmax, txtAsseXmin, txtAsseYmax,
                               txtSpostamentoY, lblLettura, pnlStudio->chkIncludiSegni,
                               mnuLavoriRecenti},
                              std::move(hooks), this);
  // A recent work is opened as a command, through the error box.
  connect(works_, &WorkController::RecentChosen, this, [this](const QString& fileName) {
    RunCommand(this, [this, fileName] {
      ShowPendingView();
      OpenWork(fileName);
    });
  });
  connect(works_, &WorkController::Opened, this, &TfrmFunzioni::WorkOpened);
}

bool TfrmFunzioni::SaveWorkTo(const QString& fileName) { return works_->SaveTo(fileName); }
void TfrmFunzioni::OpenWork(const QString& fileName) { works_->Open(fileName); }
bool TfrmFunzioni::OpeningWork() const { return works_->Opening(); }

void TfrmFunzioni::AdoptWork(OpenedWork& opened) {
  const plot::Work& work = opened.work;
  // As a window just started: the plot area drawn apart, no study, the
  // views of the work.
  ShowPendingView();
  study_->Dismiss();
  session_ = std::move(opened.session);
  pntPianoCartesiano->ShowCanvas(&session_->Canvas());
  navigator_ = std::make_unique<plot::Navigator>(session_->Geometry());
  // "Curve a colori" as the legend's box sets it, remembered as it is.
  WindowSettings().setValue(QLatin1String(kColoursSetting), work.colours);
  // So are the view's switches, where the work keeps them.
  WindowSettings().setValue(QLatin1String(kAxesAtOriginSetting), session_->AxesAtOrigin());
  WindowSettings().setValue(QLatin1String(kGapsSetting), session_->Gaps());
  pnlStudio->chkIncludiSegni->setChecked(work.studyMarks);

  // The verdict on the formula judged last, as "Inserisci F(x)" gives it;
  // the focus goes to the formula if any was rejected on the way.
  verdict_->Adopted(opened.replayed.judged, opened.replayed.rejected);

  plot::ViewHistory history;
  history.Restore(work.behind, work.current, {work.ahead.rbegin(), work.ahead.rend()});
  navigator_->Restore(history, work.entered);
}

}  // namespace utracciax
