// The plot area's picture as file contents: PNG from the pixels, SVG from
// the drawing list; written with WriteWholeFile (whole_file.h).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "platform/canvas.h"
#include "platform/whole_file.h"

namespace platform {

enum class PictureFormat { Png, Svg };

// The format a file name asks for by its extension (".png", ".svg", in any
// case); `otherwise` when it names neither.
PictureFormat FormatOfName(const QString& fileName, PictureFormat otherwise);

// The pixels, exactly, as a PNG (png_bytes.cpp).
QByteArray PngBytes(const QImage& image);

// The drawing list replayed into an SVG document of the canvas's size in
// pixels (at 96 pixels per inch).
QByteArray SvgBytes(const Canvas& canvas);

// The picture in the given format: the pixels for PNG, the drawing for SVG.
QByteArray PictureBytes(const Canvas& canvas, PictureFormat format);

}  // namespace platform
