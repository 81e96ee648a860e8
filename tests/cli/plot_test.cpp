// plot through the built program: statuses, messages, and the picture's
// pixels at coordinates the plane's geometry gives (600 x 450 unless said:
// cells of 60 x 45, centre 300, 225).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <tuple>

#include "run_cli.h"

namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kSkyBlue = qRgb(166, 202, 240);
constexpr QRgb kRed = qRgb(255, 0, 0);

class Plot : public ::testing::Test {
protected:
  // Runs plot with `args`, writing to the test's own picture file.
  CliRun Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"plot", "-o", picturePath});
    return RunCli(args);
  }
  QImage Picture() const { return QImage(QString::fromStdString(picturePath)); }
  bool PictureExists() const { return QFile::exists(QString::fromStdString(picturePath)); }
  QRgb Pixel(const QImage& image, int x, int y) const { return image.pixel(x, y) | 0xff000000u; }
  QByteArray PictureBytes() const {
    QFile file(QString::fromStdString(picturePath));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir dir;
  std::string picturePath = dir.filePath("plot.png").toStdString();
};

TEST_F(Plot, WithoutRangeTextsDrawsTheStartingPlane) {
  const CliRun run = Run({});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  const QImage image = Picture();
  ASSERT_EQ(image.size(), QSize(600, 450));
  EXPECT_EQ(Pixel(image, 0, 0), kBlack);        // frame
  EXPECT_EQ(Pixel(image, 599, 449), kBlack);
  EXPECT_EQ(Pixel(image, 60, 100), kSkyBlue);   // vertical grid line 1
  EXPECT_EQ(Pixel(image, 100, 45), kSkyBlue);   // horizontal grid line 1
  EXPECT_EQ(Pixel(image, 300, 100), kBlack);    // y axis
  EXPECT_EQ(Pixel(image, 100, 225), kBlack);    // x axis
  EXPECT_EQ(Pixel(image, 100, 100), kWhite);
}

TEST_F(Plot, TracesACurveAtTheRowsOfTheRange) {
  // Column c is evaluated at -1 + (c + 1)/300: row 450 - 0.75 (c + 1).
  const CliRun run = Run({"--xmax", "1", "--xmin", "-1", "--ymax", "1", "X"});
  ASSERT_EQ(run.status, 0) << run.err;
  const QImage image = Picture();
  for (const auto& [column, row] : {std::pair{59, 405}, {399, 150}, {479, 90}, {539, 45}}) {
    EXPECT_EQ(Pixel(image, column, row), kBlack) << column;
    EXPECT_EQ(Pixel(image, column, row - 5), kWhite) << column;
  }
  EXPECT_EQ(Pixel(image, 300, 100), kBlack);  // the axes are still there
  EXPECT_EQ(Pixel(image, 60, 30), kSkyBlue);
}

TEST_F(Plot, ShiftMovesTheCurveUpAndDrawsARedZeroLine) {
  // A shift of 0.25 with rows of 2/450: 56.25 rows, 56 pixels.
  const CliRun run = Run({"--xmax", "1", "--xmin", "-1", "--ymax", "1", "--shift", "0.25",
                          "--separator", ".", "X"});
  ASSERT_EQ(run.status, 0) << run.err;
  const QImage image = Picture();
  EXPECT_EQ(Pixel(image, 10, 169), kRed);
  EXPECT_EQ(Pixel(image, 590, 169), kRed);
  EXPECT_EQ(Pixel(image, 399, 150 - 56), kBlack);
  EXPECT_EQ(Pixel(image, 399, 150), kWhite);
  EXPECT_EQ(Pixel(image, 100, 225), kBlack);  // the plane's own x axis
}

TEST_F(Plot, CurvesPileUpAndARejectedFormulaIsTracedAllTheSame) {
  // Rows of 1/450 about row 225 (the starting range): 0.2 lands on the grid
  // line at row 135, -0.3 on the one at 360. "X+0.1 " is rejected for its
  // blank and traced all the same: at x = 0.3 (column 179) on row 45.
  const CliRun run = Run({"--", "0.2", "-0.3", "X+0.1 "});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "F(x) errata: X+0.1 \n");
  const QImage image = Picture();
  EXPECT_EQ(Pixel(image, 100, 135), kBlack);
  EXPECT_EQ(Pixel(image, 100, 360), kBlack);
  EXPECT_EQ(Pixel(image, 179, 45), kBlack);
  EXPECT_EQ(Pixel(image, 179, 40), kWhite);
}

TEST_F(Plot, ColorsGiveTheKthCurveTheKthColour) {
  // XStep 1/8 and YScale 1/2: the constant v lies on row 225 - 2v.
  const CliRun run = Run({"--colors", "--xmax", "75", "--xmin", "0", "--ymax", "112.5",
                          "--separator", ".", "--", "10", "20", "30"});
  ASSERT_EQ(run.status, 0) << run.err;
  const QImage image = Picture();
  EXPECT_EQ(Pixel(image, 400, 205), kBlack);
  EXPECT_EQ(Pixel(image, 400, 185), qRgb(0x00, 0x72, 0xB2));
  EXPECT_EQ(Pixel(image, 400, 165), qRgb(0xD5, 0x5E, 0x00));
}

TEST_F(Plot, SizeSetsThePlotAreaAndItsGeometry) {
  // 605 x 455: cells 60 x 46 (halves to even), centre 302, 227.
  const CliRun run = Run({"--size", "605x455"});
  ASSERT_EQ(run.status, 0) << run.err;
  const QImage image = Picture();
  ASSERT_EQ(image.size(), QSize(605, 455));
  EXPECT_EQ(Pixel(image, 302, 100), kBlack);
  EXPECT_EQ(Pixel(image, 100, 227), kBlack);
  EXPECT_EQ(Pixel(image, 100, 46), kSkyBlue);
  EXPECT_EQ(Pixel(image, 100, 225), kWhite);
}

TEST_F(Plot, RangeTextThatDoesNotConvertDrawsNothing) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"--xmax", "abc"}, "'abc' is not a valid floating point value.\n"},
      {{"--xmax", ""}, "'' is not a valid floating point value.\n"},
      {{"--separator", ",", "--xmin", "0.5"}, "'0.5' is not a valid floating point value.\n"},
      {{"--separator=.", "--shift", "0,5"}, "'0,5' is not a valid floating point value.\n"},
      {{"--ymax", "1E400"}, "Floating point overflow.\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back("X");
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, 2) << c.err;
    EXPECT_EQ(run.err, c.err);
    EXPECT_FALSE(PictureExists()) << c.err;
  }
}

TEST_F(Plot, SeparatorDefaultsToTheLocales) {
  for (const auto& [locale, text, status] :
       {std::tuple{"it_IT.UTF-8", "0,5", 0}, {"it_IT.UTF-8", "0.5", 2}, {"C", "0.5", 0},
        {"C", "0,5", 2}}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", locale);
    const CliRun run = RunCli({"plot", "-o", picturePath, "--xmax", text}, environment);
    EXPECT_EQ(run.status, status) << locale << " " << text << " " << run.err;
  }
}

TEST_F(Plot, ErrorEndsTheRunAndTheStandingPictureIsWritten) {
  // A y extent of 0: the shift's division fails before anything is traced.
  CliRun run = Run({"--ymax", "0", "X"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "Invalid floating point operation.\n");
  QImage image = Picture();
  EXPECT_EQ(Pixel(image, 0, 0), kBlack);
  EXPECT_EQ(Pixel(image, 300, 100), kBlack);

  // The first curve stays; X*X overflows at once; "2X" is never checked.
  run = Run({"--xmax", "1e200", "--xmin", "1e199", "--ymax", "1", "--", "-0.25", "X*X", "2X"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "Floating point overflow.\n");
  image = Picture();
  EXPECT_EQ(Pixel(image, 100, 225 + 56), kBlack);  // -0.25 over rows of 2/450
}

TEST_F(Plot, UnwritablePictureIsStatusOne) {
  picturePath = dir.filePath("no/such/folder/plot.png").toStdString();
  const CliRun run = Run({"X"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot write the picture"), std::string::npos) << run.err;
}

// A write that fails part way, under a file size limit of 1 KB as a full
// disk would make it fail: status 1 with the system's reason, the old file
// byte for byte as it was, no temporary file left beside it. A small PNG
// is the case QSaveFile got wrong.
TEST_F(Plot, WriteThatFailsPartWayKeepsTheOldFile) {
  QByteArray old(5000, '\0');
  for (int i = 0; i < old.size(); ++i) old[i] = static_cast<char>(i * 31 + i / 256);
  for (const char* name : {"keep.png", "keep.svg"}) {
    SCOPED_TRACE(name);
    picturePath = dir.filePath(name).toStdString();
    QFile file(QString::fromStdString(picturePath));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    file.close();
    const CliRun run = RunCliInShell(
        "trap '' XFSZ; ulimit -f 1; export LC_ALL=C; exec \"$0\" plot 'sin(x)' -o \"$1\"",
        {picturePath});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "tracciax-cli: cannot write the picture to '" + picturePath + "': File too large\n");
    EXPECT_EQ(PictureBytes(), old);
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{"keep.png", "keep.svg"}));
}

// What the user gave, echoed on standard error, shows its control
// characters as escapes: a rejected formula, a range text in the error
// box's words, an argument in a usage message, the file that could not be
// written.
TEST_F(Plot, EchoedTextShowsControlCharactersAsEscapes) {
  CliRun run = Run({"X\x1B[2J"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "F(x) errata: X\\x1B[2J\n");
  run = Run({"--xmax", "1\r"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "'1\\r' is not a valid floating point value.\n");
  run = Run({"--size", "1\x07x1"});
  EXPECT_EQ(run.status, 64);
  EXPECT_EQ(run.err.rfind("tracciax-cli: the size is WxH, each from 1 to 10000, not '1\\x07x1'\n", 0),
            0u)
      << run.err;
  picturePath = dir.filePath("no\x1B[2Jfolder/p.png").toStdString();
  run = Run({"X"});
  EXPECT_EQ(run.status, 1);
  const std::string shown = dir.filePath("no\\x1B[2Jfolder/p.png").toStdString();
  EXPECT_EQ(run.err.rfind("tracciax-cli: cannot write the picture to '" + shown + "': ", 0), 0u)
      << run.err;
}

// The number of elements of each name in an SVG document.
int CountElements(const QByteArray& svg, const QString& name) {
  QXmlStreamReader reader(svg);
  int count = 0;
  while (!reader.atEnd())
    if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == name) ++count;
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  return count;
}

TEST_F(Plot, SvgIsTheSameDrawingWithOnePolylinePerTrace) {
  // Three curves, a rejected one among them, and the red zero line of the
  // shift; the grid lines, the axes and that red line are single lines.
  picturePath = dir.filePath("plot.svg").toStdString();
  const CliRun run = Run({"--size", "400x300", "--xmax", "6", "--xmin", "-6", "--ymax", "2",
                          "--shift", "1", "sin(x)", "X/4", "2X"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "F(x) errata: 2X\n");
  const QByteArray svg = PictureBytes();
  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid());
  EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 400, 300));
  EXPECT_EQ(CountElements(svg, "polyline"), 3);
  EXPECT_GE(CountElements(svg, "text"), 1);  // the labels
  EXPECT_TRUE(svg.contains("stroke=\"#ff0000\""));  // the red zero line
}

TEST_F(Plot, FormatFromTheOptionElseTheNameElsePng) {
  const QByteArray png("\x89PNG\r\n", 6);
  const QByteArray svg("<?xml");
  struct Case {
    const char* name;
    std::vector<std::string> format;
    QByteArray start;
  };
  for (const Case& c : {Case{"p.svg", {}, svg}, Case{"p.SVG", {}, svg}, Case{"p.png", {}, png},
                        Case{"picture", {}, png}, Case{"p.svg", {"--format", "png"}, png},
                        Case{"p.png", {"--format=SVG"}, svg}, Case{"p.jpg", {}, png}}) {
    picturePath = dir.filePath(c.name).toStdString();
    std::vector<std::string> args = c.format;
    args.push_back("X");
    const CliRun run = Run(args);
    ASSERT_EQ(run.status, 0) << c.name << run.err;
    EXPECT_TRUE(PictureBytes().startsWith(c.start)) << c.name;
    QFile::remove(QString::fromStdString(picturePath));
  }
}

TEST_F(Plot, DashWritesTheSameBytesToStandardOutput) {
  for (const std::vector<std::string>& format :
       {std::vector<std::string>{}, {"--format", "png"}, {"--format", "svg"}}) {
    std::vector<std::string> args = {"--xmax", "3", "--xmin", "-3", "--ymax", "2", "--", "sin(x)",
                                     "-X"};
    args.insert(args.begin(), format.begin(), format.end());
    const CliRun file = Run(args);
    ASSERT_EQ(file.status, 0) << file.err;
    args.insert(args.begin(), {"plot", "-o", "-"});
    const CliRun out = RunCli(args);
    EXPECT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.err, "");
    EXPECT_EQ(QByteArray::fromStdString(out.out), PictureBytes()) << format.size();
  }
}

TEST(PlotToStandardOutput, UnwritableStandardOutputIsStatusOne) {
  for (const char* script : {"\"$0\" plot X -o - > /dev/full", "\"$0\" plot X -o - >&-",
                             "\"$0\" plot --format svg X -o - > /dev/full"}) {
    const CliRun run = RunCliInShell(script);
    EXPECT_EQ(run.status, 1) << script;
    EXPECT_EQ(run.err, "tracciax-cli: cannot write the picture to standard output\n") << script;
  }
}

// A terminal gets no picture's bytes: script(1) gives the program one.
TEST(PlotToStandardOutput, ATerminalIsRefused) {
  const CliRun run = RunCliInShell(
      "script -qec \"'$0' plot X -o - ; echo status \\$?\" /dev/null");
  EXPECT_NE(run.out.find("the picture is not written to a terminal"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("status 64"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("PNG"), std::string::npos);  // no picture's bytes
}

// An unknown option is named as unknown wherever it stands, also last,
// where no value follows it.
TEST(PlotUsage, NamesAnUnknownOptionAsUnknown) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"plot", "-o", "p.png", "--bogus"}, "--bogus"},
      {{"plot", "-o", "p.png", "X", "--version"}, "--version"},
      {{"plot", "--bogus", "-o", "p.png"}, "--bogus"},
      {{"plot", "-o", "p.png", "--bogus=1"}, "--bogus"},
  };
  for (const auto& [args, option] : cases) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 64) << option;
    EXPECT_EQ(run.err.rfind("tracciax-cli: unknown option '" + option + "'\n", 0), 0u) << run.err;
    EXPECT_FALSE(QFile::exists("p.png"));
  }
}

TEST(PlotUsage, RefusesBadOptions) {
  const std::vector<std::vector<std::string>> cases = {
      {"plot", "X"},                                   // no -o
      {"plot", "X", "-o"},                             // -o without its file
      {"plot", "-o", "p.png", "--xmax"},               // option without its value
      {"plot", "-o", "p.png", "--xmx", "1"},           // unknown option
      {"plot", "-o", "p.png", "--separator", ";"},
      {"plot", "-o", "p.png", "--separator", ",,"},
      {"plot", "-o", "p.png", "--size", "0x10"},
      {"plot", "-o", "p.png", "--size", "10001x10"},
      {"plot", "-o", "p.png", "--size", "600"},
      {"plot", "-o", "p.png", "--size", "-600x450"},
      {"plot", "-o", "p.png", "--size", "600x450x2"},
      {"plot", "-o", "p.png", "--format", "jpg"},
      {"plot", "-o", "p.png", "--format", ""},
      {"plot", "X", "--format"},
      {"plot", "-o", "p.png", "--colors=yes"},
  };
  for (const auto& args : cases) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 64) << args.back();
    EXPECT_NE(run.err.find("usage: tracciax-cli plot"), std::string::npos) << run.err;
    EXPECT_FALSE(QFile::exists("p.png"));
  }
}

}  // namespace
