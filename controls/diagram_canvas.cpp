/*
 * Draws lines, boxes and text straight into the memory of a borrowed image, clipping before any
 * pixel is written. Each drawing call first runs surface to refresh the cached pointer and sizes,
 * and lines start at the position left by move_to or the previous line. Pixels are addressed as 4
 * bytes each, so the image needs a 32-bit format. Text is rendered once per brush colour and
 * string, then copied from the cache.
 */
#include "controls/diagram_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "controls/paint_helpers.h"

namespace {

// Rounded quotient num / den for den > 0, halves upwards.
int64_t rounded_div(int64_t num, int64_t den) {
  const int64_t twice = 2 * num + den;
  const int64_t q = twice / (2 * den);
  // Division truncates toward zero, so a negative remainder needs one less: -7 / 4 has twice =
  // -10, q = -1 and becomes -2, while -3 / 2 divides evenly to -1.
  return (twice % (2 * den) != 0 && twice < 0) ? q - 1 : q;
}

// The steps i in [0, n) of start + dir * i that fall in [0, limit).
std::pair<int64_t, int64_t> steps_inside(int64_t start, int dir, int64_t n, int limit) {
  // For start -5, dir 1, n 20 and limit 10 the steps are 5 to 14. When nothing is inside, first
  // exceeds last and the callers' loops do not run.
  const int64_t first = dir > 0 ? -start : start - (limit - 1);
  const int64_t last = dir > 0 ? (limit - 1) - start : start;
  return {std::max<int64_t>(first, 0), std::min<int64_t>(last, n - 1)};
}

}  // namespace

DiagramCanvas::DiagramCanvas(QImage& image, const QFont& font) : image_(image), font_(font) {}

void DiagramCanvas::set_pen(uint32_t color, bool dotted) {
  pen_ = color;
  pen_rgb_ = to_qrgb(color);
  dotted_ = dotted;
}

void DiagramCanvas::set_brush(uint32_t color) { brush_ = color; }

void DiagramCanvas::move_to(int x, int y) {
  x_ = x;
  y_ = y;
}

void DiagramCanvas::surface() {
  // The non-const bits() detaches an image that shares its data, which can move the pixels, so the
  // pointer is fetched anew for each drawing call.
  bits_ = image_.bits();
  stride_ = image_.bytesPerLine();
  width_ = image_.width();
  height_ = image_.height();
}

void DiagramCanvas::vertical(int x, int y1, int y2) {
  if (x < 0 || x >= width_ || y1 == y2) return;
  const int dir = y2 > y1 ? 1 : -1;
  const auto [first, last] = steps_inside(y1, dir, std::abs(int64_t(y2) - y1), height_);
  const qsizetype step = dir * stride_;
  uchar* at = bits_ + (y1 + dir * first) * stride_ + qsizetype(x) * 4;
  const int period = kDotOn + kDotOff;
  // i counts from the line's true start, clipped or not, so the dots don't shift at the image
  // edge.
  for (int64_t i = first; i <= last; ++i, at += step)
    if (!dotted_ || i % period < kDotOn) *reinterpret_cast<QRgb*>(at) = pen_rgb_;
}

void DiagramCanvas::line_to(int x, int y) {
  surface();
  const int x0 = x_, y0 = y_;
  x_ = x;
  y_ = y;
  // Also takes the case of equal end points, so n is at least 1 in the division below.
  if (x == x0) {
    vertical(x0, y0, y);
    return;
  }
  // One pixel a step along the longer axis, the steps inside the image only.
  const int64_t dx = int64_t(x) - x0, dy = int64_t(y) - y0;
  const bool flat = std::abs(dx) >= std::abs(dy);
  const int64_t along = flat ? dx : dy, across = flat ? dy : dx;
  const int64_t n = std::abs(along);
  const int dir = along > 0 ? 1 : -1;
  const int start = flat ? x0 : y0, side = flat ? y0 : x0;
  const auto [first, last] = steps_inside(start, dir, n, flat ? width_ : height_);
  for (int64_t i = first; i <= last; ++i) {
    // The end pixel is left out: (0,0) to (4,2) sets (0,0), (1,1), (2,1) and (3,2).
    const int major = int(start + dir * i), minor = int(side + rounded_div(i * across, n));
    if (flat)
      plot(major, minor, i);
    else
      plot(minor, major, i);
  }
}

void DiagramCanvas::rectangle(int x1, int y1, int x2, int y2) {
  surface();
  const QRect inside = QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).intersected(image_.rect());
  if (!inside.isEmpty()) {
    const QRgb fill = to_qrgb(brush_);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
      QRgb* row = reinterpret_cast<QRgb*>(bits_ + y * stride_);
      std::fill(row + inside.left(), row + inside.right() + 1, fill);
    }
  }
  // Each side omits its end pixel and the next side starts on it, so all four corners are drawn
  // and the position ends at (x1, y1).
  move_to(x1, y1);
  line_to(x2 - 1, y1);
  line_to(x2 - 1, y2 - 1);
  line_to(x1, y2 - 1);
  line_to(x1, y1);
}

const QImage& DiagramCanvas::rendered(const QString& text) {
  // The brush is part of the key because the background is painted into the picture; the font is
  // left out of it.
  const QString key = QString::number(brush_, 16) + '|' + text;
  auto it = texts_.find(key);
  if (it != texts_.end()) return *it;
  const QFontMetrics metrics(font_);
  // At least one pixel wide, since an image of width 0 would be null and could not be painted on.
  QImage img(std::max(1, metrics.horizontalAdvance(text)), metrics.height(), QImage::Format_RGB32);
  img.fill(to_qcolor(brush_));
  QPainter p(&img);
  p.setFont(font_);
  p.setPen(Qt::black);
  p.drawText(QPoint(0, metrics.ascent()), text);
  p.end();
  return *texts_.insert(key, img);
}

void DiagramCanvas::text_out(int x, int y, const QString& text) {
  if (text.isEmpty()) return;
  const QImage& img = rendered(text);
  const QRect target = QRect(x, y, img.width(), img.height()).intersected(image_.rect());
  if (target.isEmpty()) return;
  surface();
  for (int row = target.top(); row <= target.bottom(); ++row) {
    // Skips the columns cut off on the left: at x = -3 copying starts with column 3 of the text
    // picture.
    const QRgb* from = reinterpret_cast<const QRgb*>(img.constScanLine(row - y)) + (target.left() - x);
    QRgb* to = reinterpret_cast<QRgb*>(bits_ + row * stride_) + target.left();
    std::copy(from, from + target.width(), to);
  }
}

int DiagramCanvas::text_width(const QString& text) { return QFontMetrics(font_).horizontalAdvance(text); }

int DiagramCanvas::text_height() { return QFontMetrics(font_).height(); }
