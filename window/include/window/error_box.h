// The application's error box and its exit: what the run time does with an
// error that escapes a command handler, and with Halt.
#pragma once

#include <exception>
#include <functional>
#include <string>

class QString;
class QWidget;

namespace utracciax {

// Shows the error's message in a box: full stop appended as ErrorBoxText
// says, error icon, one OK button, the application's title as caption.
void HandleException(QWidget* parent, const std::exception& error);

// Shows a text of the program's own in the same box, as it is (a file name
// in it may hold any character).
void ShowErrorText(QWidget* parent, const QString& text);

// Tests capture the box's text here (Latin-1 bytes for a run-time error,
// UTF-8 for a text of ShowErrorText) instead of showing a modal box.
// An empty function restores the real box.
void SetErrorBoxSink(std::function<void(const std::string&)> sink);

// Runs a command handler; an error that escapes it goes to the error box and
// the program goes on.
void RunCommand(QWidget* parent, const std::function<void()>& handler);

// Ends the program at once with the given exit code (the modules' static
// state is released on the way out). A test that sets a handler gets the
// code there instead, and Halt then returns.
void Halt(int exitCode = 0);
void SetHaltHandler(std::function<void(int)> handler);

// The application's title, caption of the error box.
inline const char* const kApplicationTitle = "Tracciax";

}  // namespace utracciax
