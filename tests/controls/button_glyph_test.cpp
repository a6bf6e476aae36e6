/*
 * Checks glyph placement, the choice and recolouring of a strip's parts, and the final drawing in
 * a button. The layout and variant tests call free functions on small synthetic strips whose red
 * channel encodes the part number, so one pixel read back tells which part was taken. The strip
 * holder is tested through its setters, where the order of calls matters: loading an image can
 * replace the part count, and a later count overrides it. The last test paints a whole widget
 * through a scene and reads the picture back.
 */
#include "controls/button_glyph.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "button_scene.h"
#include "controls/color_man.h"
#include "controls/paint_helpers.h"

namespace {

// The controls' colours keep red in the low byte, so olive is 0x8080 = 32896 there, while QRgb
// keeps red above green and blue.
const QRgb kOlive = qRgb(128, 128, 0);  // 32896

TEST(CalcButtonLayout, PlacesGlyphAndCaption) {
  // A margin of -1 centres the block and a spacing of -1 shares out the free room. "Spread evenly"
  // leaves 71 - 16 - 30 = 25, a third of it (8) before the glyph and between the two, so the
  // caption starts at 8 + 16 + 8 = 32. With a margin of 5 the remaining 20 are halved: 5 + 16 + 10
  // = 31. Across the block each item is centred with the same rounding: (21 - 16 + 1) / 2 = 3.
  const struct {
    const char* name;
    QSize client, glyph, caption;
    TButtonLayout layout;
    int margin, spacing;
    QPoint glyph_at, caption_at;
  } cases[] = {
      // (71 - 16 - 4 - 30 + 1) / 2 = 11 on the left; 71 - 61 = 10 on the right.
      {"centred block", {71, 21}, {16, 16}, {30, 13}, blGlyphLeft, -1, 4, {11, 3}, {31, 4}},
      {"glyph right", {71, 21}, {16, 16}, {30, 13}, blGlyphRight, -1, 4, {44, 3}, {10, 4}},
      {"no caption", {71, 21}, {16, 16}, {0, 0}, blGlyphLeft, -1, 4, {28, 3}, {44, 11}},
      {"no glyph", {71, 21}, {0, 0}, {30, 13}, blGlyphLeft, -1, 4, {21, 11}, {21, 4}},
      {"spread evenly", {71, 21}, {16, 16}, {30, 13}, blGlyphLeft, -1, -1, {8, 3}, {32, 4}},
      {"margin, spread", {71, 21}, {16, 16}, {30, 13}, blGlyphLeft, 5, -1, {5, 3}, {31, 4}},
      {"fixed", {71, 21}, {16, 16}, {30, 13}, blGlyphLeft, 2, 3, {2, 3}, {21, 4}},
      {"glyph top", {40, 60}, {16, 16}, {30, 13}, blGlyphTop, -1, 4, {12, 14}, {5, 34}},
      {"glyph bottom", {40, 60}, {16, 16}, {30, 13}, blGlyphBottom, -1, 4, {12, 30}, {5, 13}},
      // (20 - 16 - 4 - 30 + 1) / 2 = -14, truncated towards zero.
      {"caption too wide", {20, 21}, {16, 16}, {30, 13}, blGlyphLeft, -1, 4, {-14, 3}, {6, 4}},
  };
  for (const auto& c : cases) {
    const TButtonLayoutResult r = CalcButtonLayout(c.client, c.glyph, c.caption, c.layout, c.margin, c.spacing);
    EXPECT_EQ(r.glyph, c.glyph_at) << c.name;
    EXPECT_EQ(r.caption, c.caption_at) << c.name;
  }
}

// A strip of `parts` 16 x 16 parts, part k filled with (40 k + 20, 10, 10);
// the bottom-left pixel olive.
QImage strip_of(int parts) {
  QImage img(16 * parts, 16, QImage::Format_RGB32);
  for (int k = 0; k < parts; ++k)
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) img.setPixel(16 * k + x, y, qRgb(40 * k + 20, 10, 10));
  // This overwrites a pixel of part 0, so tests that read the part number must sample elsewhere.
  img.setPixel(0, 15, kOlive);
  return img;
}

// Inverts the red ramp of the strip: red 100 gives (100 - 20) / 40 = 2. It holds only for pixels
// that were not recoloured.
int part_shown(const QImage& variant) { return (qRed(variant.pixel(5, 5)) - 20) / 40; }

// Pressed takes part 2 and down takes part 3; a strip too short to hold that part falls back to
// part 0, as two parts do for pressed.
TEST(GlyphVariant, PartTakenForEachState) {
  const struct {
    int parts;
    TButtonState state;
    int part;
  } cases[] = {
      {1, stUp, 0},      {1, stPressed, 0}, {1, stDown, 0},    {2, stUp, 0},      {2, stPressed, 0},
      {2, stDown, 0},    {3, stPressed, 2}, {3, stDown, 0},    {4, stUp, 0},      {4, stPressed, 2},
      {4, stDown, 3},
  };
  for (const auto& c : cases) {
    const QImage v = MakeGlyphVariant(strip_of(c.parts), c.parts, c.state, 0x808080, 32896);
    ASSERT_EQ(v.size(), QSize(16, 16));
    EXPECT_EQ(part_shown(v), c.part) << c.parts << " parts, state " << c.state;
  }
}

TEST(GlyphVariant, DisabledPartRecolouredForTheFace) {
  const uint32_t c = 0x00406080;  // red 0x80, green 0x60, blue 0x40
  QImage strip = strip_of(2);
  strip.setPixel(16 + 1, 1, qRgb(255, 255, 255));
  strip.setPixel(16 + 2, 1, qRgb(128, 128, 128));
  strip.setPixel(16 + 3, 1, kOlive);
  strip.setPixel(16 + 4, 1, qRgb(0, 0, 0));
  const QImage v = MakeGlyphVariant(strip, 2, stDisabled, c, 32896);
  // Per component, with clamping: (128, 96, 64) becomes (224, 192, 160) for white and (80, 48, 16)
  // for mid grey. Olive turns into the face itself, and other colours such as black stay as drawn.
  EXPECT_EQ(v.pixel(1, 1), to_qrgb(LightenColor(c, 96)));
  EXPECT_EQ(v.pixel(2, 1), to_qrgb(DarkenColor(c, 48)));
  EXPECT_EQ(v.pixel(3, 1), to_qrgb(c));
  EXPECT_EQ(v.pixel(4, 1), qRgb(0, 0, 0));
  EXPECT_EQ(v.pixel(8, 8), qRgb(60, 10, 10));  // part 1 itself
}

TEST(GlyphVariant, DisabledSinglePartIsEmbossedFromItsBlackPixels) {
  const uint32_t c = 0x00406080;
  QImage strip = strip_of(1);
  strip.fill(kOlive);
  for (int y = 4; y <= 5; ++y)
    for (int x = 4; x <= 5; ++x) strip.setPixel(x, y, qRgb(0, 0, 0));
  // Neither black nor olive: it must disappear into the face, since the relief is built from black
  // pixels alone.
  strip.setPixel(10, 10, qRgb(200, 0, 0));
  strip.setPixel(15, 15, qRgb(0, 0, 0));  // its relief falls outside
  const QImage v = MakeGlyphVariant(strip, 1, stDisabled, c, 32896);
  const QRgb face = to_qrgb(c), light = to_qrgb(LightenColor(c, 96)), dark = to_qrgb(DarkenColor(c, 48));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool black = (x >= 4 && x <= 5 && y >= 4 && y <= 5) || (x == 15 && y == 15);
      // The relief is the black shape moved one pixel right and down, and black wins where they
      // overlap. Of the shifted 2 x 2 block, (5, 5) is covered, so three light pixels remain.
      const bool relief = !black && x >= 5 && x <= 6 && y >= 5 && y <= 6;
      EXPECT_EQ(v.pixel(x, y), black ? dark : relief ? light : face) << x << "," << y;
    }
}

TEST(ButtonGlyph, NumberOfPartsFromTheStrip) {
  TButtonGlyph g;
  EXPECT_EQ(g.glyphSize(), QSize(0, 0));
  EXPECT_EQ(g.transparentColor(), 32896u);

  g.setImage(QPixmap::fromImage(strip_of(2)));
  EXPECT_EQ(g.numGlyphs(), 2);
  g.setImage(QPixmap::fromImage(strip_of(1)));
  EXPECT_EQ(g.numGlyphs(), 1);

  g.setImage(QPixmap::fromImage(strip_of(3)));
  g.setNumGlyphs(2);
  EXPECT_EQ(g.glyphSize(), QSize(24, 16));

  g.setImage(QPixmap::fromImage(strip_of(5)));  // 5 parts is too many: 1
  EXPECT_EQ(g.numGlyphs(), 1);

  // A count other than 1 shows that the next image leaves it alone instead of resetting it.
  g.setNumGlyphs(3);
  QImage odd(50, 16, QImage::Format_RGB32);
  odd.fill(Qt::red);
  g.setImage(QPixmap::fromImage(odd));  // not a multiple of the height
  EXPECT_EQ(g.numGlyphs(), 3);
  EXPECT_EQ(g.transparentColor(), 0x0000FFu);  // its bottom-left pixel

  // Too large a count is cut to 4, while 0 is ignored and keeps the previous value.
  g.setNumGlyphs(7);
  EXPECT_EQ(g.numGlyphs(), 4);
  g.setNumGlyphs(0);
  EXPECT_EQ(g.numGlyphs(), 4);
}

TEST(ButtonGlyph, AlphaIsFlattenedOntoOlive) {
  QImage img(16, 16, QImage::Format_ARGB32);
  // The bottom-left pixel is transparent as well, so the colour read from it after flattening is
  // olive.
  img.fill(Qt::transparent);
  img.setPixel(3, 3, qRgb(0, 0, 0));
  TButtonGlyph g;
  g.setImage(QPixmap::fromImage(img));
  EXPECT_EQ(g.transparentColor(), 32896u);
  EXPECT_EQ(g.image().pixel(3, 3), qRgb(0, 0, 0));
  EXPECT_EQ(g.image().pixel(8, 8), kOlive);
}

// A grey button 75 x 25, no caption: the 16 x 16 glyph sits at
// (2 + 28, 2 + 3) released.
TEST(ButtonGlyph, DrawnWithItsTransparentColourLeftOut) {
  QImage img(16, 16, QImage::Format_RGB32);
  img.fill(kOlive);
  for (int y = 4; y <= 7; ++y)
    for (int x = 4; x <= 7; ++x) img.setPixel(x, y, qRgb(220, 30, 40));
  img.setPixel(10, 10, qRgb(0, 0, 0));

  ButtonScene scene;
  scene.button->setGlyph(QPixmap::fromImage(img));
  ASSERT_EQ(scene.button->numGlyphs(), 1);
  auto shot = scene.shot();
  EXPECT_EQ(shot.at(30 + 5, 5 + 5), qRgb(220, 30, 40));
  EXPECT_EQ(shot.at(30 + 10, 5 + 10), qRgb(0, 0, 0));
  EXPECT_EQ(shot.grey(30, 5), 138);  // gradient row 5 through the olive
  EXPECT_EQ(shot.grey(30 + 15, 5 + 9), 111);  // gradient row 14
  // Disabled: the glyph square is the face colour, opaque, with the black
  // pixel embossed.
  scene.button->setEnabled(false);
  shot = scene.shot();
  EXPECT_EQ(shot.grey(30, 5), 128);
  EXPECT_EQ(shot.grey(30 + 5, 5 + 5), 128);
  // The black pixel becomes 128 - 48 = 80 and its relief, one pixel right and down, 128 + 96 =
  // 224.
  EXPECT_EQ(shot.grey(30 + 10, 5 + 10), 80);
  EXPECT_EQ(shot.grey(30 + 11, 5 + 11), 224);
  // The column just left of the glyph still shows gradient row 5, so the opaque square covers no
  // more than the glyph.
  EXPECT_EQ(shot.grey(29, 5), 138);
}

}  // namespace
