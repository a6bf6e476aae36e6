#pragma once
// The glyph of a colour button: a strip of 1 to 4 equal parts (up, disabled,
// pressed, down), the look built from it for each drawing state, and the
// placing of glyph and caption in the content rectangle.
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <array>
#include <cstdint>

enum TButtonState { stUp = 0, stDisabled = 1, stPressed = 2, stDown = 3 };
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// Positions of glyph and caption relative to the content rectangle's top left.
struct TButtonLayoutResult {
  QPoint glyph;
  QPoint caption;
};

// margin -1 centres; spacing -1 spreads evenly.
TButtonLayoutResult CalcButtonLayout(QSize client, QSize glyph, QSize caption, TButtonLayout layout,
                                     int margin, int spacing);

// The look of a state, part-sized on a background of color, without a mask.
QImage MakeGlyphVariant(const QImage& strip, int num_glyphs, TButtonState state, uint32_t color,
                        uint32_t transparent_color);

// Draws bitmap at (x, y) leaving out the pixels of transparent_color.
void DrawTransparentBitmap(QPainter& p, const QImage& bitmap, int x, int y, uint32_t transparent_color);

class TButtonGlyph {
 public:
  // Olive, the transparent colour before any image is set.
  static constexpr uint32_t kDefaultTransparent = 32896;

  // Copies the strip; its bottom-left pixel gives the transparent colour (an
  // alpha channel is first flattened onto olive). A strip whose width is a
  // multiple of its height sets the number of parts to width / height when
  // that is below 5, else to 1.
  void setImage(const QPixmap& strip);
  const QImage& image() const { return strip_; }

  // Above 4 becomes 4; 0 or less is ignored.
  void setNumGlyphs(int n);
  int numGlyphs() const { return num_glyphs_; }

  uint32_t transparentColor() const { return transparent_; }
  void setColor(uint32_t color);

  // Size of one part; 0 x 0 without an image.
  QSize glyphSize() const;

  // The state's look, built on first use and kept.
  const QImage& variant(TButtonState state);

 private:
  void drop_variants();

  QImage strip_;
  int num_glyphs_ = 1;
  uint32_t transparent_ = kDefaultTransparent;
  uint32_t color_ = 0;
  std::array<QImage, 4> variants_;
};
