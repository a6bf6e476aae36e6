// A user's road: a summary imported into the main list, the best solution
// test run from its window, its results sorted and both reports written.
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include "analysis/best_solution_window.h"
#include "analysis/result_sort_window.h"
#include "controls/text_lists.h"
#include "controls/string_grid.h"
#include "core/result_lines.h"
#include "core/text.h"
#include "mainwindow/diagram_window.h"
#include "tests/scan_windows/scan_windows_support.h"

namespace {

class EndToEnd : public ScanWindowsTest {};

// The last three numbers of a result line: Sigma, Checked, Calc.
struct Numbers {
  double sigma;
  int checked, calc;
};
Numbers numbers_of(const std::string& line) {
  std::vector<std::string> t;
  std::size_t i = 0;
  while (i < line.size()) {
    const std::size_t a = line.find_first_not_of(' ', i);
    if (a == std::string::npos) break;
    const std::size_t b = std::min(line.find(' ', a), line.size());
    t.push_back(line.substr(a, b - a));
    i = b;
  }
  return {std::stod(t[t.size() - 3]), std::stoi(t[t.size() - 2]), std::stoi(t.back())};
}

TEST_F(EndToEnd, ImportRunSortAndReports) {
  pattern();
  f().show();
  w.form6->show();
  // Three trial cells: the true one, a near one and a far one.
  const std::string path =
      dir.write("trial.sum", summary(12, 31.5, cell_of(5.4321, 7.1234, 9.8765)) + "\r\n" +
                                 summary(10, 22.0, cell_of(5.4341, 7.1214, 9.8785)) + "\r\n" +
                                 summary(0, 18.0, cell_of(6.1, 7.7, 10.3)) + "\r\n");
  ASSERT_EQ(lit_sommaire(m, io, path), 3);
  f().affiche_liste_candidats();
  // The first line picked, as a click in the main list makes it current.
  ASSERT_TRUE(prend_candidat(m, 1));
  f().lance_diagramme();
  f().selectionne_raies();
  ASSERT_GT(m.nb_raies_calc, 0);

  Tfbest_sol& s = *w.fbest_sol;
  s.coche_tous();
  open(&s);
  type_into(s.Edit4, "0.05");
  type_into(s.Edit6, "10");
  type_into(s.Edit1, "0");
  QTest::mouseClick(s.BitBtn2, Qt::LeftButton);
  // Some candidates may end the run as too fine; this list must not.
  ASSERT_TRUE(io.errors().empty()) << io.errors().front();

  const std::vector<std::string> lines = s.ListBox2->lines();
  const int n = s.nb_lignes_resultat();
  ASSERT_GT(n, 0);
  EXPECT_EQ(lines[static_cast<std::size_t>(n) + 2], kBestSolutions);
  ASSERT_GT(lines.size(), static_cast<std::size_t>(n) + 3);
  const std::string best = lines[static_cast<std::size_t>(n) + 3];
  EXPECT_EQ(copy_chars(best, 1, 72), ligne_liste(m, 1)) << "the true cell is the best";
  // The main window stands on the last candidate, its group left current, paired again.
  EXPECT_EQ(m.ligne_candidat_choisie, 3);
  ValeursCandidat third;
  ASSERT_TRUE(lit_ligne_candidat(ligne_liste(m, 3), third));
  EXPECT_EQ(m.maille_depart, third.maille);
  EXPECT_EQ(m.systeme, "ORTH");
  EXPECT_EQ(f().ListBox1->currentRow(), 2);
  const std::vector<std::string> groups = groupes_du_systeme(m, "ORTH");
  ASSERT_GE(f().ListBox2->currentRow(), 0);
  EXPECT_EQ(trim(f().ListBox2->currentItem()->text().toStdString()), m.groupe_espace);
  EXPECT_EQ(to_upper(groups[static_cast<std::size_t>(f().ListBox2->currentRow())]), m.groupe_espace);
  EXPECT_EQ(f().edit1->text().trimmed(), QString::fromStdString(format_real(third.maille[1], 8, 4)).trimmed());
  EXPECT_EQ(f().StringGrid1->cells(0, 1).isEmpty(), m.nb_raies_calc == 0);
  EXPECT_EQ(f().Edit26->text(), " 0.050");
  EXPECT_DOUBLE_EQ(m.tolerance_angulaire, 0.05);
  EXPECT_FALSE(io.script.busy);

  QTest::mouseClick(s.BitBtn3, Qt::LeftButton);
  ASSERT_EQ(io.script.reports.back(), dir.file("listbox2.tmp"));
  EXPECT_EQ(dir.read("listbox2.tmp").substr(0, 11), "trial.sum\r\n");

  // "Sort": the result lines only, sorted by Sigma ascending, then Checked and Calc.
  QTest::mouseClick(s.BitBtn8, Qt::LeftButton);
  Tfbsol_sort& t = *w.fbsol_sort;
  ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
  EXPECT_EQ(t.nb_lignes_tri(), n);
  t.combobox1->lineEdit()->selectAll();
  QTest::keyClicks(t.combobox1->lineEdit(), "Sigma");
  choose(t.RadioGroup1, 0);
  QTest::mouseClick(t.BitBtn1, Qt::LeftButton);
  const std::vector<std::string>& sorted = t.ListBox2->lines();
  ASSERT_EQ(sorted.size(), static_cast<std::size_t>(n) + 1);
  EXPECT_EQ(sorted[0], kEnteteResultats);
  for (int i = 2; i <= n; ++i)
    EXPECT_LE(numbers_of(sorted[static_cast<std::size_t>(i - 1)]).sigma, numbers_of(sorted[static_cast<std::size_t>(i)]).sigma) << i;
  QTest::mouseClick(t.BitBtn3, Qt::LeftButton);
  std::string want;
  for (const auto& l : sorted) want += l + "\r\n";
  EXPECT_EQ(dir.read("sort.tmp"), want);
  EXPECT_EQ(io.script.reports.back(), dir.file("sort.tmp"));
}

}  // namespace
