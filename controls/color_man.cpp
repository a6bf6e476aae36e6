/*
 * Splits colours into components, computes on them and packs them again. Results of MakeRGB pass
 * through ClampByte, so no component can spill into its neighbour.
 */
#include "controls/color_man.h"

#include <cmath>

void GetRGB(uint32_t color, int& red, int& green, int& blue) {
  red = static_cast<int>(color & 0xFF);
  green = static_cast<int>((color >> 8) & 0xFF);
  blue = static_cast<int>((color >> 16) & 0xFF);
}

int ClampByte(double x) {
  const double r = std::nearbyint(x);  // the default rounding mode: halves to even
  if (!(r > 0)) return 0;              // also catches a NaN
  if (r > 255) return 255;
  return static_cast<int>(r);
}

uint32_t MakeRGB(double red, double green, double blue) {
  return static_cast<uint32_t>(ClampByte(red)) | static_cast<uint32_t>(ClampByte(green)) << 8 |
         static_cast<uint32_t>(ClampByte(blue)) << 16;
}

uint32_t GrayColor(uint32_t color) {
  int r, g, b;
  GetRGB(color, r, g, b);
  // The weights add up to 100, so the level stays within 0..255; pure red gives 5100 * 0.01 = 51.
  const auto level = static_cast<uint32_t>(std::nearbyint((20 * r + 50 * g + 30 * b) * 0.01));
  return level | level << 8 | level << 16;
}

bool IsLightColor(uint32_t color) { return (GrayColor(color) & 0xFF) >= 128; }

uint32_t LightenColor(uint32_t color, int d) {
  int r, g, b;
  GetRGB(color, r, g, b);
  // Components saturate one by one: 192 raised by 96 gives 255, not 288.
  return MakeRGB(r + d, g + d, b + d);
}

uint32_t DarkenColor(uint32_t color, int d) { return LightenColor(color, -d); }
