/*
 * Picks one of the session's curves, has it turned into an audio trace over the current range and
 * hands that to the sound object. The readout then tells the outcome. The curve is looked up again
 * at each Play, so a change of selection in the legend counts from the next one.
 */
#include "sound_controller.h"

#include <QLabel>
#include <QTreeWidget>

#include "curve_sound.h"
#include "plot/audio_trace.h"
#include "study_controller.h"
#include "window/curve_panel.h"

namespace utracciax {

SoundController::SoundController(const std::unique_ptr<plot::Session>& session,
                                 const StudyController& study, const Parts& parts,
                                 QObject* parent)
    : QObject(parent), session_(session), study_(study), parts_(parts),
      sound_(new CurveSound(this)) {}

// The legend's row number serves as the index into the session's curves. With three curves and no
// row current, chosen is -1 and the result is 2, the last curve; a row past the curves falls back
// the same way.
std::optional<std::size_t> SoundController::CurveToHear() const {
  const std::vector<plot::Curve>& curves = session_->Curves();
  if (curves.empty()) return std::nullopt;
  const QTreeWidget* legend = parts_.legend->CurveList();
  const int chosen = legend->currentItem() == nullptr
                         ? -1
                         : legend->indexOfTopLevelItem(legend->currentItem());
  if (chosen >= 0 && static_cast<std::size_t>(chosen) < curves.size())
    return static_cast<std::size_t>(chosen);
  return curves.size() - 1;
}

void SoundController::Play() {
  const std::optional<std::size_t> index = CurveToHear();
  if (!index) {
    parts_.readout->setText(
        QString::fromUtf8("Nessuna curva da ascoltare: disegnane una con «Disegna»"));
    return;
  }
  const plot::Curve& curve = session_->Curves()[*index];
  const plot::PlotRange& range = session_->Range();
  plot::AudioOptions options;
  // The study's points click only when the study shown is of this very
  // curve over this very view.
  options.ticks = study_.PointsOf(curve.formula, range);
  // An empty text means that the sound was accepted; otherwise the text is the reason, shown as it
  // is.
  const QString refusal =
      sound_->Play(plot::AudioTrace(session_->Geometry(), range, curve.formula, options));
  parts_.readout->setText(refusal.isEmpty() ? QStringLiteral("In ascolto: ") +
                                                  QString::fromLatin1(curve.formula.Typed().c_str())
                                            : refusal);
}

const QByteArray& SoundController::Bytes() const { return sound_->Bytes(); }

}  // namespace utracciax
