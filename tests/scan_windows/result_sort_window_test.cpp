/*
 * Hands result lines to the sort window, picks keys and directions as a user would, and compares
 * the resulting order with one worked out by hand. Lines are built by the same core functions that
 * format real results, and each carries a candidate number that is read back to identify it after
 * sorting. recoit_resultats loads and shows the window, BitBtn1 sorts by the three keys in turn,
 * and BitBtn3 writes the list to sort.tmp.
 */
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>

#include "analysis/result_sort_window.h"
#include "controls/text_lists.h"
#include "core/result_lines.h"
#include "core/text.h"
#include "tests/scan_windows/scan_windows_support.h"

namespace {

// The values behind one result line; nb is printed in its first four columns and serves as the
// line's identity.
struct Result {
  int nb;
  int checked, calc;
  double sigma;
};

// With opens false the front of the line is left blank up to the setting name, as for a further
// setting of the group above it.
std::string line_of(const Result& r, const char* system = "MONO", int setting = 1, bool opens = true) {
  ScanRecord rec;
  rec.entry = "P21/c";
  rec.setting = setting;
  rec.sigma = r.sigma;
  rec.checked = r.checked;
  rec.calc = r.calc;
  const std::string candidate = pad_right(format_int(r.nb, 4) + "  12   30.00  1.00", 72);
  return ligne_resultat(prefixe_resultat(candidate, system, rec.entry), suite_resultat(system, rec), opens);
}

// The ties are deliberate: 2, 3 and 4 share Checked, and 3 and 4 share Calc as well, so only Sigma
// separates them. Likewise 1 and 5 differ in Sigma alone.
const std::vector<Result> kResults = {{1, 10, 50, 0.3}, {2, 12, 60, 0.1}, {3, 12, 40, 0.2},
                                      {4, 12, 40, 0.05}, {5, 10, 50, 0.1}, {6, 8, 40, 0.2}};

// Copies the layout of a finished run: heading, results, blank line, summary heading and one
// repeated line. Six results make ten lines, of which the window keeps seven.
std::vector<std::string> handed(const std::vector<Result>& results) {
  std::vector<std::string> l = {kEnteteResultats};
  for (const auto& r : results) l.push_back(line_of(r));
  l.push_back(" ");
  l.push_back(kBestSolutions);
  l.push_back(line_of(results.front()));
  return l;
}

class ResultSortWindow : public ScanWindowsTest {
 protected:
  Tfbsol_sort& t() { return *w.fbsol_sort; }

  static void type_key(QComboBox* box, const QString& text) {
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), text);
  }

  // Candidate numbers of the list's result lines, in order.
  std::vector<int> order() {
    // Starts at 1 to skip the heading. Each line must show its number, because stoi throws on
    // blank columns.
    std::vector<int> out;
    for (int i = 1; i < t().ListBox2->count(); ++i) out.push_back(std::stoi(trim(copy_chars(t().ListBox2->line(i), 1, 4))));
    return out;
  }
};

TEST_F(ResultSortWindow, ThreeKeysInEitherDirection) {
  ASSERT_TRUE(t().recoit_resultats(handed(kResults), 6));
  ASSERT_TRUE(QTest::qWaitForWindowActive(&t()));
  EXPECT_EQ(t().nb_lignes_tri(), 6);
  EXPECT_EQ(t().ListBox2->count(), 7) << "the summary is not handed over";
  EXPECT_EQ(t().combobox1->currentText(), "Checked");
  EXPECT_EQ(t().ComboBox2->currentText(), "Calc.");
  EXPECT_EQ(t().ComboBox3->currentText(), "Sigma");

  // Descending Checked, then ascending Calc, then ascending Sigma.
  QTest::mouseClick(t().BitBtn1, Qt::LeftButton);
  // Checked 12 comes first: 4 and 3 with Calc 40, by Sigma 0.05 and 0.2, then 2 with 60. Checked
  // 10 gives 5 then 1 by Sigma, and 6 is last with 8.
  EXPECT_EQ(order(), (std::vector<int>{4, 3, 2, 5, 1, 6}));
  EXPECT_FALSE(t().ProgressBar1->isVisible());

  // Sigma first offers Checked and Calc., and the third key is the one left.
  type_key(t().combobox1, "Sigma");
  EXPECT_EQ(t().ComboBox2->currentText(), "Checked");
  EXPECT_EQ(t().ComboBox2->count(), 2);
  EXPECT_EQ(t().ComboBox2->itemText(1), "Calc.");
  EXPECT_EQ(t().ComboBox3->currentText(), "Calc.");
  // Item 0 of a direction group is ascending and item 1 descending.
  choose(t().RadioGroup1, 0);
  choose(t().RadioGroup2, 1);
  choose(t().RadioGroup3, 1);
  QTest::mouseClick(t().BitBtn1, Qt::LeftButton);
  // Sigma 0.05 is 4; at 0.1 Checked puts 2 before 5; at 0.2 it puts 3 before 6; 0.3 is 1.
  EXPECT_EQ(order(), (std::vector<int>{4, 2, 5, 3, 6, 1}));

  // Calc. descending, Sigma descending, Checked ascending.
  type_key(t().combobox1, "Calc.");
  type_key(t().ComboBox2, "Sigma");
  EXPECT_EQ(t().ComboBox3->currentText(), "Checked");
  EXPECT_EQ(t().ComboBox3->count(), 1);
  // RadioGroup2 is not touched, so the second key stays descending from the previous sort.
  choose(t().RadioGroup1, 1);
  choose(t().RadioGroup3, 0);
  QTest::mouseClick(t().BitBtn1, Qt::LeftButton);
  // Calc 60 is 2; at 50 Sigma puts 1 before 5; at 40 the Sigma tie of 6 and 3 is settled by
  // Checked, 8 before 12, and 4 follows.
  EXPECT_EQ(order(), (std::vector<int>{2, 1, 5, 6, 3, 4}));
  EXPECT_TRUE(io.errors().empty());
  EXPECT_FALSE(io.script.busy);

  QTest::mouseClick(t().BitBtn3, Qt::LeftButton);
  ASSERT_EQ(io.script.reports, std::vector<std::string>{dir.file("sort.tmp")});
  std::string want;
  for (const auto& l : t().ListBox2->lines()) want += l + "\r\n";
  EXPECT_EQ(dir.read("sort.tmp"), want);

  QTest::keyClick(&t(), Qt::Key_Escape);
  EXPECT_FALSE(t().isVisible());
}

TEST_F(ResultSortWindow, TheSameKeyTwiceIsRefused) {
  ASSERT_TRUE(t().recoit_resultats(handed(kResults), 6));
  // A copy, not a reference, so a list changed by the refused sort would show up below.
  const auto before = t().ListBox2->lines();
  type_key(t().ComboBox2, "Checked");
  QTest::mouseClick(t().BitBtn1, Qt::LeftButton);
  EXPECT_EQ(io.errors(), std::vector<std::string>{"Mode selection error"});
  EXPECT_EQ(t().ListBox2->lines(), before);
}

TEST_F(ResultSortWindow, AnOpenWindowTakesTheNewLines) {
  ASSERT_TRUE(t().recoit_resultats(handed(kResults), 6));
  QTest::mouseClick(t().BitBtn1, Qt::LeftButton);
  const std::vector<Result> fresh = {{7, 1, 5, 0.1}, {8, 3, 5, 0.1}};
  ASSERT_TRUE(t().recoit_resultats(handed(fresh), 2));
  QTest::mouseClick(t().BitBtn1, Qt::LeftButton);
  EXPECT_EQ(order(), (std::vector<int>{8, 7}));
  EXPECT_EQ(t().nb_lignes_tri(), 2);
}

TEST_F(ResultSortWindow, AnActivationWhileItSortsLeavesTheRecordsAlone) {
  // The main window has to be shown first, as windowHandle() is null until a native window exists.
  f().show();
  ASSERT_TRUE(t().recoit_resultats(handed(kResults), 6));
  // At the sort's first polling point the user goes to the main window and comes back.
  io.at_events = [this](int n) {
    if (n != 1) return;
    w.note_focus_window(f().windowHandle());
    w.note_focus_window(t().windowHandle());
    QCoreApplication::processEvents();  // as the polling point lets events through
  };
  QTest::mouseClick(t().BitBtn1, Qt::LeftButton);
  // Without a polling point the hook would never run and the order would prove nothing about the
  // activation.
  ASSERT_GE(io.events, 1);
  EXPECT_EQ(order(), (std::vector<int>{4, 3, 2, 5, 1, 6}));
}

TEST_F(ResultSortWindow, OrthorhombicSettingsShowTheirGroupOnce) {
  // One group in three settings, the last two blank up to the setting name.
  const Result a{1, 12, 40, 0.3}, b{1, 12, 30, 0.2}, c{1, 11, 40, 0.1};
  std::vector<std::string> l = {kEnteteResultats, line_of(a, "ORTH", 1), line_of(b, "ORTH", 2, false),
                                line_of(c, "ORTH", 3, false)};
  ASSERT_TRUE(t().recoit_resultats(l, 3));
  QTest::mouseClick(t().BitBtn1, Qt::LeftButton);
  // Descending Checked then ascending Calc: b, a, c.
  const auto& sorted = t().ListBox2->lines();
  // The group's front moves to whichever setting sorts first: b arrived blank and gains it, while
  // a arrived with it and loses it.
  EXPECT_EQ(sorted[1], line_of(b, "ORTH", 2));
  EXPECT_EQ(sorted[2], line_of(a, "ORTH", 1, false));
  EXPECT_EQ(sorted[3], line_of(c, "ORTH", 3, false));
}

}  // namespace
