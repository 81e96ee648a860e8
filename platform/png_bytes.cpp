// PngBytes: the canvas's pixels as a PNG, written with libpng directly.
//
// Qt's own writer tries every PNG row filter on every row and compresses
// at zlib's default level, and before it writes it loads every image
// format plugin to ask whether one would rather write PNG: together most
// of the time a plot takes. A plot area has a handful of colours, so it is
// written as a palette image (a byte or less per pixel instead of three), each
// row as its difference from the row above ("Up": rows that repeat become
// zeros), compressed as runs (Z_RLE), which suits long stretches of one
// colour; with four colours or fewer a pixel takes two bits. The pixels are
// the same; only the bytes that carry them differ.
#include <png.h>
#include <zlib.h>

#include <QBuffer>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/picture_files.h"

namespace platform {

namespace {

constexpr int kMaxPaletteSize = 256;

// The image's colours in order of appearance, and each pixel's index among
// them; false when there are more than a palette holds.
class Palette {
public:
  bool Index(const QImage& image, std::vector<std::uint8_t>& indices) {
    const int width = image.width(), height = image.height();
    indices.resize(static_cast<std::size_t>(width) * height);
    std::uint8_t* out = indices.data();
    QRgb last = ~0u;  // no colour: the alpha byte is masked off below
    std::uint8_t lastIndex = 0;
    for (int y = 0; y < height; ++y) {
      const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < width; ++x) {
        const QRgb colour = row[x] & 0xffffffu;
        // Neighbours mostly share a colour: the table is asked only on a change.
        if (colour != last) {
          const int index = Find(colour);
          if (index < 0) return false;
          last = colour;
          lastIndex = static_cast<std::uint8_t>(index);
        }
        *out++ = lastIndex;
      }
    }
    return true;
  }

  // Bits per pixel that hold every index: 1, 2, 4 or 8.
  int Depth() const {
    const std::size_t size = colours_.size();
    return size <= 2 ? 1 : size <= 4 ? 2 : size <= 16 ? 4 : 8;
  }

  const std::vector<png_color>& Colours() const { return colours_; }

private:
  // Open addressing over twice the palette's size; -1 when full.
  int Find(QRgb colour) {
    std::size_t slot = (colour * 2654435761u) >> 23;  // 9 bits
    while (true) {
      Slot& s = slots_[slot];
      if (!s.used) {
        if (colours_.size() == kMaxPaletteSize) return -1;
        s = {true, colour, static_cast<std::uint8_t>(colours_.size())};
        colours_.push_back({static_cast<png_byte>(qRed(colour)),
                            static_cast<png_byte>(qGreen(colour)),
                            static_cast<png_byte>(qBlue(colour))});
        return s.index;
      }
      if (s.colour == colour) return s.index;
      slot = (slot + 1) % slots_.size();
    }
  }

  struct Slot {
    bool used = false;
    QRgb colour = 0;
    std::uint8_t index = 0;
  };
  std::array<Slot, 2 * kMaxPaletteSize> slots_{};
  std::vector<png_color> colours_;
};

void AppendBytes(png_structp png, png_bytep data, png_size_t size) {
  static_cast<QByteArray*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

void NoFlush(png_structp) {}

// The rows, given as `rowBytes` bytes each from `pixels`, written as a PNG
// of the given colour type and depth into `bytes`; palette indices come one
// to a byte and are packed by libpng. libpng reports a failure (out of
// memory) by a long jump back here; no C++ object lives in this frame.
bool WritePng(QByteArray* bytes, int width, int height, int colourType, int depth,
              const std::vector<png_color>* palette, const std::uint8_t* pixels,
              std::size_t rowBytes) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, bytes, AppendBytes, NoFlush);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_compression_strategy(png, Z_RLE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), depth,
               colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  if (palette != nullptr)
    png_set_PLTE(png, info, palette->data(), static_cast<int>(palette->size()));
  png_write_info(png, info);
  if (depth < 8) png_set_packing(png);
  for (int y = 0; y < height; ++y)
    png_write_row(png, const_cast<png_bytep>(pixels + static_cast<std::size_t>(y) * rowBytes));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Any other image, and one libpng could not write: Qt's writer.
QByteArray QtPngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace

QByteArray PngBytes(const QImage& image) {
  if (image.format() != QImage::Format_RGB32 || image.isNull()) return QtPngBytes(image);
  const int width = image.width(), height = image.height();
  QByteArray bytes;
  Palette palette;
  std::vector<std::uint8_t> pixels;
  bool written = false;
  if (palette.Index(image, pixels)) {
    written = WritePng(&bytes, width, height, PNG_COLOR_TYPE_PALETTE, palette.Depth(),
                       &palette.Colours(), pixels.data(), static_cast<std::size_t>(width));
  } else {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    written = WritePng(&bytes, width, height, PNG_COLOR_TYPE_RGB, 8, nullptr, rgb.constBits(),
                       static_cast<std::size_t>(rgb.bytesPerLine()));
  }
  return written ? bytes : QtPngBytes(image);
}

}  // namespace platform
