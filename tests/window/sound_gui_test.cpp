// "Ascolta la curva": the sound the window makes is tracciax-cli sound's,
// byte for byte; the curve is the legend's current one, else the last; and a
// machine without an audio device (as under the offscreen platform) gets a
// word on the readout, never a failure.
#include <QAction>
#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdint>
#include <vector>

#include "curve_sound.h"
#include "plot/audio_trace.h"
#include "run_cli.h"
#include "study_runner.h"
#include "window_driver.h"

namespace {

class Sound : public WindowDriver {
protected:
  void Trace(const QString& formula) {
    EnterFormula(formula);
    Click(window->btnDisegna);
  }

  // Ctrl+Shift+L with the focus in the formula field, as a user would.
  void Listen() {
    QTest::keyClick(window->txtFunzione, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
  }

  QByteArray Expected(const std::string& formula, const plot::AudioOptions& options = {}) {
    const std::vector<std::int16_t> samples = plot::AudioTrace(
        window->Session().Geometry(), window->Session().Range(),
        fcalcd::CheckSyntax(formula), options);
    return QByteArray(reinterpret_cast<const char*>(samples.data()),
                      static_cast<qsizetype>(samples.size() * 2));
  }

  // The samples of tracciax-cli sound's WAV, past its 44-byte header.
  QByteArray FromCli(std::vector<std::string> args) {
    QTemporaryDir dir;
    const QString file = dir.filePath("curva.wav");
    args.insert(args.begin(), "sound");
    args.insert(args.end() - 1, {"-o", file.toStdString()});
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 0) << run.err;
    QFile wav(file);
    if (!wav.open(QIODevice::ReadOnly)) return {};
    return wav.readAll().mid(44);
  }
};

TEST_F(Sound, WithoutAnAudioDeviceTheReadoutSaysSo) {
  EXPECT_FALSE(window->actAscolta->isEnabled());  // no curve yet
  EnterRange("1", "-1", "1", "0");
  Trace("x");
  ASSERT_TRUE(window->actAscolta->isEnabled());
  Listen();
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(halts.empty());
  if (QMediaDevices::audioOutputs().isEmpty())
    EXPECT_EQ(window->lblLettura->text(), QString::fromUtf8(utracciax::kNoAudioDevice));
  else
    EXPECT_EQ(window->lblLettura->text(), "In ascolto: x");
  // The sound was made all the same, and a second time changes nothing.
  EXPECT_EQ(window->SoundBytes(), Expected("x"));
  Listen();
  EXPECT_EQ(window->SoundBytes(), Expected("x"));
}

TEST_F(Sound, IsTracciaxCliSoundsSamples) {
  EnterRange("4", "-4", "2", "0,5");
  Trace("sin(x)+x/4");
  Listen();
  EXPECT_EQ(window->SoundBytes(),
            FromCli({"--separator", ",", "--xmax", "4", "--xmin", "-4", "--ymax", "2", "--shift",
                     "0,5", "sin(x)+x/4"}));

  // With the study shown, its points click, as with --study.
  QTest::keyClick(window->txtFunzione, Qt::Key_T, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Studies().Studying(); }, 30'000));
  Listen();
  const QByteArray withStudy =
      FromCli({"--separator", ",", "--xmax", "4", "--xmin", "-4", "--ymax", "2", "--shift",
               "0,5", "--study", "sin(x)+x/4"});
  EXPECT_EQ(window->SoundBytes(), withStudy);
  EXPECT_NE(withStudy, Expected("sin(x)+x/4"));  // the clicks are there
}

TEST_F(Sound, PlaysTheLegendsCurrentCurveElseTheLast) {
  EnterRange("1", "-1", "1", "0");
  Trace("x");
  Trace("0-x");
  Listen();
  EXPECT_EQ(window->SoundBytes(), Expected("0-x"));
  QTreeWidget* legend = window->tabPannello->CurveList();
  legend->setCurrentItem(legend->topLevelItem(0));
  Listen();
  EXPECT_EQ(window->SoundBytes(), Expected("x"));
  // The study of another curve adds no clicks.
  QTest::keyClick(window->txtFunzione, Qt::Key_T, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Studies().Studying(); }, 30'000));
  Listen();
  EXPECT_EQ(window->SoundBytes(), Expected("x"));
}

TEST_F(Sound, InTheMenuWithAKeyNothingElseTakes) {
  const QList<QAction*> menu = window->pntPianoCartesiano->actions();
  ASSERT_TRUE(menu.contains(window->actAscolta));
  EXPECT_EQ(menu.indexOf(window->actAscolta), menu.indexOf(window->actStudio) + 1);
  const QKeySequence key = window->actAscolta->shortcut();
  EXPECT_EQ(key, QKeySequence(QStringLiteral("Ctrl+Shift+L")));
  for (QAction* other : window->findChildren<QAction*>()) {
    if (other != window->actAscolta) {
      EXPECT_FALSE(other->shortcuts().contains(key)) << other->text().toStdString();
    }
  }
  // A key a field binds for itself would never reach the window from one.
  for (int standard = QKeySequence::UnknownKey + 1; standard <= QKeySequence::Cancel; ++standard)
    EXPECT_FALSE(QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(standard))
                     .contains(key))
        << standard;
  EXPECT_FALSE(key[0].keyboardModifiers() & Qt::AltModifier);  // no access key's
}

}  // namespace
