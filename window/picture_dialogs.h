// The dialogs of the picture commands: where to save, and the printer. Qt's
// own dialogs, not the desktop's, so that they speak Italian like the rest
// of the window.
#pragma once

#include <QString>
#include <optional>

#include "canvas.h"
#include "picture_files.h"

class QWidget;

namespace utracciax {

// The file and format chosen in "Salva immagine", or none when cancelled.
// The dialog opens in `folder` (the pictures' folder when empty), which then
// becomes the folder of the file chosen.
struct SaveChoice {
  QString fileName;
  platform::PictureFormat format;
};
std::optional<SaveChoice> AskWhereToSave(QWidget* parent, QString& folder);

// "Stampa": the print dialog, then the picture on one page; a printer that
// cannot be drawn on gets the error box.
void AskAndPrint(QWidget* parent, const platform::Canvas& canvas);

}  // namespace utracciax
