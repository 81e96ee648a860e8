// The picture commands: the plot area's picture copied, saved, printed, and
// the worksheet exported. The picture that leaves the window is the plot
// area's, with the study's marks when "Includi i segni dello studio" is
// checked; what it becomes on the way out is picture_commands.h's, the
// dialogs picture_dialogs.h's.
#pragma once

#include <QString>
#include <memory>

#include "platform/canvas.h"
#include "platform/picture_files.h"
#include "plot/session.h"

class QWidget;

namespace utracciax {

class PlotArea;
class StudyPanel;

class PictureController {
public:
  struct Parts {
    QWidget* window = nullptr;      // the dialogs' and the error box's parent
    PlotArea* plotArea = nullptr;   // the study's marks and the point chosen
    StudyPanel* study = nullptr;    // whether the marks go out; the report
  };

  // `session` is the window's, which an opened work replaces: it is read
  // through the pointer each time.
  PictureController(const std::unique_ptr<plot::Session>& session, const Parts& parts);

  // "Copia immagine": the picture on the clipboard.
  void Copy() const;
  // "Salva immagine…": asks for a file, then writes it as SaveTo does.
  void AskAndSave() const;
  // Writes the picture to `fileName`; a file that cannot be written gets
  // the error box, and nothing else changes.
  void SaveTo(const QString& fileName, platform::PictureFormat format) const;
  // "Stampa…": the print dialog, then the picture on one page.
  void AskAndPrint() const;
  // "Esporta scheda…": asks for a PDF file, then writes it as
  // ExportSheetTo does.
  void AskAndExportSheet() const;
  // Writes the worksheet to `fileName`, whole or not at all; one that
  // cannot be written gets the error box.
  void ExportSheetTo(const QString& fileName) const;
  // The picture that leaves the window.
  platform::Canvas Out() const;

private:
  const std::unique_ptr<plot::Session>& session_;
  Parts parts_;
};

}  // namespace utracciax
