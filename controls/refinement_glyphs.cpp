#include "controls/refinement_glyphs.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <functional>

#include "controls/button_glyph.h"
#include "controls/paint_helpers.h"

namespace {

constexpr int kSize = 16;

// Draws the up picture with draw, then adds the disabled part: every drawn
// pixel in grey (128, 128, 128) with a white relief one pixel down and right.
QPixmap make_strip(const std::function<void(QPainter&)>& draw) {
  const QRgb key = to_qrgb(TButtonGlyph::kDefaultTransparent);
  QImage up(kSize, kSize, QImage::Format_RGB32);
  up.fill(key);
  {
    QPainter p(&up);
    p.setRenderHint(QPainter::Antialiasing, false);
    draw(p);
  }
  // The bottom-left pixel names the transparent colour.
  up.setPixel(0, kSize - 1, key);

  QImage strip(2 * kSize, kSize, QImage::Format_RGB32);
  strip.fill(key);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      if (up.pixel(x, y) == key) continue;
      strip.setPixel(x, y, up.pixel(x, y));
      if (x + 1 < kSize && y + 1 < kSize && up.pixel(x + 1, y + 1) == key)
        strip.setPixel(kSize + x + 1, y + 1, qRgb(255, 255, 255));
    }
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if (up.pixel(x, y) != key) strip.setPixel(kSize + x, y, qRgb(128, 128, 128));
  return QPixmap::fromImage(strip);
}

// A sheet of paper with a black edge over (x, y) .. (x + w - 1, y + h - 1).
void sheet(QPainter& p, int x, int y, int w, int h, QColor paper) {
  p.fillRect(x, y, w, h, Qt::black);
  p.fillRect(x + 1, y + 1, w - 2, h - 2, paper);
}

}  // namespace

QPixmap glyph_run() {
  return make_strip([](QPainter& p) {
    p.setPen(QColor(0, 80, 0));
    p.setBrush(QColor(40, 190, 40));
    p.drawPolygon(QPolygon({QPoint(4, 2), QPoint(12, 8), QPoint(4, 14)}));
  });
}

QPixmap glyph_replace() {
  return make_strip([](QPainter& p) {
    sheet(p, 1, 2, 8, 12, QColor(250, 250, 240));
    p.fillRect(3, 5, 4, 1, QColor(60, 60, 60));
    p.fillRect(3, 8, 4, 1, QColor(60, 60, 60));
    p.fillRect(3, 11, 4, 1, QColor(60, 60, 60));
    // Arrow pointing left, into the sheet.
    const QColor blue(20, 60, 200);
    p.fillRect(9, 7, 6, 3, blue);
    p.setPen(blue);
    for (int i = 0; i < 4; ++i) p.drawLine(8 - i, 8 - i, 8 - i, 8 + i);
  });
}

QPixmap glyph_restore() {
  return make_strip([](QPainter& p) {
    const QColor red(170, 20, 20);
    p.setPen(QPen(red, 2));
    p.setBrush(Qt::NoBrush);
    // Three quarters of a turn, open at the top left, ending in an arrow head.
    p.drawArc(QRect(3, 3, 10, 10), 90 * 16, -270 * 16);
    p.setPen(red);
    p.setBrush(red);
    p.drawPolygon(QPolygon({QPoint(1, 8), QPoint(7, 8), QPoint(4, 11)}));
  });
}

QPixmap glyph_report() {
  return make_strip([](QPainter& p) {
    sheet(p, 3, 1, 11, 14, QColor(250, 250, 240));
    // Folded corner.
    p.fillRect(11, 1, 3, 3, to_qrgb(TButtonGlyph::kDefaultTransparent));
    p.setPen(Qt::black);
    p.drawLine(10, 1, 10, 4);
    p.drawLine(10, 4, 13, 4);
    p.drawLine(11, 2, 13, 4);
    const QColor ink(40, 40, 120);
    for (int y = 6; y <= 12; y += 2) p.fillRect(5, y, y == 12 ? 4 : 7, 1, ink);
  });
}

QPixmap glyph_spreadsheet() {
  return make_strip([](QPainter& p) {
    sheet(p, 1, 2, 15, 12, QColor(250, 250, 240));
    p.fillRect(2, 3, 13, 2, QColor(30, 130, 60));
    const QColor rule(30, 110, 50);
    for (int x = 5; x < 15; x += 4) p.fillRect(x, 5, 1, 8, rule);
    for (int y = 7; y < 13; y += 3) p.fillRect(2, y, 13, 1, rule);
  });
}

QPixmap glyph_print_screen() {
  return make_strip([](QPainter& p) {
    sheet(p, 4, 1, 8, 6, QColor(250, 250, 240));      // paper in
    p.fillRect(1, 6, 14, 6, Qt::black);               // body
    p.fillRect(2, 7, 12, 4, QColor(170, 170, 175));
    p.fillRect(11, 8, 2, 1, QColor(40, 200, 40));     // lamp
    sheet(p, 4, 10, 8, 5, QColor(250, 250, 240));     // paper out
    p.fillRect(6, 12, 4, 1, QColor(60, 60, 60));
  });
}
