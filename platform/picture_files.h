// The plot area's picture as file contents: PNG from the pixels, SVG from
// the drawing list, and a write that replaces a file whole or not at all.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "canvas.h"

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

// Writes `bytes` to `fileName` through a temporary file renamed over it at
// the end, so an existing file is replaced whole or not at all, and a failed
// write leaves nothing behind. A name that exists and is no regular file
// (a device, a pipe) is written straight, never replaced. On failure gives
// false and the system's reason in `reason`.
bool WriteWholeFile(const QString& fileName, const QByteArray& bytes, QString& reason);

}  // namespace platform
