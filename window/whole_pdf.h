// Printing into a PDF file, replaced whole or not at all. Qt's PDF printer
// writes its file itself and never tells of a write that failed: on a full
// disk it leaves a 0-byte file where the old one stood, and QPainter::end()
// still gives true. So the printer writes into memory, what it wrote is
// checked to be a whole PDF, and only then does it go to the file, through
// WriteWholeFile like every other file the window writes.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QPrinter;

namespace utracciax {

// True when `pdf` is a whole PDF: its header, and at its end the offset of
// its cross-reference table, which must point at that table. A file cut
// short loses the end; one with a block missing in the middle has the table
// elsewhere than the offset says.
bool IsWholePdf(const QByteArray& pdf);

// Runs `paint` on `printer` (it gives false when the printer cannot be
// drawn on). A printer that makes a PDF file gets it whole or not at all;
// any other is the system's, which Qt only tells could not begin. On failure
// gives false with the reason, in Italian or the system's own.
bool PrintWhole(QPrinter& printer, const std::function<bool(QPrinter&)>& paint,
                QString& reason);

}  // namespace utracciax
