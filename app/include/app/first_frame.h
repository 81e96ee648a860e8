// For timing start-up from outside (bench/app): with the environment's
// TRACCIAX_EXIT_AFTER_FIRST_FRAME set, the process ends as soon as the
// window has drawn its first frame, tearing nothing down, so that a
// whole-process timer measures launch to visible and nothing after.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <cstdlib>

namespace app {

class ExitAfterFirstFrame : public QObject {
public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    // The frame is flushed once the paint events of this round are done;
    // the queued call runs after that. Any widget's paint will do: a
    // window covered by its children gets none of its own.
    if (event->type() == QEvent::Paint && watched->isWidgetType())
      QMetaObject::invokeMethod(this, [] { std::_Exit(0); }, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
  }
};

inline void ExitAfterFirstFrameWhenAsked(QWidget& window) {
  if (qEnvironmentVariableIsSet("TRACCIAX_EXIT_AFTER_FIRST_FRAME"))
    QCoreApplication::instance()->installEventFilter(new ExitAfterFirstFrame(&window));
}

}  // namespace app
