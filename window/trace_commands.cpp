// "Esplora la curva" wired to the trace controller, which moves the point
// explored and says it.
#include <QAction>

#include "readout_controller.h"
#include "trace_controller.h"
#include "window/frm_funzioni.h"

namespace utracciax {

// Before the study in the plot area's menu: both are about the curve.
void TfrmFunzioni::CreateTraceAction() {
  trace_ = new TraceController(session_, {pntPianoCartesiano, tabPannello, pnlStudio, lblLettura},
                               this);
  // Ctrl+Shift+T: no access key of the window is a Ctrl key, and Ctrl+T
  // (the study) stays as it was.
  actEsploraCurva = AddCommand("actEsploraCurva", "Esplora la curva",
                               {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T)},
                               [this] { trace_->Start(readout_->Pointer()); });
  pntPianoCartesiano->insertAction(actStudio, actEsploraCurva);
  connect(pntPianoCartesiano, &PlotArea::TraceKeyPressed, trace_, &TraceController::Key);
  connect(pntPianoCartesiano, &PlotArea::TraceFocusLost, trace_, &TraceController::Stop);
}

}  // namespace utracciax
