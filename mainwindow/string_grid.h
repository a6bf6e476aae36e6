#pragma once
// A string grid addressed (column, row), row 0 being the fixed header row,
// whose cells are drawn one by one by the owner's painter.
#include <QTableWidget>
#include <cstdint>
#include <functional>

class CellCanvas;

class TStringGrid : public QTableWidget {
  Q_OBJECT
 public:
  using DrawCell = std::function<void(int col, int row, const QRect& rect, CellCanvas& canvas)>;

  TStringGrid(QWidget* parent, int cols, int rows);

  QString cells(int col, int row) const;
  // Setting a cell from code fires no user event.
  void set_cells(int col, int row, const QString& text);
  int col_count() const { return columnCount(); }
  int row_count() const { return rowCount(); }
  void set_row_count(int rows);
  // Blanks every cell, the header row too.
  void clear_cells();

  // The table's own colour, which ordinary cells are filled with.
  uint32_t color() const { return color_; }
  void set_color(uint32_t c) { color_ = c; }

  void set_default_row_height(int h);

  // Draws one cell; without a painter the text is drawn centred.
  DrawCell on_draw_cell;
  void draw_cell(int col, int row, const QRect& rect, CellCanvas& canvas);

 private:
  uint32_t color_ = 0xFFFFFF;
};

// Text centred across the cell at its top edge, on the colour given.
void draw_centred(CellCanvas& canvas, const QRect& rect, const QString& text, uint32_t fill, uint32_t ink);
// Text from the cell's left + 2, top + 2, on the colour given.
void draw_highlighted(CellCanvas& canvas, const QRect& rect, const QString& text, uint32_t fill, uint32_t ink);
