// PngBytes: the canvas's pixels as a PNG, written here with zlib.
//
// Qt's own writer tries every PNG row filter on every row and compresses at
// zlib's default level, and before it writes it loads every image format
// plugin to ask whether one would rather write PNG: together they took most
// of the time a plot takes. A plot area has a handful of colours, so it is
// written as a palette image of as few bits per pixel as its colours need
// (two for the plane's four), each row as its difference from the row above
// (filter "Up": a row that repeats becomes zeros), deflated in one stream as
// runs (Z_RLE), which suits long stretches of one colour. An image of more
// than 256 colours is written as 8-bit RGB the same way. The pixels are the
// same as Qt's writer would store; only the bytes that carry them differ.
#include <zlib.h>

#include <QBuffer>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "picture_files.h"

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
    for (int y = 0; y < height; ++y) {
      const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      // Runs of one colour fill most of a row: the table is asked once a run.
      for (int x = 0; x < width;) {
        const QRgb colour = row[x] & 0xffffffu;  // RGB32 keeps 0xff in the alpha byte
        const int index = Find(colour);
        if (index < 0) return false;
        int end = x + 1;
        while (end < width && ((row[end] ^ colour) & 0xffffffu) == 0) ++end;
        std::memset(out + x, index, static_cast<std::size_t>(end - x));
        x = end;
      }
      out += width;
    }
    return true;
  }

  // Bits per pixel that hold every index: 1, 2, 4 or 8.
  int Depth() const {
    const std::size_t size = entries_.size() / 3;
    return size <= 2 ? 1 : size <= 4 ? 2 : size <= 16 ? 4 : 8;
  }

  // The PLTE chunk's data: red, green, blue of each colour.
  const std::vector<std::uint8_t>& Entries() const { return entries_; }

private:
  // Open addressing over twice the palette's size; -1 when full.
  int Find(QRgb colour) {
    std::size_t slot = (colour * 2654435761u) >> 23;  // 9 bits
    while (true) {
      Slot& s = slots_[slot];
      if (!s.used) {
        const int index = static_cast<int>(entries_.size() / 3);
        if (index == kMaxPaletteSize) return -1;
        s = {true, colour, static_cast<std::uint8_t>(index)};
        entries_.insert(entries_.end(), {static_cast<std::uint8_t>(qRed(colour)),
                                         static_cast<std::uint8_t>(qGreen(colour)),
                                         static_cast<std::uint8_t>(qBlue(colour))});
        return index;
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
  std::vector<std::uint8_t> entries_;
};

// Palette indices, one a byte, packed `depth` bits each into `packed`, the
// first pixel in the highest bits, as PNG lays them out.
void PackRow(const std::uint8_t* indices, int width, int depth, std::uint8_t* packed) {
  if (depth == 8) {
    std::memcpy(packed, indices, static_cast<std::size_t>(width));
    return;
  }
  const int perByte = 8 / depth;
  int x = 0;
  for (; x + perByte <= width; x += perByte) {
    unsigned byte = 0;
    for (int i = 0; i < perByte; ++i) byte = (byte << depth) | indices[x + i];
    *packed++ = static_cast<std::uint8_t>(byte);
  }
  if (x < width) {  // the last byte's unused low bits are zeros
    unsigned byte = 0;
    for (int i = 0; i < perByte; ++i) byte = (byte << depth) | (x + i < width ? indices[x + i] : 0u);
    *packed = static_cast<std::uint8_t>(byte);
  }
}

void AppendBigEndian(QByteArray& bytes, std::uint32_t value) {
  const char big[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                       static_cast<char>(value >> 8), static_cast<char>(value)};
  bytes.append(big, 4);
}

// A chunk: its length, its type, its data, the CRC of type and data.
void AppendChunk(QByteArray& bytes, const char type[4], const std::uint8_t* data,
                 std::size_t size) {
  AppendBigEndian(bytes, static_cast<std::uint32_t>(size));
  bytes.append(type, 4);
  bytes.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
  if (size > 0) crc = crc32_z(crc, data, size);  // a null `data` would restart the CRC
  AppendBigEndian(bytes, static_cast<std::uint32_t>(crc));
}

// The image data: each row as PNG lays it out (`rowOf(y, bytes)` fills
// `rowBytes` bytes), filtered "Up" behind its filter type byte, deflated as
// one zlib stream. Rows go to zlib some 64 KB at a time.
template <typename RowOf>
bool ImageData(int height, std::size_t rowBytes, const RowOf& rowOf, std::vector<std::uint8_t>& out) {
  z_stream zlib{};
  if (deflateInit2(&zlib, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) return false;
  const std::size_t lineBytes = 1 + rowBytes;
  const int linesPerPass = static_cast<int>(std::max<std::size_t>(1, (64 << 10) / lineBytes));
  std::vector<std::uint8_t> prior(rowBytes, 0), row(rowBytes);
  std::vector<std::uint8_t> lines(lineBytes * static_cast<std::size_t>(std::min(linesPerPass, height)));
  out.resize(deflateBound(&zlib, static_cast<uLong>(lineBytes * height)));
  zlib.next_out = out.data();
  zlib.avail_out = static_cast<uInt>(out.size());
  bool ok = true;
  for (int y = 0; y < height && ok;) {
    std::uint8_t* line = lines.data();
    for (int n = 0; n < linesPerPass && y < height; ++n, ++y, line += lineBytes) {
      rowOf(y, row.data());
      line[0] = 2;  // Up: each byte less the byte above it
      for (std::size_t i = 0; i < rowBytes; ++i)
        line[1 + i] = static_cast<std::uint8_t>(row[i] - prior[i]);
      prior.swap(row);
    }
    zlib.next_in = lines.data();
    zlib.avail_in = static_cast<uInt>(line - lines.data());
    ok = deflate(&zlib, y < height ? Z_NO_FLUSH : Z_FINISH) != Z_STREAM_ERROR &&
         zlib.avail_in == 0;
  }
  ok = ok && (height == 0 || deflate(&zlib, Z_FINISH) == Z_STREAM_END);
  out.resize(out.size() - zlib.avail_out);
  deflateEnd(&zlib);
  return ok;
}

template <typename RowOf>
bool WritePng(QByteArray& bytes, int width, int height, int colourType, int depth,
              const std::vector<std::uint8_t>& palette, std::size_t rowBytes,
              const RowOf& rowOf) {
  std::vector<std::uint8_t> data;
  if (!ImageData(height, rowBytes, rowOf, data)) return false;
  bytes.append("\x89PNG\r\n\x1a\n", 8);
  std::uint8_t header[13] = {};
  for (int i = 0; i < 4; ++i) {
    header[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(width) >> (24 - 8 * i));
    header[4 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (24 - 8 * i));
  }
  header[8] = static_cast<std::uint8_t>(depth);
  header[9] = static_cast<std::uint8_t>(colourType);  // compression, filter, interlace: 0
  AppendChunk(bytes, "IHDR", header, sizeof header);
  if (!palette.empty()) AppendChunk(bytes, "PLTE", palette.data(), palette.size());
  AppendChunk(bytes, "IDAT", data.data(), data.size());
  AppendChunk(bytes, "IEND", nullptr, 0);
  return true;
}

// Any other image, and one zlib could not deflate: Qt's writer.
QByteArray QtPngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

constexpr int kPaletteColour = 3;
constexpr int kTrueColour = 2;

}  // namespace

QByteArray PngBytes(const QImage& image) {
  if (image.format() != QImage::Format_RGB32 || image.isNull()) return QtPngBytes(image);
  const int width = image.width(), height = image.height();
  QByteArray bytes;
  Palette palette;
  std::vector<std::uint8_t> indices;
  bool written = false;
  if (palette.Index(image, indices)) {
    const int depth = palette.Depth();
    written = WritePng(bytes, width, height, kPaletteColour, depth, palette.Entries(),
                       (static_cast<std::size_t>(width) * depth + 7) / 8,
                       [&](int y, std::uint8_t* row) {
                         PackRow(indices.data() + static_cast<std::size_t>(y) * width, width,
                                 depth, row);
                       });
  } else {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    written = WritePng(bytes, width, height, kTrueColour, 8, {}, rowBytes,
                       [&](int y, std::uint8_t* row) {
                         std::memcpy(row, rgb.constScanLine(y), rowBytes);
                       });
  }
  return written ? bytes : QtPngBytes(image);
}

}  // namespace platform
