/*
 * Loads Qt's own Italian texts and installs them on the application, returning false if they
 * cannot be loaded.
 */
#include "qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace app {

bool InstallItalianQtTexts(QCoreApplication& application) {
  // The application is the parent, so an installed translator lives until it is destroyed.
  auto* translator = new QTranslator(&application);
  if (!translator->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                        QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace app
