/*
 * Fills the 8 x 8 image with the plain colour, then overwrites alternate pixels, starting odd rows
 * at x = 1.
 */
#include "controls/dither_pattern.h"

#include "controls/color_man.h"
#include "controls/paint_helpers.h"

QImage make_dither_pattern(uint32_t color) {
  QImage pattern(8, 8, QImage::Format_RGB32);
  pattern.fill(to_qcolor(color));
  const QRgb light = to_qrgb(LightenColor(color, 128));
  for (int y = 0; y < 8; ++y)
    for (int x = y % 2; x < 8; x += 2) pattern.setPixel(x, y, light);
  return pattern;
}
