// The TrueCell window through its controls: lattices whose symmetry is
// known, the lines and the hand-over, "Abort", the report, the refusals and
// the hand-on to the other windows.
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "analysis/cell_transformation_window.h"
#include "analysis/density_window.h"
#include "analysis/found_cells_window.h"
#include "analysis/truecell_window.h"
#include "controls/check_list_box.h"
#include "controls/color95_button.h"
#include "core/cell_geometry.h"
#include "core/found_cells_scan.h"
#include "core/text_file.h"
#include "core/truecell.h"
#include "tests/analysis_windows/window_fixture.h"
#include "tests/support/metric.h"

namespace {

using aw::cell;

// A found-cell line as its columns give it.
struct FoundLine {
  std::string systeme;
  // Indices start at 1: 1 to 3 are the lengths, 4 to 6 the angles.
  Cell maille;
  double v_v0 = 0;
  // Each row gives one new axis as a combination of the starting axes.
  metric::Mat p{};
  std::string candidate;  // columns 116-118
};

// Fields are cut by fixed columns: V/V0 in 55-60, the matrix in 63-115, the candidate in 116-118.
// The check on the first part is not fatal, so a line too short for the later columns ends in an
// exception from substr or stod.
FoundLine parse(const std::string& line) {
  FoundLine f;
  chaine systeme;
  EXPECT_TRUE(lit_ligne_trouvee(line, systeme, f.maille)) << line;
  f.systeme = systeme;
  f.v_v0 = std::stod(line.substr(54, 6));
  f.p = aw::matrix_of(line.substr(62, 53));
  f.candidate = line.size() >= 118 ? line.substr(115, 3) : "";
  return f;
}

// Turns the program's cell, indexed from 1, into the six fields of the independent metric code
// used to check it.
metric::Cell to_metric(const Cell& c) { return {c[1], c[2], c[3], c[4], c[5], c[6]}; }

class TrueCellWindow : public aw::SearchWindows {
 protected:
  Tftruecell& t() { return *w.ftruecell; }
  // Activates the window on a list and runs the search on candidate `line`.
  void search(const std::vector<solution>& candidates, const char* max_vector, int line = 1) {
    list(candidates);
    activate(&t());
    t().Edit9->setText(max_vector);
    // Row 0 of ListBox1 is the header, so row n is the nth candidate in the list, whatever number
    // that candidate carries.
    click_line(t().ListBox1, line);
    click(t().Color95Button2);
  }
  std::vector<FoundLine> found(const char* systeme) {
    std::vector<FoundLine> out;
    // rfind with position 0 can match only at the start of a line, so a system name further along
    // does not count.
    for (const std::string& l : lines_of(t().ListBox4))
      if (l.rfind(systeme, 0) == 0) out.push_back(parse(l));
    return out;
  }
  // Every found cell is its matrix applied to the starting metric, V/V0 the matrix's determinant.
  static void expect_follows_matrix(const FoundLine& f, const Cell& start) {
    // `start` must be the cell as the candidate line prints it, to 3 decimals, because the search
    // reads that line: callers pass 8.660, not 5√3.
    const metric::Cell want = metric::transform(f.p, to_metric(start));
    EXPECT_NEAR(f.maille[1], want.a, 2e-3);
    EXPECT_NEAR(f.maille[2], want.b, 2e-3);
    EXPECT_NEAR(f.maille[3], want.c, 2e-3);
    EXPECT_NEAR(f.maille[4], want.alpha, 0.01);
    EXPECT_NEAR(f.maille[5], want.beta, 0.01);
    EXPECT_NEAR(f.maille[6], want.gamma, 0.01);
    // The determinant may be negative when the new axes change handedness, while V/V0 is a ratio
    // of volumes, hence the absolute value.
    EXPECT_NEAR(f.v_v0, std::fabs(metric::det(f.p)), 0.006);
  }
};

TEST_F(TrueCellWindow, HexagonalCellGivenOnOrthohexagonalAxes) {
  const Cell ortho = cell(5, 5 * std::sqrt(3.0), 7);
  // The candidate in row 2 carries number 7, so a mix-up between position and number would show in
  // the hand-over checks below.
  search({aw::candidate(1, cell(4.1, 5.2, 6.3, 90, 101, 90)), aw::candidate(7, ortho)}, "2", 2);

  const std::vector<FoundLine> hexa = found("HEXA");
  ASSERT_FALSE(hexa.empty());
  const FoundLine* half = nullptr;
  for (const FoundLine& f : hexa) {
    if (std::fabs(f.v_v0 - 0.5) < 1e-9) half = &f;
  }
  ASSERT_NE(half, nullptr) << "the primitive hexagonal cell";
  EXPECT_NEAR(half->maille[1], 5, 1e-3);
  EXPECT_NEAR(half->maille[2], 5, 1e-3);
  EXPECT_NEAR(half->maille[3], 7, 1e-3);
  EXPECT_NEAR(half->maille[6], 120, 0.01);
  // With a = 5 and b = 8.660, the second row gives -a/2 + b/2, of length √(2.5² + 4.330²) = 5. Its
  // product with a is -12.5, so the cosine is -12.5/25 = -0.5 and the angle 120 degrees. The
  // determinant is 0.5, the V/V0 looked for above.
  EXPECT_EQ(half->p, (metric::Mat{{{1, 0, 0}, {-0.5, 0.5, 0}, {0, 0, 1}}}));
  EXPECT_EQ(half->candidate, "   ");
  for (const FoundLine& f : found("")) expect_follows_matrix(f, cell(5, 8.660, 7));

  // The hand-over: the starting candidate, then every listed cell in the same order.
  EXPECT_TRUE(t().Color95Button1->isVisible());
  const std::vector<std::string> shown = lines_of(t().ListBox4);
  ASSERT_EQ(m.nb_cellules, int(shown.size()) + 1);
  const std::vector<std::string> handed = lines_of(w.fsupple->ListBox4);
  ASSERT_EQ(int(handed.size()), m.nb_cellules);
  // The starting candidate is copied from its list line with number 1 added in the last 3 columns;
  // later lines carry their own number in the same way.
  EXPECT_EQ(handed[0], m.lignes_solutions[2] + "  1");
  EXPECT_EQ(m.i20_depart, 15);
  EXPECT_EQ(w.fsupple->windowTitle().toStdString(), "Best solution for Trucell");
  for (int k = 1; k <= m.nb_cellules; ++k) {
    const solution& r = m.cellules_trouvees[k];
    EXPECT_EQ(r.num_trouvee, k);
    // The record keeps only the first 73 characters, without the number at the end.
    EXPECT_EQ(r.ligne.str(), handed[k - 1].substr(0, 73));
    EXPECT_EQ(r.num_systeme, numero_systeme(r.systeme.str())) << k;
    if (k > 1) {
      EXPECT_EQ(handed[k - 1].substr(handed[k - 1].size() - 3), format_int(k, 3));
    }
  }
  // After a full search the current cell is the last one found, not the starting candidate.
  EXPECT_EQ(m.maille, m.cellules_trouvees[m.nb_cellules].maille);
}

TEST_F(TrueCellWindow, CubicFCellGivenPrimitive) {
  // A face-centred cube of edge 5 has a primitive cell with edges 5/√2 = 3.5355 and angles of 60
  // degrees. Its volume is 125/4 = 31.25, so the cube must come back with V/V0 = 4.
  const reel a = 5 / std::sqrt(2.0);
  const Cell rhombohedron = cell(a, a, a, 60, 60, 60);
  search({aw::candidate(1, rhombohedron)}, "1");
  const reel shown_a = 3.536;  // the candidate line gives 3 decimals

  const std::vector<FoundLine> cubic = found("CUBI");
  // The same cube can be reached by several choices of axes, but it must be listed once.
  ASSERT_EQ(cubic.size(), 1u) << "repeats removed";
  expect_follows_matrix(cubic[0], cell(shown_a, shown_a, shown_a, 60, 60, 60));
  EXPECT_NEAR(cubic[0].v_v0, 4, 1e-9);
  // The expected edge uses the printed 3.536 and so is 5.0007; an axis such as -a + b + c has
  // length a√2.
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(cubic[0].maille[i], shown_a * std::sqrt(2.0), 1e-3);
  for (int i = 4; i <= 6; ++i) EXPECT_NEAR(cubic[0].maille[i], 90, 0.01);
  for (const FoundLine& f : found("")) expect_follows_matrix(f, cell(shown_a, shown_a, shown_a, 60, 60, 60));
  EXPECT_EQ(t().ProgressBar1->value(), 100);
}

TEST_F(TrueCellWindow, AbortAnsweredNoThenYesAndNoOtherInputMeanwhile) {
  list({aw::candidate(1, cell(5.1234, 6.3456, 7.7321, 71.37, 83.19, 97.73))});
  activate(&t());
  // A marker in the table of found cells: if it is still there at the end, the stopped search has
  // not overwritten that entry.
  m.cellules_trouvees[1].nb = 777;  // from an earlier search
  t().Edit9->setText("8");         // long enough for two polling points
  int refused_runs = 0;
  io.at_poll = [&](int poll) {
    if (poll == 1) {
      click(t().Color95Button2);  // held back
      click(t().BitBtn7);         // "Close" held back
      click_line(t().ListBox1, 0);
      // Beeps are counted around the direct call alone, so any made by the clicks before it do not
      // matter. run() is called directly because a click is held back and would never reach the
      // refusal.
      const int beeps = io.script.beeps;
      t().run();  // a second run is refused
      refused_runs += io.script.beeps - beeps;
    }
    // One "Abort" click at each of the first two polls meets the queued "No" and then "Yes".
    if (poll <= 2) click(t().SpeedButton1);
  };
  io.script.answer(Answer::No);
  io.script.answer(Answer::Yes);
  click(t().Color95Button2);

  EXPECT_EQ(questions(), std::vector<std::string>(2, " Do you want to abort the search?"));
  EXPECT_EQ(io.polls, 2);
  EXPECT_EQ(refused_runs, 1);
  EXPECT_TRUE(t().isVisible());
  // Header and starting cell are still shown: the click on row 0 during the search changed
  // nothing.
  EXPECT_EQ(t().ListBox2->count(), 2);
  const std::vector<std::string> shown = lines_of(t().ListBox4);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "Stopped by the user");
  // The list ends with the stop message, which is no cell, while the count includes the starting
  // candidate, so the two are equal. With 4 cells found, both are 5.
  EXPECT_EQ(m.nb_cellules, int(shown.size()));
  EXPECT_FALSE(t().SpeedButton1->isChecked());
  EXPECT_FALSE(t().Color95Button1->isVisible());
  // The found-cells window receives the starting candidate alone, marked with a star, and "Best"
  // stays hidden.
  ASSERT_EQ(w.fsupple->ListBox4->count(), 1);
  EXPECT_TRUE(w.fsupple->ListBox4->item(0)->text().endsWith("    *"));
  EXPECT_EQ(m.cellules_trouvees[1].nb, 777);
  EXPECT_FALSE(io.script.busy);
  EXPECT_TRUE(io.errors().empty());
}

TEST_F(TrueCellWindow, ReportHoldsTheStartingCellAndTheFoundCells) {
  search({aw::candidate(1, cell(4, 4, 6.5))}, "1");
  const std::vector<std::string> shown = lines_of(t().ListBox4);
  ASSERT_FALSE(shown.empty());
  click(t().Color95Button4);
  ASSERT_EQ(io.script.reports, std::vector<std::string>{dir.file("truecell.tmp")});
  // Six fixed lines come before the cells; row 1 of ListBox2 is the starting cell under its
  // header.
  std::vector<std::string> want{"Initial cell", kEnteteMailleInitiale, lines_of(t().ListBox2)[1], "", "Found cell(s)",
                                kEnteteCellulesTrouvees};
  want.insert(want.end(), shown.begin(), shown.end());
  EXPECT_EQ(split_text_lines(dir.read("truecell.tmp")), want);

  // A new candidate empties the found cells: the report then holds none.
  click_line(t().ListBox1, 1);
  EXPECT_EQ(t().ListBox4->count(), 0);
  EXPECT_FALSE(t().Color95Button1->isVisible());
  click(t().Color95Button4);
  // Only those six lines are left, so the earlier report was replaced and not added to.
  EXPECT_EQ(split_text_lines(dir.read("truecell.tmp")).size(), 6u);
}

TEST_F(TrueCellWindow, BoxesAndChoicesThatStopTheRun) {
  struct Case {
    // A pointer to member lets the table name a box of the window, which is then picked on t() in
    // the loop.
    QLineEdit* Tftruecell::*box;
    const char* text;
    std::string message;
  } cases[] = {
      {&Tftruecell::Edit1, "0.005 ", "Error on Parameter tolerance"},
      {&Tftruecell::Edit2, "x", "Error on angular tolerance"},
      {&Tftruecell::Edit9, "2.5", "'2.5' is not a valid integer value"},
      {&Tftruecell::Edit9, "9", kMaxVectorTooLarge},
      {&Tftruecell::Edit11, "", "Error on V/Vo"},
      {&Tftruecell::Edit3, "a", "Error on Parameter tolerance"},
      {&Tftruecell::Edit4, "-", "Error on angular tolerance"},
  };
  list({aw::candidate(1, cell(5, 5, 5))});
  for (const Case& c : cases) {
    activate(&t());
    QLineEdit* box = t().*c.box;
    // The old text is put back after each case, so a run never meets more than one bad box and the
    // message can come only from that box.
    const QString before = box->text();
    box->setText(c.text);
    // Messages pile up in the script, so they are cleared before each run to compare just the
    // newest.
    io.script.messages.clear();
    click(t().Color95Button2);
    EXPECT_EQ(io.errors(), std::vector<std::string>{c.message}) << c.text;
    EXPECT_EQ(t().ListBox4->count(), 0);
    box->setText(before);
  }
  // The header line, and a system the cubic cell cannot lead to.
  click_line(t().ListBox1, 0);
  io.script.messages.clear();
  click(t().Color95Button2);
  EXPECT_EQ(io.errors(), std::vector<std::string>{"Select first a Crysfire solution!"});
  click_line(t().ListBox1, 1);
  t().CheckListBox1->set_checked(2, true);
  // The handler is called after the tick, and it is the handler that clears entry 0.
  t().on_click_lischeckbox(2);
  EXPECT_FALSE(t().CheckListBox1->checked(0));
  io.script.messages.clear();
  click(t().Color95Button2);
  EXPECT_EQ(io.errors(), std::vector<std::string>{"From Cubic cell, Truecell cannot search for a Tetragonal cell"});
  // "Max vector" 0 lists no vector.
  t().on_click_lischeckbox(0);
  t().Edit9->setText("0");
  click(t().Color95Button2);
  EXPECT_EQ(lines_of(t().ListBox4), std::vector<std::string>{kNoOtherCell});
  // The one cell counted is the starting candidate; the message line is not counted.
  EXPECT_EQ(m.nb_cellules, 1);
}

TEST_F(TrueCellWindow, CellsGoOnToTheCellTransformationAndDensityWindows) {
  click(t().BitBtn13);
  EXPECT_EQ(io.errors(), std::vector<std::string>{"No cell"});
  // A "Max vector" of 0 leaves only the message line in the list, which the next steps try to use
  // as a cell.
  search({aw::candidate(1, cell(6, 6, 6)), aw::candidate(2, cell(4.2426, 4.2426, 4.2426, 60, 60, 60))}, "0");
  io.script.messages.clear();
  // The message line is no cell.
  click_line(t().ListBox4, 0);
  click(t().BitBtn1);
  EXPECT_EQ(io.errors(), std::vector<std::string>{"No solution selected"});
  click(t().BitBtn13);
  EXPECT_FALSE(w.Form70->isVisible());

  t().Edit9->setText("1");
  click(t().Color95Button2);
  const std::vector<std::string> shown = lines_of(t().ListBox4);
  // Row 1 is used below, so two lines are needed.
  ASSERT_GE(shown.size(), 2u);
  click_line(t().ListBox4, 1);
  click(t().BitBtn1);
  EXPECT_TRUE(w.fsupercell->isVisible());
  const FoundLine f = parse(shown[1]);
  EXPECT_EQ(m.systeme, f.systeme);
  EXPECT_EQ(m.maille, f.maille);
  // The selection is dropped once the cell has been passed on.
  EXPECT_EQ(t().ListBox4->selectedItems().size(), 0);

  click(t().BitBtn13);
  EXPECT_TRUE(w.Form70->isVisible());
  EXPECT_EQ(m.unite_appelante, "truecell");
  EXPECT_EQ(m.nb_maille_densite, int(shown.size()));
  const std::vector<std::string> density = t().lignes_densite();
  // The density lines have one entry more than the list, and the first cell is at index 1. Each is
  // cut after column 54, just before V/V0.
  ASSERT_EQ(density.size(), shown.size() + 1);
  EXPECT_EQ(density[1], shown[0].substr(0, 54));

  // "Cell transf." beside the candidates takes the candidate.
  click_line(t().ListBox1, 1);
  click(t().BitBtn10);
  // The candidate replaces the found cell taken earlier, both as the current cell and as the
  // starting one.
  EXPECT_EQ(m.maille, cell(6, 6, 6));
  EXPECT_EQ(m.maille_depart, cell(6, 6, 6));
  EXPECT_EQ(m.systeme, "CUBI");
  EXPECT_EQ(m.fom_depart, 31.5);

  // "Close" hides "Best" and the window.
  click(t().BitBtn7);
  EXPECT_FALSE(t().isVisible());
}

}  // namespace
