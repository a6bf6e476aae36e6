/*
 * Shows a table of texts whose cells are painted by the owner. Qt asks GridDelegate for each cell,
 * which passes it to draw_cell, and that calls on_draw_cell or, without one, draw_centred. The
 * methods take (column, row) while Qt takes (row, column), so the order is swapped at each call.
 * Changes made from code block the table's signals and so look different from a user's edit.
 */
#include "mainwindow/string_grid.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include "mainwindow/cell_canvas.h"
#include "mainwindow/colors.h"

namespace {

class GridDelegate : public QStyledItemDelegate {
 public:
  // The grid is the parent and deletes the delegate; setItemDelegate takes no ownership.
  explicit GridDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Saved and restored so that one cell's font and colours do not reach the next.
    painter->save();
    painter->setFont(option.font);
    QtCellCanvas canvas(*painter);
    grid_->draw_cell(index.column(), index.row(), option.rect, canvas);
    painter->restore();
  }

 private:
  TStringGrid* grid_;
};

}  // namespace

TStringGrid::TStringGrid(QWidget* parent, int cols, int rows) : QTableWidget(rows, cols, parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setItemDelegate(new GridDelegate(this));
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  verticalHeader()->setDefaultSectionSize(18);
  horizontalHeader()->setDefaultSectionSize(64);
}

QString TStringGrid::cells(int col, int row) const {
  const QTableWidgetItem* it = item(row, col);
  return it ? it->text() : QString();
}

void TStringGrid::set_cells(int col, int row, const QString& text) {
  QSignalBlocker block(this);
  QTableWidgetItem* it = item(row, col);
  // Items are made on first use; until then cells() reads the missing one as an empty string.
  if (!it) {
    it = new QTableWidgetItem;
    setItem(row, col, it);
  }
  it->setText(text);
  viewport()->update();
}

void TStringGrid::set_row_count(int rows) {
  QSignalBlocker block(this);
  setRowCount(rows);
}

void TStringGrid::clear_cells() {
  QSignalBlocker block(this);
  // Only the texts go: the items and the row count stay.
  for (int r = 0; r < rowCount(); ++r)
    for (int c = 0; c < columnCount(); ++c)
      if (QTableWidgetItem* it = item(r, c)) it->setText(QString());
  viewport()->update();
}

void TStringGrid::set_default_row_height(int h) { verticalHeader()->setDefaultSectionSize(h); }

void TStringGrid::draw_cell(int col, int row, const QRect& rect, CellCanvas& canvas) {
  if (on_draw_cell)
    on_draw_cell(col, row, rect, canvas);
  else
    draw_centred(canvas, rect, cells(col, row), color_, kBlack);
}

void draw_centred(CellCanvas& canvas, const QRect& rect, const QString& text, uint32_t fill, uint32_t ink) {
  canvas.fill_rect(rect, fill);
  canvas.set_font_color(ink);
  // Two pixels come off before centring: a 30-pixel text in a 64-pixel cell starts at left + 16. A
  // text wider than the cell starts left of it.
  int x = rect.left() + (rect.width() - 2 - canvas.text_width(text)) / 2;
  canvas.text_out(x, rect.top(), text);
}

void draw_highlighted(CellCanvas& canvas, const QRect& rect, const QString& text, uint32_t fill, uint32_t ink) {
  canvas.fill_rect(rect, fill);
  canvas.set_font_color(ink);
  canvas.text_out(rect.left() + 2, rect.top() + 2, text);
}
