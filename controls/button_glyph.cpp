/*
 * Cuts a strip image into the picture for each button state and works out where glyph and caption
 * go. TButtonGlyph holds the strip, the part count and the colours; variant builds a look through
 * MakeGlyphVariant on first request and keeps it until one of the setters drops it. A look can
 * still hold pixels of the transparent colour, so it has to be drawn with DrawTransparentBitmap,
 * which leaves them out. CalcButtonLayout is independent of that state and works on sizes alone.
 */
#include "controls/button_glyph.h"

#include "controls/color_man.h"
#include "controls/paint_helpers.h"

namespace {

// The part a state takes from a strip of num_glyphs parts.
TButtonState source_state(TButtonState state, int num_glyphs) {
  // With one or two parts there is no pressed picture, so pressed shares the up look. Down is not
  // mapped here; part_index sends it to part 0 when the strip has fewer than 4 parts.
  if (state == stPressed && num_glyphs < 3) return stUp;
  return state;
}

int part_index(TButtonState state, int num_glyphs) {
  const int index = static_cast<int>(state);
  return index < num_glyphs ? index : 0;
}

QImage copy_part(const QImage& strip, int num_glyphs, int index) {
  // The division drops a remainder: a strip 50 wide with 3 parts gives parts of 16 and leaves the
  // last 2 columns unused.
  const int w = strip.width() / num_glyphs;
  return strip.copy(index * w, 0, w, strip.height()).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TButtonLayoutResult CalcButtonLayout(QSize client, QSize glyph, QSize caption, TButtonLayout layout,
                                     int margin, int spacing) {
  const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
  TButtonLayoutResult out;
  if (horizontal) {
    out.glyph.setY((client.height() - glyph.height() + 1) / 2);
    out.caption.setY((client.height() - caption.height() + 1) / 2);
  } else {
    out.glyph.setX((client.width() - glyph.width() + 1) / 2);
    out.caption.setX((client.width() - caption.width() + 1) / 2);
  }
  // A gap makes sense only between two items. This also turns a spacing of -1 into 0, so with
  // margin -1 a lone glyph or caption is centred and not placed at a third.
  if (caption.width() == 0 || glyph.width() == 0) spacing = 0;

  const int c = horizontal ? client.width() : client.height();
  const int g = horizontal ? glyph.width() : glyph.height();
  const int t = horizontal ? caption.width() : caption.height();
  if (margin == -1) {
    if (spacing == -1) {
      margin = (c - g - t) / 3;
      spacing = margin;
    } else {
      // With c = 75, g = 16, t = 30 and spacing 4 the margin is 26 / 2 = 13, so a glyph on the
      // left puts the caption at 13 + 16 + 4 = 33.
      margin = (c - g - spacing - t + 1) / 2;
    }
  } else if (spacing == -1) {
    // The caption is centred in the room the margin and glyph leave, so the gap before it equals
    // the gap after it, give or take a pixel.
    spacing = (c - margin - g - t) / 2;
  }

  int glyph_pos, caption_pos;
  if (layout == blGlyphLeft || layout == blGlyphTop) {
    glyph_pos = margin;
    caption_pos = glyph_pos + g + spacing;
  } else {
    glyph_pos = c - margin - g;
    caption_pos = glyph_pos - spacing - t;
  }
  if (horizontal) {
    out.glyph.setX(glyph_pos);
    out.caption.setX(caption_pos);
  } else {
    out.glyph.setY(glyph_pos);
    out.caption.setY(caption_pos);
  }
  return out;
}

QImage MakeGlyphVariant(const QImage& strip, int num_glyphs, TButtonState state, uint32_t color,
                        uint32_t transparent_color) {
  if (strip.isNull() || num_glyphs < 1) return {};
  state = source_state(state, num_glyphs);
  const QRgb background = to_qrgb(color);

  if (state == stDisabled && num_glyphs >= 2) {
    QImage part = copy_part(strip, num_glyphs, 1);
    const QRgb light = to_qrgb(LightenColor(color, 96));
    const QRgb dark = to_qrgb(DarkenColor(color, 48));
    const QRgb white = qRgb(255, 255, 255), grey = qRgb(128, 128, 128);
    const QRgb key = to_qrgb(transparent_color);
    for (int y = 0; y < part.height(); ++y)
      for (int x = 0; x < part.width(); ++x) {
        const QRgb px = part.pixel(x, y);
        // The first match wins, so white and mid grey are shaded even when one of them is the
        // transparent colour.
        if (px == white)
          part.setPixel(x, y, light);
        else if (px == grey)
          part.setPixel(x, y, dark);
        else if (px == key)
          part.setPixel(x, y, background);
      }
    return part;
  }
  if (state == stDisabled) {
    const QImage part = copy_part(strip, num_glyphs, 0);
    QImage out(part.size(), QImage::Format_RGB32);
    out.fill(background);
    const QRgb black = qRgb(0, 0, 0);
    const QRgb light = to_qrgb(LightenColor(color, 96));
    const QRgb dark = to_qrgb(DarkenColor(color, 48));
    // Only pure black pixels form the embossed shape. The light copy, shifted by one pixel, goes
    // first so that the dark copy covers it where they overlap.
    for (int y = 0; y < part.height(); ++y)
      for (int x = 0; x < part.width(); ++x)
        if (part.pixel(x, y) == black && x + 1 < out.width() && y + 1 < out.height())
          out.setPixel(x + 1, y + 1, light);
    for (int y = 0; y < part.height(); ++y)
      for (int x = 0; x < part.width(); ++x)
        if (part.pixel(x, y) == black) out.setPixel(x, y, dark);
    return out;
  }
  return copy_part(strip, num_glyphs, part_index(state, num_glyphs));
}

void DrawTransparentBitmap(QPainter& p, const QImage& bitmap, int x, int y, uint32_t transparent_color) {
  if (bitmap.isNull()) return;
  QImage keyed = bitmap.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = to_qrgb(transparent_color);
  for (int row = 0; row < keyed.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(row));
    // The key is compared with the alpha bits forced on, and a match becomes 0, fully transparent,
    // so drawImage leaves the canvas as it was there.
    for (int col = 0; col < keyed.width(); ++col)
      if ((line[col] | 0xFF000000u) == key) line[col] = 0;
  }
  p.drawImage(x, y, keyed);
}

void TButtonGlyph::setImage(const QPixmap& strip) {
  drop_variants();
  QImage image = strip.toImage();
  if (!image.isNull() && image.hasAlphaChannel()) {
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(to_qrgb(kDefaultTransparent));
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    image = flat;
  }
  strip_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
  if (strip_.height() > 0) {
    transparent_ = from_qrgb(strip_.pixel(0, strip_.height() - 1));
    if (strip_.width() % strip_.height() == 0) {
      const int parts = strip_.width() / strip_.height();
      // A 64 x 16 strip gives 4 parts; 80 x 16 would give 5 and falls back to 1. A width that is
      // no multiple of the height keeps the previous count.
      num_glyphs_ = parts >= 1 && parts < 5 ? parts : 1;
    }
  }
}

void TButtonGlyph::setNumGlyphs(int n) {
  if (n <= 0) return;
  if (n > 4) n = 4;
  if (n == num_glyphs_) return;
  num_glyphs_ = n;
  drop_variants();
}

void TButtonGlyph::setColor(uint32_t color) {
  if (color == color_) return;
  color_ = color;
  // Disabled looks have the face colour painted in, so they must be rebuilt.
  drop_variants();
}

QSize TButtonGlyph::glyphSize() const {
  if (strip_.isNull()) return {0, 0};
  return {strip_.width() / num_glyphs_, strip_.height()};
}

const QImage& TButtonGlyph::variant(TButtonState state) {
  // Mapping the state first lets pressed and up share one slot when they look the same.
  const TButtonState source = source_state(state, num_glyphs_);
  QImage& slot = variants_[source];
  if (slot.isNull() && !strip_.isNull())
    slot = MakeGlyphVariant(strip_, num_glyphs_, source, color_, transparent_);
  return slot;
}

void TButtonGlyph::drop_variants() {
  for (auto& v : variants_) v = QImage();
}
