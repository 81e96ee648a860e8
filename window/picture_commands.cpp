/*
 * Turns a canvas into clipboard data, file bytes or a printed page, and words the messages for a
 * failed save or print. Saving and printing give false and fill the caller's reason, which the
 * caller then passes to the matching text function; no dialog is opened here.
 */
#include "picture_commands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "whole_pdf.h"

namespace utracciax {

namespace {

// The picture on one page, scaled to fit the printable area, centred.
bool PaintPage(const platform::Canvas& canvas, QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // The painter's window is the printable area, in device pixels.
  const QRect page = painter.viewport();
  const platform::Drawing& drawing = canvas.Drawing();
  // The smaller ratio lets both sides fit: a 600 x 450 drawing on a 3000 x 2000 page gives 5 and
  // 4.44, so 4.44 is used and about 167 pixels stay free left and right.
  const double scale = std::min(double(page.width()) / drawing.Width(),
                                double(page.height()) / drawing.Height());
  // Must come before the scaling: the margins are in device pixels and would otherwise be
  // multiplied by the scale.
  painter.translate((page.width() - scale * drawing.Width()) / 2,
                    (page.height() - scale * drawing.Height()) / 2);
  painter.scale(scale, scale);
  painter.setRenderHint(QPainter::Antialiasing, true);
  drawing.Replay(painter);
  return painter.end();
}

}  // namespace

void CopyPicture(const platform::Canvas& canvas) {
  auto* data = new QMimeData;
  // Both forms go into one object, since a second setMimeData would replace the first.
  data->setImageData(canvas.Image());
  data->setData(QStringLiteral("image/svg+xml"), platform::SvgBytes(canvas));
  QGuiApplication::clipboard()->setMimeData(data);  // the clipboard takes it
}

bool SavePicture(const platform::Canvas& canvas, const QString& fileName,
                 platform::PictureFormat format, QString& reason) {
  return platform::WriteWholeFile(fileName, platform::PictureBytes(canvas, format), reason);
}

QString SaveFailedText(const QString& fileName, const QString& reason) {
  // Both values go into one arg call, so a "%2" inside a file name is not taken for a placeholder.
  return QStringLiteral("Impossibile salvare l'immagine in \u00ab%1\u00bb: %2.")
      .arg(fileName, reason);
}

QString PrintFailedText(const QPrinter& printer, const QString& reason) {
  const QString file = printer.outputFileName();
  if (file.isEmpty())
    return QStringLiteral("Impossibile stampare l'immagine su \u00ab%1\u00bb: %2.")
        .arg(printer.printerName(), reason);
  return QStringLiteral("Impossibile stampare l'immagine in \u00ab%1\u00bb: %2.").arg(file, reason);
}

bool PrintPicture(const platform::Canvas& canvas, QPrinter& printer, QString& reason) {
  return PrintWhole(printer, [&canvas](QPrinter& device) { return PaintPage(canvas, device); },
                    reason);
}

}  // namespace utracciax
