/*
 * Adapts a table widget to grid coordinates in which row 0 may be a fixed header. The header texts
 * live in header_ and the other cells in table items, so each access subtracts or adds fixed_rows_
 * to get from one numbering to the other. The delegate paints the ordinary cells and the header
 * view paints the fixed row, both through draw_cell(), which calls the owner's painter or falls
 * back to centred text. Changes made by code run under a signal blocker, so they do not come out
 * as user events.
 */
#include "controls/string_grid.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include "controls/cell_canvas.h"
#include "controls/colors.h"

namespace {

constexpr int kRowHeight = 18;

class GridDelegate : public QStyledItemDelegate {
 public:
  explicit GridDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    painter->save();
    painter->setFont(option.font);
    QtCellCanvas canvas(*painter);
    // The table's row 0 is grid row 1 when there is a fixed row.
    grid_->draw_cell(index.column(), index.row() + grid_->fixed_rows(), option.rect, canvas);
    painter->restore();
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    // The text is read before and after the commit, because an editor closed without a change also
    // ends up here and must not report an edit.
    const QString before = index.data(Qt::EditRole).toString();
    QStyledItemDelegate::setModelData(editor, model, index);
    if (index.data(Qt::EditRole).toString() != before)
      emit grid_->cell_edited(index.column(), index.row() + grid_->fixed_rows());
  }

 private:
  TStringGrid* grid_;
};

// The fixed row, drawn by the grid's painter like any other row.
class FixedRow : public QHeaderView {
 public:
  explicit FixedRow(TStringGrid* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid) {
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
    setHighlightSections(false);
  }
  // The header asks for the height of an ordinary row, so the fixed row matches the others.
  QSize sizeHint() const override { return {QHeaderView::sizeHint().width(), grid_->verticalHeader()->defaultSectionSize()}; }

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logical) const override {
    painter->save();
    painter->setFont(grid_->font());
    QtCellCanvas canvas(*painter);
    grid_->draw_cell(logical, 0, rect, canvas);
    painter->restore();
  }

 private:
  TStringGrid* grid_;
};

}  // namespace

// With 5 rows and 1 fixed row the table itself gets 4 rows; the fixed one exists only in the
// header view and header_.
TStringGrid::TStringGrid(QWidget* parent, int cols, int rows, int fixed_rows)
    : QTableWidget(std::max(rows - fixed_rows, 0), cols, parent), fixed_rows_(fixed_rows ? 1 : 0) {
  header_.resize(cols);
  // Must come before the calls on horizontalHeader() below, which would otherwise configure the
  // header being replaced.
  setHorizontalHeader(new FixedRow(this));
  if (!fixed_rows_) horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setItemDelegate(new GridDelegate(this));
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  set_default_row_height(kRowHeight);
  horizontalHeader()->setDefaultSectionSize(64);
  connect(this, &QTableWidget::currentCellChanged, this, [this](int r, int c, int, int) {
    // Qt reports -1 when no cell is current any more; that is not passed on as a selection.
    if (r >= 0 && c >= 0) emit cell_selected(c, r + fixed_rows_);
  });
  connect(this, &QTableWidget::cellClicked, this, [this](int r, int c) { emit cell_clicked(c, r + fixed_rows_); });
}

QString TStringGrid::cells(int col, int row) const {
  if (row < fixed_rows_) return col >= 0 && col < header_.size() ? header_[col] : QString();
  const QTableWidgetItem* it = item(row - fixed_rows_, col);
  return it ? it->text() : QString();
}

void TStringGrid::set_cells(int col, int row, const QString& text) {
  // Blocks the grid's own signals until the function returns, on the early returns too.
  QSignalBlocker block(this);
  if (row < fixed_rows_) {
    if (col < 0 || col >= columnCount()) return;
    // header_ may be shorter than the table if columns were added after construction.
    if (header_.size() < columnCount()) header_.resize(columnCount());
    header_[col] = text;
    // The header text is not in the table's model, so a repaint has to be asked for here.
    horizontalHeader()->viewport()->update();
    return;
  }
  QTableWidgetItem* it = item(row - fixed_rows_, col);
  if (!it) {
    it = new QTableWidgetItem;
    setItem(row - fixed_rows_, col, it);
  }
  it->setText(text);
  viewport()->update();
}

// Takes the count with the fixed row included. Removing rows can move the current cell, and the
// blocker keeps that from being emitted as a selection.
void TStringGrid::set_row_count(int rows) {
  QSignalBlocker block(this);
  setRowCount(std::max(rows - fixed_rows_, 0));
}

void TStringGrid::clear_cells() {
  for (QString& h : header_) h.clear();
  horizontalHeader()->viewport()->update();
  clear_rows();
}

void TStringGrid::clear_rows() {
  QSignalBlocker block(this);
  // Cells that never got an item already read as empty, so none is created for them.
  for (int r = 0; r < rowCount(); ++r)
    for (int c = 0; c < columnCount(); ++c)
      if (QTableWidgetItem* it = item(r, c)) it->setText(QString());
  viewport()->update();
}

void TStringGrid::set_default_row_height(int h) {
  verticalHeader()->setDefaultSectionSize(h);
  horizontalHeader()->setFixedHeight(h);
}

void TStringGrid::set_col_width(int col, int width) { setColumnWidth(col, width); }

void TStringGrid::draw_cell(int col, int row, const QRect& rect, CellCanvas& canvas) {
  if (on_draw_cell)
    on_draw_cell(col, row, rect, canvas);
  else
    draw_centred(canvas, rect, cells(col, row), cell_color(row), kBlack);
}

void draw_centred(CellCanvas& canvas, const QRect& rect, const QString& text, uint32_t fill, uint32_t ink) {
  canvas.fill_rect(rect, fill);
  canvas.set_font_color(ink);
  // A cell 64 wide with text 30 wide starts it at left + (64 - 2 - 30) / 2 = left + 16. Text wider
  // than the cell gives a negative offset and starts left of it.
  int x = rect.left() + (rect.width() - 2 - canvas.text_width(text)) / 2;
  canvas.text_out(x, rect.top(), text);
}

void draw_highlighted(CellCanvas& canvas, const QRect& rect, const QString& text, uint32_t fill, uint32_t ink) {
  canvas.fill_rect(rect, fill);
  canvas.set_font_color(ink);
  canvas.text_out(rect.left() + 2, rect.top() + 2, text);
}
