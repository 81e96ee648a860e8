// Qt Multimedia's pull mode: the sink reads the rendered sound from a buffer
// in memory, so nothing is computed while it plays.
#include "curve_sound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

#include "plot/audio_trace.h"

namespace utracciax {

CurveSound::CurveSound(QObject* parent) : QObject(parent), buffer_(new QBuffer(this)) {}

CurveSound::~CurveSound() { Stop(); }

void CurveSound::Stop() {
  if (sink_ != nullptr) {
    sink_->stop();
    delete sink_;
    sink_ = nullptr;
  }
  if (buffer_->isOpen()) buffer_->close();
}

QString CurveSound::Play(const std::vector<std::int16_t>& samples) {
  Stop();
  bytes_ = QByteArray(reinterpret_cast<const char*>(samples.data()),
                      static_cast<qsizetype>(samples.size() * sizeof(std::int16_t)));
  // Asked first, so that a machine without sound says so rather than
  // failing somewhere inside the backend.
  if (QMediaDevices::audioOutputs().isEmpty())
    return QString::fromUtf8(kNoAudioDevice);
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  QAudioFormat format;
  format.setSampleRate(plot::kAudioSampleRate);
  format.setChannelCount(plot::kAudioChannels);
  format.setSampleFormat(QAudioFormat::Int16);
  if (device.isNull() || !device.isFormatSupported(format))
    return QString::fromUtf8(kNoAudioDevice);
  buffer_->setData(bytes_);
  buffer_->open(QIODevice::ReadOnly);
  sink_ = new QAudioSink(device, format, this);
  sink_->start(buffer_);
  if (sink_->error() != QAudio::NoError) {
    Stop();
    return QString::fromUtf8(kNoAudioDevice);
  }
  return {};
}

}  // namespace utracciax
