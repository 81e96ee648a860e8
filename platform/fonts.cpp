/*
 * Maps the layout's font names to other families through Qt's substitution table and builds fonts
 * sized in pixels. LayoutFont keeps the requested family name and Qt consults the table when it
 * matches the font, so InstallFontSubstitutes has to run before text is measured or drawn.
 */
#include "platform/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace platform {

namespace {

// The desktop's general font family when it is installed here; otherwise
// one that surely is (the offscreen platform may name a generic family).
QString DesktopSansFamily() {
  const QString desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  const QStringList installed = QFontDatabase::families();
  // The first installed candidate wins, the desktop's own family before the two named ones; an
  // empty desktop name is skipped.
  for (const QString& family : {desktop, QStringLiteral("DejaVu Sans"),
                                QStringLiteral("Liberation Sans")}) {
    if (!family.isEmpty() && installed.contains(family, Qt::CaseInsensitive)) return family;
  }
  // Reached when no candidate is installed; the name is returned all the same, so the caller never
  // gets an empty family.
  return QStringLiteral("DejaVu Sans");
}

}  // namespace

void InstallFontSubstitutes() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), DesktopSansFamily());
}

QFont LayoutFont(const QString& family, int pixelSize, bool bold, bool italic,
                 bool antialiased) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setItalic(italic);
  font.setStyleStrategy(antialiased ? QFont::PreferAntialias : QFont::NoAntialias);
  return font;
}

QFont PlotAreaFont() {
  return LayoutFont(QStringLiteral("MS Sans Serif"), 11, false, false, false);
}

}  // namespace platform
