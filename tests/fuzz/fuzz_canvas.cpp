// Four coordinates of any size (the input's first 16 bytes, four 32-bit
// integers): MoveTo the first point, LineTo the second, on a blank canvas of
// the plot area's size.
//
// Holds for every input: the call ends quickly whatever the coordinates; the
// pen ends at the second point; only pen-coloured pixels appear, each within
// a pixel of the ideal segment; the start pixel is drawn and the end pixel is
// not (when they lie on the canvas and differ); and the line has no gaps
// along its major axis across the canvas.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/canvas.h"

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 450;
const QRgb kPaper = qRgb(255, 255, 255);
const QRgb kInk = qRgb(255, 0, 0);

// The line of the current input.
int ax, ay, bx, by;

[[noreturn]] void Fail(const char* what, int px = -1, int py = -1) {
  std::fprintf(stderr, "fuzz_canvas: %s (line %d,%d -> %d,%d; pixel %d,%d)\n", what, ax, ay, bx,
               by, px, py);
  std::abort();
}

bool Inside(long long x, long long y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::int32_t c[4] = {0, 0, 0, 0};
  std::memcpy(c, data, std::min(size, sizeof c));
  ax = c[0], ay = c[1], bx = c[2], by = c[3];

  // One canvas for the run, wiped before every line.
  static platform::Canvas canvas(kWidth, kHeight, kPaper);
  canvas.Erase(kPaper, canvas.Font(), canvas.BrushColor());
  canvas.SetPenColor(kInk);
  canvas.MoveTo(ax, ay);
  canvas.LineTo(bx, by);
  if (canvas.PenX() != bx || canvas.PenY() != by) Fail("the pen is not left at the end point");

  const QImage& image = canvas.Image();
  if (image.width() != kWidth || image.height() != kHeight) Fail("the canvas changed its size");

  const long long dx = static_cast<long long>(bx) - ax;
  const long long dy = static_cast<long long>(by) - ay;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const long double length = std::sqrt(static_cast<long double>(dx) * dx +
                                       static_cast<long double>(dy) * dy);
  // Pixels drawn at each coordinate of the major axis.
  std::vector<int> drawnAt(xMajor ? kWidth : kHeight, 0);

  for (int py = 0; py < kHeight; ++py) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(py));
    for (int px = 0; px < kWidth; ++px) {
      if (((row[px] ^ kPaper) & 0xFFFFFFu) == 0) continue;
      const QRgb p = row[px] & 0xFFFFFFu;
      if (p != (kInk & 0xFFFFFFu)) Fail("a pixel in neither the paper's nor the pen's colour", px, py);
      if (length == 0) Fail("a line of no length drew a pixel", px, py);
      if (px < std::min(ax, bx) - 1LL || px > std::max(ax, bx) + 1LL ||
          py < std::min(ay, by) - 1LL || py > std::max(ay, by) + 1LL)
        Fail("a pixel outside the line's bounding box", px, py);
      const long double cross = static_cast<long double>(dx) * (py - static_cast<long double>(ay)) -
                                static_cast<long double>(dy) * (px - static_cast<long double>(ax));
      if (std::fabs(cross) / length > 1.0L) Fail("a pixel more than a pixel off the line", px, py);
      ++drawnAt[xMajor ? px : py];
    }
  }
  if (length == 0) return 0;

  if (Inside(ax, ay) && (image.pixel(ax, ay) & 0xFFFFFFu) != (kInk & 0xFFFFFFu))
    Fail("the start pixel is not drawn", ax, ay);
  if (Inside(bx, by) && (image.pixel(bx, by) & 0xFFFFFFu) == (kInk & 0xFFFFFFu))
    Fail("the end pixel is drawn", bx, by);

  // Every major coordinate strictly between the ends, where the line runs
  // well inside the canvas, has a pixel.
  const long long u1 = xMajor ? ax : ay, u2 = xMajor ? bx : by;
  const long long m1 = xMajor ? ay : ax;
  const long long du = xMajor ? dx : dy, dm = xMajor ? dy : dx;
  const long long minorSize = xMajor ? kHeight : kWidth;
  const long long lo = std::max(std::min(u1, u2) + 1, 0LL);
  const long long hi = std::min(std::max(u1, u2) - 1, static_cast<long long>(drawnAt.size()) - 1);
  for (long long u = lo; u <= hi; ++u) {
    const long double m = m1 + static_cast<long double>(dm) * (u - u1) / du;
    if (m < 1 || m > minorSize - 2) continue;
    if (drawnAt[u] == 0) Fail("a gap in the line", xMajor ? static_cast<int>(u) : -1,
                              xMajor ? -1 : static_cast<int>(u));
  }
  return 0;
}
