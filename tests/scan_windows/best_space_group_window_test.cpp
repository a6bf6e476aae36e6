/*
 * Drives the space-group comparison window by simulated typing and clicks, then checks its memo,
 * the shared model, the tolerance boxes of the other windows and the scripted ports. Tests that
 * run a comparison load a cell and peaks into the model before showing the window, since opening
 * it fills the boxes from that state. BitBtn2 then runs the comparison with the minimum count in
 * Edit1 and the tolerance in Edit3, and BitBtn3 writes the memo out as a report.
 */
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <array>

#include "analysis/best_solution_window.h"
#include "analysis/best_space_group_window.h"
#include "core/result_lines.h"
#include "core/text.h"
#include "tests/scan_windows/scan_windows_support.h"

namespace {

class BestSpaceGroupWindow : public ScanWindowsTest {
 protected:
  Tfbest_space& b() { return *w.fbest_space; }

  QStringList memo() const { return w.fbest_space->Memo1->toPlainText().split('\n'); }

  // A cubic cell of 4 Å with the peaks of 110, 200 and 211, and the main
  // window's group list holding P23 and I23.
  void cubic_case() {
    // With this wavelength and a 4 Å edge, 110, 200 and 211 fall near 31.6, 45.3 and 56.3 degrees,
    // so the 60 degree limit keeps all three. Their index sums 2, 2 and 4 are even, so body
    // centring allows them too and both groups can index every peak.
    m.lambda = 1.54056;
    m.theta2_max_initial = 60;
    m.maille = cell_of(4, 4, 4);
    m.systeme = "CUBI";
    m.groupe_espace = "P23";
    ASSERT_TRUE(calcul_reflexions_standard(m, io));
    // The list keeps one representative of each permutation class.
    auto key = [](int h, int k, int l) {
      // Absolute values in ascending order give one key for all equivalents: (1,0,1) and (0,-1,1)
      // both become {0,1,1}.
      std::array<int, 3> v = {std::abs(h), std::abs(k), std::abs(l)};
      std::sort(v.begin(), v.end());
      return v;
    };
    m.nb_pics = 0;
    for (const auto& x : {key(1, 1, 0), key(2, 0, 0), key(2, 1, 1)})
      for (int j = 1; j <= m.nb_raies_calc; ++j)
        if (key(m.raies_calc[j].h, m.raies_calc[j].k, m.raies_calc[j].l) == x) {
          // Peaks and calculated lines count from 1, hence the increment before the index. The
          // break takes a single peak per class.
          m.pic_2theta[++m.nb_pics] = m.raies_calc[j].theta2;
          break;
        }
    ASSERT_EQ(m.nb_pics, 3);
    m.theta2_max = m.theta2_max_initial;
    f().ListBox2->clear();
    f().ListBox2->addItems({"P23", "I23"});
  }
};

TEST_F(BestSpaceGroupWindow, RunNamesTheIGroupAndLeavesItCurrent) {
  cubic_case();
  open(&b());
  EXPECT_EQ(b().Label4->text(), "Cubic system");
  EXPECT_EQ(b().Edit3->text(), " 0.150");
  EXPECT_EQ(b().Edit2->text(), "0");  // no candidate list: the count keeps its value
  // Three is the exact number of peaks, so both groups reach the minimum and the choice falls to
  // how few lines each one calculates.
  type_into(b().Edit1, "3");
  type_into(b().Edit3, "0.1");
  QTest::mouseClick(b().BitBtn2, Qt::LeftButton);

  const QStringList lines = memo();
  ASSERT_EQ(lines.size(), 5) << lines.join('\n').toStdString();
  EXPECT_EQ(lines[0], "Sp. Group    Sigma       Indexed  Calculated ");
  EXPECT_TRUE(lines[1].startsWith("P23      "));
  EXPECT_TRUE(lines[2].startsWith("I23      "));
  EXPECT_EQ(lines[3], kBestGroups);
  EXPECT_EQ(lines[4], lines[2]);
  // Columns: group 9, two blanks, Sigma 8:5, two blanks, Checked 8, two blanks, Calc 8.
  EXPECT_EQ(lines[2].mid(9, 2), "  ");
  // Offset 19 is 9 for the group, 2 blanks and 8 for Sigma. The ten characters read are two blanks
  // and the count 3 right-aligned in eight.
  EXPECT_EQ(lines[2].mid(19, 10), QString("  %1").arg(3, 8));
  EXPECT_EQ(m.groupe_espace, "I23");
  EXPECT_EQ(f().ListBox2->currentRow(), 1);
  EXPECT_DOUBLE_EQ(m.tolerance_angulaire, 0.1);
  EXPECT_EQ(f().Edit26->text(), " 0.100");
  EXPECT_EQ(w.fbest_sol->Edit4->text(), " 0.100");
  EXPECT_TRUE(io.errors().empty());
  EXPECT_FALSE(io.script.busy);

  QTest::mouseClick(b().BitBtn3, Qt::LeftButton);
  ASSERT_EQ(io.script.reports.size(), 1u);
  EXPECT_EQ(io.script.reports[0], dir.file("memo1.tmp"));
  // The report opens with an empty line, and its last memo line is terminated like the others.
  EXPECT_EQ(dir.read("memo1.tmp"), "\r\n" + lines.join("\r\n").toStdString() + "\r\n");
}

TEST_F(BestSpaceGroupWindow, MinimumAboveEveryCountNamesNoGroup) {
  cubic_case();
  open(&b());
  // With three peaks no group can index four, so the run ends with the no-solution line in place
  // of a summary.
  type_into(b().Edit1, "4");
  const int beeps = io.script.beeps;
  QTest::mouseClick(b().BitBtn2, Qt::LeftButton);
  EXPECT_EQ(memo(), (QStringList{"Sp. Group    Sigma       Indexed  Calculated ", kNoSolution}));
  EXPECT_EQ(io.script.beeps, beeps + 1);
}

TEST_F(BestSpaceGroupWindow, CandidateIIntensityCountFromTheSelectedLine) {
  pattern();
  import({summary(12, 30, cell_of(5.4321, 7.1234, 9.8765)), summary(20, 25, cell_of(5.4321, 7.1234, 9.8765))});
  open(&b());
  EXPECT_EQ(b().Edit2->text(), "12");
  EXPECT_EQ(b().Edit1->text(), "12");
  EXPECT_EQ(b().Label4->text(), "Orthorhombic system");
  // Hidden first because show() does nothing on a visible window, and the count is worked out
  // again when it opens.
  b().hide();
  // Line 2 claims 20 of the 12 peaks: two beeps, the warning, and the peak count.
  choisit_candidat(m, 2);
  const int beeps = io.script.beeps;
  open(&f());
  open(&b());
  EXPECT_EQ(io.script.beeps, beeps + 2);
  EXPECT_EQ(io.script.last_message(),
            "Warning: The number of observed reflections is lower than the I/I20 given by Crysfire");
  EXPECT_EQ(b().Edit2->text(), "12");
  b().hide();
  // No line selected: the peak count, without a message.
  choisit_candidat(m, -1);
  const std::size_t shown = io.script.messages.size();
  open(&f());
  open(&b());
  EXPECT_EQ(b().Edit2->text(), "12");
  EXPECT_EQ(io.script.messages.size(), shown);
}

TEST_F(BestSpaceGroupWindow, TheFirstGroupMustIndexTheCandidatesCount) {
  pattern();
  // A cell a little off the peaks' own, claiming all twelve.
  import({summary(12, 30, cell_of(5.46, 7.1234, 9.8765))});
  f().lit_groupes();
  open(&b());
  // The cell's first edge is about 0.5 % too long, which would move a 200 line from about 32.95 to
  // 32.78 degrees, far beyond this tolerance.
  type_into(b().Edit3, "0.01");
  QTest::mouseClick(b().BitBtn2, Qt::LeftButton);
  EXPECT_EQ(io.errors(), std::vector<std::string>{"The angular tolerance has been set too fine"});
  // The heading is written before the first group is judged, so it stays when the run stops there.
  EXPECT_EQ(memo(), QStringList{"Sp. Group    Sigma       Indexed  Calculat.  Setting "});
  EXPECT_FALSE(io.script.busy);
}

TEST_F(BestSpaceGroupWindow, ToleranceBoxKeepsEveryBoxInStep) {
  open(&b());
  type_into(b().Edit3, "0.07");
  QTest::keyClick(b().Edit3, Qt::Key_Return);
  EXPECT_DOUBLE_EQ(m.tolerance_angulaire, 0.07);
  for (QLineEdit* box : {f().Edit26, f().Edit37, w.fbest_sol->Edit4}) EXPECT_EQ(box->text(), " 0.070");
  // Unreadable text must change neither the model nor the other boxes, which stay at the last good
  // value.
  type_into(b().Edit3, "0.0x");
  QTest::keyClick(b().Edit3, Qt::Key_Return);
  EXPECT_EQ(io.errors().back(), "Read error on tolerance");
  EXPECT_DOUBLE_EQ(m.tolerance_angulaire, 0.07);
  EXPECT_EQ(f().Edit26->text(), " 0.070");
}

}  // namespace
