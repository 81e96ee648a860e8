// The curve heard: the trace's own columns played left to right as a tone
// whose pitch follows y, for those who would rather listen to a curve than
// look at it (or want both). Plain samples come out; the window plays them
// and tracciax-cli sound writes them to a WAV file, so the two never differ.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/study.h"
#include "engine/fcalcd.h"
#include "plot/plane.h"

namespace plot {

// CD quality, stereo: what every sound card and every player takes.
inline constexpr int kAudioSampleRate = 44100;
inline constexpr int kAudioChannels = 2;
inline constexpr double kDefaultAudioSeconds = 3.0;
// The shortest and longest sounds tracciax-cli sound accepts: under a tenth
// of a second the pitch has no time to be heard moving, and a minute is
// already more than anybody listens to a curve.
inline constexpr double kShortestAudioSeconds = 0.1;
inline constexpr double kLongestAudioSeconds = 60.0;

// The pitch runs from kLowestPitch at the bottom of the view to kHighestPitch
// at its top, two octaves on a log scale, so equal steps of y sound like
// equal intervals.
inline constexpr double kLowestPitch = 220.0;
inline constexpr double kHighestPitch = 880.0;

struct AudioOptions {
  double seconds = kDefaultAudioSeconds;
  // The x of the points a click marks (StudyPoints); empty: no clicks.
  std::vector<double> ticks;
};

// The frames (one left and one right sample each) of a sound of `seconds`,
// rounded to the nearest, at least 2; a longer sound than
// kLongestAudioSeconds is cut to it.
std::size_t AudioFrames(double seconds);

// The sound of `formula` over `range`, interleaved left, right, 16-bit
// signed, AudioFrames(options.seconds) frames. The trace's columns, at the
// very x "Disegna" evaluates, are spread evenly from the first frame (column
// 0) to the last (column PlotWidth):
// - the pitch is the curve's drawn height, value plus shift, within the view
//   (YMin to YMax, clamped there), on kLowestPitch..kHighestPitch; between
//   columns it glides, with the phase carried on, so a change of pitch
//   never clicks;
// - the stereo place is the column: left at X min, right at X max (equal
//   power, so the loudness stays the same across);
// - a soft static, from a fixed seed so that every run gives the same
//   samples, is mixed in where the value is below 0;
// - where the evaluation fails the sound is silent, and from a run-time
//   error on too, as the trace stops there;
// - a click of a few milliseconds marks each of options.ticks that falls
//   within the columns.
// Tone, static and silence take turns through ramps of a few milliseconds.
// Raises nothing.
std::vector<std::int16_t> AudioTrace(const PlaneGeometry& geometry, const PlotRange& range,
                                     const fcalcd::Formula& formula,
                                     const AudioOptions& options = {});

// The points worth a click in a study: its zeros, extrema (not the ends of
// the range or of the domain, which the sound's start, end and silences
// already tell) and inflections, by x, each x once.
std::vector<double> StudyPoints(const analysis::Study& study);

}  // namespace plot
