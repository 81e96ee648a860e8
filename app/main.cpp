// Start-up: the application object, the one main window shown maximized,
// then the event loop until the window is closed or "Esci" ends the program.
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QTimer>

#include "app/command_line.h"
#include "app/first_frame.h"
#include "window/error_box.h"
#include "platform/fonts.h"
#include "window/frm_funzioni.h"
#include "app/high_dpi.h"
#include "qt_texts.h"
#include "tracciax_version.h"

int main(int argc, char** argv) {
  int status = 0;
  std::string workFile;
  if (!app::HandleCommandLine(argc, argv, status, workFile)) return status;
  app::UseWholeScaleFactors();
  app::QtArguments qtArguments(argc, argv);  // Qt reads none of the arguments
  QApplication app(qtArguments.count(), qtArguments.vector());
  app::InstallItalianQtTexts(app);
  // Also the names under which QSettings keeps the user's choices.
  QApplication::setOrganizationName(QString::fromLatin1(utracciax::kApplicationTitle));
  QApplication::setApplicationName(QString::fromLatin1(utracciax::kApplicationTitle));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/tracciax.svg")));
  QApplication::setDesktopFileName(QStringLiteral(TRACCIAX_APP_ID));
  platform::InstallFontSubstitutes();

  utracciax::TfrmFunzioni window;
  app::ExitAfterFirstFrameWhenAsked(window);
  window.showMaximized();
  // A work named on the command line opens once the window is up, so a
  // file that cannot be opened is said over the window it left unchanged.
  if (!workFile.empty())
    QTimer::singleShot(0, &window, [&window, &workFile] {
      utracciax::RunCommand(&window, [&window, &workFile] {
        window.OpenWork(QFile::decodeName(workFile.c_str()));
      });
    });
  QApplication::exec();
  return 0;
}
