// The sound of a curve as a WAV file: RIFF/WAVE, PCM, 16-bit stereo at
// 44.1 kHz, the one kind of sound file every player opens.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace plot {

// The whole file: the 44-byte header (RIFF, fmt with PCM, 2 channels,
// kAudioSampleRate, 16 bits; data) and `samples`, interleaved left, right,
// little-endian whatever the machine.
QByteArray WavBytes(const std::vector<std::int16_t>& samples);

// Writes WavBytes(samples) to `fileName` whole or not at all
// (platform::WriteWholeFile); false with the system's reason on failure.
bool WriteWav(const QString& fileName, const std::vector<std::int16_t>& samples,
              QString& reason);

}  // namespace plot
