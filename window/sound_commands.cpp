// "Ascolta la curva" in the plot area's context menu, wired to the sound
// controller.
#include <QAction>
#include <QKeySequence>

#include "sound_controller.h"
#include "window/frm_funzioni.h"

namespace utracciax {

// In the plot area's context menu, right after "Studio di f(x)", and from
// the keyboard anywhere in the window. Ctrl+Shift+L: no Alt+letter of the
// window, no other command's key, and no standard key a field takes for
// itself (Ctrl+Shift+A is a field's "Deseleziona" on X11).
void TfrmFunzioni::CreateSoundAction() {
  sound_ = new SoundController(session_, *study_, {tabPannello, lblLettura}, this);
  actAscolta = AddCommand("actAscolta", "Ascolta la curva",
                          {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L)},
                          [sound = sound_] { sound->Play(); });
  const QList<QAction*> menu = pntPianoCartesiano->actions();
  pntPianoCartesiano->insertAction(menu.value(menu.indexOf(actStudio) + 1), actAscolta);
}

std::optional<std::size_t> TfrmFunzioni::CurveToHear() const { return sound_->CurveToHear(); }

const QByteArray& TfrmFunzioni::SoundBytes() const { return sound_->Bytes(); }

}  // namespace utracciax
