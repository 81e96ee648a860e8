/*
 * Turns the arguments of plot or sheet into a PlotOptions in one pass from left to right, followed
 * by the checks that need the whole command line. Values with a strict form go through small
 * readers that write their result only on success. The range texts are kept as typed, to be
 * converted when the plane is drawn. The picture format is settled last, when Format is called,
 * since it can depend on the output's name.
 */
#include "plot_options.h"

#include <QString>

#include "command_line.h"

namespace cli {

platform::PictureFormat PlotOptions::Format() const {
  // A given format wins over the name: "-o a.svg --format png" makes a PNG.
  if (format) return *format;
  if (ToStandardOutput()) return platform::PictureFormat::Png;
  return platform::FormatOfName(QString::fromLocal8Bit(output.c_str()),
                                platform::PictureFormat::Png);
}

// "png" or "svg", in any case.
static bool ReadFormat(const std::string& text, platform::PictureFormat& format) {
  const QString name = QString::fromLatin1(text.c_str()).toLower();
  if (name == QLatin1String("png")) {
    format = platform::PictureFormat::Png;
  } else if (name == QLatin1String("svg")) {
    format = platform::PictureFormat::Svg;
  } else {
    return false;
  }
  return true;
}

// A side of the size: digits only, no sign, no blanks.
static bool ReadSide(const std::string& text, int& side) {
  // At most five digits keeps the value within 99999, so the sum below cannot overflow an int.
  // Leading zeros count: "00600" is 600, "000600" is refused.
  if (text.empty() || text.size() > 5) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < kMinPlotSide || value > kMaxPlotSide) return false;
  side = value;
  return true;
}

bool ReadPlotSize(const std::string& text, int& width, int& height) {
  // Only the first "x" splits: "600x450x2" leaves "450x2" as the height, which ReadSide refuses.
  const std::size_t cross = text.find_first_of("xX");
  if (cross == std::string::npos) return false;
  // Read into locals, so a good width beside a bad height changes neither result.
  int w = 0, h = 0;
  if (!ReadSide(text.substr(0, cross), w) || !ReadSide(text.substr(cross + 1), h))
    return false;
  width = w;
  height = h;
  return true;
}

// The options that take a value; ReadPlotOptions reads each one.
static bool IsPlotOption(const std::string& name, bool sheet) {
  // A name added here needs its branch in ReadPlotOptions too, or its value is taken and silently
  // dropped.
  for (const char* option :
       {"-o", "--xmax", "--xmin", "--ymax", "--shift", "--separator", "--size", "--work"})
    if (name == option) return true;
  return !sheet && name == "--format";
}

// Options and formulas may be mixed; formulas keep their order, and an option given twice keeps
// its last value. On false, `options` may be partly filled.
bool ReadPlotOptions(const Arguments& args, PlotOptions& options, std::string& problem,
                     bool sheet) {
  bool optionsEnded = false;
  bool outputGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded) {
      options.formulas.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "--help") {
      // Leaves before the final checks, so help needs no -o; a bad argument ahead of it is still
      // reported.
      options.help = true;
      return true;
    }
    // The switches, which take no value.
    bool* const flag = arg == "--colors"           ? &options.colours
                       : arg == "--axes-at-origin" ? &options.axesAtOrigin
                       : arg == "--gaps"           ? &options.gaps
                       : sheet && arg == "--study" ? &options.study
                                                   : nullptr;
    if (flag != nullptr) {
      *flag = true;
      continue;
    }
    // Caught here, "--gaps=1" is told that it takes no value; further down it would be called an
    // unknown option.
    bool switchWithValue = false;
    for (const char* name : {"--colors=", "--axes-at-origin=", "--gaps=", "--study="})
      switchWithValue = switchWithValue || arg.rfind(name, 0) == 0;
    if (switchWithValue) {
      problem = arg.substr(0, arg.find('=')) + " takes no value";
      return false;
    }
    if (arg != "-o" && !IsLongOption(arg)) {
      options.formulas.push_back(arg);
      continue;
    }

    // An option with its value, from "--name=value" or from the next argument.
    // The name is judged first: an unknown option given last is unknown, not
    // one that lacks its value.
    std::string name = arg;
    std::string value;
    // The first "=" ends the name, so "--work=a=b" gives the value "a=b".
    const std::size_t equals = arg.find('=');
    const bool valueInline = IsLongOption(arg) && equals != std::string::npos;
    if (valueInline) name = arg.substr(0, equals);
    if (!IsPlotOption(name, sheet)) {
      problem = "unknown option '" + name + "'";
      return false;
    }
    // "--xmax=" gives an empty text, which still counts as a range text given.
    if (valueInline) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // Taken whatever it looks like, so "--xmin -5" works; the increment keeps the loop from
      // reading it again.
      value = args[++i];
    } else {
      problem = arg + " needs a value";
      return false;
    }

    if (name == "--xmax") {
      options.xMax = value;
    } else if (name == "--xmin") {
      options.xMin = value;
    } else if (name == "--ymax") {
      options.yMax = value;
    } else if (name == "--shift") {
      options.yShift = value;
    } else if (name == "--separator") {
      if (value != "," && value != ".") {
        problem = "the separator is \",\" or \".\", not '" + value + "'";
        return false;
      }
      options.separator = value[0];
    } else if (name == "--size") {
      if (!ReadPlotSize(value, options.width, options.height)) {
        problem = "the size is WxH, each from " + std::to_string(kMinPlotSide) + " to " +
                  std::to_string(kMaxPlotSide) + ", not '" + value + "'";
        return false;
      }
    } else if (name == "--format") {
      platform::PictureFormat format;
      if (!ReadFormat(value, format)) {
        problem = "the format is png or svg, not '" + value + "'";
        return false;
      }
      options.format = format;
    } else if (name == "--work") {
      options.work = value;
    } else if (name == "-o") {
      options.output = value;
      outputGiven = true;
    }
  }
  // A work brings its own range and curves: any given beside it would be
  // one or the other left out of the picture without a word.
  if (options.work && (options.AnyRangeText() || !options.formulas.empty())) {
    problem = "--work takes the range and the curves from the work: give no FORMULA, "
              "--xmax, --xmin, --ymax or --shift with it";
    return false;
  }
  // Tested after the loop because -o may stand anywhere; an empty name counts as none.
  if (!outputGiven || options.output.empty()) {
    problem = std::string(sheet ? "sheet" : "plot") +
              " needs -o FILE (or -o - for standard output)";
    return false;
  }
  return true;
}

}  // namespace cli
