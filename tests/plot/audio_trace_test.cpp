// The curve heard, measured as a listener would: the pitch of each 50 ms
// window found by its strongest frequency, the silences, the static and the
// clicks found in the samples themselves.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/study.h"
#include "engine/fcalcd.h"
#include "plot/audio_trace.h"
#include "plot/plane.h"
#include "plot/wav_file.h"

namespace {

using namespace plot;

const PlaneGeometry kPlane = PlaneGeometryFor(600, 450);
constexpr double kPi = 3.14159265358979323846;
constexpr std::size_t kWindow = kAudioSampleRate / 20;  // 50 ms

fcalcd::Formula Checked(const std::string& text) { return fcalcd::CheckSyntax(text); }

// A range as the range entry stores it: YMin is -YMax.
PlotRange Range(double xMin, double xMax, double yMax, double yShift = 0) {
  return {xMax, xMin, yMax, -yMax, yShift};
}

std::vector<std::int16_t> Sound(const std::string& formula, const PlotRange& range,
                                const AudioOptions& options = {}) {
  return AudioTrace(kPlane, range, Checked(formula), options);
}

// Left and right together: the pan changes the loudness of each, never the
// pitch.
std::vector<double> Mono(const std::vector<std::int16_t>& samples) {
  std::vector<double> mono(samples.size() / 2);
  for (std::size_t f = 0; f < mono.size(); ++f)
    mono[f] = (samples[2 * f] + samples[2 * f + 1]) / 32768.0;
  return mono;
}

double Rms(const std::vector<double>& signal, std::size_t from, std::size_t count) {
  double sum = 0;
  for (std::size_t i = from; i < from + count; ++i) sum += signal[i] * signal[i];
  return std::sqrt(sum / static_cast<double>(count));
}

// The frequency, 150 to 1000 Hz in steps of 2 Hz, at which the window's
// Hann-weighted spectrum is strongest (a Goertzel filter at each).
double StrongestPitch(const std::vector<double>& signal, std::size_t from) {
  static const std::vector<double> hann = [] {
    std::vector<double> weights(kWindow);
    for (std::size_t i = 0; i < kWindow; ++i)
      weights[i] = 0.5 - 0.5 * std::cos(2 * kPi * static_cast<double>(i) / kWindow);
    return weights;
  }();
  double best = 0, bestPower = -1;
  for (double f = 150; f <= 1000; f += 2) {
    // The filter's phasor turned by one sample's angle at a time.
    const double turnRe = std::cos(2 * kPi * f / kAudioSampleRate);
    const double turnIm = std::sin(2 * kPi * f / kAudioSampleRate);
    double re = 0, im = 0, phasorRe = 1, phasorIm = 0;
    for (std::size_t i = 0; i < kWindow; ++i) {
      const double v = hann[i] * signal[from + i];
      re += v * phasorRe;
      im += v * phasorIm;
      const double nextRe = phasorRe * turnRe - phasorIm * turnIm;
      phasorIm = phasorRe * turnIm + phasorIm * turnRe;
      phasorRe = nextRe;
    }
    if (re * re + im * im > bestPower) {
      bestPower = re * re + im * im;
      best = f;
    }
  }
  return best;
}

std::vector<double> PitchTrack(const std::vector<double>& signal) {
  std::vector<double> track;
  for (std::size_t from = 0; from + kWindow <= signal.size(); from += kWindow)
    track.push_back(StrongestPitch(signal, from));
  return track;
}

// The track's moves as a listener names them: "U" up, "D" down, a new
// letter only once the pitch has moved 5% past the last turn, so the
// wobble of a window's estimate is not taken for a turn.
std::string Moves(const std::vector<double>& track) {
  std::string moves;
  double turn = track.front();
  char going = 0;
  for (double pitch : track) {
    if (going != 'U' && pitch > turn * 1.05) {
      going = 'U';
      moves += going;
      turn = pitch;
    } else if (going != 'D' && pitch < turn / 1.05) {
      going = 'D';
      moves += going;
      turn = pitch;
    } else if ((going == 'U' && pitch > turn) || (going == 'D' && pitch < turn)) {
      turn = pitch;
    }
  }
  return moves;
}

TEST(AudioTrace, IsStereoSixteenBitOfTheChosenLength) {
  EXPECT_EQ(Sound("X", Range(-1, 1, 1)).size(), 2u * 3 * kAudioSampleRate);
  AudioOptions half;
  half.seconds = 0.5;
  EXPECT_EQ(Sound("X", Range(-1, 1, 1), half).size(), 2u * kAudioSampleRate / 2);
  EXPECT_EQ(AudioFrames(0), 2u);
  EXPECT_EQ(AudioFrames(1e9), static_cast<std::size_t>(kLongestAudioSeconds * kAudioSampleRate));
}

TEST(AudioTrace, ThePitchFollowsTheCurve) {
  struct Case {
    const char* formula;
    PlotRange range;
    const char* moves;
  } cases[] = {
      {"X", Range(-1, 1, 1), "U"},
      {"0-X", Range(-1, 1, 1), "D"},
      {"SIN(X)", Range(0, 2 * kPi, 1), "UDU"},
      {"X^(2)", Range(-1, 1, 1), "DU"},
      {"0.5", Range(-1, 1, 1), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    EXPECT_EQ(Moves(PitchTrack(Mono(Sound(c.formula, c.range)))), c.moves);
  }
}

TEST(AudioTrace, TheViewsBottomToTopIsTwoOctavesClampedAtTheEdges) {
  struct Case {
    const char* formula;
    PlotRange range;
    double pitch;
  } cases[] = {
      {"0", Range(-1, 1, 1), 440},       // the middle of the view
      {"0.5", Range(-1, 1, 1), 622.25},  // three quarters up: 220 * 4^0.75
      {"1", Range(-1, 1, 1), 880},
      {"7", Range(-1, 1, 1), 880},           // above the view
      {"0-7", Range(-1, 1, 1), 220},         // below it
      {"0", Range(-1, 1, 1, 0.5), 622.25},   // the shift lifts the curve as it is drawn
      {"0", Range(-1, 1, 1e6), 440},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    const std::vector<double> mono = Mono(Sound(c.formula, c.range));
    EXPECT_NEAR(StrongestPitch(mono, mono.size() / 2), c.pitch, 4.0);
  }
}

TEST(AudioTrace, IsSilentWhereTheCurveIsNotComputed) {
  // LN(X) has no value left of 0: the first half is silence, to the sample.
  const std::vector<std::int16_t> samples = Sound("LN(X)", Range(-1, 1, 1));
  const std::size_t half = samples.size() / 2;
  for (std::size_t i = 0; i < half - 2 * kWindow; ++i) ASSERT_EQ(samples[i], 0) << "sample " << i;
  const std::vector<double> mono = Mono(samples);
  EXPECT_GT(Rms(mono, mono.size() / 2 + kWindow, kWindow), 0.1);

  // Nothing at all for a formula that never has a value, nor for a
  // rejected one.
  for (const char* formula : {"SQRT(0-1-X^(2))", "X+"}) {
    SCOPED_TRACE(formula);
    for (std::int16_t sample : Sound(formula, Range(-1, 1, 1))) ASSERT_EQ(sample, 0);
  }
}

TEST(AudioTrace, StaticIsMixedInBelowZero) {
  // The tone is at most 880 Hz; the static reaches far above. Second
  // differences keep little of the one and most of the other.
  const std::vector<double> mono = Mono(Sound("X", Range(-1, 1, 1)));
  const auto roughness = [&mono](std::size_t from) {
    std::vector<double> second;
    for (std::size_t i = from + 1; i + 1 < from + kWindow; ++i)
      second.push_back(mono[i + 1] - 2 * mono[i] + mono[i - 1]);
    return Rms(second, 0, second.size());
  };
  const double below = roughness(mono.size() / 4);       // x near -0.5
  const double above = roughness(3 * mono.size() / 4);   // x near 0.5
  EXPECT_GT(below, 5 * above);
  EXPECT_LT(above, 0.005);
}

TEST(AudioTrace, LeftAtXMinRightAtXMax) {
  const std::vector<std::int16_t> samples = Sound("0", Range(-1, 1, 1));
  double firstLeft = 0, firstRight = 0, lastLeft = 0, lastRight = 0;
  const std::size_t frames = samples.size() / 2;
  for (std::size_t f = 100; f < 600; ++f) {
    firstLeft += std::abs(samples[2 * f]);
    firstRight += std::abs(samples[2 * f + 1]);
    lastLeft += std::abs(samples[2 * (frames - f)]);
    lastRight += std::abs(samples[2 * (frames - f) + 1]);
  }
  EXPECT_GT(firstLeft, 50 * firstRight);
  EXPECT_GT(lastRight, 50 * lastLeft);
}

TEST(AudioTrace, ClicksAtTheStudysPoints) {
  // X^3 - X over [-2, 2]: zeros at -1, 0, 1, extrema at ±1/√3, an inflection
  // at 0; five points.
  const PlotRange range = Range(-2, 2, 8);
  const fcalcd::Formula formula = Checked("X^(3)-X");
  const analysis::Study study = analysis::StudyFunction(formula, range.XMin, range.XMax);
  ASSERT_EQ(study.outcome, analysis::StudyOutcome::Complete);
  AudioOptions clicked;
  clicked.ticks = StudyPoints(study);
  const double third = 1 / std::sqrt(3.0);
  const double expected[] = {-1, -third, 0, third, 1};
  ASSERT_EQ(clicked.ticks.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(clicked.ticks[i], expected[i], 1e-6);

  // The same sound but for the clicks, so the difference is the clicks alone.
  const std::vector<std::int16_t> plain = AudioTrace(kPlane, range, formula);
  const std::vector<std::int16_t> with = AudioTrace(kPlane, range, formula, clicked);
  ASSERT_EQ(plain.size(), with.size());
  std::vector<std::size_t> bursts;  // the frame each burst starts at
  std::size_t lastLoud = 0;
  for (std::size_t f = 0; f < plain.size() / 2; ++f) {
    if (std::abs(with[2 * f] - plain[2 * f]) + std::abs(with[2 * f + 1] - plain[2 * f + 1]) <
        1000)
      continue;
    if (bursts.empty() || f - lastLoud > kAudioSampleRate / 100) bursts.push_back(f);
    lastLoud = f;
  }
  ASSERT_EQ(bursts.size(), 5u);
  // A point at x sounds when the sweep reaches it: (x - XMin) / (XMax - XMin)
  // of the way, within a column and the click's few milliseconds.
  const double frames = static_cast<double>(plain.size() / 2);
  for (std::size_t i = 0; i < 5; ++i) {
    const double at = (expected[i] - range.XMin) / (range.XMax - range.XMin) * frames;
    EXPECT_NEAR(static_cast<double>(bursts[i]), at, frames / 600 + 0.004 * kAudioSampleRate);
  }
  // Points outside the view are not heard.
  AudioOptions outside;
  outside.ticks = {-5, 9};
  EXPECT_EQ(AudioTrace(kPlane, range, formula, outside), plain);
}

std::uint32_t Le(const QByteArray& bytes, int at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

TEST(WavBytes, HeaderFieldsThenTheSamplesLittleEndian) {
  const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 258};
  const QByteArray wav = WavBytes(samples);
  ASSERT_EQ(wav.size(), 44 + 12);
  EXPECT_EQ(wav.left(4), "RIFF");
  EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
  EXPECT_EQ(wav.mid(36, 4), "data");
  struct Field {
    const char* name;
    int at, size;
    std::uint32_t value;
  } fields[] = {
      {"RIFF size", 4, 4, 36 + 12},    {"fmt size", 16, 4, 16},
      {"PCM", 20, 2, 1},               {"channels", 22, 2, 2},
      {"rate", 24, 4, 44100},          {"bytes per second", 28, 4, 44100 * 4},
      {"block align", 32, 2, 4},       {"bits", 34, 2, 16},
      {"data size", 40, 4, 12},
  };
  for (const Field& field : fields) EXPECT_EQ(Le(wav, field.at, field.size), field.value) << field.name;
  for (std::size_t i = 0; i < samples.size(); ++i)
    EXPECT_EQ(static_cast<std::int16_t>(Le(wav, 44 + 2 * static_cast<int>(i), 2)), samples[i]);
}

TEST(WriteWav, WritesTheWholeFileOrSaysWhyNot) {
  QTemporaryDir dir;
  const std::vector<std::int16_t> samples = {1, 2, 3, 4};
  QString reason;
  const QString name = dir.filePath("curva.wav");
  ASSERT_TRUE(WriteWav(name, samples, reason)) << reason.toStdString();
  QFile file(name);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), WavBytes(samples));
  EXPECT_FALSE(WriteWav(dir.filePath("nessuna/curva.wav"), samples, reason));
  EXPECT_FALSE(reason.isEmpty());
}

}  // namespace
