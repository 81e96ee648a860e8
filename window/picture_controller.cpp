/*
 * Carries out the picture and worksheet commands. Each one starts from Out, which builds a fresh
 * picture from the current session and the panel's checkbox; the asking variants get a file name
 * first and pass it to the matching writing method, which can also be called directly. Failures
 * end in the error box over the parent window.
 */
#include "picture_controller.h"

#include <QCheckBox>
#include <QFileDialog>

#include "picture_commands.h"
#include "picture_dialogs.h"
#include "platform/whole_file.h"
#include "plot/marks.h"
#include "plot/worksheet.h"
#include "study_panel.h"
#include "window/error_box.h"
#include "window/plot_area.h"

namespace utracciax {

PictureController::PictureController(const std::unique_ptr<plot::Session>& session,
                                     const Parts& parts)
    : session_(session), parts_(parts) {}

platform::Canvas PictureController::Out() const {
  // A copy, so the marks drawn below never reach the session's own canvas.
  platform::Canvas picture = session_->Canvas();
  if (parts_.study->chkIncludiSegni->isChecked())
    plot::DrawMarks(picture, parts_.plotArea->Marks(), parts_.plotArea->ChosenMark());
  return picture;
}

void PictureController::Copy() const { CopyPicture(Out()); }

void PictureController::AskAndSave() const {
  // A cancelled dialog gives no choice, and nothing is written.
  if (const std::optional<SaveChoice> choice = AskWhereToSave(parts_.window))
    SaveTo(choice->fileName, choice->format);
}

void PictureController::SaveTo(const QString& fileName, platform::PictureFormat format) const {
  QString reason;
  if (!SavePicture(Out(), fileName, format, reason))
    ShowErrorText(parts_.window, SaveFailedText(fileName, reason));
}

void PictureController::AskAndPrint() const {
  // The dialog's own function, not this one.
  utracciax::AskAndPrint(parts_.window, Out());
}

void PictureController::AskAndExportSheet() const {
  QFileDialog dialog(parts_.window, QStringLiteral("Esporta scheda"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(QStringLiteral("Documento PDF (*.pdf)"));
  // A name typed without an extension gets this one: "prova" becomes "prova.pdf".
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.selectFile(QStringLiteral("scheda.pdf"));
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    ExportSheetTo(dialog.selectedFiles().front());
}

void PictureController::ExportSheetTo(const QString& fileName) const {
  // The study as the panel shows it, the text "Copia studio" copies.
  const QString study = parts_.study->HasStudy() ? parts_.study->ReportText() : QString();
  // The picture as "Stampa…" prints it: with the study's marks when they
  // are to be included.
  const platform::Canvas picture = Out();
  plot::Worksheet sheet = plot::WorksheetOf(*session_, study);
  // The sheet only points at the drawing, so the local picture must outlive the WorksheetPdf call;
  // passing Out().Drawing() here would leave the pointer dangling.
  sheet.picture = &picture.Drawing();
  const QByteArray pdf = plot::WorksheetPdf(sheet);
  // Preset for an empty PDF: the test below then stops before WriteWholeFile, which would
  // otherwise be the one to supply the reason.
  QString reason = QStringLiteral("il PDF non è stato prodotto");
  if (pdf.isEmpty() || !platform::WriteWholeFile(fileName, pdf, reason))
    ShowErrorText(parts_.window,
                  QStringLiteral("Impossibile esportare la scheda in \u00ab%1\u00bb: %2.")
                      .arg(fileName, reason));
}

}  // namespace utracciax
