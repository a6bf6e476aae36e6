#pragma once
// The cell-transformation, density and sort windows under test: the search
// windows' fixture with the wavelength and range shown in the main window, the
// main candidate list shown, and the user's gestures on the real controls
// (a window brought to the front, click, type, leave a box by Tab, a radio item).
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>

#include "controls/radio_group.h"
#include "core/candidate_lines.h"
#include "core/cell_geometry.h"
#include "mainwindow/about_window.h"
#include "mainwindow/main_window.h"
#include "tests/analysis_windows/window_fixture.h"

namespace aw {

// A candidate with the system its cell has.
inline solution with_system(solution s) {
  Cell copy = s.maille;
  s.systeme = systeme_de_maille(copy, 0.1, 0.005, false);
  s.num_systeme = numero_systeme(s.systeme.str());
  return s;
}

// A window brought to the front and active (as when its opener's button is
// clicked in another window, which then loses the activation).
inline void bring_up(QWidget* w) {
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  QApplication::processEvents();
}
// The main window: its activation shows the Diagram window, which takes the
// activation at once.
inline void bring_up_main(QWidget* form1) {
  form1->show();
  form1->activateWindow();
  QTest::qWait(20);
}
// On the item's round box: a click beside a short caption misses the button.
inline void pick(TRadioGroup* g, int item) {
  QRadioButton* b = g->item(item);
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}
// Clicks into the box, replaces its text by typing.
inline void type(QLineEdit* e, const QString& text) {
  QTest::mouseClick(e, Qt::LeftButton);
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Delete);
  QTest::keyClicks(e, text);
}
// Leaves the focused box with Tab.
inline void leave(QWidget* e) { QTest::keyClick(e, Qt::Key_Tab); }

class AnalysisWindows : public SearchWindows {
 protected:
  void SetUp() override {
    SearchWindows::SetUp();
    // Wavelength and range, so that picking a candidate computes its lines.
    m.lambda = 1.54056;
    m.theta2_min = m.theta2_min_initial = 5;
    m.theta2_max = m.theta2_max_initial = 60;
    w.form1->affiche_valeurs_courantes();
  }
  void TearDown() override {
    for (QWidget* x : w.all())
      if (x) x->hide();
    SearchWindows::TearDown();
  }
  // The pairing tolerance, shown in its boxes as a user's typing leaves it.
  void tolerance(reel t) {
    m.tolerance_angulaire = t;
    w.form1->affiche_tolerance();
  }
  // The main candidate list with these records and their lines, shown; line 1 selected.
  void candidates(const std::vector<solution>& records) {
    list(records);
    w.form1->affiche_liste_candidats();
  }
  // A window of ours with no refresh of its own, to switch the activation from.
  QWidget* other_window() const { return w.fabout.get(); }
};

}  // namespace aw
