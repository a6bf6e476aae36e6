// A session across the three windows, as a user drives it: a candidate file
// opened in the main window, its first cell in another setting added to the
// list, the density of a formula for every candidate, then the list sorted by
// pairing count, saved and transferred back.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "analysis/candidate_sort_window.h"
#include "analysis/cell_transformation_window.h"
#include "analysis/density_window.h"
#include "controls/color95_button.h"
#include "controls/radio_group.h"
#include "core/candidate_list.h"
#include "core/candidate_sort.h"
#include "core/density.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/text_helpers.h"
#include "tests/candidate_window/window_fixture.h"

namespace {

using namespace window_test;

std::vector<std::string> lines_of(const QListWidget* l) {
  std::vector<std::string> out;
  for (int i = 0; i < l->count(); ++i) out.push_back(l->item(i)->text().toStdString());
  return out;
}

std::vector<std::string> read_lines(const std::string& path) {
  TextReader r(path);
  std::vector<std::string> out;
  while (!r.eof()) out.push_back(r.read_line());
  return out;
}

class Session : public WindowsOnTables {
 protected:
  // Opens a window from its launcher and waits until it is active.
  void launch(QAbstractButton* launcher, QWidget* window) {
    click(launcher);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QCoreApplication::processEvents();
  }
  void pick(TRadioGroup* g, int item) {
    QRadioButton* b = g->item(item);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
  }
  void type_only(QLineEdit* box, const QString& text) { type(box, text, false); }
};

TEST_F(Session, TransformAddDensitySortAndTransfer) {
  load_peaks(0);
  open_candidates(write_summary("trial.sum", {summary_line(12, 40, 1.0, kTrueCell),
                                              summary_line(10, 80, 1.0, {5.5, 6.0, 7.0, 90, 90, 90})}));
  ASSERT_EQ(m.nb_solutions, 2);
  const std::string first = ligne_liste(m, 1);

  // Cell transformation: the first candidate in the setting cab, added first.
  Tfsupercell& t = *w.fsupercell;
  launch(f().BitBtn10, &t);
  EXPECT_EQ(t.Edit10->text(), "  5.1000");
  EXPECT_TRUE(t.BitBtn2->isVisible());
  pick(t.RadioGroup1, 1);
  QTest::mouseClick(t.Color95Button1, Qt::LeftButton);
  EXPECT_EQ(t.Edit16->text(), "  7.3000");
  EXPECT_EQ(t.Edit3->text(), "    1.00");
  EXPECT_EQ(t.Label17->text(), "Orthorhombic");
  click(t.BitBtn4);
  EXPECT_FALSE(t.isVisible());
  ASSERT_EQ(m.nb_solutions, 3);
  EXPECT_EQ(ligne_liste(m, 1).substr(0, 15), "   0" + first.substr(4, 11));
  EXPECT_EQ(ligne_liste(m, 2), first);
  ValeursCandidat added;
  ASSERT_TRUE(lit_ligne_candidat(ligne_liste(m, 1), added));
  EXPECT_EQ(added.maille[1], 7.3);
  EXPECT_EQ(added.maille[2], 5.1);
  EXPECT_EQ(added.maille[3], 6.2);
  EXPECT_EQ(lines_of(f().listbox4), lignes_liste(m));
  EXPECT_EQ(f().listbox4->currentRow(), 1);
  EXPECT_EQ(m.maille, added.maille);  // the main window works on the added cell
  EXPECT_EQ(f().Label56->text(), "List modified by Cell Transf.");

  // Density of benzene for the three candidates, Z from 1 to 2, and its report.
  TForm70& d = *w.Form70;
  launch(f().BitBtn13, &d);
  EXPECT_EQ(lines_of(d.ListBox1), lignes_liste(m));
  pick(d.RadioGroup1, 1);
  type_only(d.edit6, "1");
  type_only(d.edit7, "2");
  type_only(d.Edit1, "c6 h6");
  click(d.BitBtn1);
  EXPECT_EQ(d.Edit1->text(), "C6 H6 ");
  const std::vector<std::string> table = lines_of(d.ListBox1);
  ASSERT_EQ(table.size(), 9u);
  EXPECT_EQ(table[0], trim(ligne_liste(m, 1)));
  EXPECT_EQ(table[3], trim(ligne_liste(m, 2)));
  const double weight = 6 * 12.011 + 6 * 1.00794;
  EXPECT_EQ(table[2], std::string(74, ' ') + " 2" + format_real(10 * weight * 2 / (6.02 * added.volume), 6, 2) +
                          format_real(6 * 18.0 * 2, 12, 2) + format_real(6 * 18.0 * 2 / added.volume, 10, 2));
  click(d.BitBtn4);
  // In the current directory, which the open dialog moved to the candidate file's.
  ASSERT_EQ(io.script.reports.back(), data.file("density.tmp"));
  const std::vector<std::string> report = read_lines(data.file("density.tmp"));
  ASSERT_EQ(report.size(), 5u + table.size());
  EXPECT_EQ(report[1], "Density results for C6 H6 ");
  EXPECT_EQ(report[2], "Min. Z= 1      Max. Z= 2");
  EXPECT_EQ(report[4], entete_table_densite(true));
  EXPECT_EQ(std::vector<std::string>(report.begin() + 5, report.end()), table);
  click(d.BitBtn2);
  EXPECT_FALSE(d.isVisible());

  // The sort by pairing count: both settings of the true cell pair every
  // peak with the same number of lines, in list order; then the other cell.
  Tfselecte& s = *w.fselecte;
  launch(f().BitBtn8, &s);
  EXPECT_EQ(lines_of(s.ListBox4), lignes_liste(m));
  pick(s.RadioGroup3, 3);
  click(s.BitBtn6);
  const std::vector<std::string> sorted = lines_of(s.ListBox1);
  ASSERT_EQ(sorted.size(), 4u);
  EXPECT_EQ(sorted[0], kEnteteTriAppariement);
  EXPECT_EQ(sorted[1].substr(0, 72), ligne_liste(m, 1).substr(0, 72));
  EXPECT_EQ(sorted[2].substr(0, 72), first.substr(0, 72));
  EXPECT_EQ(sorted[1].substr(72, 5), format_int(m.nb_pics, 5));
  EXPECT_EQ(sorted[1].substr(72), sorted[2].substr(72));
  EXPECT_TRUE(s.Panel1->isVisible());
  EXPECT_EQ(m.maille, added.maille);  // the current cell again

  type_only(s.Edit1, "2");
  io.script.choose_save(data.file("best"));
  click(s.BitBtn3);
  std::vector<std::string> zlk;
  for (int k = 1; k <= 2; ++k) {
    std::string l = sorted[static_cast<std::size_t>(k)];
    ligne_solution(l);
    zlk.push_back(l);
  }
  EXPECT_EQ(read_lines(data.file("best.zlk")), zlk);

  click(s.BitBtn1);
  EXPECT_FALSE(s.isVisible());
  ASSERT_EQ(m.nb_solutions, 2);
  EXPECT_EQ(lignes_liste(m), std::vector<std::string>(sorted.begin(), sorted.begin() + 3));
  EXPECT_EQ(lines_of(f().listbox4), lignes_liste(m));
  EXPECT_EQ(f().listbox4->currentRow(), 1);
  EXPECT_EQ(m.solutions[1].nb, 0);  // the records moved with their lines
  EXPECT_EQ(m.solutions[2].fom, 40);
  EXPECT_EQ(m.maille, added.maille);
  EXPECT_EQ(f().Label56->text(), "Nb of solutions after sorting: 2");
  EXPECT_TRUE(io.errors().empty());
}

}  // namespace
