#pragma once
// What a table's cell painter draws on: fills and text at pixel positions.
// The Qt canvas draws with a QPainter; tests record the calls.
#include <QFont>
#include <QRect>
#include <QString>
#include <cstdint>

class QPainter;

class CellCanvas {
 public:
  virtual ~CellCanvas() = default;
  virtual void fill_rect(const QRect& r, uint32_t color) = 0;
  virtual void set_font_color(uint32_t color) = 0;
  virtual int text_width(const QString& text) = 0;
  // Text with its top left corner at (x, y).
  virtual void text_out(int x, int y, const QString& text) = 0;
};

class QtCellCanvas : public CellCanvas {
 public:
  explicit QtCellCanvas(QPainter& painter) : p_(painter) {}
  void fill_rect(const QRect& r, uint32_t color) override;
  void set_font_color(uint32_t color) override;
  int text_width(const QString& text) override;
  void text_out(int x, int y, const QString& text) override;

 private:
  QPainter& p_;
};
