/*
 * Picks a picture format from a file name and builds the file's bytes in memory, replaying the
 * canvas's recorded operations through a QSvgGenerator for SVG.
 */
#include "platform/picture_files.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

namespace platform {

// Only the ending counts: "plot.svg.png" is PNG, and "plot" gives `otherwise`.
PictureFormat FormatOfName(const QString& fileName, PictureFormat otherwise) {
  if (fileName.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) return PictureFormat::Svg;
  if (fileName.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) return PictureFormat::Png;
  return otherwise;
}

QByteArray SvgBytes(const Canvas& canvas) {
  const Drawing& drawing = canvas.Drawing();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setResolution(96);
  svg.setSize(QSize(drawing.Width(), drawing.Height()));
  // With the view box equal to the size, one drawing unit is one pixel.
  svg.setViewBox(QRect(0, 0, drawing.Width(), drawing.Height()));
  svg.setTitle(QStringLiteral("Tracciax"));
  svg.setDescription(QStringLiteral("Grafico di Tracciax"));
  QPainter painter(&svg);
  drawing.Replay(painter);
  // Ending the painter makes the generator write the document into the buffer, so it must come
  // before the return.
  painter.end();
  return bytes;
}

QByteArray PictureBytes(const Canvas& canvas, PictureFormat format) {
  return format == PictureFormat::Svg ? SvgBytes(canvas) : PngBytes(canvas.Image());
}

}  // namespace platform
