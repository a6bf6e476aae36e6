#pragma once
// A string grid addressed (column, row). With one fixed row, row 0 is the
// header that stays in place while the other rows scroll. Every cell, the
// header's too, is drawn by the owner's painter.
#include <QStringList>
#include <QTableWidget>
#include <cstdint>
#include <functional>

class CellCanvas;

class TStringGrid : public QTableWidget {
  Q_OBJECT
 public:
  using DrawCell = std::function<void(int col, int row, const QRect& rect, CellCanvas& canvas)>;

  // rows counts the fixed row; fixed_rows is 0 or 1.
  TStringGrid(QWidget* parent, int cols, int rows, int fixed_rows = 1);

  QString cells(int col, int row) const;
  // Setting a cell from code fires no user event.
  void set_cells(int col, int row, const QString& text);
  int col_count() const { return columnCount(); }
  int row_count() const { return rowCount() + fixed_rows_; }
  void set_row_count(int rows);
  int fixed_rows() const { return fixed_rows_; }
  // The current cell, in grid rows.
  int row() const { return currentRow() < 0 ? -1 : currentRow() + fixed_rows_; }
  int col() const { return currentColumn(); }
  // Blanks every cell, the header row too.
  void clear_cells();
  // Blanks every cell below the fixed row.
  void clear_rows();

  // The table's own colour for ordinary cells, and that of the fixed row.
  uint32_t color() const { return color_; }
  void set_color(uint32_t c) { color_ = c; }
  uint32_t fixed_color() const { return fixed_color_; }
  void set_fixed_color(uint32_t c) { fixed_color_ = c; }
  // The colour a cell of this row is filled with before its painter runs.
  uint32_t cell_color(int row) const { return row < fixed_rows_ ? fixed_color_ : color_; }
  void set_default_row_height(int h);
  void set_col_width(int col, int width);

  // Draws one cell; without a painter the text is drawn centred.
  DrawCell on_draw_cell;
  void draw_cell(int col, int row, const QRect& rect, CellCanvas& canvas);

 signals:
  // From the user only, in grid rows.
  void cell_selected(int col, int row);
  void cell_clicked(int col, int row);
  // The user's edit changed the cell's text (an edit left as it was is none).
  void cell_edited(int col, int row);

 private:
  int fixed_rows_;
  QStringList header_;
  uint32_t color_ = 0xFFFFFF;
  uint32_t fixed_color_ = 0xC0C0C0;
};

// Text centred across the cell at its top edge, on the colour given.
void draw_centred(CellCanvas& canvas, const QRect& rect, const QString& text, uint32_t fill, uint32_t ink);
// Text from the cell's left + 2, top + 2, on the colour given.
void draw_highlighted(CellCanvas& canvas, const QRect& rect, const QString& text, uint32_t fill, uint32_t ink);
