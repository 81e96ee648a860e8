// main() of the GUI tests: a QApplication first (headless under
// QT_QPA_PLATFORM=offscreen), with the scale factors the plotter uses, then
// every test.
#include <QApplication>
#include <gtest/gtest.h>

#include "high_dpi.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  app::UseWholeScaleFactors();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
