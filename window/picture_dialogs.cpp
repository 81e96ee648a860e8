/*
 * Asks the user where a picture should go, to a file or to a printer. The save dialog only returns
 * the choice and leaves the writing to its caller, while the print dialog goes on to print and
 * reports failure itself. The folder and name last chosen are kept in the window's settings and
 * feed both dialogs: the save dialog opens on them, and the print job takes its name from them.
 */
#include "picture_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

#include "window/error_box.h"
#include "picture_commands.h"
#include "settings.h"

namespace utracciax {

namespace {

// Keys of the stored settings: renaming one makes the value saved by earlier runs unreachable, and
// the defaults come back.
const QString kFolderKey = QStringLiteral("immagine/cartella");
const QString kNameKey = QStringLiteral("immagine/nome");

}  // namespace

QString LastPictureFolder() {
  return WindowSettings()
      .value(kFolderKey, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
      .toString();
}

QString LastPictureName() {
  return WindowSettings().value(kNameKey, QStringLiteral("grafico.png")).toString();
}

std::optional<SaveChoice> AskWhereToSave(QWidget* parent) {
  static const QString kPng = QStringLiteral("Immagine PNG (*.png)");
  static const QString kSvg = QStringLiteral("Immagine SVG, vettoriale (*.svg)");
  const QString lastName = LastPictureName();
  QFileDialog dialog(parent, QStringLiteral("Salva immagine"), LastPictureFolder());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters({kPng, kSvg});
  // The last name's extension picks the starting filter and suffix: after "onda.svg" the dialog
  // opens on SVG, and a name that tells no format falls back to PNG.
  const bool svg = platform::FormatOfName(lastName, platform::PictureFormat::Png) ==
                   platform::PictureFormat::Svg;
  dialog.selectNameFilter(svg ? kSvg : kPng);
  dialog.setDefaultSuffix(svg ? QStringLiteral("svg") : QStringLiteral("png"));
  dialog.selectFile(lastName);
  // Keeps the suffix in step with the filter, so "onda" typed after switching to SVG becomes
  // "onda.svg". The lambda uses kSvg without capturing it because it is static.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog](const QString& filter) {
                     dialog.setDefaultSuffix(filter == kSvg ? QStringLiteral("svg")
                                                            : QStringLiteral("png"));
                   });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString fileName = dialog.selectedFiles().constFirst();
  // Stored as soon as the dialog is accepted, before the caller writes the picture, so the choice
  // is remembered whether or not the writing succeeds.
  QSettings settings = WindowSettings();
  settings.setValue(kFolderKey, QFileInfo(fileName).absolutePath());
  settings.setValue(kNameKey, QFileInfo(fileName).fileName());
  // The name's own extension wins; otherwise the filter chosen says.
  const platform::PictureFormat byFilter = dialog.selectedNameFilter() == kSvg
                                               ? platform::PictureFormat::Svg
                                               : platform::PictureFormat::Png;
  return SaveChoice{fileName, platform::FormatOfName(fileName, byFilter)};
}

void AskAndPrint(QWidget* parent, const platform::Canvas& canvas) {
  QPrinter printer(QPrinter::HighResolution);
  // The print dialog proposes the document's name, with ".pdf", for a file.
  printer.setDocName(QFileInfo(LastPictureName()).completeBaseName());
  // Set before the dialog is built on this printer, so it is a starting value the user can still
  // change.
  printer.setPageOrientation(QPageLayout::Landscape);  // the plane is wider than tall
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Stampa"));
  if (dialog.exec() != QDialog::Accepted) return;
  QString reason;
  // The text is made from the printer after the dialog, so it names the file or printer the user
  // chose there.
  if (!PrintPicture(canvas, printer, reason)) ShowErrorText(parent, PrintFailedText(printer, reason));
}

}  // namespace utracciax
