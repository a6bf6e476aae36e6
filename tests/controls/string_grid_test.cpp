#include <gtest/gtest.h>

#include <set>
#include <utility>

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
