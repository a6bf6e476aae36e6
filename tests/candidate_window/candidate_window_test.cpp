// The candidate list of the "Cell parameters" tab and the launchers of the
// analysis windows, driven through their controls.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "analysis/best_solution_window.h"
#include "analysis/best_space_group_window.h"
#include "analysis/candidate_sort_window.h"
#include "analysis/cell_transformation_window.h"
#include "analysis/density_window.h"
#include "analysis/lepage_window.h"
#include "analysis/truecell_window.h"
#include "controls/color95_button.h"
#include "core/candidate_list.h"
#include "core/text.h"
#include "mainwindow/diagram_window.h"
#include "tests/candidate_window/window_fixture.h"

namespace {

using namespace window_test;

// Near the true cell: line 1 pairs every peak.
const oracle::Cell kNear{5.104, 6.196, 7.305, 90, 90, 90};
const oracle::Cell kMonoC{10.1234, 12.3456, 8.9012, 90, 90, 105.12};  // c unique
const oracle::Cell kCubic{5.4321, 5.4321, 5.4321, 90, 90, 90};
const oracle::Cell kTriclinic{5.5, 6.6, 7.7, 91.1, 101.2, 89.3};

// isHidden looks at the window's own show or hide state, whereas isVisible would also depend on
// its parents being shown.
template <class T>
bool shown_window(const std::unique_ptr<T>& window) {
  return !static_cast<const QWidget*>(window.get())->isHidden();
}

class CandidateList : public WindowsOnTables {
 protected:
  // The order of the lines gives the row numbers used below: 1 kNear, 2 kMonoC, 3 kCubic, 4
  // kTriclinic. The V/V1 of 10.8 is printed as "10.80" and fills its five columns, where 1.0
  // leaves a blank.
  std::string write_four(const std::string& name = "pick.sum") {
    std::string blank = summary_line(1, 45.6, 1.0, kMonoC);
    blank.replace(0, 2, "  ");  // no I/I20
    return write_summary(name, {summary_line(20, 88.5, 1.0, kNear), blank, summary_line(19, 33.1, 2.0, kCubic),
                                summary_line(18, 21.0, 10.8, kTriclinic)});
  }
  QListWidget* list() { return f().listbox4; }
  std::vector<std::string> shown() {
    std::vector<std::string> out;
    for (int i = 0; i < list()->count(); ++i) out.push_back(list()->item(i)->text().toStdString());
    return out;
  }
  // The model's cell counts from 1 and v from 0, both in the order a, b, c, alpha, beta, gamma.
  // The default tolerance allows for the decimals lost in the text of a candidate line.
  void expect_cell(const oracle::Cell& c, double tol = 5e-4) {
    const double v[6] = {c.a, c.b, c.c, c.alpha, c.beta, c.gamma};
    for (int i = 1; i <= 6; ++i) EXPECT_NEAR(m.maille[i], v[i - 1], tol) << i;
  }
  // An orthorhombic cell typed on the cell tab.
  void type_ortho(double a) { type_cell("Ortho.", "", {QString::number(a), "6.2", "7.3"}, "1.54056", "10", "60"); }
};

TEST_F(CandidateList, OpenListsTheFileAndPicksItsFirstLine) {
  load_peaks(0);
  const std::string file = write_four();
  open_candidates(file);

  ASSERT_EQ(io.script.open_requests.size(), 1u);
  // rfind with position 0 finds the text only at the very start, so this checks the first filters
  // of the dialog and their order.
  EXPECT_EQ(io.script.open_requests[0].filter.rfind("CRYSFIRE summary file (*.sum)|*.sum|Divcil file (*.dvm)|", 0), 0u);
  EXPECT_NE(io.script.open_requests[0].filter.find("|Zelkwin (*.zlk)|*.zlk"), std::string::npos);
  EXPECT_EQ(m.repertoire_courant, data.str());
  ASSERT_EQ(shown(), lignes_liste(m));
  // Four candidates and the header in row 0, so the row of a candidate is also its number in the
  // model.
  ASSERT_EQ(list()->count(), 5);
  EXPECT_EQ(shown()[0], kEnteteCandidats);
  EXPECT_EQ(f().Label42->text(), "CRYSFIRE output file: pick.sum");
  EXPECT_EQ(f().Label56->text(), "Nb of solutions: 4");
  EXPECT_FALSE(f().Label56->isHidden());
  EXPECT_FALSE(f().Panel12->isHidden());
  EXPECT_FALSE(f().BitBtn1->isHidden());
  EXPECT_TRUE(f().Panel13->isHidden());
  for (const char* b : {"Color95Button21", "Color95Button22", "Color95Button2", "Color95Button7", "Color95Button6"})
    EXPECT_FALSE(f().findChild<QWidget*>(b)->isHidden()) << b;
  // The two extra characters take in the line end, so the first line must be the header followed
  // at once by CR LF.
  EXPECT_EQ(dir_.read("sumfil.tmp").substr(0, std::string(kEnteteCandidats).size() + 2),
            std::string(kEnteteCandidats) + "\r\n");
  EXPECT_TRUE(io.errors().empty());

  // Line 1 is the current cell, with its system, groups, reflections and pairs.
  EXPECT_EQ(list()->currentRow(), 1);
  // The cell is a little off the one the peaks come from: a is 5.104 against 5.1, which moves the
  // 100 line by about 0.014 degrees. The pairing below therefore has a real difference to absorb.
  expect_cell(kNear);
  EXPECT_EQ(m.systeme, "ORTH");
  EXPECT_EQ(f().ListBox1->currentRow(), 2);
  ASSERT_GT(f().ListBox2->count(), 0);
  EXPECT_EQ(f().ListBox2->currentRow(), 0);
  EXPECT_EQ(m.groupe_espace, "P222");
  EXPECT_GT(m.nb_raies_calc, 0);
  // Holds because the first group, P222, forbids no reflection and the loaded peaks stand apart
  // from the cell's other lines.
  EXPECT_EQ(m.nb_indexees, m.nb_pics);
  EXPECT_EQ(f().StringGrid3->cells(0, 1).trimmed(), "1");
  EXPECT_FALSE(f().Panel2->isHidden());
  EXPECT_FALSE(f().Panel3->isHidden());
  EXPECT_NEAR(number(f().Edit8->text()), kNear.a, 1e-9);
}

TEST_F(CandidateList, PickingALineMakesItTheCurrentCellTheHeaderAndABlockedListDoNot) {
  load_peaks(0);
  open_candidates(write_four());
  click_row(list(), 2);  // blank I/I20, c unique: read as 1 and turned b unique
  EXPECT_EQ(m.solutions[2].i20, 1);
  // The unique axis c = 8.9012 becomes b, the former b = 12.3456 becomes c, and gamma = 105.12
  // becomes beta.
  expect_cell({kMonoC.a, kMonoC.c, kMonoC.b, 90, kMonoC.gamma, 90}, 1e-3);
  EXPECT_EQ(m.systeme, "MONO");
  EXPECT_EQ(f().ListBox1->currentRow(), 5);
  EXPECT_EQ(m.groupe_espace, "P2");
  EXPECT_GT(m.nb_raies_calc, 0);
  // A copy, so the exact comparisons below show whether a refused click has touched the current
  // cell.
  const Cell mono = m.maille;

  click_row(list(), 0);  // the header
  EXPECT_EQ(m.maille, mono);
  // The click on the header must also give the selection back to the candidate, or the list would
  // point at a row that has no cell.
  EXPECT_EQ(list()->currentRow(), 2);

  f().choix_bloque = true;
  click_row(list(), 3);
  EXPECT_EQ(m.maille, mono);
  EXPECT_EQ(list()->currentRow(), 2);
  EXPECT_EQ(m.ligne_candidat_choisie, 2);
  const std::size_t dialogs = io.script.open_requests.size();
  open_candidates(data.file("pick.sum"));  // no dialog while blocked
  EXPECT_EQ(io.script.open_requests.size(), dialogs);
  // The blocked button left the scripted file choice unused. It is dropped here so that no later
  // dialog picks it up.
  io.script.open_choices.clear();
  click(f().BitBtn3);  // Cancel neither
  EXPECT_EQ(m.nb_solutions, 4);

  f().choix_bloque = false;
  // The same click that was refused above now works, which shows that the flag held it back and
  // not a missed row.
  click_row(list(), 3);
  expect_cell(kCubic);
  EXPECT_EQ(m.systeme, "CUBI");
  EXPECT_EQ(f().ListBox1->currentRow(), 0);
}

TEST_F(CandidateList, AFileThatCannotBeReadLeavesTheListAsItWas) {
  open_candidates(write_four());
  const std::vector<std::string> before = shown();
  // No such file is written. The list, the file name in the model and the busy state must all come
  // out of the failed read as they were before it.
  open_candidates(data.file("gone.sum"));
  EXPECT_EQ(io.errors().back(), "File not found");
  EXPECT_EQ(shown(), before);
  EXPECT_EQ(m.fichier_sommaire, data.file("pick.sum"));
  EXPECT_TRUE(f().Panel13->isHidden());
  EXPECT_FALSE(io.script.busy);
}

TEST_F(CandidateList, SolutionFilesAndSavedListsReadBackTheSameCandidates) {
  const std::string sum = write_four();
  open_candidates(sum);
  // What the list shows is what a saved list keeps.
  std::vector<ValeursCandidat> listed(4);
  // Model lines count from 1 and the vector from 0. These values are the reference for the saved
  // list at the end of the test.
  for (int k = 1; k <= 4; ++k) ASSERT_TRUE(lit_ligne_candidat(m.lignes_solutions[k], listed[std::size_t(k - 1)]));

  std::filesystem::copy_file(sum, data.file("pick.trm"));
  open_candidates(data.file("pick.trm"));
  EXPECT_EQ(f().Label42->text(), "CRYSFIRE output file: pick.trm");
  ASSERT_EQ(m.nb_solutions, 4);

  // "Save": the extension appended, the file rewritten only after Yes.
  io.script.choose_save(data.file("kept"));
  click(f().BitBtn9);
  ASSERT_TRUE(std::filesystem::exists(data.file("kept.zlk")));
  const std::string saved = data.read("kept.zlk");
  // Saving the unchanged list again would give the same bytes, so a marker is put in the file to
  // tell a refused save from one that was carried out.
  data.write("kept.zlk", "marker");
  io.script.choose_save(data.file("kept.zlk"));
  io.script.answer(Answer::No);
  click(f().BitBtn9);
  EXPECT_EQ(data.read("kept.zlk"), "marker");
  io.script.choose_save(data.file("kept.zlk"));
  io.script.answer(Answer::Yes);
  click(f().BitBtn9);
  // The marker is gone and the bytes equal those of the first save, as the list has not changed in
  // between.
  EXPECT_EQ(data.read("kept.zlk"), saved);

  open_candidates(data.file("kept.zlk"));
  ASSERT_EQ(m.nb_solutions, 4);
  for (int k = 1; k <= 4; ++k) {
    const ValeursCandidat& a = listed[static_cast<std::size_t>(k - 1)];
    ValeursCandidat v;
    ASSERT_TRUE(lit_ligne_candidat(m.lignes_solutions[k], v));
    // A saved candidate is numbered by its place in the list.
    EXPECT_EQ(v.nb, k);
    EXPECT_EQ(v.i20, a.i20) << k;
    EXPECT_NEAR(v.fom, a.fom, 1e-9) << k;
    EXPECT_NEAR(v.v_v1, a.v_v1, 0.05) << k;  // 10.8 too: wide values keep their columns
    // The reference is the text of the first list, so this measures what saving and reading back
    // lose, not the rounding done when the summary was written.
    for (int i = 1; i <= 6; ++i) EXPECT_NEAR(m.solutions[k].maille[i], a.maille[i], 1e-9) << k;
  }
}

TEST_F(CandidateList, ReReadKeepsTheSelectedLineWithinTheList) {
  load_peaks(0);
  open_candidates(write_four());
  click_row(list(), 3);
  // The file shrinks under the same name while row 3 is selected. The cubic cell, third before, is
  // now second and last.
  write_summary("pick.sum", {summary_line(20, 88.5, 1.0, kNear), summary_line(19, 33.1, 2.0, kCubic)});
  click(f().BitBtn1);
  EXPECT_EQ(m.nb_solutions, 2);
  EXPECT_EQ(list()->count(), 3);
  // Row 3 no longer exists, so the selection falls back to the last row, 2, and that row's cell is
  // the current one.
  EXPECT_EQ(list()->currentRow(), 2);
  expect_cell(kCubic);
  EXPECT_EQ(f().Label56->text(), "Nb of solutions: 4");  // the count label stays
}

TEST_F(CandidateList, AddToListStartsAHandListAndCancelKeepsItsShape) {
  load_peaks(0);
  type_ortho(kTrueCell.a);
  // With No as the answer nothing may be created: the panel stays hidden and the model has no
  // candidate.
  io.script.answer(Answer::No);
  click(f().BitBtn11);
  EXPECT_TRUE(f().Panel12->isHidden());
  EXPECT_EQ(m.nb_solutions, 0);

  io.script.answer(Answer::Yes);
  const int beeps = io.script.beeps;
  click(f().BitBtn11);
  EXPECT_FALSE(f().Panel12->isHidden());
  // The re-read button stays hidden, since a list made by hand has no file behind it.
  EXPECT_TRUE(f().BitBtn1->isHidden());
  EXPECT_EQ(f().Label42->text(), "No file");
  ASSERT_EQ(list()->count(), 2);
  EXPECT_EQ(shown()[0], kEnteteCandidats);
  EXPECT_EQ(shown()[1].substr(0, 4), "   1");
  // A cell added by hand gets the figure of merit 999, right-aligned in eight columns. The checks
  // here fix the columns as well as the values.
  EXPECT_EQ(shown()[1].substr(7, 8), "  999.00");
  EXPECT_EQ(shown()[1].substr(15, 5), " 1.00");
  EXPECT_EQ(list()->currentRow(), 1);
  EXPECT_EQ(m.solutions[1].fom, 999);
  EXPECT_EQ(m.solutions[1].systeme, "ORTH");
  EXPECT_EQ(io.script.beeps, beeps + 1);
  EXPECT_FALSE(f().findChild<QWidget*>("Color95Button22")->isHidden());

  type_ortho(2 * kTrueCell.a);
  io.script.answer(Answer::Yes);
  click(f().BitBtn11);
  ASSERT_EQ(m.nb_solutions, 2);
  EXPECT_EQ(shown()[2].substr(15, 5), " 2.00");

  // Cancel keeps the header: the next addition is line 1 again.
  open_candidates(write_four());
  click(f().BitBtn3);
  EXPECT_EQ(shown(), std::vector<std::string>{kEnteteCandidats});
  EXPECT_TRUE(m.fichier_sommaire.empty());
  // Adding after Cancel must start again at 1 and not count on from the four candidates that were
  // dropped.
  type_ortho(kTrueCell.a);
  io.script.answer(Answer::Yes);
  click(f().BitBtn11);
  ASSERT_EQ(list()->count(), 2);
  EXPECT_EQ(shown()[1].substr(0, 4), "   1");
  EXPECT_EQ(f().Label42->text(), "No file");
}

TEST_F(CandidateList, BestGroupReadsTheToleranceAndRefusesATriclinicCell) {
  load_peaks(0);
  QWidget* best = w.fbest_space.get();
  QWidget* button = f().findChild<QWidget*>("Color95Button21");
  // Text that is not a number stops the launcher with an error before its window opens.
  f().Edit37->setText("x");
  click(button);
  EXPECT_EQ(io.errors().back(), "Read error on tolerance");
  EXPECT_TRUE(best->isHidden());

  type_cell("Tricl.", "", {"5.5", "6.6", "7.7", "91.1", "101.2", "89.3"}, "1.54056", "10", "60");
  f().Edit37->setText(" 0.200");
  // The count is taken just before the click because earlier steps may have beeped too. The
  // refusal itself must add exactly three.
  const int beeps = io.script.beeps;
  click(button);
  EXPECT_EQ(io.script.beeps, beeps + 3);
  EXPECT_EQ(io.script.messages.back().kind, ScriptedPorts::Kind::Information);
  EXPECT_EQ(io.script.messages.back().text, "The selected solution has a triclinic symmetry!");
  EXPECT_TRUE(best->isHidden());
  // The model holds the typed tolerance, leading blank accepted, although the cell itself was
  // refused.
  EXPECT_DOUBLE_EQ(m.tolerance_angulaire, 0.2);

  type_ortho(kTrueCell.a);
  // Switched on beforehand so that the launcher's switching it off can be seen.
  w.form6->set_forbidden_lines_shown(true);
  f().Edit37->setText("0.25");
  click(button);
  EXPECT_FALSE(best->isHidden());
  EXPECT_FALSE(w.form6->forbidden_lines_shown());
  EXPECT_DOUBLE_EQ(m.tolerance_angulaire, 0.25);
  // The value typed in one box comes back in another with three decimals.
  EXPECT_EQ(f().Edit26->text().trimmed(), "0.250");
}

TEST_F(CandidateList, LaunchersHandOverWhatTheirWindowsRead) {
  open_candidates(write_four());
  f().Edit37->setText("bad");
  click(f().findChild<QWidget*>("Color95Button22"));
  EXPECT_EQ(io.errors().back(), "Read error on tolerance");
  EXPECT_FALSE(shown_window(w.fbest_sol));
  f().Edit37->setText("0.120");
  w.form6->set_forbidden_lines_shown(true);
  click(f().findChild<QWidget*>("Color95Button22"));
  EXPECT_TRUE(shown_window(w.fbest_sol));
  EXPECT_FALSE(w.form6->forbidden_lines_shown());
  EXPECT_DOUBLE_EQ(m.tolerance_angulaire, 0.12);

  for (const char* b : {"Color95Button2", "Color95Button7"}) {
    // Set again on each pass because the launcher before has just cleared it. Without this the
    // second button would pass without doing anything.
    w.form6->set_forbidden_lines_shown(true);
    click(f().findChild<QWidget*>(b));
    EXPECT_FALSE(w.form6->forbidden_lines_shown()) << b;
  }
  EXPECT_TRUE(shown_window(w.ftruecell));
  EXPECT_TRUE(shown_window(w.flepage));
  click(f().BitBtn8);
  EXPECT_TRUE(shown_window(w.fselecte));

  // "Cell transf." takes the selected line's cell.
  choisit_candidat(m, 2);
  // The candidate was chosen in the model, not by a click, so the window has to be refreshed
  // before its button is used.
  f().affiche_liste_candidats();
  click(f().BitBtn10);
  expect_cell({kMonoC.a, kMonoC.c, kMonoC.b, 90, kMonoC.gamma, 90}, 1e-3);
  EXPECT_EQ(m.systeme, "MONO");
  EXPECT_TRUE(shown_window(w.fsupercell));

  click(f().BitBtn13);
  // The density window is handed the number of cells, here the four candidates of the list, and
  // the name of the unit that called it.
  EXPECT_EQ(m.nb_maille_densite, 4);
  EXPECT_EQ(m.unite_appelante, "unit1");
  EXPECT_TRUE(shown_window(w.Form70));
}

}  // namespace
