// A user's session through the controls: peaks typed by hand, saved through
// the menu, a new range taken with "Change", and the peak report opened.
#include <QFrame>
#include <vector>

#include "controls/color95_button.h"
#include "core/peak_files.h"
#include "core/text_file.h"
#include "tests/mainwindow/entry_fixture.h"

namespace {

class UserSession : public EntryFixture {};

TEST_F(UserSession, TypeSaveChangeAndReport) {
  QTest::mouseClick(f().Color95Button14, Qt::LeftButton);  // "Keyboard"
  type(f().edit7, "1.54060");
  TStringGrid* g = f().StringGrid2;
  const char* typed[4][2] = {{"18.5", "35"}, {"25", ""}, {"31.75", "60"}, {"42", "12"}};
  for (int r = 1; r <= 4; ++r) {
    type_in_cell(g, 0, r, typed[r - 1][0]);
    if (*typed[r - 1][1]) type_in_cell(g, 2, r, typed[r - 1][1]);
  }
  ASSERT_TRUE(io.errors().empty()) << io.errors()[0];
  ASSERT_EQ(m.nb_pics, 4);
  EXPECT_EQ(f().Edit30->text(), "   16.50");
  EXPECT_EQ(f().Edit31->text(), "   44.00");

  // File / Save / Peaks / Bruker: the name without its extension.
  io.script.choose_save(dir_.file("session"));
  menu_action({"&File", "Save", "&Peaks", "&Bruker Format (*.dif)"})->trigger();
  const std::string dif = dir_.file("session.dif");
  EXPECT_EQ(m.fichier_pics, dif);
  ASSERT_TRUE(std::filesystem::exists(dif));

  // "Change" to 20 .. 40: the file is read again and clipped.
  m.pic_2theta[1] = 99;  // read again: what memory holds does not count
  type(f().Edit30, "20");
  type(f().Edit31, "40");
  io.script.answer(Answer::Yes);
  QTest::mouseClick(f().BitBtn12, Qt::LeftButton);
  ASSERT_TRUE(io.errors().empty()) << io.errors()[0];
  EXPECT_EQ(m.theta2_min_initial, 20);
  EXPECT_EQ(m.theta2_max_initial, 40);
  ASSERT_EQ(m.nb_pics, 2);
  EXPECT_FLOAT_EQ(m.pic_2theta[1], 25);
  EXPECT_FLOAT_EQ(m.pic_2theta[2], 31.75);
  EXPECT_EQ(f().Edit34->text(), " 1.54060");
  EXPECT_EQ(f().Edit30->text(), "   20.00");

  // File / Edit / Measured peaks: the report of the kept peaks, with the
  // intensities typed (100 stands for 100).
  menu_action({"&File", "&Edit", "&Measured peaks"})->trigger();
  ASSERT_EQ(io.script.reports.size(), 1u);
  EXPECT_EQ(io.script.reports[0], dir_.file("dif.out"));
  const std::vector<std::string> report = TextReader(dir_.file("dif.out")).lines();
  ASSERT_GE(report.size(), 12u);
  EXPECT_EQ(report[0], "File name    :session.dif");
  EXPECT_EQ(report[7], "Nb of peaks  : 2");
  EXPECT_EQ(report[10], "  1  25.000     100");
  EXPECT_EQ(report[11], "  2  31.750      60");
}

}  // namespace
