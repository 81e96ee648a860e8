#include "picture_dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

#include "error_box.h"
#include "picture_commands.h"

namespace utracciax {

std::optional<SaveChoice> AskWhereToSave(QWidget* parent, QString& folder) {
  static const QString kPng = QStringLiteral("Immagine PNG (*.png)");
  static const QString kSvg = QStringLiteral("Immagine SVG, vettoriale (*.svg)");
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  QFileDialog dialog(parent, QStringLiteral("Salva immagine"), folder);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters({kPng, kSvg});
  dialog.setDefaultSuffix(QStringLiteral("png"));
  dialog.selectFile(QStringLiteral("grafico.png"));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog](const QString& filter) {
                     dialog.setDefaultSuffix(filter == kSvg ? QStringLiteral("svg")
                                                            : QStringLiteral("png"));
                   });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString fileName = dialog.selectedFiles().constFirst();
  folder = dialog.directory().absolutePath();
  // The name's own extension wins; otherwise the filter chosen says.
  const platform::PictureFormat byFilter = dialog.selectedNameFilter() == kSvg
                                               ? platform::PictureFormat::Svg
                                               : platform::PictureFormat::Png;
  return SaveChoice{fileName, platform::FormatOfName(fileName, byFilter)};
}

void AskAndPrint(QWidget* parent, const platform::Canvas& canvas) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QStringLiteral("Tracciax"));
  printer.setPageOrientation(QPageLayout::Landscape);  // the plane is wider than tall
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Stampa"));
  if (dialog.exec() != QDialog::Accepted) return;
  QString reason;
  if (!PrintPicture(canvas, printer, reason)) ShowErrorText(parent, PrintFailedText(printer, reason));
}

}  // namespace utracciax
