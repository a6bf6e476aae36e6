/*
 * Checks that the six built-in glyphs are distinct, properly sized strips which a button accepts
 * as two parts: the normal picture, then the disabled one.
 */
#include "controls/refinement_glyphs.h"

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "button_scene.h"

namespace {

const QRgb kOlive = qRgb(128, 128, 0);

TEST(RefinementGlyphs, TwoPartStripsOnOlive) {
  const std::vector<QImage> strips{glyph_run().toImage(),    glyph_replace().toImage(),
                                   glyph_restore().toImage(), glyph_report().toImage(),
                                   glyph_spreadsheet().toImage(), glyph_print_screen().toImage()};
  for (size_t i = 0; i < strips.size(); ++i) {
    // One common format gives opaque pixels that can be compared with qRgb values.
    const QImage img = strips[i].convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(img.size(), QSize(32, 16)) << i;
    EXPECT_EQ(img.pixel(0, 15), kOlive) << i;
    int drawn = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const QRgb up = img.pixel(x, y), disabled = img.pixel(16 + x, y);
        if (up != kOlive) ++drawn;
        // The disabled part holds only what the button recolours.
        EXPECT_TRUE(disabled == kOlive || disabled == qRgb(255, 255, 255) || disabled == qRgb(128, 128, 128))
            << i << ": " << x << "," << y;
        // Mid grey must cover exactly the drawn pixels of the normal part, so white can lie only
        // where that part is olive.
        EXPECT_EQ(up != kOlive, disabled == qRgb(128, 128, 128)) << i << ": " << x << "," << y;
      }
    EXPECT_GT(drawn, 20) << i;
    // Compares with the earlier strips only, which covers each pair once.
    for (size_t j = 0; j < i; ++j) EXPECT_NE(strips[j], strips[i]) << j << " and " << i;

    // The button has to find the count itself: 32 / 16 = 2.
    TColor95Button button;
    button.setGlyph(QPixmap::fromImage(img));
    EXPECT_EQ(button.numGlyphs(), 2) << i;
    EXPECT_EQ(button.glyphSize(), QSize(16, 16)) << i;
  }
}

}  // namespace
