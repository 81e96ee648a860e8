// RIFF/WAVE written by hand: 44 bytes of header are less than a dependency.
#include "plot/wav_file.h"

#include "platform/whole_file.h"
#include "plot/audio_trace.h"

namespace plot {

namespace {

void PutU16(QByteArray& bytes, std::uint32_t value) {
  bytes.append(static_cast<char>(value & 0xFF));
  bytes.append(static_cast<char>((value >> 8) & 0xFF));
}

void PutU32(QByteArray& bytes, std::uint32_t value) {
  PutU16(bytes, value & 0xFFFF);
  PutU16(bytes, value >> 16);
}

}  // namespace

QByteArray WavBytes(const std::vector<std::int16_t>& samples) {
  constexpr std::uint32_t kBytesPerSample = 2;
  constexpr std::uint32_t kBlockAlign = kAudioChannels * kBytesPerSample;
  // The sound is a minute at most, some 10 MB: far inside RIFF's 4 GB.
  const auto dataSize = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(44 + dataSize));
  bytes.append("RIFF", 4);
  PutU32(bytes, 36 + dataSize);
  bytes.append("WAVE", 4);
  bytes.append("fmt ", 4);
  PutU32(bytes, 16);  // the size of a plain PCM format chunk
  PutU16(bytes, 1);   // PCM
  PutU16(bytes, kAudioChannels);
  PutU32(bytes, kAudioSampleRate);
  PutU32(bytes, kAudioSampleRate * kBlockAlign);  // bytes per second
  PutU16(bytes, kBlockAlign);
  PutU16(bytes, 8 * kBytesPerSample);
  bytes.append("data", 4);
  PutU32(bytes, dataSize);
  for (std::int16_t sample : samples) PutU16(bytes, static_cast<std::uint16_t>(sample));
  return bytes;
}

bool WriteWav(const QString& fileName, const std::vector<std::int16_t>& samples,
              QString& reason) {
  return platform::WriteWholeFile(fileName, WavBytes(samples), reason);
}

}  // namespace plot
