// The arguments of plot, read into what the run needs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "platform/picture_files.h"

namespace cli {

// The sizes --size accepts for each side of the plot area.
inline constexpr int kMinPlotSide = 1;
inline constexpr int kMaxPlotSide = 10000;

struct PlotOptions {
  // The texts of the four range fields, as given; unset when not given.
  std::optional<std::string> xMax, xMin, yMax, yShift;
  std::optional<char> separator;  // unset: the locale's
  int width = 600;
  int height = 450;
  std::string output;             // -o; required; "-" is standard output
  // --format; unset: from the output's name, PNG when it names no format.
  std::optional<platform::PictureFormat> format;
  std::vector<std::string> formulas;
  bool colours = false;           // --colors: the k-th curve in the k-th colour
  bool axesAtOrigin = false;      // --axes-at-origin: the plane of "Assi nell'origine"
  bool gaps = false;              // --gaps: curves broken where they have no value
  bool study = false;             // sheet --study: the study of the last formula on the sheet
  // --work: the range, the curves and the colours of a saved work.
  std::optional<std::string> work;
  bool help = false;

  bool AnyRangeText() const { return xMax || xMin || yMax || yShift; }
  bool ToStandardOutput() const { return output == "-"; }
  platform::PictureFormat Format() const;
};

// Reads the arguments after "plot", or after "sheet" with `sheet` (which
// has --study and writes no picture format, so no --format). Returns false
// with a short reason in `problem` on bad usage. With --help it returns
// true at once, help set.
bool ReadPlotOptions(const Arguments& args, PlotOptions& options, std::string& problem,
                     bool sheet = false);

// "WxH" with whole numbers from kMinPlotSide to kMaxPlotSide.
bool ReadPlotSize(const std::string& text, int& width, int& height);

}  // namespace cli
