// The curve heard in the window: the samples of plot/audio_trace played on
// the default audio output. Everything that touches Qt Multimedia is here.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <vector>

class QAudioSink;
class QBuffer;

namespace utracciax {

// What the readout says when there is nothing to play the sound on (no sound
// card, no sound server, a session without a display).
inline constexpr const char* kNoAudioDevice =
    "Nessun dispositivo audio: il suono non può essere riprodotto";

class CurveSound : public QObject {
  Q_OBJECT

public:
  explicit CurveSound(QObject* parent = nullptr);
  ~CurveSound() override;

  // Plays `samples` (plot/audio_trace's, interleaved stereo 16-bit at
  // 44.1 kHz) on the default output, stopping a sound still playing. Gives
  // an empty text when it plays, otherwise what the readout should say; it
  // never raises and never opens a box.
  QString Play(const std::vector<std::int16_t>& samples);
  void Stop();

  // The samples last handed to Play, played or not, as bytes.
  const QByteArray& Bytes() const { return bytes_; }

private:
  QByteArray bytes_;
  QBuffer* buffer_ = nullptr;
  QAudioSink* sink_ = nullptr;
};

}  // namespace utracciax
