// The curve heard: the trace's columns as a gliding tone.
#include "plot/audio_trace.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "plot/scale.h"

namespace plot {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Loudness of each voice, full scale being 1; together they stay under 1, so
// a click over the static over the tone never clips.
constexpr double kToneLevel = 0.45;
constexpr double kStaticLevel = 0.07;
constexpr double kTickLevel = 0.45;

// How quickly the tone and the static come and go: fast enough that a
// silence of one column (5 ms of a 3-second sound) is still heard, slow
// enough that no edge clicks.
constexpr double kRampSeconds = 0.002;
// A click: a short burst high above the tone, so it stands out of it.
constexpr double kTickSeconds = 0.004;
constexpr double kTickPitch = 3000.0;

// One column as the sound reads it.
struct Column {
  bool computed = false;
  bool negative = false;
  double logPitch = 0;  // the natural log of the pitch in Hz
};

// The columns at the trace's x, up to the first run-time error.
std::vector<Column> ColumnsOf(const PlaneGeometry& geometry, const PlotRange& range,
                              const fcalcd::Formula& formula) {
  std::vector<Column> columns(static_cast<std::size_t>(std::max(geometry.PlotWidth, 0)) + 1);
  const double step = XStepFor(geometry, range);
  const double extent = range.YMax - range.YMin;
  const double low = std::log(kLowestPitch);
  const double span = std::log(kHighestPitch) - low;
  double x = range.XMin;
  for (Column& column : columns) {
    try {
      x = NextX(x, step);
    } catch (const std::exception&) {
      break;  // x has left the double range: the trace stops there as well
    }
    const fcalcd::Evaluation outcome = fcalcd::TryEvaluate(formula, x);
    if (outcome.kind == fcalcd::Evaluation::RunError) break;
    if (outcome.kind != fcalcd::Evaluation::Value || std::isnan(outcome.value)) continue;
    // A view with no extent (Y = 0) has no height to place a value in: the
    // middle of the range then.
    double height = 0.5;
    if (std::isfinite(extent) && extent != 0) {
      height = (outcome.value + range.YShift - range.YMin) / extent;
      if (std::isnan(height)) height = 0.5;
      height = std::clamp(height, 0.0, 1.0);
    }
    column.computed = true;
    column.negative = outcome.value < 0;
    column.logPitch = low + height * span;
  }
  return columns;
}

// White noise from a fixed seed (xorshift32), in [-1, 1].
class Static {
public:
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    const double white = static_cast<double>(state_) / 2147483648.0 - 1.0;
    // One pole of smoothing takes the hiss off: a soft rustle rather than a
    // sharp one.
    soft_ += 0.5 * (white - soft_);
    return soft_;
  }

private:
  std::uint32_t state_ = 0x2545F491u;
  double soft_ = 0;
};

std::int16_t ToSample(double value) {
  const double clamped = std::clamp(value, -1.0, 1.0);
  return static_cast<std::int16_t>(std::lround(clamped * 32767.0));
}

}  // namespace

std::size_t AudioFrames(double seconds) {
  if (!(seconds > 0)) return 2;
  const double frames = std::round(std::min(seconds, kLongestAudioSeconds) * kAudioSampleRate);
  return std::max<std::size_t>(2, static_cast<std::size_t>(frames));
}

std::vector<std::int16_t> AudioTrace(const PlaneGeometry& geometry, const PlotRange& range,
                                     const fcalcd::Formula& formula,
                                     const AudioOptions& options) {
  const std::vector<Column> columns = ColumnsOf(geometry, range, formula);
  const std::size_t frames = AudioFrames(options.seconds);
  const double lastColumn = static_cast<double>(columns.size() - 1);
  const double framesPerColumn = static_cast<double>(frames - 1) / std::max(lastColumn, 1.0);

  // The frames a click starts at: a point's place among the columns, from
  // column c's x being XMin plus c + 1 steps.
  std::vector<double> tickStarts;
  const double step = XStepFor(geometry, range);
  if (step != 0 && std::isfinite(step)) {
    for (double x : options.ticks) {
      const double at = (x - range.XMin) / step - 1.0;
      if (at >= 0 && at <= lastColumn) tickStarts.push_back(at * framesPerColumn);
    }
  }
  std::sort(tickStarts.begin(), tickStarts.end());
  const double tickFrames = kTickSeconds * kAudioSampleRate;

  std::vector<std::int16_t> samples(frames * kAudioChannels);
  const double ramp = 1.0 - std::exp(-1.0 / (kRampSeconds * kAudioSampleRate));
  const double edgeFrames = kRampSeconds * kAudioSampleRate;
  Static noise;
  double tone = 0, hiss = 0;  // the ramped levels, 0 to 1
  double phase = 0;           // in turns, kept in [0, 1)
  double logPitch = std::log(kLowestPitch);
  std::size_t nextTick = 0;
  for (std::size_t f = 0; f < frames; ++f) {
    const double at = lastColumn == 0 ? 0 : static_cast<double>(f) / framesPerColumn;
    const std::size_t left = std::min(static_cast<std::size_t>(at), columns.size() - 1);
    const std::size_t right = std::min(left + 1, columns.size() - 1);
    const std::size_t nearest = at - static_cast<double>(left) < 0.5 ? left : right;
    const Column& here = columns[nearest];

    // The pitch glides between two computed columns; next to a silent one
    // it holds the computed one's, and through a silence it keeps the last,
    // so the tone comes back without a jump in phase.
    const bool glide = columns[left].computed && columns[right].computed;
    if (glide) {
      const double fraction = at - static_cast<double>(left);
      logPitch = columns[left].logPitch +
                 fraction * (columns[right].logPitch - columns[left].logPitch);
    } else if (here.computed) {
      logPitch = here.logPitch;
    }
    tone += ramp * ((here.computed ? 1.0 : 0.0) - tone);
    hiss += ramp * ((here.computed && here.negative ? 1.0 : 0.0) - hiss);

    // The very first and last frames fade, so the sound neither starts nor
    // stops on a click.
    const double edge = std::min({1.0, static_cast<double>(f) / edgeFrames,
                                  static_cast<double>(frames - 1 - f) / edgeFrames});
    double mono = edge * (kToneLevel * tone * std::sin(2 * kPi * phase) +
                          kStaticLevel * hiss * noise.Next());
    phase += std::exp(logPitch) / kAudioSampleRate;
    phase -= std::floor(phase);

    while (nextTick < tickStarts.size() && tickStarts[nextTick] + tickFrames < static_cast<double>(f))
      ++nextTick;
    for (std::size_t t = nextTick; t < tickStarts.size() && tickStarts[t] <= static_cast<double>(f); ++t) {
      const double since = static_cast<double>(f) - tickStarts[t];
      if (since > tickFrames) continue;
      // A sine burst under a half-sine window: a click with no edge of its own.
      const double window = std::sin(kPi * since / tickFrames);
      mono += kTickLevel * window *
              std::sin(2 * kPi * kTickPitch * since / kAudioSampleRate);
    }

    const double pan = lastColumn == 0 ? 0.5 : at / lastColumn;
    samples[kAudioChannels * f] = ToSample(mono * std::cos(pan * kPi / 2));
    samples[kAudioChannels * f + 1] = ToSample(mono * std::sin(pan * kPi / 2));
  }
  return samples;
}

std::vector<double> StudyPoints(const analysis::Study& study) {
  std::vector<double> points;
  for (const analysis::Zero& zero : study.zeros) points.push_back(zero.x);
  for (const auto* extrema : {&study.maxima, &study.minima})
    for (const analysis::Extremum& extremum : *extrema)
      if (extremum.kind != analysis::Extremum::Kind::End) points.push_back(extremum.x);
  for (const analysis::Inflection& inflection : study.inflections) points.push_back(inflection.x);
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return points;
}

}  // namespace plot
