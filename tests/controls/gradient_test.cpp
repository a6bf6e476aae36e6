/*
 * Paints gradients, bevels and a dither tile into small images and compares pixels. Each canvas
 * starts in a blue that no grey stop can produce, so the tests see both what was painted and where
 * painting stopped. The gradient cases go through one helper that makes the canvas, runs the fill
 * and returns the image.
 */
#include "controls/gradient.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <array>
#include <vector>

#include "controls/button_face.h"
#include "controls/dither_pattern.h"

namespace {

constexpr QRgb kUntouched = 0xFF0000FFu;  // opaque blue, never a grey stop

// Repeats the byte in all three channels, so the value reads the same whether red is in the low or
// the high byte.
uint32_t grey(int g) { return uint32_t(g) * 0x010101u; }

// Also fails on a pixel that is not grey, which catches an unpainted one even if its red would
// match.
int grey_at(const QImage& img, int x, int y) {
  const QRgb px = img.pixel(x, y);
  EXPECT_EQ(qRed(px), qGreen(px)) << x << "," << y;
  EXPECT_EQ(qRed(px), qBlue(px)) << x << "," << y;
  return qRed(px);
}

QImage canvas(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(kUntouched);
  return img;
}

template <size_t N>
QImage fill(int w, int h, WinRect r, const std::array<uint32_t, N>& stops, int segments, int direction,
            int band) {
  QImage img = canvas(w, h);
  QPainter p(&img);
  GradientFill(p, r, stops, segments, direction, band);
  return img;
}

// Bands of 1 over 6 rows, 3 segments of 2: the running colour moves 30 a row
// and the band at the end coordinate itself is still painted.
TEST(GradientFill, DefaultsForBandAndSegmentsAndTheEndBand) {
  const std::array<uint32_t, 4> stops{grey(0), grey(60), grey(120), grey(180)};
  // The second segment starts at stop 60 and reaches 90 a row later. Row 6, the end coordinate,
  // repeats 150 and never shows the last stop, 180.
  const int expected[] = {0, 30, 60, 90, 120, 150, 150};
  for (int direction : {gdVertical, gdHorizontal}) {
    const bool v = direction == gdVertical;
    const QImage img = v ? fill(2, 8, {0, 0, 2, 6}, stops, 0, direction, 0)
                         : fill(8, 2, {0, 0, 6, 2}, stops, -1, direction, -5);
    for (int i = 0; i < 7; ++i)
      for (int j = 0; j < 2; ++j) EXPECT_EQ(grey_at(img, v ? j : i, v ? i : j), expected[i]) << i;
    EXPECT_EQ(img.pixel(v ? 0 : 7, v ? 7 : 0), kUntouched);
  }
}

// Two rows and three segments: a step of 0 is taken as 1.
TEST(GradientFill, TooSmallForItsSegments) {
  const std::array<uint32_t, 4> stops{grey(0), grey(100), grey(200), grey(255)};
  const QImage img = fill(4, 6, {0, 0, 4, 2}, stops, 3, gdVertical, 2);
  // Bands start at 0 and at the end coordinate 2. With a step of 1 the second one is two steps on
  // and takes stop 2, which is 200.
  const int expected[] = {0, 0, 200, 200};
  for (int y = 0; y < 4; ++y) EXPECT_EQ(grey_at(img, 1, y), expected[y]) << y;
  EXPECT_EQ(img.pixel(1, 4), kUntouched);
}

// Since a band is also painted at the end coordinate, a rectangle without size needs its own
// check.
TEST(GradientFill, NothingWhenRightOrBottomIsZero) {
  const std::array<uint32_t, 4> stops{grey(0), grey(60), grey(120), grey(180)};
  for (WinRect r : {WinRect{0, 0, 0, 6}, WinRect{0, 0, 6, 0}}) {
    const QImage img = fill(8, 8, r, stops, 3, gdVertical, 1);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) ASSERT_EQ(img.pixel(x, y), kUntouched);
  }
}

// Two stops allow one segment of 10 rows: stop 0 twice over it, then the band
// at its boundary moves toward stop 1 by 200 / 10 per row, 2 rows a band.
TEST(GradientFill, FewerStopsThanSegmentsStayInside) {
  const std::array<uint32_t, 2> stops{grey(0), grey(200)};
  const QImage img = fill(2, 14, {0, 0, 2, 10}, stops, 3, gdVertical, 2);
  const int expected[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 40};
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(grey_at(img, x, y), expected[y]) << x << "," << y;
  for (int y = 12; y < 14; ++y) EXPECT_EQ(img.pixel(0, y), kUntouched) << y;
}

TEST(Frame3D, CornersAndShrink) {
  QImage img = canvas(6, 5);
  WinRect r{0, 0, 6, 5};
  {
    QPainter p(&img);
    Frame3D(p, r, grey(10), grey(20));
  }
  EXPECT_EQ(r, (WinRect{1, 1, 5, 4}));
  // The first colour takes the top and left edges, the second the right and bottom. The second
  // wins the shared corners (5, 0) and (0, 4). Right and bottom are exclusive, so the last pixel
  // is (5, 4).
  const struct {
    int x, y, g;
  } px[] = {{0, 0, 10}, {4, 0, 10}, {5, 0, 20}, {0, 1, 10}, {0, 3, 10}, {0, 4, 20},
            {5, 3, 20}, {3, 4, 20}, {5, 4, 20}};
  for (const auto& c : px) EXPECT_EQ(grey_at(img, c.x, c.y), c.g) << c.x << "," << c.y;
  EXPECT_EQ(img.pixel(2, 2), kUntouched);
}

TEST(DitherPattern, EqualParityPixelsAreLightened) {
  const uint32_t c = 0x00204060;  // red 0x60, green 0x40, blue 0x20
  // The tile has an even size, so the checkerboard continues unbroken when it is repeated. Red
  // comes from the low byte of the colour, hence 0x60 first.
  const QImage pattern = make_dither_pattern(c);
  ASSERT_EQ(pattern.size(), QSize(8, 8));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const QRgb px = pattern.pixel(x, y);
      if (x % 2 == y % 2)
        EXPECT_EQ(px, qRgb(0x60 + 128, 0x40 + 128, 0x20 + 128)) << x << "," << y;
      else
        EXPECT_EQ(px, qRgb(0x60, 0x40, 0x20)) << x << "," << y;
    }
}

}  // namespace
