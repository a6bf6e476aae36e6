// The Lepage window through its controls: cells whose lattice symmetry is
// known (values from the library's reference table, made with cctbx), the
// input file, listings that must not be used again, a listing of more than
// 99 cells, the filter, the report and the hand-on to the other windows.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>

#include "analysis/cell_transformation_window.h"
#include "analysis/density_window.h"
#include "analysis/found_cells_window.h"
#include "analysis/lepage_window.h"
#include "controls/check_list_box.h"
#include "controls/color95_button.h"
#include "controls/radio_group.h"
#include "core/files.h"
#include "core/found_cells_scan.h"
#include "core/text_file.h"
#include "core/truecell.h"
#include "tests/analysis_windows/window_fixture.h"
#include "tests/support/metric.h"

namespace {

using aw::cell;

struct Listed {
  std::string systeme;
  Cell maille;
  double volume = 0, v_v0 = 0;
  metric::Mat p{};
};

Listed parse(const std::string& line) {
  Listed f;
  chaine systeme;
  EXPECT_TRUE(lit_ligne_trouvee(line, systeme, f.maille)) << line;
  f.systeme = systeme;
  f.volume = std::stod(line.substr(46, 8));
  f.v_v0 = std::stod(line.substr(54, 6));
  f.p = aw::matrix_of(line.substr(61));
  return f;
}

class LepageWindow : public aw::SearchWindows {
 protected:
  Tflepage& l() { return *w.flepage; }
  void run_on(int line) {
    click_line(l().ListBox1, line);
    click(l().BitBtn1);
  }
  std::vector<Listed> listed() {
    std::vector<Listed> out;
    for (int i = 0; i < l().nb_lignes_lepage(); ++i) out.push_back(parse(l().ListBox2->item(i)->text().toStdString()));
    return out;
  }
};

TEST_F(LepageWindow, CellsWhoseLatticeSymmetryIsKnown) {
  struct Case {
    const char* name;
    Cell input;
    const char* systeme;
    Cell want;       // the reference table's conventional cell, or its rhombohedral axes
    double v_v0;
  } cases[] = {
      {"cF given as a rhombohedron", cell(3.5355, 3.5355, 3.5355, 60, 60, 60), "CUBI", cell(5, 5, 5), 4},
      {"cI given primitive", cell(4.3301, 4.3301, 4.3301, 109.47, 109.47, 109.47), "CUBI", cell(5, 5, 5), 2},
      {"oF given primitive", cell(3.6056, 3.6056, 4.0311, 105.9744, 105.9744, 112.6199), "ORTH", cell(4, 6, 7), 4},
      // hR in hexagonal axes a = 5, c = 10: a = b = c = 4.410, 69.08 degrees, a third of the volume.
      {"hR given in hexagonal axes", cell(5, 5, 10, 90, 90, 120), "RHOM", cell(4.410, 4.410, 4.410, 69.08, 69.08, 69.08),
       1.0 / 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list({aw::candidate(1, c.input)});
    activate(&l());
    run_on(1);
    ASSERT_GT(l().nb_lignes_lepage(), 0);
    EXPECT_EQ(l().Memo3->toPlainText().split('\n').size(), 3);
    const Listed* hit = nullptr;
    for (const Listed& f : listed()) {
      if (f.systeme != c.systeme || std::fabs(f.v_v0 - c.v_v0) > 0.006) continue;
      bool same = true;
      for (int i = 1; i <= 3; ++i) same = same && std::fabs(f.maille[i] - c.want[i]) < 0.01;
      for (int i = 4; i <= 6; ++i) same = same && std::fabs(f.maille[i] - c.want[i]) < 0.02;
      if (same) hit = &f;
    }
    ASSERT_NE(hit, nullptr);
    if (std::string(c.systeme) == "RHOM") {
      EXPECT_NEAR(hit->volume, 72.2, 0.05);
      EXPECT_EQ(split_text_lines(dir.read("lepage.inp"))[0],
                "CELL     5.0000    5.0000   10.0000   90.0000   90.0000  120.0000 R");
      continue;
    }
    // Every listed cell of a system other than the rhombohedral one is its
    // matrix applied to the input metric (as the candidate line gives it).
    const metric::Cell input{c.input[1], c.input[2], c.input[3], c.input[4], c.input[5], c.input[6]};
    for (const Listed& f : listed()) {
      if (f.systeme == "RHOM") continue;
      const metric::Cell t = metric::transform(f.p, input);
      EXPECT_NEAR(f.maille[1], t.a, 0.01);
      EXPECT_NEAR(f.maille[2], t.b, 0.01);
      EXPECT_NEAR(f.maille[3], t.c, 0.01);
      EXPECT_NEAR(f.v_v0, std::fabs(metric::det(f.p)), 0.01);
    }
  }
}

TEST_F(LepageWindow, InputFileAndAListingThatIsNeverUsedForAnotherInput) {
  list({aw::candidate(1, cell(3.5355, 3.5355, 3.5355, 60, 60, 60)), aw::candidate(2, cell(4, 5, 6))});
  activate(&l());
  l().RadioGroup2->set_item_index(1);
  run_on(1);
  EXPECT_EQ(dir.read("lepage.inp"),
            "CELL     3.5350    3.5350    3.5350   60.0000   60.0000   60.0000 P\r\nSUB 4\r\nCALC\r\nQUIT\r\n");
  const std::vector<std::string> sub = lines_of(l().ListBox2);

  // Another input: the library is called again.
  l().RadioGroup2->set_item_index(0);
  run_on(1);
  EXPECT_EQ(split_text_lines(dir.read("lepage.inp"))[1], "SUPER 4");
  const std::vector<std::string> super = lines_of(l().ListBox2);
  EXPECT_NE(super, sub);

  // The same input, but the listing on disk was made for another cell: called again.
  run_on(2);
  const std::string other = dir.read("lepage.lis");
  run_on(1);
  EXPECT_EQ(lines_of(l().ListBox2), super);
  dir.write("lepage.lis", other);
  run_on(1);
  EXPECT_EQ(lines_of(l().ListBox2), super);
  EXPECT_NE(dir.read("lepage.lis"), other);

  // Another folder: the input and the listing go there; the process's folder stays.
  ScratchDir there("zelkwin_lepage_other");
  const std::string before = current_process_directory();
  m.repertoire_courant = there.str();
  run_on(1);
  EXPECT_EQ(lines_of(l().ListBox2), super);
  EXPECT_TRUE(file_exists(there.file("lepage.lis")));
  EXPECT_EQ(split_text_lines(there.read("lepage.inp"))[1], "SUPER 4");
  EXPECT_EQ(current_process_directory(), before);
}

TEST_F(LepageWindow, AListingOfMoreThan99Cells) {
  list({aw::candidate(1, cell(5, 5.02, 5.04, 90.4, 89.7, 91.2))});
  activate(&l());
  l().Edit1->setText("2");    // angles
  l().Edit2->setText("0.1");  // lengths
  l().Edit9->setText("10");
  l().Edit11->setText("20");
  l().RadioGroup1->set_item_index(0);  // repeats kept
  run_on(1);
  const int n = l().nb_lignes_lepage();
  EXPECT_GT(n, 99);
  EXPECT_EQ(l().ListBox2->count(), n);
  EXPECT_EQ(m.nb_cellules, n + 1);
  EXPECT_EQ(w.fsupple->ListBox4->count(), n + 1);
  EXPECT_EQ(m.cellules_trouvees[n + 1].num_trouvee, n + 1);
  EXPECT_TRUE(io.errors().empty());
}

TEST_F(LepageWindow, TheFilterAndTheRefusals) {
  list({aw::candidate(1, cell(5, 5, 5)), aw::candidate(2, cell(3.5355, 3.5355, 3.5355, 60, 60, 60))});
  activate(&l());
  // The cubic cell cannot lead to a tetragonal one.
  l().CheckListBox1->set_checked(2, true);
  l().on_click_checklist(2);
  run_on(1);
  EXPECT_EQ(io.script.texts(ScriptedPorts::Kind::Information),
            std::vector<std::string>{"No sense. Cubic cell cannot search for a Tetragonal cell"});
  EXPECT_FALSE(file_exists(dir.file("lepage.inp")));
  // Only cubic cells, matrices of entries up to 1, volumes up to twice.
  l().on_click_checklist(0);
  l().CheckListBox1->set_checked(1, true);
  l().on_click_checklist(1);
  l().Edit9->setText("1");
  l().Edit11->setText("2");
  run_on(2);
  for (const Listed& f : listed()) {
    EXPECT_EQ(f.systeme, "CUBI");
    EXPECT_LE(f.v_v0, 2);
    for (const auto& row : f.p)
      for (double x : row) EXPECT_LE(std::fabs(x), 1);
  }
  // Nothing left: "No cell", and the hand-over holds the starting cell alone.
  l().Edit11->setText("0.5");
  run_on(2);
  EXPECT_EQ(lines_of(l().ListBox2), std::vector<std::string>{kNoCell});
  EXPECT_EQ(m.nb_cellules, 1);
  EXPECT_EQ(m.cellules_trouvees[1].ligne.str(), m.lignes_solutions[2]);
  io.script.messages.clear();
  l().Edit9->setText("x");
  run_on(2);
  EXPECT_EQ(io.errors(), std::vector<std::string>{"Read error"});
}

TEST_F(LepageWindow, FoundCellsGoOnAndTheReport) {
  list({aw::candidate(4, cell(3.5355, 3.5355, 3.5355, 60, 60, 60), 17, 42.5, 1.0)});
  activate(&l());
  click(l().BitBtn13);
  EXPECT_EQ(io.errors(), std::vector<std::string>{"No cell"});
  run_on(1);
  const int n = l().nb_lignes_lepage();
  ASSERT_GT(n, 0);
  EXPECT_TRUE(l().Color95Button1->isVisible());
  click(l().Color95Button1);
  EXPECT_TRUE(w.fsupple->isVisible());
  EXPECT_EQ(w.fsupple->windowTitle().toStdString(), "Best solution for Lepage");
  EXPECT_EQ(w.fsupple->Label2->text().toStdString(), "Cells found by Lepage(the first line = starting cell)");
  const std::vector<std::string> handed = lines_of(w.fsupple->ListBox4);
  ASSERT_EQ(int(handed.size()), n + 1);
  EXPECT_EQ(handed[0], m.lignes_solutions[1]);
  EXPECT_EQ(handed[1].substr(0, 20), "   0 17   42.50 1.00");
  EXPECT_EQ(m.i20_depart, 17);
  EXPECT_EQ(m.fom_depart, 42.5);

  click(l().BitBtn4);
  const std::vector<std::string> memo = [&] {
    std::vector<std::string> out;
    for (const QString& s : l().Memo3->toPlainText().split('\n')) out.push_back(s.toStdString());
    return out;
  }();
  std::vector<std::string> want{"Initial cell", memo[0], memo[2], "", "Found cell(s)", kEnteteCellulesTrouvees};
  for (int i = 0; i < n; ++i) want.push_back(l().ListBox2->item(i)->text().toStdString());
  EXPECT_EQ(split_text_lines(dir.read("lepage.tmp")), want);
  EXPECT_EQ(io.script.reports.back(), dir.file("lepage.tmp"));

  click_line(l().ListBox2, 0);
  click(l().BitBtn2);
  EXPECT_TRUE(w.fsupercell->isVisible());
  EXPECT_EQ(m.systeme, parse(l().ListBox2->item(0)->text().toStdString()).systeme);
  click(l().BitBtn13);
  EXPECT_TRUE(w.Form70->isVisible());
  EXPECT_EQ(m.unite_appelante, "lepage");
  EXPECT_EQ(m.nb_maille_densite, n);
  EXPECT_EQ(l().lignes_densite().size(), std::size_t(n) + 1);

  // A typed comparison tolerance empties the memo and the found cells: nothing left to hand over.
  QTest::keyClick(l().Edit4, Qt::Key_0);
  EXPECT_EQ(l().ListBox2->count(), 0);
  EXPECT_TRUE(l().Memo3->toPlainText().isEmpty());
  EXPECT_FALSE(l().Color95Button1->isVisible());
  io.script.messages.clear();
  click(l().BitBtn13);
  click_line(l().ListBox1, 1);
  click(l().BitBtn2);
  EXPECT_EQ(io.errors(), (std::vector<std::string>{"No cell", "No solution selected"}));
}

}  // namespace
