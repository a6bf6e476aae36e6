// The analysis windows refresh themselves when the focus comes to them from
// another of our windows, and not when it comes back from a message box; a
// refresh that fails shows its error and the program goes on. The focus moves
// for real, so the windows hear it through the application's focus signal.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>

#include "analysis/best_solution_window.h"
#include "analysis/best_space_group_window.h"
#include "analysis/found_cells_window.h"
#include "analysis/lepage_window.h"
#include "analysis/result_sort_window.h"
#include "analysis/truecell_window.h"
#include "core/result_lines.h"
#include "core/text.h"
#include "tests/analysis_windows/window_fixture.h"

namespace aw {
namespace {

class Activation : public SearchWindows {
 protected:
  void SetUp() override {
    SearchWindows::SetUp();
    list({candidate(1, cell(5.1, 6.3, 7.7)), candidate(2, cell(4.2, 4.2, 9.9))});
    peaks({20.0, 25.0, 30.0});
    w.all()[1]->show();  // the Diagram window, visible from the start
  }
  void TearDown() override {
    for (QWidget* x : w.all())
      if (x) x->hide();
    SearchWindows::TearDown();
  }

  // The window takes the focus, as a click on it would give it.
  static void focus(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << window->objectName().toStdString();
    QApplication::processEvents();
  }
  // A message box of the window opens and closes: the focus comes back to the window.
  static void box_over(QWidget* window) {
    QMessageBox box(QMessageBox::Information, "Zelkwin", "Notice");
    focus(&box);
    box.hide();
    focus(window);
  }
};

struct Case {
  const char* window;
  std::function<QWidget*(Windows&)> get;
  // Puts something in the window that its refresh replaces.
  std::function<void(Windows&, Model&)> spoil;
  std::function<bool(Windows&, Model&)> refreshed;
};

std::vector<Case> cases() {
  return {
      {"Tfbest_space", [](Windows& w) -> QWidget* { return w.fbest_space.get(); },
       [](Windows& w, Model&) { w.fbest_space->Edit2->setText("77"); },
       [](Windows& w, Model&) { return w.fbest_space->Edit2->text() != "77"; }},
      {"Tfbest_sol", [](Windows& w) -> QWidget* { return w.fbest_sol.get(); },
       [](Windows& w, Model&) { w.fbest_sol->Edit8->setText("77"); },
       [](Windows& w, Model& m) { return w.fbest_sol->Edit8->text() == QString::number(m.nb_pics); }},
      {"Tfbsol_sort", [](Windows& w) -> QWidget* { return w.fbsol_sort.get(); },
       [](Windows& w, Model&) {
         ScanRecord r;
         r.entry = "P222";
         r.setting = 1;
         r.sigma = 0.25;
         r.checked = 12;
         r.calc = 40;
         const std::string line = pad_right(format_int(1, 4) + "  12   30.00  1.00", 72);
         ResultSort& s = w.fbsol_sort->resultats;
         s.lines = {kEnteteResultats, ligne_resultat(prefixe_resultat(line, "ORTH", r.entry), suite_resultat("ORTH", r), true)};
         s.nb_lignes_tri = 1;
         s.table_tri.clear();
       },
       [](Windows& w, Model&) {
         const ResultSort& s = w.fbsol_sort->resultats;
         return !s.table_tri.empty() && s.table_tri.front().checked == 12;
       }},
      {"Tftruecell", [](Windows& w) -> QWidget* { return w.ftruecell.get(); },
       [](Windows& w, Model&) { w.ftruecell->ListBox1->clear(); },
       [](Windows& w, Model& m) {
         return w.ftruecell->ListBox1->count() == m.nb_solutions + 1 && w.ftruecell->ListBox1->currentRow() == 1;
       }},
      {"Tfsupple", [](Windows& w) -> QWidget* { return w.fsupple.get(); },
       [](Windows& w, Model&) { w.fsupple->Edit8->setText("77"); },
       [](Windows& w, Model& m) { return w.fsupple->Edit8->text() == QString::number(m.nb_pics); }},
      {"Tflepage", [](Windows& w) -> QWidget* { return w.flepage.get(); },
       [](Windows& w, Model&) { w.flepage->ListBox1->clear(); },
       [](Windows& w, Model& m) {
         return w.flepage->ListBox1->count() == m.nb_solutions + 1 && w.flepage->ListBox1->currentRow() == 1;
       }},
  };
}

TEST_F(Activation, FromAnotherOfOurWindowsRefreshesBackFromABoxDoesNot) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.window);
    QWidget* window = c.get(w);
    ASSERT_NE(window, nullptr);
    focus(w.all()[0]);
    c.spoil(w, m);
    focus(window);
    EXPECT_TRUE(c.refreshed(w, m)) << "coming from the main window";

    c.spoil(w, m);
    box_over(window);
    EXPECT_FALSE(c.refreshed(w, m)) << "back from a box";

    focus(w.all()[1]);
    focus(window);
    EXPECT_TRUE(c.refreshed(w, m)) << "coming from the Diagram window";
    window->hide();
  }
  EXPECT_TRUE(io.script.errors().empty());
}

TEST_F(Activation, BestBringsAnOpenFoundCellsWindowBackAndItRefreshes) {
  Tfsupple& s = *w.fsupple;
  for (QWidget* search : {static_cast<QWidget*>(w.ftruecell.get()), static_cast<QWidget*>(w.flepage.get())}) {
    SCOPED_TRACE(search->objectName().toStdString());
    focus(&s);
    focus(search);  // the found-cells window stays open behind
    s.Edit8->setText("77");
    auto* best = search->findChild<QAbstractButton*>("Color95Button1");
    best->show();
    click(best);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    EXPECT_EQ(s.Edit8->text(), QString::number(m.nb_pics));
  }
}

TEST_F(Activation, ARefreshThatFailsShowsItsErrorAndTheProgramGoesOn) {
  focus(w.all()[0]);
  const int32_t count = m.nb_solutions;
  m.nb_solutions = kMaxSolutions + 1;  // a count past the table: its copy cannot be read
  focus(w.ftruecell.get());
  ASSERT_EQ(io.script.errors(), std::vector<std::string>{"Range check error"});
  m.nb_solutions = count;
  focus(w.all()[0]);
  focus(w.ftruecell.get());
  EXPECT_EQ(w.ftruecell->ListBox1->count(), count + 1);
}

}  // namespace
}  // namespace aw
