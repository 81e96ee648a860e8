// "Ascolta la curva": the curve chosen in the legend, or the last one
// drawn, played left to right as tracciax-cli sound writes it.
#include <QAction>
#include <QKeySequence>
#include <QTreeWidget>

#include "curve_sound.h"
#include "plot/audio_trace.h"
#include "study_controller.h"
#include "window/frm_funzioni.h"

namespace utracciax {

// In the plot area's context menu, right after "Studio di f(x)", and from
// the keyboard anywhere in the window. Ctrl+Shift+L: no Alt+letter of the
// window, no other command's key, and no standard key a field takes for
// itself (Ctrl+Shift+A is a field's "Deseleziona" on X11).
void TfrmFunzioni::CreateSoundAction() {
  sound_ = new CurveSound(this);
  actAscolta = AddCommand("actAscolta", "Ascolta la curva",
                          {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L)},
                          &TfrmFunzioni::actAscoltaTriggered);
  const QList<QAction*> menu = pntPianoCartesiano->actions();
  pntPianoCartesiano->insertAction(menu.value(menu.indexOf(actStudio) + 1), actAscolta);
}

std::optional<std::size_t> TfrmFunzioni::CurveToHear() const {
  const std::vector<plot::Curve>& curves = session_->Curves();
  if (curves.empty()) return std::nullopt;
  const QTreeWidget* legend = tabPannello->CurveList();
  const int chosen = legend->currentItem() == nullptr
                         ? -1
                         : legend->indexOfTopLevelItem(legend->currentItem());
  if (chosen >= 0 && static_cast<std::size_t>(chosen) < curves.size())
    return static_cast<std::size_t>(chosen);
  return curves.size() - 1;
}

void TfrmFunzioni::actAscoltaTriggered() {
  const std::optional<std::size_t> index = CurveToHear();
  if (!index) {
    Say(QString::fromUtf8("Nessuna curva da ascoltare: disegnane una con «Disegna»"));
    return;
  }
  const plot::Curve& curve = session_->Curves()[*index];
  plot::AudioOptions options;
  // The study's points click only when the study shown is of this very
  // curve over this very view.
  const plot::PlotRange& range = session_->Range();
  options.ticks = study_->PointsOf(curve.formula, range);
  const QString refusal =
      sound_->Play(plot::AudioTrace(session_->Geometry(), range, curve.formula, options));
  Say(refusal.isEmpty() ? QStringLiteral("In ascolto: ") +
                              QString::fromLatin1(curve.formula.Typed().c_str())
                        : refusal);
}

const QByteArray& TfrmFunzioni::SoundBytes() const { return sound_->Bytes(); }

}  // namespace utracciax
