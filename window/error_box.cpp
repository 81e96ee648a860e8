/*
 * Turns exceptions thrown by a command into an error box, and ends the program. RunCommand
 * catches, HandleException words the message and ShowErrorText opens the modal box. A sink or halt
 * handler, once set, replaces the box or the exit.
 */
#include "window/error_box.h"

#include <QMessageBox>
#include <QString>
#include <cstdlib>
#include <utility>

#include "numeric/float_errors.h"

namespace utracciax {

namespace {

std::function<void(const std::string&)>& ErrorBoxSink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}

std::function<void(int)>& HaltHandler() {
  static std::function<void(int)> handler;
  return handler;
}

}  // namespace

void ShowErrorText(QWidget* parent, const QString& text) {
  if (ErrorBoxSink()) {
    ErrorBoxSink()(text.toStdString());
    return;
  }
  QMessageBox box(QMessageBox::Critical, QString::fromLatin1(kApplicationTitle), text,
                  QMessageBox::Ok, parent);
  box.exec();
}

void HandleException(QWidget* parent, const std::exception& error) {
  const std::string text = numeric::ErrorBoxText(error.what());
  // Checked here too, so the sink gets the message's bytes unchanged; by way of ShowErrorText they
  // would arrive converted to UTF-8.
  if (ErrorBoxSink()) {
    ErrorBoxSink()(text);
    return;
  }
  // Messages carry the program's texts, which are Latin-1 bytes like every
  // text the user types into it.
  ShowErrorText(parent, QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void SetErrorBoxSink(std::function<void(const std::string&)> sink) {
  ErrorBoxSink() = std::move(sink);
}

void RunCommand(QWidget* parent, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    // The handler's locals are already destroyed here, so a guard object in it has run before the
    // box opens.
    HandleException(parent, error);
  }
}

void Halt(int exitCode) {
  // With a handler set, Halt can return to its caller.
  if (HaltHandler()) {
    HaltHandler()(exitCode);
    return;
  }
  std::exit(exitCode);
}

void SetHaltHandler(std::function<void(int)> handler) { HaltHandler() = std::move(handler); }

}  // namespace utracciax
