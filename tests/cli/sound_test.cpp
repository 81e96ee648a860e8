// sound: the WAV is the header and plot/audio_trace's samples for the range
// entered as plot enters it; bad usage, a range that does not convert and a
// file that cannot be written each end with their status and nothing half
// written.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <string>
#include <vector>

#include "plot/audio_trace.h"
#include "plot/wav_file.h"
#include "run_cli.h"

namespace {

QByteArray ReadAll(const QString& name) {
  QFile file(name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Expected(const std::string& formula, const plot::PlotRange& range, double seconds) {
  plot::AudioOptions options;
  options.seconds = seconds;
  return plot::WavBytes(plot::AudioTrace(plot::PlaneGeometryFor(600, 450), range,
                                         fcalcd::CheckSyntax(formula), options));
}

TEST(Sound, WritesTheCurvesSamplesForTheRangeEntered) {
  QTemporaryDir dir;
  const QString file = dir.filePath("curva.wav");
  const CliRun run = RunCli({"sound", "--separator", ".", "--xmax", "3", "--xmin", "-3.5",
                             "--ymax", "2", "--shift", "0.25", "--seconds", "1.5", "-o",
                             file.toStdString(), "sin(x)"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadAll(file), Expected("sin(x)", {3, -3.5, 2, -2, 0.25}, 1.5));

  // Without a range text, the range of a window that has entered none; to
  // standard output with "-".
  const CliRun piped = RunCliInShell("\"$0\" sound -o - X > \"$1\"", {file.toStdString()});
  ASSERT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(ReadAll(file), Expected("X", plot::PlotRange{}, 3));

  // A rejected formula is said, and heard as silence.
  const CliRun rejected = RunCli({"sound", "-o", file.toStdString(), "X+"});
  EXPECT_EQ(rejected.status, 0);
  EXPECT_EQ(rejected.err, "F(x) errata: X+\n");
  EXPECT_EQ(ReadAll(file).mid(44), QByteArray(ReadAll(file).size() - 44, '\0'));
}

TEST(Sound, RefusesWhatItCannotDo) {
  QTemporaryDir dir;
  const std::string file = dir.filePath("curva.wav").toStdString();
  const struct {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {{"sound", "-o", file}, 64, "no formula given"},
      {{"sound", "-o", file, "X", "X*X"}, 64, "give one formula only"},
      {{"sound", "X"}, 64, "sound needs -o FILE"},
      {{"sound", "--seconds", "0", "-o", file, "X"}, 64, "from 0.1 to 60, not '0'"},
      {{"sound", "--seconds", "61", "-o", file, "X"}, 64, "not '61'"},
      {{"sound", "--seconds", "1,5", "-o", file, "X"}, 64, "not '1,5'"},
      {{"sound", "--separator", ";", "-o", file, "X"}, 64, "the separator is"},
      {{"sound", "--loud", "-o", file, "X"}, 64, "unknown option '--loud'"},
      {{"sound", "--xmax", "abc", "-o", file, "X"}, 2, "'abc' is not a valid floating point value"},
      {{"sound", "-o", file + "/nessuna/curva.wav", "X"}, 1, "cannot write the sound to"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
  }
}

TEST(Sound, StudyAddsClicksAndNothingElse) {
  QTemporaryDir dir;
  const QString plain = dir.filePath("senza.wav"), clicked = dir.filePath("con.wav");
  const std::vector<std::string> range = {"--separator", ".", "--xmax", "2", "--xmin", "-2",
                                          "--ymax", "8"};
  std::vector<std::string> args = {"sound", "-o", plain.toStdString()};
  args.insert(args.end(), range.begin(), range.end());
  args.push_back("X^(3)-X");
  ASSERT_EQ(RunCli(args).status, 0);
  args[2] = clicked.toStdString();
  args.insert(args.end() - 1, "--study");
  ASSERT_EQ(RunCli(args).status, 0);
  const QByteArray a = ReadAll(plain), b = ReadAll(clicked);
  ASSERT_EQ(a.size(), b.size());
  EXPECT_NE(a, b);
  // The header is the same; the samples differ over a few milliseconds at
  // each of the five points only.
  EXPECT_EQ(a.left(44), b.left(44));
  int differing = 0;
  for (int i = 44; i < a.size(); i += 4)
    differing += a.mid(i, 4) != b.mid(i, 4);
  EXPECT_GT(differing, 5 * 100);
  EXPECT_LT(differing, 5 * 200);
}

}  // namespace
