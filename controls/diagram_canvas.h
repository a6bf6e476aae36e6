#pragma once
// The Diagram window's drawing surface: a pen, a brush and a font over a
// QImage, with the conventions the diagram's layers are laid out for:
// - a line from the pen's place to (x, y) leaves out its end point;
// - a rectangle (x1, y1)-(x2, y2) is outlined with the pen and filled with the
//   brush over x1..x2-1, y1..y2-1;
// - text, in black, has its top left corner at (x, y) and is drawn on the brush colour;
// - the dotted pen draws runs of kDotOn pixels with kDotOff pixels left as they are.
// Everything is clipped to the image; coordinates far outside it are fine.
// Colours are the platform's (red in the low byte).
#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>
#include <cstdint>

class DiagramCanvas {
 public:
  static constexpr int kDotOn = 2, kDotOff = 2;

  DiagramCanvas(QImage& image, const QFont& font);

  void set_pen(uint32_t color, bool dotted = false);
  void set_brush(uint32_t color);
  void move_to(int x, int y);
  void line_to(int x, int y);
  void rectangle(int x1, int y1, int x2, int y2);
  void text_out(int x, int y, const QString& text);
  int text_width(const QString& text);
  int text_height();

 private:
  // The image's pixels, fetched once a drawing call.
  void surface();
  void plot(int x, int y, int64_t step) {
    if (dotted_ && step % (kDotOn + kDotOff) >= kDotOn) return;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    reinterpret_cast<QRgb*>(bits_ + y * stride_)[x] = pen_rgb_;
  }
  void vertical(int x, int y1, int y2);  // y1 to y2, y2 left out
  const QImage& rendered(const QString& text);

  QImage& image_;
  QFont font_;
  uint32_t pen_ = 0;
  QRgb pen_rgb_ = 0;
  bool dotted_ = false;
  uint32_t brush_ = 0xFFFFFF;
  int x_ = 0, y_ = 0;
  uchar* bits_ = nullptr;
  qsizetype stride_ = 0;
  int width_ = 0, height_ = 0;
  // Texts already drawn, by text and colours.
  QHash<QString, QImage> texts_;
};
