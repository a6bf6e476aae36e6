/*
 * Checks that a filter string of alternating captions and patterns becomes Qt's form, with
 * semicolons between patterns turned into spaces.
 */
#include <gtest/gtest.h>

#include "platform/qt_ports.h"

TEST(QtFilters, PairsBecomeQtFilters) {
  QStringList f = qt_filters("Bruker DIF|*.dif|Column files|*.txt;*.dat|All files|*.*");
  ASSERT_EQ(f.size(), 3);
  EXPECT_EQ(f[0].toStdString(), "Bruker DIF (*.dif)");
  EXPECT_EQ(f[1].toStdString(), "Column files (*.txt *.dat)");
  EXPECT_EQ(f[2].toStdString(), "All files (*.*)");
  EXPECT_TRUE(qt_filters("").isEmpty());
}
