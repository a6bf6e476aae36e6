/*
 * Checks the grid's cell addressing, in which the fixed header is row 0, and its edit signal,
 * which must tell a user's change from text set by code or confirmed unchanged.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <set>
#include <utility>
#include <vector>

#include "controls/cell_canvas.h"
#include "controls/string_grid.h"

TEST(StringGridAdapter, FixedRowIsRowZeroAndIsPaintedToo) {
  TStringGrid g(nullptr, 3, 5);
  g.resize(200, 120);
  EXPECT_EQ(g.row_count(), 5);
  g.set_cells(1, 0, "Dhkl");
  g.set_cells(2, 4, "7");
  EXPECT_EQ(g.cells(1, 0), "Dhkl");
  EXPECT_EQ(g.cells(2, 4), "7");
  std::set<std::pair<int, int>> painted;
  // The callback records the column and row of each cell painted during the grab; five rows end at
  // row 4, so (0, 5) must not appear.
  g.on_draw_cell = [&](int c, int r, const QRect&, CellCanvas&) { painted.insert({c, r}); };
  g.grab();
  EXPECT_TRUE(painted.count({1, 0}));
  EXPECT_TRUE(painted.count({2, 4}));
  EXPECT_FALSE(painted.count({0, 5}));
  g.clear_cells();
  EXPECT_EQ(g.cells(1, 0), "");
  EXPECT_EQ(g.cells(2, 4), "");
  EXPECT_EQ(g.row_count(), 5);
}

TEST(StringGridAdapter, OnlyAnEditThatChangesTheTextIsAnEdit) {
  TStringGrid g(nullptr, 2, 4);
  g.setEditTriggers(QAbstractItemView::AllEditTriggers);
  std::vector<std::pair<int, int>> edited;
  QObject::connect(&g, &TStringGrid::cell_edited, [&](int c, int r) { edited.push_back({c, r}); });
  g.set_cells(1, 2, "7");  // from code: no edit
  auto commit = [&](int col, int row, const QString& text) {
    // The model does not count the fixed row, so grid row 2 is model row 1.
    const QModelIndex index = g.model()->index(row - 1, col);
    QLineEdit editor;
    editor.setText(text);
    // Commits through the delegate, the way an in-place editor hands over its text, without
    // opening one.
    g.itemDelegate()->setModelData(&editor, g.model(), index);
  };
  commit(1, 2, "7");  // left as it was
  commit(0, 3, "");   // an empty cell left empty
  commit(1, 2, "8");
  commit(0, 1, "12");
  EXPECT_EQ(edited, (std::vector<std::pair<int, int>>{{1, 2}, {0, 1}}));
  EXPECT_EQ(g.cells(1, 2), "8");
}
