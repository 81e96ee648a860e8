// The dialogs of the picture commands: where to save, and the printer. Qt's
// own dialogs, not the desktop's, so that they speak Italian like the rest
// of the window.
#pragma once

#include <QString>
#include <optional>

#include "platform/canvas.h"
#include "platform/picture_files.h"

class QWidget;

namespace utracciax {

// The file and format chosen in "Salva immagine", or none when cancelled.
// The dialog opens in the folder of the last picture saved, with its name
// ("grafico.png" in the pictures' folder the first time), and remembers the
// choice for the next time, also in a later run.
struct SaveChoice {
  QString fileName;
  platform::PictureFormat format;
};
std::optional<SaveChoice> AskWhereToSave(QWidget* parent);

// The last picture saved: where the save dialog opens.
QString LastPictureFolder();
QString LastPictureName();

// "Stampa": the print dialog, then the picture on one page; a printer that
// cannot be drawn on gets the error box. Printing to a file proposes the
// base of the last picture's name, with ".pdf".
void AskAndPrint(QWidget* parent, const platform::Canvas& canvas);

}  // namespace utracciax
