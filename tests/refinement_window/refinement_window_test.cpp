// The "Cell refinement" tab driven through its controls, from a candidate
// picked in the list to "Replace" and "Restore", against the cell and zero
// shift the peaks were made from.
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>

#include "controls/color95_button.h"
#include "controls/radio_group.h"
#include "core/text.h"
#include "mainwindow/excel_window.h"
#include "tests/candidate_window/window_fixture.h"

namespace {

using namespace window_test;

constexpr double kZero = 0.04;  // 2θ degrees
const oracle::Cell kStart{5.104, 6.196, 7.305, 90, 90, 90};

class RefinementTab : public WindowsOnTables {
 protected:
  // Peaks with the zero term, a summary of the starting cell opened and its
  // line picked: every peak is paired.
  void start(bool displacement = false) {
    // The order matters: the peaks have to be loaded before the candidate is picked, because the
    // pick pairs the calculated lines with them.
    load_peaks(kZero, displacement);
    open_candidates(write_summary("start.sum", {summary_line(20, 88.5, 1.0, kStart)}));
    // A failed ASSERT leaves only this helper, not the test that called it; the test then goes on
    // with whatever state was reached.
    ASSERT_EQ(m.nb_indexees, m.nb_pics);
    f().PageControl1->setCurrentWidget(f().TabSheet4);
  }
  // "To refine" for the zero, then the model in the panel it opens.
  void refine_zero(int model) {
    // Ticking the box opens the panel, and its button closes it again. Item 0 is the constant
    // shift and item 1 sample displacement, which the model stores as mode_decalage 1 and 2.
    click(f().CheckBox7);
    ASSERT_FALSE(f().Panel10->isHidden());
    click(f().RadioGroup2->item(model));
    click(f().BitBtn17);
    EXPECT_TRUE(f().Panel10->isHidden());
  }
  void run() { click_button("Color95Button10"); }
  QLineEdit* box(const char* name) { return named<QLineEdit>(name); }
  // Reads the number as displayed, rounding included, so comparisons with the model's doubles need
  // a tolerance.
  double value(const char* name) { return number(box(name)->text()); }
  // The model's arrays count from 1, so the range starts at element 1. The result is a copy and
  // can be compared after a later click has changed the peaks.
  std::vector<double> peaks_now() const { return {&m.pic_2theta[1], &m.pic_2theta[1] + m.nb_pics}; }
  std::vector<double> peaks_read() const { return {&m.pic_2theta_lu[1], &m.pic_2theta_lu[1] + m.nb_pics}; }
};

TEST_F(RefinementTab, RunRecoversTheCellAndTheConstantZeroShift) {
  start();
  EXPECT_TRUE(f().CheckBox1->isChecked() && f().CheckBox2->isChecked() && f().CheckBox3->isChecked());
  EXPECT_FALSE(f().CheckBox4->isEnabled());
  refine_zero(0);
  EXPECT_EQ(m.mode_decalage, 1);
  EXPECT_EQ(f().Label34->text(), "2Δθ");
  run();
  ASSERT_TRUE(io.errors().empty()) << io.errors().front();
  ASSERT_TRUE(io.script.warnings().empty());

  // The observed angles reach the engine as 10:4 texts: a few 1e-5 Å.
  EXPECT_NEAR(value("Edit14"), kTrueCell.a, 3e-4);
  EXPECT_NEAR(value("Edit15"), kTrueCell.b, 3e-4);
  EXPECT_NEAR(value("Edit16"), kTrueCell.c, 3e-4);
  EXPECT_NEAR(value("Edit17"), 90, 1e-9);
  EXPECT_NEAR(value("Edit32"), kZero, 2e-3);
  EXPECT_FALSE(box("Edit33")->text().trimmed().isEmpty());
  // The wavelength was not refined, so its box has to show the starting value and not merely one
  // close to it.
  EXPECT_NEAR(value("Edit35"), kLambda, 1e-9);
  // With three right angles the volume is the plain product, 5.104 · 6.196 · 7.305 = 231.02 Å³ for
  // the starting cell. The second box does the same for the refined one.
  EXPECT_NEAR(value("Edit44"), kStart.a * kStart.b * kStart.c, 0.01);
  EXPECT_NEAR(value("Edit45"), kTrueCell.a * kTrueCell.b * kTrueCell.c, 0.02);
  for (const char* b : {"Color95Button13", "Color95Button17", "Color95Button18"})
    EXPECT_FALSE(named<QWidget>(b)->isHidden()) << b;

  // Both tables: one row a pair; after the run each observed angle less the zero
  // meets its calculated angle.
  const int n = m.nb_indexees;
  // Row 0 holds the headings, so pair n stands in row n.
  EXPECT_EQ(f().StringGrid8->cells(0, n).trimmed().toInt(), n);
  EXPECT_EQ(f().StringGrid6->cells(0, 0), "No.");
  EXPECT_EQ(f().StringGrid6->cells(2, 0), "2TObs-shift");
  for (int i = 1; i <= n; ++i) {
    // Both sides come from rounded texts or single precision, which the tolerance has to cover. It
    // is still far below the zero of 0.04, so an uncorrected angle would fail.
    EXPECT_NEAR(number(f().StringGrid6->cells(2, i)), m.ind_obs[i] - value("Edit32"), 1.5e-3) << i;
    EXPECT_NEAR(number(f().StringGrid6->cells(4, i)), 0, 1e-3) << i;
  }
  // Nothing may stand below the last pair.
  EXPECT_TRUE(f().StringGrid6->cells(0, n + 1).isEmpty());
  // edit40 is the misfit of the starting cell and edit41 that of the refined one. The ratio shows
  // a real gain, and the limit below it that the fit is close in absolute terms.
  EXPECT_GT(value("edit40"), 10 * value("edit41"));
  EXPECT_LT(value("edit41"), 1e-3);

  // A row picked in a table is the row marked.
  click_cell(f().StringGrid8, 2, 3);
  // Both tables list the pairs in the same order, so a single row number in the model serves for
  // the two.
  EXPECT_EQ(m.ligne_affinement_choisie, 3);
  EXPECT_EQ(f().StringGrid6->cells(0, 3).trimmed(), "3");
}

TEST_F(RefinementTab, SampleDisplacementCorrectsEachAngleByItsCosine) {
  start(true);
  refine_zero(1);
  EXPECT_EQ(m.mode_decalage, 2);
  EXPECT_EQ(f().Label34->text(), "e/R(°)");
  run();
  ASSERT_TRUE(io.errors().empty());
  EXPECT_NEAR(value("Edit14"), kTrueCell.a, 3e-4);
  EXPECT_NEAR(value("Edit32"), kZero, 2e-3);
  for (int i = 1; i <= m.nb_indexees; ++i) {
    const double obs = m.ind_obs[i];
    // At 2θ = 60 the cosine makes the correction 0.0346 instead of 0.04. That gap of 0.005 is
    // wider than the tolerance, so a constant shift would not pass at such an angle.
    EXPECT_NEAR(number(f().StringGrid6->cells(2, i)), obs - std::cos(oracle::rad(obs / 2)) * value("Edit32"), 1.5e-3);
  }
}

TEST_F(RefinementTab, ReplaceActsOnceOnTheLastRunAndRestoreGoesBack) {
  start();
  // Kept for the end of the test, where Restore has to bring back this very cell.
  const Cell candidate = m.maille;
  // Before any run "Replace" does nothing.
  click_button("Color95Button11");
  EXPECT_EQ(m.maille, candidate);
  EXPECT_EQ(m.nb_indexees, m.nb_pics);

  refine_zero(0);
  run();
  // Zero and refined cell are copied before the click, so the checks compare with the run's values
  // and not with what Replace leaves in the model.
  const double zero = m.parametres_affi[1];
  const Cell refined = m.maille_affinee;
  click_button("Color95Button11");
  EXPECT_EQ(m.maille, refined);  // whole, not the box texts
  // Measured from the angles as read from the peaks, which Replace leaves alone. Restore depends
  // on them.
  for (int i = 1; i <= m.nb_pics; ++i) EXPECT_DOUBLE_EQ(m.pic_2theta[i], m.pic_2theta_lu[i] - zero) << i;
  EXPECT_EQ(m.nb_indexees, 0);
  EXPECT_EQ(number(box("Edit29")->text()), 0);
  EXPECT_NEAR(value("Edit8"), refined[1], 1e-4);
  EXPECT_TRUE(f().StringGrid6->cells(0, 1).isEmpty());
  EXPECT_TRUE(f().StringGrid8->cells(0, 1).isEmpty());
  // The report and spreadsheet buttons go with the pairs, while the third button, which prints,
  // remains.
  EXPECT_TRUE(named<QWidget>("Color95Button13")->isHidden());
  EXPECT_TRUE(named<QWidget>("Color95Button17")->isHidden());
  EXPECT_FALSE(named<QWidget>("Color95Button18")->isHidden());
  EXPECT_EQ(f().PageControl1->currentWidget(), f().TabSheet4);
  // The calculated lines have to exist again for the new cell, since the next pairing draws on
  // them.
  EXPECT_GT(m.nb_raies_calc, 0);

  // Twice: nothing more.
  const std::vector<double> once = peaks_now();
  // Without a guard this click would lower each peak by the zero a second time.
  click_button("Color95Button11");
  EXPECT_EQ(peaks_now(), once);
  EXPECT_EQ(m.maille, refined);

  // A new pairing, a run: the zero is in the peaks already and is not applied again.
  f().PageControl1->setCurrentWidget(f().TabSheet3);
  click_button("Color95Button9");
  ASSERT_EQ(m.nb_indexees, m.nb_pics);
  f().PageControl1->setCurrentWidget(f().TabSheet4);
  run();
  // The peaks already carry the correction, so a fresh fit finds almost no shift left. A value
  // near 0.04 would mean that the pairing still used the angles as read.
  EXPECT_NEAR(value("Edit32"), 0, 2e-3);
  // After a new pairing the run is stale: "Replace" does nothing.
  const Cell second = m.maille;
  f().PageControl1->setCurrentWidget(f().TabSheet3);
  click_button("Color95Button9");
  click_button("Color95Button11");
  EXPECT_EQ(m.maille, second);
  EXPECT_EQ(peaks_now(), once);

  click_button("Color95Button12");  // Restore
  // Back past both runs to the cell of the picked candidate, not to the state before the last
  // click. The pairs belonged to other angles and are dropped.
  EXPECT_EQ(m.maille, candidate);
  EXPECT_EQ(peaks_now(), peaks_read());
  EXPECT_EQ(m.nb_indexees, 0);
  EXPECT_DOUBLE_EQ(m.lambda, kLambda);
  EXPECT_NEAR(value("Edit8"), kStart.a, 1e-9);
}

TEST_F(RefinementTab, AFailedRunChangesNothing) {
  start();
  // Only h00 pairs: b and c cannot be refined.
  m.nb_indexees = 4;
  for (int i = 1; i <= 4; ++i) {
    // Four pairs for the three lengths pass the count check, so it is the engine that has to give
    // up on them.
    m.ind_h[i] = static_cast<int16_t>(i);
    m.ind_k[i] = m.ind_l[i] = 0;
    m.ind_obs[i] = static_cast<single>(oracle::two_theta(kTrueCell, {i, 0, 0}, kLambda));
    m.ind_calc[i] = static_cast<single>(oracle::two_theta(kStart, {i, 0, 0}, kLambda));
  }
  // The pairs were written straight into the model, so the window has to be told to show them.
  f().affiche_selection();
  const Cell before = m.maille;
  run();
  // Either channel will do: the test asks that the user is told, not how.
  EXPECT_FALSE(io.script.warnings().empty() && io.errors().empty());
  EXPECT_EQ(m.maille, before);
  EXPECT_FALSE(m.affinement_fait);
  EXPECT_TRUE(box("Edit14")->text().isEmpty());
  EXPECT_TRUE(f().StringGrid6->cells(0, 1).isEmpty());
  // The table of the pairs before refinement stays filled; only the one for results is empty.
  EXPECT_EQ(f().StringGrid8->cells(1, 4).simplified(), "4 0 0");
  click_button("Color95Button11");
  EXPECT_EQ(m.maille, before);
  EXPECT_EQ(m.nb_indexees, 4);

  // More parameters than pairs allow: refused before the engine.
  for (QCheckBox* c : {f().CheckBox7, f().CheckBox8}) c->setChecked(true);
  // Three pairs do not exceed even the three lengths, let alone the lengths with two more
  // parameters ticked.
  m.nb_indexees = 3;
  run();
  EXPECT_EQ(io.errors().back(), "Nb of selected reflections too low");
  EXPECT_EQ(m.maille, before);
}

TEST_F(RefinementTab, ANewWavelengthLeavingItsBoxRecomputesThePairs) {
  start();
  refine_zero(0);
  run();
  ASSERT_FALSE(box("Edit14")->text().isEmpty());
  // The new wavelength counts once the box is left. It goes to the model, to the other wavelength
  // box and into the calculated angles of the pairs.
  type(box("Edit34"), "1.54178");
  EXPECT_DOUBLE_EQ(m.lambda, 1.54178);
  EXPECT_EQ(box("edit7")->text().trimmed(), "1.54178");
  // Computed with the starting cell: the run was never put in place by Replace, so its refined
  // cell must not enter here.
  for (int i = 1; i <= m.nb_indexees; ++i)
    EXPECT_NEAR(m.ind_calc[i], oracle::two_theta(kStart, {m.ind_h[i], m.ind_k[i], m.ind_l[i]}, 1.54178), 1e-3) << i;
  EXPECT_NEAR(number(f().StringGrid8->cells(4, 1)), m.ind_calc[1], 1e-3);
  EXPECT_TRUE(box("Edit14")->text().isEmpty());
  EXPECT_TRUE(f().StringGrid6->cells(0, 1).isEmpty());
  EXPECT_EQ(f().PageControl1->currentWidget(), f().TabSheet4);
  click_button("Color95Button11");  // the run was for the old wavelength
  // A Replace that had worked would have emptied the pairs, so a full count shows that the stale
  // run was refused.
  EXPECT_EQ(m.nb_indexees, m.nb_pics);

  // Zero serves as a marker that any recomputation would overwrite.
  m.ind_calc[1] = 0;  // the same wavelength again recomputes nothing
  type(box("Edit34"), "1.54178");
  EXPECT_EQ(m.ind_calc[1], 0);
  // A decimal comma is refused with an error, and the last good wavelength stays in the model.
  type(box("Edit34"), "1,5");
  EXPECT_EQ(io.errors().back(), "Error on Lambda!");
  EXPECT_DOUBLE_EQ(m.lambda, 1.54178);
}

TEST_F(RefinementTab, TheThetaSwitchShowsTheRunAndTheEntryGridHalved) {
  start();
  refine_zero(0);
  run();
  ASSERT_TRUE(io.errors().empty());
  f().trie_et_affiche_pics();
  const double zero = value("Edit32");
  const double corrected = number(f().StringGrid6->cells(2, 1));
  const double calculated = number(f().StringGrid6->cells(3, 1));
  const double rms = value("edit41");
  // Only the display changes. The model keeps 2θ, so the expected texts are made by halving its
  // values.
  QTest::mouseClick(d().RadioGroup1->item(0), Qt::LeftButton);  // θ
  EXPECT_EQ(f().StringGrid2->cells(0, 0), "Theta");
  EXPECT_EQ(f().StringGrid2->cells(0, 1).toStdString(), format_real(m.pic_2theta[1] / 2, 7, 3));
  EXPECT_EQ(f().StringGrid6->cells(2, 0), "TObs-shift");
  EXPECT_NEAR(number(f().StringGrid6->cells(2, 1)), corrected / 2, 1e-3);
  EXPECT_NEAR(number(f().StringGrid6->cells(3, 1)), calculated / 2, 1e-3);
  EXPECT_NEAR(value("Edit32"), zero / 2, 1e-6);
  // Both figures were rounded on display before being compared, so half of one can differ slightly
  // from the other.
  EXPECT_NEAR(value("edit41"), rms / 2, 2e-5);
  QTest::mouseClick(d().RadioGroup1->item(1), Qt::LeftButton);  // back to 2θ
  EXPECT_EQ(f().StringGrid2->cells(0, 1).toStdString(), format_real(m.pic_2theta[1], 7, 3));
  // The first text has to return unchanged, which would not be sure if the halved and rounded
  // numbers were doubled again.
  EXPECT_NEAR(number(f().StringGrid6->cells(2, 1)), corrected, 1e-9);
  EXPECT_NEAR(value("Edit32"), zero, 1e-9);
}

TEST_F(RefinementTab, ReportAndSpreadsheetComeFromTheRunsFolder) {
  QAction* results = nullptr;
  for (QAction* a : f().findChildren<QAction*>())
    if (a->text() == "Re&sults") results = a;
  ASSERT_NE(results, nullptr);
  // Asked before any run, so there is no report to open and the menu has to say so.
  results->trigger();
  EXPECT_EQ(io.errors().back(), "No results");

  start();
  refine_zero(0);
  run();
  const std::string folder = m.repertoire_courant;  // the summary's folder
  // The current folder is moved after the run. The report opened next still has to come from the
  // folder the run wrote to, which the model remembers separately.
  m.repertoire_courant = dir_.str();                // a later dialog moved it
  click_button("Color95Button13");
  ASSERT_FALSE(io.script.reports.empty());
  EXPECT_EQ(io.script.reports.back(), folder + "/morvix.out");
  EXPECT_NE(dir_.read("Excel.txt").find("Final"), std::string::npos);
  click_button("Color95Button17");
  EXPECT_FALSE(static_cast<QWidget*>(w.fexcel.get())->isHidden());
  // One click gives exactly one print job.
  click_button("Color95Button18");
  EXPECT_EQ(io.printed.size(), 1u);
}

// From a summary file through a pick and a pairing to a refinement and
// "Replace", as a user does it.
TEST_F(RefinementTab, FromPeaksAndASummaryToTheRefinedCell) {
  // The answer to the file dialog is set before the menu entry is triggered, because the dialog
  // asks for it while the action runs.
  io.script.choose_open(write_peak_file("run.dif", kZero));
  menu_action({"&File", "&Open", "&Peaks File", "&Bruker Format (*.dif)"})->trigger();
  ASSERT_TRUE(io.errors().empty()) << io.errors()[0];
  ASSERT_EQ(m.nb_pics, 24);
  open_candidates(write_summary("run.sum", {summary_line(20, 88.5, 1.0, kStart),
                                            summary_line(19, 40.0, 1.0, {5.4321, 5.4321, 5.4321, 90, 90, 90})}));
  // The second candidate is picked first and then the other, so the crystal system has to follow
  // each pick and nothing cubic may remain for the refinement.
  click_row(f().listbox4, 2);
  EXPECT_EQ(m.systeme, "CUBI");
  click_row(f().listbox4, 1);
  EXPECT_EQ(m.systeme, "ORTH");
  f().PageControl1->setCurrentWidget(f().TabSheet3);
  click_button("Color95Button9");
  ASSERT_EQ(m.nb_indexees, m.nb_pics);
  f().PageControl1->setCurrentWidget(f().TabSheet4);
  EXPECT_NEAR(value("Edit8"), kStart.a, 1e-9);
  refine_zero(0);
  run();
  ASSERT_TRUE(io.errors().empty());
  // The engine's exchange files lie in the data folder, whereas the temporary copy of the summary
  // goes to the other one.
  EXPECT_TRUE(std::filesystem::exists(data.file("morvix.inp")));
  EXPECT_TRUE(std::filesystem::exists(data.file("morvix.out")));
  EXPECT_TRUE(std::filesystem::exists(dir_.file("sumfil.tmp")));
  EXPECT_NEAR(value("Edit32"), kZero, 2e-3);

  click_button("Color95Button11");
  // Read from the model and then from the entry box: Replace has to reach both, and the tolerance
  // is the same as for the fit itself.
  EXPECT_NEAR(m.maille[1], kTrueCell.a, 3e-4);
  EXPECT_NEAR(m.maille[2], kTrueCell.b, 3e-4);
  EXPECT_NEAR(m.maille[3], kTrueCell.c, 3e-4);
  EXPECT_NEAR(number(f().edit1->text()), kTrueCell.a, 3e-4);
  for (int i = 1; i <= m.nb_pics; ++i) EXPECT_NEAR(m.pic_2theta[i], m.pic_2theta_lu[i] - kZero, 2e-3);
  // The earlier run does not count as a selection: without a new pairing the launch is refused.
  run();  // Replace took the pairs
  EXPECT_EQ(io.errors().back(), "No selected reflections!");
}

}  // namespace
