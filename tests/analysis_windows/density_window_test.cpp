// The density window through its controls: the formula box, the ranges, "Calc."
// on candidate lines and on found cells, the formula files and "density.tmp".
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QAction>

#include "analysis/density_window.h"
#include "analysis/truecell_window.h"
#include "controls/color95_button.h"
#include "core/text_file.h"
#include "core/truecell.h"
#include "tests/analysis_windows/window_test_support.h"

namespace aw {
namespace {

// C12 H19 Cu F12 N2 O6 from the atomic weights.
const double kWeight = 12 * 12.011 + 19 * 1.00794 + 63.546 + 12 * 18.9984 + 2 * 14.00674 + 6 * 15.9994;

// Drives the density window as a user would and compares its table, messages and files with values
// worked out here. open_on_candidates() fills the model and hands its cells to the window,
// formula_and_z_range() fills the boxes, and a click on "Calc." writes the table into ListBox1.
// Expected rows come from row(), which repeats the calculation independently of the window. The
// found-cells test fills the window from a TrueCell search instead.
class Density : public AnalysisWindows {
 protected:
  TForm70& d() { return *w.Form70; }
  // The main list's "Density": two candidates, the first line with a 12th number.
  void open_on_candidates() {
    // The cell 10 x 11 x 12 has right angles, so its volume is exactly 1320, the number used in
    // the expected rows.
    solution one = with_system(candidate(1, cell(10, 11, 12), 20, 123.45));
    one.ligne = one.ligne.str() + "   31";
    candidates({one, with_system(candidate(2, cell(8, 9, 10, 90, 100, 90), 18, 56.2))});
    // The cells are handed over while another window is active; the density window is brought to
    // the front after that.
    bring_up(other_window());
    d().montre_cellules("unit1", m.nb_solutions);
    bring_up(&d());
  }
  // The ranges first: leaving the formula box decodes it.
  void formula_and_z_range(const QString& formula, const QString& zmin, const QString& zmax) {
    // Index 1 is the Z range, index 0 the density range.
    pick(d().RadioGroup1, 1);
    type(d().edit6, zmin);
    type(d().edit7, zmax);
    type(d().Edit1, formula);
  }
  // The row of Z for a cell of volume v as the table writes it.
  static std::string row(int indent, int z, double v) {
    // With the volume in cubic ångströms, weight x Z / (0.602 x V) gives g/cm³. The weight is
    // about 578.82, so Z = 1 in 1320 gives 5788.2 / 7946.4 = 0.73.
    const double dens = 10 * kWeight * z / (6.02 * v);
    return std::string(static_cast<std::size_t>(indent), ' ') + format_int(z, 2) + format_real(dens, 6, 2) +
           format_real(33 * 18.0 * z, 12, 2) + format_real(33 * 18.0 * z / v, 10, 2);
  }
};

TEST_F(Density, CalcOnCandidateLines) {
  open_on_candidates();
  EXPECT_EQ(lines_of(d().ListBox1), lignes_liste(m));  // the bare cells
  formula_and_z_range("C12 h19  Cu F12 n2 O6", "1", "2");
  click(d().BitBtn1);
  // The decoded formula replaces the typed one: capitals are set right, a missing count becomes 1,
  // and each element is followed by one space, the last one too.
  EXPECT_EQ(d().Edit1->text(), "C12 H19 Cu1 F12 N2 O6 ");
  EXPECT_EQ(m.formule, "C12 H19 Cu1 F12 N2 O6 ");
  EXPECT_EQ(d().Edit3->text().toStdString(), format_real(kWeight, 10, 2));
  EXPECT_EQ(d().Edit8->text(), "33");
  EXPECT_EQ(d().Edit9->text(), "594");
  EXPECT_TRUE(d().Panel2->isVisible());
  EXPECT_EQ(d().Label14->text().toStdString(), entete_table_densite(true));
  const double v2 = volume_maille(cell(8, 9, 10, 90, 100, 90), kDegToRad);
  // Each candidate's line is followed by its rows for Z = 1 and 2. The second volume, 720 x sin
  // 100° = 709.06, enters the calculation rounded to one decimal, 709.1.
  const std::vector<std::string> want = {trim(ligne_liste(m, 1)), row(74, 1, 1320), row(74, 2, 1320),
                                         trim(ligne_liste(m, 2)), row(74, 1, std::round(v2 * 10) / 10),
                                         row(74, 2, std::round(v2 * 10) / 10)};
  EXPECT_EQ(lines_of(d().ListBox1), want);
  EXPECT_EQ(d().ListBox1->currentRow(), 0);
  EXPECT_EQ(io.errors(), std::vector<std::string>{});
  EXPECT_GE(io.script.beeps, 1);
}

TEST_F(Density, DensityRangeWidensTheZBounds) {
  open_on_candidates();
  pick(d().RadioGroup1, 0);
  type(d().Edit1, "C12 h19  Cu F12 n2 O6");
  type(d().edit4, "1");
  type(d().edit5, "2");
  click(d().BitBtn1);
  // 1320 Å³: d = 0.73 Z, so Z = 2 alone lies in 1..2 (Z 1 is passed over, Z 3 ends the cell).
  const std::vector<std::string> lines = lines_of(d().ListBox1);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], trim(ligne_liste(m, 1)));
  EXPECT_EQ(lines[1], row(74, 2, 1320));
  // The next candidate follows directly, so Z = 3 with its density of 2.19 has left no row.
  EXPECT_EQ(lines[2], trim(ligne_liste(m, 2)));
}

TEST_F(Density, RefusalsStopCalc) {
  open_on_candidates();
  type(d().Edit1, "C12 H19");
  leave(d().Edit1);
  // Leaving the formula box with no mode chosen brings this message, yet the panel with the
  // decoded values still opens.
  EXPECT_EQ(io.script.last_message(), "Select the range mode");
  EXPECT_TRUE(d().Panel2->isVisible());

  struct Case {
    const char* formula;
    const char* zmax;
    const char* message;
  };
  // The first four cases fail on the formula and the last on a range box, its formula being good.
  // One window serves all of them, so each case must overwrite the boxes of the one before.
  const Case cases[] = {{"C1234 H2", "4", "Formula error"},
                        {"Xx2 H2", "4", "Formula error"},
                        {"   ", "4", "No formula"},
                        {"H0", "4", "Molecular weight error"},
                        {"C2 H4", "x", "Read error (Max Z)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    formula_and_z_range(c.formula, "1", c.zmax);
    click(d().BitBtn1);
    EXPECT_EQ(io.script.last_message(), c.message);
    // A refused calculation leaves no rows of Z behind.
    EXPECT_EQ(lines_of(d().ListBox1), lignes_liste(m));  // the bare cells only
  }
  EXPECT_EQ(QApplication::focusWidget(), d().edit7);  // after the last refused box
}

// The found cells of a TrueCell search, from its "Density": the cells it
// lists (not its message line), their volumes read from their lines.
TEST_F(Density, FoundCellsOfATrueCellSearch) {
  candidates({candidate(1, cell(6, 6, 6))});
  Tftruecell& t = *w.ftruecell;
  bring_up(other_window());
  bring_up(&t);
  t.Edit9->setText("1");
  click_line(t.ListBox1, 1);
  click(t.Color95Button2);
  const std::vector<std::string> found = t.lignes_densite();
  // The heading and at least one cell, otherwise the loop below would test nothing.
  ASSERT_GE(found.size(), 2u);
  click(t.BitBtn13);
  // The click opens another window, which becomes active only after a while.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d()));
  EXPECT_EQ(m.unite_appelante, "truecell");
  EXPECT_EQ(lines_of(d().ListBox1), found);
  EXPECT_EQ(found[0], kEnteteTrouveesDensite);

  formula_and_z_range("C6 H6", "1", "1");
  click(d().BitBtn1);
  const std::vector<std::string> lines = lines_of(d().ListBox1);
  // The heading is gone and each cell has one row for Z = 1. Four lines handed over, for example,
  // are three cells and give six lines.
  ASSERT_EQ(lines.size(), 2 * (found.size() - 1));
  const std::vector<CelluleDensite> cells = cellules_trouvees({found.begin() + 1, found.end()});
  for (std::size_t i = 0; i < cells.size(); ++i) {
    ASSERT_TRUE(cells[i].volume);
    const double v = *cells[i].volume;
    EXPECT_EQ(lines[2 * i], found[i + 1]);
    // Rows under found cells are indented by 60 and not 74. Six carbon atoms of 18 give the atomic
    // volume 108.
    EXPECT_EQ(lines[2 * i + 1], std::string(60, ' ') + " 1" + format_real(10 * 78.11184 / (6.02 * v), 6, 2) +
                                    format_real(6 * 18.0, 12, 2) + format_real(6 * 18.0 / v, 10, 2));
  }
  EXPECT_EQ(d().Label14->text().toStdString(), entete_table_densite(false));
  EXPECT_EQ(io.errors(), std::vector<std::string>{});
}

TEST_F(Density, FormulaFileRoundTripAndReport) {
  open_on_candidates();
  formula_and_z_range("C12 h19  Cu F12 n2 O6", "1", "3");
  type(d().edit4, "1.5");
  type(d().edit5, "2.25");
  click(d().BitBtn1);

  io.script.choose_save(dir.file("ab.FML"));
  d().ExportFormula1->trigger();
  // The name ended in ".FML" in capitals, and ".fml" is still appended.
  const std::string saved = dir.file("ab.FML.fml");
  // Both ranges are saved, whichever mode is chosen.
  EXPECT_EQ(dir.read("ab.FML.fml"), "C12 H19 Cu1 F12 N2 O6 \r\nD range:   1.50  2.25\r\nZ range:   1  3\r\n");
  EXPECT_EQ(m.repertoire_courant, dir.str());

  // The boxes are emptied and the Z mode is set, so that everything found after the import must
  // come from the file.
  for (QLineEdit* e : {d().edit4, d().edit5, d().edit6, d().edit7, d().Edit1}) type(e, "");
  pick(d().RadioGroup1, 1);
  io.script.choose_open(saved);
  d().Inportformula1->trigger();
  EXPECT_EQ(d().Edit1->text(), "C12 H19 Cu1 F12 N2 O6 ");
  EXPECT_EQ(d().edit4->text(), "  1.50");
  EXPECT_EQ(d().edit5->text(), "  2.25");
  EXPECT_EQ(d().edit6->text(), "  1");
  EXPECT_EQ(d().edit7->text(), "  3");
  // The file holds both ranges, and the import switches to the density mode.
  EXPECT_EQ(d().RadioGroup1->item_index(), 0);
  EXPECT_TRUE(d().Panel2->isVisible());

  click(d().BitBtn1);
  click(d().BitBtn4);
  ASSERT_EQ(io.script.reports, std::vector<std::string>{dir.file("density.tmp")});
  TextReader r(dir.file("density.tmp"));
  std::vector<std::string> report;
  while (!r.eof()) report.push_back(r.read_line());
  ASSERT_GE(report.size(), 6u);
  EXPECT_EQ(report[0].substr(0, 9), "ZELKWIN  ");
  EXPECT_EQ(report[1], "Density results for C12 H19 Cu1 F12 N2 O6 ");
  EXPECT_EQ(report[2], "Min. d=  1.50  Max. d=  2.25");
  EXPECT_EQ(report[3], "");
  EXPECT_EQ(report[4], entete_table_densite(true));
  // From the sixth line on, the report repeats the list box line by line.
  EXPECT_EQ(std::vector<std::string>(report.begin() + 5, report.end()), lines_of(d().ListBox1));
  EXPECT_EQ(io.errors(), std::vector<std::string>{});
}

// A refused range box stops the export: nothing is written.
TEST_F(Density, ExportStopsAfterARefusedRange) {
  open_on_candidates();
  type(d().Edit1, "C2 H4");
  type(d().edit4, "one");
  // A file name is ready for the dialog, so a missing file can't be put down to a cancelled save.
  io.script.choose_save(dir.file("x.fml"));
  d().ExportFormula1->trigger();
  EXPECT_EQ(io.script.last_message(), "Read error  (Min d)");
  EXPECT_FALSE(std::filesystem::exists(dir.file("x.fml")));
}

}  // namespace
}  // namespace aw
