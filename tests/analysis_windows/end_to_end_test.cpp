// One user's road through the real controls: peaks loaded through the main
// window's menu, a candidate list in the main window, TrueCell on one of its
// candidates, "Best" and the found-cells run, a result clicked and its cell
// added onto the candidate list, and both reports.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "analysis/found_cells_window.h"
#include "analysis/truecell_window.h"
#include "controls/color95_button.h"
#include "core/candidate_list.h"
#include "core/result_lines.h"
#include "core/text_file.h"
#include "core/truecell.h"
#include "mainwindow/main_window.h"
#include "tests/analysis_windows/window_fixture.h"
#include "tests/support/menu_items.h"

namespace {

using aw::cell;

class EndToEnd : public aw::SearchWindows {};

TEST_F(EndToEnd, TrueCellThenBestThenAddOntoTheCandidateList) {
  // 14 peaks of a hexagonal cell a = 5.2, c = 6.8 (every h k l allowed), in a Crysfire peak file.
  std::vector<double> d;
  for (int h = -4; h <= 4; ++h)
    for (int k = -4; k <= 4; ++k)
      for (int l = 0; l <= 4; ++l)
        if (h || k || l) d.push_back(1 / std::sqrt(4.0 / 3 * (h * h + h * k + k * k) / (5.2 * 5.2) + l * l / (6.8 * 6.8)));
  const std::vector<reel> peaks = aw::distinct_peaks(d, 1.54056, 14);
  std::string cdt = "peaks\r\n\r\n\r\nX," + std::to_string(peaks.size()) + ",0,0,0,0,1.54056,1\r\n";
  for (reel p : peaks) cdt += " 100 0 0 0 " + format_real(p, 8, 4) + "\r\n";
  io.script.choose_open(dir.write("hexa.cdt", cdt));
  QAction* load = menu_item(w.form1->menuBar(), {"&File", "&Open", "&Peaks File", "Cr&ysfire format (*.cdt)"});
  ASSERT_NE(load, nullptr);
  load->trigger();
  ASSERT_EQ(m.nb_pics, int(peaks.size()));

  // A saved candidate list opened with "Crysfire file"; the second candidate
  // is the hexagonal cell on orthohexagonal axes.
  Tform1& f = *w.form1;
  std::vector<std::string> saved;
  for (const solution& c : {aw::candidate(1, cell(4.5, 6.1, 7.3, 90, 99, 90)),
                            aw::candidate(2, cell(5.2, 5.2 * std::sqrt(3.0), 6.8)), aw::candidate(3, cell(7.7, 7.7, 7.7))})
    saved.push_back(c.ligne.str());
  ecrit_lignes_zlk(dir.file("cells.zlk"), saved);
  io.script.choose_open(dir.file("cells.zlk"), 10);
  f.show();
  click(f.Color95Button23);
  ASSERT_EQ(m.nb_solutions, 3);
  ASSERT_EQ(f.listbox4->count(), 4);

  // TrueCell on candidate 2.
  click(f.Color95Button2);
  Tftruecell& t = *w.ftruecell;
  activate(&t);
  ASSERT_EQ(t.ListBox1->count(), 4);
  t.Edit9->setText("1");
  click_line(t.ListBox1, 2);
  click(t.Color95Button2);
  ASSERT_TRUE(t.Color95Button1->isVisible());
  const std::vector<std::string> found = lines_of(t.ListBox4);
  click(t.Color95Button4);
  const std::vector<std::string> report = split_text_lines(dir.read("truecell.tmp"));
  ASSERT_EQ(report.size(), 6 + found.size());
  EXPECT_EQ(std::vector<std::string>(report.begin() + 6, report.end()), found);

  // "Best", then the found-cells run with a finer tolerance.
  click(t.Color95Button1);
  Tfsupple& s = *w.fsupple;
  activate(&s);
  ASSERT_EQ(s.ListBox4->count(), m.nb_cellules);
  s.Edit4->setText("0.05");
  click(s.Color95Button2);
  EXPECT_EQ(w.form1->Edit26->text(), " 0.050");
  const std::vector<std::string> results = lines_of(s.ListBox2);
  const auto best = std::find(results.begin(), results.end(), kBestSolutions);
  ASSERT_NE(best, results.end());
  ASSERT_NE(best + 1, results.end());

  // The first best result: its cell is selected and goes onto the top of the list.
  const int row = int(best - results.begin()) + 1;
  click_line(s.ListBox2, row);
  const int k = std::stoi(results[row].substr(results[row].size() - 4));
  EXPECT_EQ(s.ListBox4->currentRow(), k - 1);
  EXPECT_EQ(m.cellules_trouvees[k].systeme, "HEXA");
  const std::string line = s.ListBox4->item(k - 1)->text().toStdString();
  click(s.SpeedButton2);
  EXPECT_EQ(m.nb_solutions, 4);
  EXPECT_EQ(m.lignes_solutions[1], line);
  EXPECT_EQ(m.solutions[1].num_trouvee, k);
  EXPECT_NEAR(m.solutions[1].maille[1], 5.2, 1e-3);
  EXPECT_NEAR(m.solutions[1].maille[6], 120, 1e-2);
  EXPECT_EQ(m.lignes_solutions[3], m.solutions[3].ligne.str());
  EXPECT_EQ(t.ListBox1->item(1)->text().toStdString(), line);
  ASSERT_EQ(f.listbox4->count(), 5);
  EXPECT_EQ(f.listbox4->item(1)->text().toStdString(), line);
  EXPECT_TRUE(s.SpeedButton2->isChecked());

  // The report of the results: the header, then the result lines.
  click(s.Color95Button4);
  const std::vector<std::string> listbox2 = split_text_lines(dir.read("listbox2.tmp"));
  ASSERT_GE(listbox2.size(), 3u);
  EXPECT_EQ(listbox2[1], kEnteteResultatsTrouvees);
  EXPECT_EQ(listbox2[2], results[0]);
  EXPECT_EQ(io.script.reports, (std::vector<std::string>{dir.file("truecell.tmp"), dir.file("listbox2.tmp")}));

  // Closing TrueCell hides "Best" and makes the main list's selected line,
  // now the added cell, the current cell.
  ASSERT_EQ(f.listbox4->currentRow(), 1);
  click(t.BitBtn7);
  EXPECT_FALSE(t.isVisible());
  EXPECT_FALSE(t.Color95Button1->isVisibleTo(&t));
  EXPECT_EQ(m.systeme, "HEXA");
  EXPECT_NEAR(m.maille[1], 5.2, 1e-3);
  EXPECT_NEAR(m.maille[3], 6.8, 1e-3);
  EXPECT_GT(m.nb_raies_calc, 0);
  EXPECT_TRUE(io.errors().empty());
}

}  // namespace
