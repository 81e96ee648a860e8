// main() of the GUI tests: a QApplication first (headless under
// QT_QPA_PLATFORM=offscreen), with the scale factors the plotter uses, then
// every test. The user's settings are never read or written: QSettings
// keeps its files in a folder of the run's own, which goes with it.
#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/high_dpi.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  app::UseWholeScaleFactors();
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Tracciax"));
  QApplication::setApplicationName(QStringLiteral("Tracciax-test"));
  const QTemporaryDir settings;
  for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(format, QSettings::UserScope, settings.path());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
