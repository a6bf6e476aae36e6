#pragma once
// The program's push button: a gradient face, an optional glyph strip and a
// caption with an "&" mnemonic. It never takes the keyboard focus.
#include <QAbstractButton>
#include <QPixmap>
#include <cstdint>

class TColor95Button : public QAbstractButton {
  Q_OBJECT
 public:
  explicit TColor95Button(QWidget* parent = nullptr);

  // Face colour as a 32-bit value with red in the low byte.
  void setColor(uint32_t color);
  uint32_t color() const { return color_; }

  // Glyph strip of num_glyphs equal parts (normal, disabled, pressed, down).
  void setGlyph(const QPixmap& strip, int num_glyphs = 1);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  uint32_t color_ = 0x00C0C0C0;
  QPixmap glyph_;
  int num_glyphs_ = 1;
};
