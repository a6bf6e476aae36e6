// The found-cells window through its controls, on the cells TrueCell found
// for a hexagonal pattern: the run, "Abort", the result list and report, the
// tolerance estimate and "Add to summary list".
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

#include "analysis/found_cells_window.h"
#include "analysis/truecell_window.h"
#include "controls/color95_button.h"
#include "core/found_cells_scan.h"
#include "core/text_file.h"
#include "mainwindow/main_window.h"
#include "tests/analysis_windows/window_fixture.h"

namespace {

using aw::cell;

// 15 peaks of a hexagonal P cell a = 5, c = 7 (every h k l allowed).
std::vector<reel> hexagonal_peaks() {
  // The spacing follows 1/d² = 4/3 (h² + hk + k²)/a² + l²/c² with a² = 25 and c² = 49: 1 0 0 gives
  // 1/0.2309 = 4.330 and 0 0 1 gives 7. Equivalent indices repeat the same d, so the list holds
  // many duplicates before distinct_peaks.
  std::vector<double> d;
  // h and k need both signs because the product hk changes d: 1 1 0 gives a sum of 3, 1 -1 0 gives
  // 1. l enters only as a square, so it starts at 0, and 0 0 0 is skipped because it would divide
  // by zero.
  for (int h = -4; h <= 4; ++h)
    for (int k = -4; k <= 4; ++k)
      for (int l = 0; l <= 4; ++l)
        if (h || k || l) d.push_back(1 / std::sqrt(4.0 / 3 * (h * h + h * k + k * k) / 25 + l * l / 49.0));
  return aw::distinct_peaks(d, 1.54056, 15);
}

// Each test first calls found_cells(), so the window works on cells that a real TrueCell search
// handed over and not on a table filled by hand.
class FoundCellsWindow : public aw::SearchWindows {
 protected:
  Tfsupple& s() { return *w.fsupple; }
  // TrueCell on the orthohexagonal candidate 2, then "Best".
  void found_cells(const char* max_vector = "1") {
    peaks(hexagonal_peaks());
    // The true cell is hidden in candidate 2: a = 5 and b = 5√3 = 8.660 are the rectangular axes
    // of a hexagonal net with a = 5. The other two candidates only take up places in the list.
    list({aw::candidate(1, cell(4.1, 5.2, 6.3, 90, 101, 90)), aw::candidate(2, cell(5, 5 * std::sqrt(3.0), 7)),
          aw::candidate(3, cell(6.1, 6.1, 6.1))});
    activate(w.ftruecell.get());
    w.ftruecell->Edit9->setText(max_vector);
    click_line(w.ftruecell->ListBox1, 2);
    click(w.ftruecell->Color95Button2);
    // A failed ASSERT leaves this helper but not the test that called it, which then goes on
    // without the found-cells window open.
    ASSERT_TRUE(w.ftruecell->Color95Button1->isVisible());
    click(w.ftruecell->Color95Button1);
    activate(&s());
  }
  // Returns the index in m.cellules_trouvees of the a = 5, c = 7 cell, or 0 when there is none.
  // The matching row of ListBox4 is one less, since rows count from 0.
  int hexagonal_cell() const {
    // Entry 1 is the starting candidate, so the cells found by the search begin at 2.
    for (int k = 2; k <= m.nb_cellules; ++k)
      if (m.cellules_trouvees[k].systeme == "HEXA" && std::fabs(m.cellules_trouvees[k].maille[3] - 7) < 1e-3 &&
          std::fabs(m.cellules_trouvees[k].maille[1] - 5) < 1e-3)
        return k;
    return 0;
  }
};

TEST_F(FoundCellsWindow, RunFindsTheHexagonalCellBestAndPutsTheStateBack) {
  found_cells();
  EXPECT_EQ(s().Edit8->text(), "15");
  EXPECT_EQ(s().Edit6->text(), "15");
  EXPECT_EQ(s().Edit4->text(), " 0.150");
  const int hex = hexagonal_cell();
  ASSERT_GT(hex, 1);
  // These values match neither the candidates nor the hexagonal cell. The run tries other cells
  // through the same shared state, so finding them unchanged afterwards shows that it was put
  // back.
  m.maille = cell(3, 4, 5);
  m.systeme = "ORTH";
  m.nb_groupes = 59;
  s().Edit4->setText("0.05");
  click(s().Color95Button2);

  // The tolerance is the exception: the typed 0.05 stays in the model and is also shown in the
  // main window.
  EXPECT_EQ(m.tolerance_angulaire, 0.05);
  EXPECT_EQ(w.form1->Edit37->text(), " 0.050");
  EXPECT_EQ(m.maille, cell(3, 4, 5));
  EXPECT_EQ(m.systeme, "ORTH");
  EXPECT_EQ(m.nb_groupes, 59);
  EXPECT_EQ(lines_of(s().ListBox3), std::vector<std::string>{kEnteteResultatsTrouvees});
  const std::vector<std::string> results = lines_of(s().ListBox2);
  const auto best = std::find(results.begin(), results.end(), kBestSolutions);
  ASSERT_NE(best, results.end());
  // At least one line must follow the heading.
  ASSERT_GT(results.end() - best, 1);
  bool hexagonal_best = false;
  for (auto it = best + 1; it != results.end(); ++it) {
    // A result line is read from its right end: the last 4 columns hold the cell number, and the 5
    // columns starting 16 from the end hold the number of peaks explained.
    const int k = std::stoi(it->substr(it->size() - 4));
    EXPECT_EQ(m.cellules_trouvees[k].systeme, "HEXA") << *it;
    EXPECT_EQ(it->substr(it->size() - 16, 5), "   15") << *it;  // every peak
    hexagonal_best = hexagonal_best || k == hex;
  }
  EXPECT_TRUE(hexagonal_best);
  EXPECT_TRUE(s().Panel2->isVisible());
  EXPECT_TRUE(s().SpeedButton2->isVisible());

  // The report: the file name, the header and the result lines.
  click(s().Color95Button4);
  std::vector<std::string> want{"", kEnteteResultatsTrouvees};
  // The report stops one line short of the heading, so neither the line just above it nor the best
  // solutions are expected in the file.
  want.insert(want.end(), results.begin(), best - 1);
  EXPECT_EQ(split_text_lines(dir.read("listbox2.tmp")), want);
}

TEST_F(FoundCellsWindow, AbortAnsweredNoThenYes) {
  found_cells("2");  // enough cells for two polling points
  // The counter restarts here so that polls made during the TrueCell search are not counted.
  io.polls = 0;
  io.at_poll = [&](int poll) {
    if (poll == 1) click(s().Color95Button2);  // held back
    if (poll <= 2) click(s().SpeedButton1);
  };
  // Answers are used in order: "No" at poll 1 lets the run go on to poll 2, where "Yes" ends it. A
  // third poll would mean that the run carried on after the abort.
  io.script.answer(Answer::No);
  io.script.answer(Answer::Yes);
  click(s().Color95Button2);
  EXPECT_EQ(questions(), std::vector<std::string>(2, " Do you want to abort the process?"));
  EXPECT_EQ(io.polls, 2);
  EXPECT_EQ(lines_of(s().ListBox2).back(), "Stopped by the user");
  EXPECT_FALSE(s().SpeedButton1->isChecked());
  EXPECT_FALSE(s().SpeedButton2->isVisible());
  EXPECT_FALSE(io.script.busy);
}

TEST_F(FoundCellsWindow, AResultSelectsItsCellWhichGoesOntoTheCandidateList) {
  found_cells();
  s().Edit4->setText("0.05");
  click(s().Color95Button2);
  const std::vector<std::string> results = lines_of(s().ListBox2);
  const int hex = hexagonal_cell();
  int row = -1;
  // Lines of 4 characters or fewer cannot hold a cell number and are passed over; the scan ends at
  // the first line that names the cell.
  for (int i = 0; i < int(results.size()) && row < 0; ++i)
    if (results[i].size() > 4 && std::stoi(results[i].substr(results[i].size() - 4)) == hex) row = i;
  ASSERT_GE(row, 0);
  click_line(s().ListBox2, row);
  EXPECT_EQ(s().ListBox4->currentRow(), hex - 1);
  EXPECT_FALSE(s().SpeedButton2->isChecked());  // ready

  const std::string line = s().ListBox4->item(hex - 1)->text().toStdString();
  click(s().SpeedButton2);
  // The list had three candidates; the new one goes in at the top and the others move down.
  EXPECT_EQ(m.nb_solutions, 4);
  EXPECT_EQ(m.lignes_solutions[1], line);
  EXPECT_EQ(m.solutions[1].num_trouvee, hex);
  EXPECT_EQ(m.solutions[1].maille, m.cellules_trouvees[hex].maille);
  EXPECT_EQ(w.ftruecell->ListBox1->item(1)->text().toStdString(), line);
  // A checked button marks the cell as already added, so the second click below gives a message
  // and leaves the count at 4.
  EXPECT_TRUE(s().SpeedButton2->isChecked());
  click_line(s().ListBox4, hex - 1);
  click(s().SpeedButton2);
  EXPECT_EQ(io.errors(), std::vector<std::string>{kAlreadyMoved});
  EXPECT_EQ(m.nb_solutions, 4);

  // The starting candidate moves to the top; a new run lets the new cell be added again.
  click_line(s().ListBox4, 0);
  click(s().SpeedButton2);
  EXPECT_EQ(m.nb_solutions, 4);
  // The starting cell is candidate 2 and already in the list, so it is moved, not copied: the
  // count stays at 4.
  EXPECT_EQ(m.solutions[1].nb, 2);
  click(s().Color95Button2);
  click_line(s().ListBox4, hex - 1);
  click(s().SpeedButton2);
  EXPECT_EQ(m.nb_solutions, 5);
}

TEST_F(FoundCellsWindow, AFullListRefusesTheCellBeforeAnythingChanges) {
  found_cells();
  click(s().Color95Button2);
  // Copies of candidate 3 fill the list up to its limit, leaving no room for the found cell.
  for (int k = m.nb_solutions + 1; k <= kMaxSolutions; ++k) ajoute_candidat(m, m.solutions[3], m.lignes_solutions[3]);
  const int hex = hexagonal_cell();
  click_line(s().ListBox4, hex - 1);
  click(s().SpeedButton2);
  EXPECT_EQ(io.errors(), std::vector<std::string>{"Range check error"});
  EXPECT_EQ(m.nb_solutions, kMaxSolutions);
  // Candidate 1 still being first shows that no line was shifted before the refusal.
  EXPECT_EQ(m.solutions[1].nb, 1);
  EXPECT_FALSE(io.script.busy);
}

TEST_F(FoundCellsWindow, ToleranceEstimateForTheChosenCell) {
  found_cells();
  click(s().Color95Button6);
  EXPECT_EQ(io.script.texts(ScriptedPorts::Kind::Information),
            std::vector<std::string>{"Please first select a Cell found by Truecell"});
  const Cell current = m.maille;
  click_line(s().ListBox4, hexagonal_cell() - 1);
  io.script.answer(Answer::No);
  click(s().Color95Button6);
  ASSERT_EQ(questions().size(), 1u);
  // The 40 characters compared end just before the estimated value, which is left out of the
  // check.
  EXPECT_EQ(questions()[0].substr(0, 40), "The best estimated angular tolerance is ");
  // "No" keeps the old tolerance, and the current cell is the same as before the estimate.
  EXPECT_EQ(m.tolerance_angulaire, 0.15);
  EXPECT_EQ(m.maille, current);
  io.script.answer(Answer::Yes);
  click(s().Color95Button6);
  // The peaks were computed from this very cell, so the estimate comes out far below the starting
  // 0.15.
  EXPECT_LT(m.tolerance_angulaire, 0.01);
  EXPECT_EQ(s().Edit4->text().toStdString(), format_real(m.tolerance_angulaire, 6, 3));
  EXPECT_EQ(w.form1->Edit26->text(), s().Edit4->text());
}

}  // namespace
