#include "controls/color95_button.h"

#include <QPainter>

TColor95Button::TColor95Button(QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::NoFocus);
}

void TColor95Button::setColor(uint32_t color) {
  color_ = color;
  update();
}

void TColor95Button::setGlyph(const QPixmap& strip, int num_glyphs) {
  glyph_ = strip;
  num_glyphs_ = num_glyphs < 1 ? 1 : (num_glyphs > 4 ? 4 : num_glyphs);
  update();
}

QSize TColor95Button::sizeHint() const { return {75, 25}; }

void TColor95Button::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(color_ & 0xFF, (color_ >> 8) & 0xFF, (color_ >> 16) & 0xFF));
  p.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
}
