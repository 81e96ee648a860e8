// The plot area's picture out of the window: to the clipboard, to a PNG or
// SVG file, to a printer. The pixels go where pixels are wanted (clipboard,
// PNG); the drawing list, replayed, where a vector picture is (SVG, print).
#pragma once

#include <QString>

#include "platform/canvas.h"
#include "platform/picture_files.h"

class QPrinter;

namespace utracciax {

// The picture on the clipboard: the pixels as an image, and the SVG beside
// them for programs that take vector pictures.
void CopyPicture(const platform::Canvas& canvas);

// Writes the picture to `fileName` in `format`, replacing a file there whole
// or not at all. On failure gives false with the system's reason.
bool SavePicture(const platform::Canvas& canvas, const QString& fileName,
                 platform::PictureFormat format, QString& reason);

// What the user is told when the picture cannot be written.
QString SaveFailedText(const QString& fileName, const QString& reason);

// Draws the picture on one page of `printer`, scaled to fit its printable
// area with the aspect ratio kept, centred. A PDF file is replaced whole or
// not at all (whole_pdf.h). Gives false with the reason when the printer
// cannot be drawn on or the PDF file cannot be written.
bool PrintPicture(const platform::Canvas& canvas, QPrinter& printer, QString& reason);
inline bool PrintPicture(const platform::Canvas& canvas, QPrinter& printer) {
  QString reason;
  return PrintPicture(canvas, printer, reason);
}

// What the user is told when printing failed: the file (or the printer)
// and the reason.
QString PrintFailedText(const QPrinter& printer, const QString& reason);

}  // namespace utracciax
