// The cell-transformation window through its controls: the named matrices on
// known cells (against the metric tensor), a typed matrix, the refusals, and
// "Replace" and "Add" on the main candidate list.
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include "analysis/cell_transformation_window.h"
#include "controls/color95_button.h"
#include "controls/string_grid.h"
#include "core/errors.h"
#include "mainwindow/main_window.h"
#include "tests/analysis_windows/window_test_support.h"
#include "tests/support/metric.h"

namespace aw {
namespace {

metric::Cell to_metric(const Cell& c) { return {c[1], c[2], c[3], c[4], c[5], c[6]}; }

double number(const QLineEdit* e) { return text_to_real(trim(e->text().toStdString())); }

// Types into a grid cell: double click, the text (no Enter: the next cell or
// "Transform" takes it).
void type_cell(TStringGrid* g, int col, int row, const QString& text) {
  const QRect r = g->visualRect(g->model()->index(row, col));
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
  QWidget* editor = QApplication::focusWidget();
  ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
  static_cast<QLineEdit*>(editor)->selectAll();
  QTest::keyClick(editor, Qt::Key_Delete);
  QTest::keyClicks(editor, text);
}

void type_matrix(TStringGrid* g, const metric::Mat& rows) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) type_cell(g, c, r, QString::number(rows[r][c]));
}

class Transformation : public AnalysisWindows {
 protected:
  Tfsupercell& t() { return *w.fsupercell; }
  // The window opened on this cell from another window, as its openers do.
  void open_on(const Cell& start) {
    bring_up(other_window());
    m.maille = start;
    cherche_systeme(m);
    bring_up(&t());
  }
  void expect_transformed(const metric::Cell& want, double tol_length = 2e-4) {
    const double got[6] = {number(t().Edit16), number(t().Edit17), number(t().Edit18),
                           number(t().Edit19), number(t().Edit20), number(t().Edit21)};
    const double exp[6] = {want.a, want.b, want.c, want.alpha, want.beta, want.gamma};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], exp[i], i < 3 ? tol_length : 1.1e-2) << i;
  }
  // The initial boxes take the cell the transformed boxes show.
  void transformed_to_initial() {
    QLineEdit* from[6] = {t().Edit16, t().Edit17, t().Edit18, t().Edit19, t().Edit20, t().Edit21};
    QLineEdit* to[6] = {t().Edit10, t().Edit11, t().Edit12, t().Edit13, t().Edit14, t().Edit15};
    for (int i = 0; i < 6; ++i) type(to[i], from[i]->text());
    leave(t().Edit15);
  }
};

TEST_F(Transformation, ActivationShowsTheCurrentCellAndTheIdentity) {
  open_on(cell(5.4321, 7.1234, 9.8765));
  EXPECT_EQ(t().Edit10->text(), "  5.4321");
  EXPECT_EQ(t().Edit13->text(), "   90.00");
  EXPECT_EQ(t().Edit1->text(), "    382.17");
  EXPECT_EQ(t().Label16->text(), "Orthorhombic");
  EXPECT_EQ(t().RadioGroup1->item_index(), 0);
  for (TRadioGroup* g : {t().RadioGroup2, t().RadioGroup3, t().RadioGroup4, t().RadioGroup5})
    EXPECT_EQ(g->item_index(), -1);
  EXPECT_EQ(t().StringGrid1->cells(0, 0), "  1.0000");
  EXPECT_EQ(t().StringGrid1->cells(1, 0), "  0.0000");
  EXPECT_TRUE(t().Edit16->text().isEmpty());
  EXPECT_FALSE(t().Label17->isVisible());
}

// Each named matrix on a cell whose transformed cell the metric tensor gives.
TEST_F(Transformation, NamedMatricesOnKnownCells) {
  struct Case {
    const char* name;
    Cell start;
    int group;  // 1..5
    int item;   // 0-based
    metric::Mat rows;  // as the grid shows them
    double ratio;
    const char* initial;
    const char* transformed;
  };
  const Case cases[] = {
      {"cab", cell(5, 7, 9), 1, 1, {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}, 1, "Orthorhombic", "Orthorhombic"},
      {"P->C hexagonal", cell(4, 4, 6, 90, 90, 120), 2, 2, {{{1, 1, 0}, {1, -1, 0}, {0, 0, 1}}}, 2, "Hexagonal",
       "Orthorhombic"},
      {"F->P cube", cell(4, 4, 4), 3, 4, {{{0, 0.5, 0.5}, {0.5, 0, 0.5}, {0.5, 0.5, 0}}}, 0.25, "Cubic",
       "Trigonal"},
      {"H->R", cell(5, 5, 12, 90, 90, 120), 4, 0,
       {{{0.66667, 0.33333, 0.33333}, {-0.33333, 0.33333, 0.33333}, {-0.33333, -0.66666, 0.33333}}}, 1.0 / 3,
       "Hexagonal", "Trigonal"},
      {"O->R", cell(5, 5, 12, 90, 90, 120), 5, 0, {{{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}}, 1, "Hexagonal",
       "Hexagonal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open_on(c.start);
    TRadioGroup* groups[5] = {t().RadioGroup1, t().RadioGroup2, t().RadioGroup3, t().RadioGroup4, t().RadioGroup5};
    pick(groups[c.group - 1], c.item);
    for (TRadioGroup* g : groups)
      if (g != groups[c.group - 1]) EXPECT_EQ(g->item_index(), -1);
    click(t().Color95Button1);
    const metric::Cell want = metric::transform(c.rows, to_metric(c.start));
    expect_transformed(want);
    EXPECT_NEAR(number(t().Edit2), metric::volume(want), 0.011);
    EXPECT_NEAR(number(t().Edit3), c.ratio, 0.006);
    EXPECT_EQ(t().Label16->text().toStdString(), c.initial);
    EXPECT_TRUE(t().Label17->isVisible());
    EXPECT_EQ(t().Label17->text().toStdString(), c.transformed);
    t().hide();
  }
  EXPECT_TRUE(io.errors().empty());
}

// There and back, through the boxes' digits: P->C then C->P on a monoclinic
// cell turns beta over; R->H undoes H->R to the precision of the digits shown.
TEST_F(Transformation, ThereAndBack) {
  const Cell mono = cell(5, 6, 7, 90, 100, 90);
  open_on(mono);
  pick(t().RadioGroup2, 2);
  click(t().Color95Button1);
  transformed_to_initial();
  pick(t().RadioGroup3, 2);
  click(t().Color95Button1);
  expect_transformed({5, 6, 7, 90, 80, 90}, 5e-4);
  EXPECT_NEAR(number(t().Edit3), 0.5, 1e-3);
  t().hide();

  open_on(cell(5, 5, 12, 90, 90, 120));
  pick(t().RadioGroup4, 0);
  click(t().Color95Button1);
  transformed_to_initial();
  pick(t().RadioGroup4, 1);
  click(t().Color95Button1);
  expect_transformed({5, 5, 12, 90, 90, 120}, 5e-4);
  EXPECT_NEAR(number(t().Edit3), 3, 2e-3);
  EXPECT_EQ(t().Label17->text(), "Hexagonal");
}

TEST_F(Transformation, TypedMatrix) {
  open_on(cell(5, 6, 7, 90, 100, 90));
  type_matrix(t().StringGrid1, {{{1, 0, 1}, {0, 1, 0}, {-1, 0, 0}}});
  click(t().Color95Button1);
  expect_transformed(metric::transform({{{1, 0, 1}, {0, 1, 0}, {-1, 0, 0}}}, to_metric(cell(5, 6, 7, 90, 100, 90))));
  EXPECT_NEAR(number(t().Edit3), 1, 1e-3);
  EXPECT_TRUE(io.errors().empty());
}

TEST_F(Transformation, RefusalsChangeNothing) {
  const Cell start = cell(5, 6, 7);
  open_on(start);
  pick(t().RadioGroup2, 2);
  click(t().Color95Button1);
  const QString shown = t().Edit17->text();
  ASSERT_FALSE(shown.isEmpty());

  // Coplanar rows: refused, the transformed cell stays.
  type_matrix(t().StringGrid1, {{{1, 0, 0}, {0, 1, 0}, {1, 1, 0}}});
  click(t().Color95Button1);
  EXPECT_EQ(io.script.last_message(), kMessageCoplanaire);
  EXPECT_EQ(t().Edit17->text(), shown);
  EXPECT_EQ(m.maille, start);

  // An empty grid cell.
  type_cell(t().StringGrid1, 2, 1, "");
  click(t().Color95Button1);
  EXPECT_EQ(io.script.last_message(), "Read Error in 2,3");
  EXPECT_EQ(t().Edit17->text(), shown);

  // An impossible initial cell is refused before it is stored.
  pick(t().RadioGroup1, 0);
  for (QLineEdit* e : {t().Edit13, t().Edit14, t().Edit15}) type(e, "120");
  click(t().Color95Button1);
  EXPECT_EQ(io.script.last_message(), kMessageCoplanaire);
  EXPECT_EQ(m.maille, start);
  type(t().Edit11, "x");
  click(t().Color95Button1);
  EXPECT_EQ(io.script.last_message(), "Error on b");
  EXPECT_EQ(m.maille, start);
  EXPECT_TRUE(t().Edit16->text().isEmpty());
}

// Leaving gamma with another cell empties the transformed cell, so that
// "Replace" writes only what comes from the cell shown; leaving it unchanged keeps it.
TEST_F(Transformation, EditingTheInitialCellDropsTheTransformedCell) {
  open_on(cell(5, 6, 7));
  pick(t().RadioGroup2, 2);
  click(t().Color95Button1);
  QTest::mouseClick(t().Edit15, Qt::LeftButton);
  leave(t().Edit15);
  EXPECT_FALSE(t().Edit16->text().isEmpty());
  type(t().Edit10, "5.5");
  QTest::mouseClick(t().Edit15, Qt::LeftButton);
  leave(t().Edit15);
  EXPECT_NEAR(m.maille[1], 5.5, 1e-12);
  EXPECT_EQ(t().Edit1->text(), "    231.00");
  for (QLineEdit* e : {t().Edit16, t().Edit17, t().Edit18, t().Edit19, t().Edit20, t().Edit21, t().Edit2, t().Edit3})
    EXPECT_TRUE(e->text().isEmpty());
  EXPECT_FALSE(t().Label17->isVisible());
  const int beeps = io.script.beeps;
  click(t().BitBtn2);
  EXPECT_EQ(io.script.last_message(), kMessagePasDeTransformee);
  EXPECT_EQ(io.script.beeps, beeps + 1);
}

class TransformationList : public Transformation {
 protected:
  void SetUp() override {
    Transformation::SetUp();
    candidates({with_system(candidate(1, cell(4, 5, 6), 20, 123.45)), with_system(candidate(2, cell(50, 60, 70), 18, 25.6, 1.5))});
  }
};

// b' of 120 Å takes two decimals, as in "Add"; the record follows its line.
TEST_F(TransformationList, ReplaceWritesTheSelectedCandidate) {
  choisit_candidat(m, 2);
  open_on(cell(50, 60, 70));
  type_matrix(t().StringGrid1, {{{1, 0, 0}, {0, 2, 0}, {0, 0, 1}}});
  click(t().Color95Button1);
  click(t().BitBtn2);
  const std::string want = "   2 18   25.60 3.00  50.000 120.00 70.000  90.00  90.00  90.00   420000";
  EXPECT_EQ(ligne_liste(m, 2), want);
  EXPECT_EQ(m.solutions[2].ligne.str(), want);
  EXPECT_NEAR(m.solutions[2].maille[2], 120, 1e-3);
  EXPECT_NEAR(m.maille[2], 120, 1e-3);
  EXPECT_EQ(m.solutions[2].systeme, "ORTH");
  EXPECT_EQ(m.solutions[2].num_systeme, 3);
  EXPECT_NEAR(m.solutions[2].v_v1, 3, 1e-9);
  EXPECT_EQ(m.nb_solutions, 2);
  EXPECT_EQ(m.ligne_candidat_choisie, 2);
  EXPECT_EQ(w.form1->Label56->text(), "List modified by Cell Transf.");
  EXPECT_TRUE(t().isVisible());
  // The main list shows it, selected, and it is the current cell.
  EXPECT_EQ(lines_of(w.form1->listbox4), lignes_liste(m));
  EXPECT_EQ(w.form1->listbox4->currentRow(), 2);
  EXPECT_EQ(m.maille_depart, m.maille);
  EXPECT_EQ(w.form1->edit2->text().trimmed(), "120.0000");
  ValeursCandidat v;
  EXPECT_TRUE(lit_ligne_candidat(want, v));
}

TEST_F(TransformationList, AddPutsTheCellFirstAndSelectsIt) {
  choisit_candidat(m, 2);
  open_on(cell(50, 60, 70));
  pick(t().RadioGroup2, 3);
  click(t().Color95Button1);
  click(t().BitBtn4);
  ASSERT_EQ(m.nb_solutions, 3);
  EXPECT_EQ(ligne_liste(m, 1).substr(0, 21), "   0 18   25.60 3.00 ");
  EXPECT_EQ(m.solutions[1].nb, 0);
  EXPECT_EQ(m.solutions[1].fom, 25.6);
  EXPECT_EQ(ligne_liste(m, 3), with_system(candidate(2, cell(50, 60, 70), 18, 25.6, 1.5)).ligne.str());
  EXPECT_EQ(m.ligne_candidat_choisie, 1);
  EXPECT_EQ(w.form1->Label56->text(), "List modified by Cell Transf.");
  EXPECT_FALSE(t().isVisible());
  EXPECT_EQ(lines_of(w.form1->listbox4), lignes_liste(m));
  EXPECT_EQ(w.form1->listbox4->currentRow(), 1);
  ValeursCandidat added;
  ASSERT_TRUE(lit_ligne_candidat(ligne_liste(m, 1), added));
  EXPECT_EQ(m.maille, added.maille);  // the new cell is the current one
}

TEST_F(TransformationList, ReplaceAndAddNeedACandidateAndRoom) {
  open_on(cell(4, 5, 6));
  pick(t().RadioGroup2, 2);
  click(t().Color95Button1);
  choisit_candidat(m, 0);  // the header
  for (QPushButton* b : {t().BitBtn2, t().BitBtn4}) {
    click(b);
    EXPECT_EQ(io.script.last_message(), "No selected cell in the summary list");
  }
  EXPECT_EQ(m.nb_solutions, 2);

  std::vector<solution> full(kMaxSolutions, with_system(candidate(1, cell(4, 5, 6), 20, 10)));
  candidates(full);
  const Cell before = m.maille;
  EXPECT_THROW(t().ok_add(), RuntimeError);
  EXPECT_EQ(m.nb_solutions, kMaxSolutions);
  EXPECT_EQ(m.maille, before);
  t().ok_replace();  // a full list still takes a replacement
  EXPECT_NEAR(m.solutions[1].maille[1], std::sqrt(41.0), 1e-4);
}

// The TrueCell and Lepage windows hide "Replace"; the main window shows it again.
TEST_F(TransformationList, ReplaceComesBackWhenTheMainWindowIsActive) {
  open_on(cell(4, 5, 6));
  t().BitBtn2->hide();
  bring_up(other_window());
  bring_up(&t());
  EXPECT_FALSE(t().BitBtn2->isVisible());
  bring_up_main(w.form1.get());
  bring_up(&t());
  EXPECT_TRUE(t().BitBtn2->isVisible());
}

}  // namespace
}  // namespace aw
