// Qt's own texts (the fields' context menus, the file and print dialogs,
// the buttons of message boxes) in Italian, like the rest of the interface.
#pragma once

class QCoreApplication;

namespace app {

// Loads Qt's Italian translations (qtbase_it, from Qt's translations
// folder) into the application, whatever the user's locale. Gives false,
// and leaves Qt's English texts, when they are not installed.
bool InstallItalianQtTexts(QCoreApplication& application);

}  // namespace app
