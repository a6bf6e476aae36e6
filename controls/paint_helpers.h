#pragma once
// Small painting helpers shared by the button drawing code.
#include <QColor>
#include <QPainter>
#include <QRgb>
#include <cstdint>

// A rectangle as (left, top, right, bottom); filling it covers x from left to
// right - 1 and y from top to bottom - 1.
struct WinRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const WinRect&) const = default;
};

inline QRgb to_qrgb(uint32_t color) {
  return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

inline QColor to_qcolor(uint32_t color) { return QColor(to_qrgb(color)); }

inline uint32_t from_qrgb(QRgb rgb) {
  return static_cast<uint32_t>(qRed(rgb)) | static_cast<uint32_t>(qGreen(rgb)) << 8 |
         static_cast<uint32_t>(qBlue(rgb)) << 16;
}

// Fills the rectangle; an empty or inverted one paints nothing.
inline void fill_rect(QPainter& p, const WinRect& r, uint32_t color) {
  if (r.right > r.left && r.bottom > r.top)
    p.fillRect(r.left, r.top, r.width(), r.height(), to_qcolor(color));
}
