// The floor of the plotter's start-up: a bare Qt window with the same title,
// shown maximized, ending after its first frame when asked as the plotter
// does (app/first_frame.h).
#include <QApplication>
#include <QMainWindow>

#include "app/first_frame.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Tracciax"));
  app::ExitAfterFirstFrameWhenAsked(window);
  window.showMaximized();
  return QApplication::exec();
}
