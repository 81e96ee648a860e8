// PNG pictures: the pixels come back exactly, whatever the number of
// colours; a few colours make a small palette image.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/picture_files.h"

namespace {

// A width x height picture of exactly `colours` colours (there are at least
// as many pixels), scattered so that rows differ from their neighbours.
QImage Picture(int width, int height, int colours) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const long long band = static_cast<long long>(x + y * width) * 7919 % colours;
      image.setPixel(x, y, qRgb(band % 256, band / 256 * 40, band * 3 % 256));
    }
  }
  return image;
}

struct Header {
  int depth;
  int colourType;  // 3 palette, 2 RGB, 6 RGBA
};

Header HeaderOf(const QByteArray& png) {
  // Signature (8), IHDR length and name (8), width and height (8), then
  // bit depth and colour type.
  return {static_cast<unsigned char>(png.at(24)), static_cast<unsigned char>(png.at(25))};
}

TEST(PngBytes, PixelsComeBackExactly) {
  struct Case {
    int width, height, colours;
    Header header;
  };
  const Case cases[] = {
      {1, 1, 1, {1, 3}},      {600, 450, 2, {1, 3}},    {600, 450, 3, {2, 3}},
      {600, 450, 4, {2, 3}},  {601, 451, 5, {4, 3}},    {33, 17, 16, {4, 3}},
      {33, 17, 17, {8, 3}},   {301, 200, 256, {8, 3}},  {301, 200, 257, {8, 2}},
      {64, 64, 4000, {8, 2}},
  };
  for (const Case& c : cases) {
    const QImage image = Picture(c.width, c.height, c.colours);
    const QByteArray png = platform::PngBytes(image);
    const QImage back = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(back, image) << c.width << "x" << c.height << ", " << c.colours << " colours";
    EXPECT_EQ(HeaderOf(png).depth, c.header.depth) << c.colours;
    EXPECT_EQ(HeaderOf(png).colourType, c.header.colourType) << c.colours;
  }
}

TEST(PngBytes, ImagesWithAlphaKeepIt) {
  QImage image(20, 10, QImage::Format_ARGB32);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) image.setPixel(x, y, qRgba(x * 12, y * 25, 7, x * 10 + y));
  const QImage back = QImage::fromData(platform::PngBytes(image), "PNG");
  EXPECT_EQ(back.convertToFormat(QImage::Format_ARGB32), image);
}

}  // namespace
