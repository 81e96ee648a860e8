// "Ascolta la curva": the curve chosen in the legend, or the last one
// drawn, played left to right as tracciax-cli sound writes it, with a click
// at each point of the study shown when it is that curve's over this view.
#pragma once

#include <QByteArray>
#include <QObject>
#include <cstddef>
#include <memory>
#include <optional>

#include "plot/session.h"

class QLabel;

namespace utracciax {

class CurvePanel;
class CurveSound;
class StudyController;

class SoundController : public QObject {
  Q_OBJECT

public:
  struct Parts {
    CurvePanel* legend = nullptr;  // the curve chosen
    QLabel* readout = nullptr;     // what is heard, or why nothing is
  };

  // `session` is the window's, which an opened work replaces: it is read
  // through the pointer each time. `study` gives the clicks.
  SoundController(const std::unique_ptr<plot::Session>& session, const StudyController& study,
                  const Parts& parts, QObject* parent);

  // Plays the curve; without curves, or without an audio device, the
  // readout says so.
  void Play();
  // The curve Play plays: of the session's curves, none without curves.
  std::optional<std::size_t> CurveToHear() const;
  // The sound last made, played or not: its samples as bytes, interleaved
  // left, right, 16-bit in the machine's order.
  const QByteArray& Bytes() const;

private:
  const std::unique_ptr<plot::Session>& session_;
  const StudyController& study_;
  Parts parts_;
  CurveSound* sound_ = nullptr;
};

}  // namespace utracciax
