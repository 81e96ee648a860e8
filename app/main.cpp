// Start-up: the application object, the one main window shown maximized,
// then the event loop until the window is closed or "Esci" ends the program.
#include <QApplication>
#include <QIcon>

#include "error_box.h"
#include "fonts.h"
#include "frm_funzioni.h"
#include "high_dpi.h"
#include "qt_texts.h"

int main(int argc, char** argv) {
  platform::UseWholeScaleFactors();
  QApplication app(argc, argv);  // the window reads no command line
  platform::InstallItalianQtTexts(app);
  QApplication::setApplicationName(QString::fromLatin1(platform::kApplicationTitle));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/tracciax.png")));
  platform::InstallFontSubstitutes();

  utracciax::TfrmFunzioni window;
  window.showMaximized();
  QApplication::exec();
  return 0;
}
