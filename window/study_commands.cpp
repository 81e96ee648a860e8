// The window's study: "Studio di f(x)" wired to the study's controller, its
// panel a tab beside the legend, and Esc that stops it.
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

#include "window/frm_funzioni.h"
#include "accessible_controls.h"
#include "study_controller.h"
#include "study_panel.h"
#include "verdict_controller.h"

namespace utracciax {

// The panel right of the plot area, below the readout, the formula's help
// and the note of a text cut to a field's length; down to the foot of the
// restored window. Its tabs stand out of the controls' tab order.
void TfrmFunzioni::CreateStudyPanel() {
  // The second tab of the panel beside the legend.
  pnlStudio = new StudyPanel;
  tabPannello->addTab(pnlStudio, QStringLiteral("Studio"));
  for (QToolButton* scroll : tabPannello->tabBar()->findChildren<QToolButton*>())
    scroll->setFocusPolicy(Qt::NoFocus);

  study_ = new StudyController(session_, {pnlStudio, tabPannello, pntPianoCartesiano, lblLettura},
                               this);
  connect(study_, &StudyController::MarksChanged, this, [this] { accessible_->DescribePlot(); });
  connect(pnlStudio, &StudyPanel::CancelAsked, this, &TfrmFunzioni::CancelStudy);
  connect(pnlStudio, &StudyPanel::PointChosen, study_, &StudyController::ChoosePoint);
  connect(pnlStudio, &StudyPanel::DrawAsked, this, &TfrmFunzioni::DrawDerivative);
}

// In the plot area's context menu, before the picture commands, and from
// the keyboard anywhere in the window.
void TfrmFunzioni::CreateStudyAction() {
  actStudio = AddCommand("actStudio", "Studio di f(x)", {QKeySequence(Qt::CTRL | Qt::Key_T)},
                         [this] { study_->Study(verdict_->Rejection()); });
  auto* separator = new QAction(this);
  separator->setSeparator(true);
  pntPianoCartesiano->insertActions(actCopiaImmagine, {actStudio, separator});
}

void TfrmFunzioni::CancelStudy() {
  ShowPendingView();  // a study the view started is one to stop
  study_->Cancel();
}

void TfrmFunzioni::StudyFollowsView() { study_->FollowView(); }

const StudyRunner& TfrmFunzioni::Studies() const { return study_->Runner(); }

void TfrmFunzioni::DrawDerivative(const QString& formula) {
  txtFunzione->setText(formula);
  // Through the buttons, as the user would: the verdict, the error box of a
  // run-time error, the curve joining the plane's curves.
  btnInserisciFn->click();
  btnDisegna->click();
}

// Esc stops a study wherever the focus is, unless the widget with the focus
// takes the key for itself.
void TfrmFunzioni::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) ShowPendingView();
  if (event->key() == Qt::Key_Escape && study_->Studying()) {
    CancelStudy();
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

}  // namespace utracciax
