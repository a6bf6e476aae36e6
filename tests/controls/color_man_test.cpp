/*
 * Checks the colour arithmetic on packed values with red in the low byte: splitting, rounding and
 * clamping, lightening, and the grey level that decides whether a colour counts as light.
 */
#include "controls/color_man.h"

#include <gtest/gtest.h>

namespace {

// Packs without clamping, so expected values do not depend on the function under test; each
// argument must lie in 0 to 255.
uint32_t rgb(int r, int g, int b) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16; }

TEST(ColorMan, GetRGBTakesRedFromTheLowByte) {
  int r, g, b;
  GetRGB(0x00123456, r, g, b);
  EXPECT_EQ(r, 0x56);
  EXPECT_EQ(g, 0x34);
  EXPECT_EQ(b, 0x12);
}

TEST(ColorMan, ClampByteRoundsHalvesToEvenThenClamps) {
  const struct {
    double in;
    int out;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-0.5, 0}, {-7.2, 0}, {254.5, 254}, {255.49, 255}, {255.5, 255},
               {300.0, 255}, {0.49, 0}, {127.51, 128}};
  for (const auto& c : cases) EXPECT_EQ(ClampByte(c.in), c.out) << c.in;
}

TEST(ColorMan, MakeRGBClampsEachComponent) {
  EXPECT_EQ(MakeRGB(-3, 128.5, 999), rgb(0, 128, 255));
  EXPECT_EQ(MakeRGB(1.5, 2.5, 3.5), rgb(2, 2, 4));
}

// Components saturate separately: 240 + 24 stops at 255 while 10 + 24 gives 34, so a shift can
// change the hue and cannot always be undone.
TEST(ColorMan, LightenAndDarkenClampPerComponent) {
  const struct {
    uint32_t color;
    int d;
    uint32_t lightened, darkened;
  } cases[] = {
      {rgb(128, 128, 128), 24, rgb(152, 152, 152), rgb(104, 104, 104)},
      {rgb(240, 10, 128), 24, rgb(255, 34, 152), rgb(216, 0, 104)},
      {rgb(255, 255, 255), 128, rgb(255, 255, 255), rgb(127, 127, 127)},
      {rgb(0, 0, 0), 96, rgb(96, 96, 96), rgb(0, 0, 0)},
      {rgb(128, 128, 128), 128, rgb(255, 255, 255), rgb(0, 0, 0)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LightenColor(c.color, c.d), c.lightened) << std::hex << c.color;
    EXPECT_EQ(DarkenColor(c.color, c.d), c.darkened) << std::hex << c.color;
  }
}

// The weights are 20 % red, 50 % green and 30 % blue. Lightness is judged on the rounded grey,
// from 128 up: (0, 251, 7) gives 125.5 + 2.1 = 127.6, rounded to 128, and is light.
TEST(ColorMan, GreyLevelDecidesLightness) {
  const struct {
    uint32_t color;
    int grey;
    bool light;
  } cases[] = {
      {0xC0C0C0, 192, true},        // silver
      {0x0000FF, 51, false},        // red: 20 % of 255
      {16769202, 224, true},        // light blue: 22410 / 100
      {0x00FF00, 128, true},        // green alone: 127.5, a half, to even
      {rgb(0, 0, 255), 76, false},  // 76.5 to even
      {rgb(0, 253, 0), 126, false}, // 126.5 to even
      {rgb(1, 255, 0), 128, true},  // 127.7
      {rgb(0, 251, 7), 128, true},  // 127.6
      {rgb(0, 251, 0), 126, false}, // 125.5 to even
      {rgb(0, 250, 6), 127, false}, // 126.8, just below the threshold
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GrayColor(c.color), rgb(c.grey, c.grey, c.grey)) << std::hex << c.color;
    EXPECT_EQ(IsLightColor(c.color), c.light) << std::hex << c.color;
  }
}

}  // namespace
