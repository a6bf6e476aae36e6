#pragma once
// The analysis windows under test: a scratch start directory with the space-group
// tables, the sixteen windows, scripted ports, and the user's gestures on
// the real controls (click, type, leave a box by Tab, pick a radio item).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/windows.h"
#include "controls/radio_group.h"
#include "core/candidate_lines.h"
#include "core/candidate_list.h"
#include "core/cell_geometry.h"
#include "core/startup.h"
#include "core/text.h"
#include "mainwindow/about_window.h"
#include "mainwindow/main_window.h"
#include "platform/scripted_window_ports.h"
#include "tests/support/app_environment.h"
#include "tests/support/scratch_dir.h"
#include "tests/truecell/truecell_support.h"

namespace aw {

inline Cell make_cell(reel a, reel b, reel c, reel al = 90, reel be = 90, reel ga = 90) {
  Cell x;
  const reel v[6] = {a, b, c, al, be, ga};
  for (int i = 1; i <= 6; ++i) x[i] = v[i - 1];
  return x;
}

// A candidate record with its display line, and its system.
inline solution candidate(int32_t nb, const Cell& cell, int32_t i20, reel fom, reel v_v1 = 1) {
  solution s = tc::candidate(nb, cell, i20, fom, v_v1);
  Cell copy = cell;
  s.systeme = systeme_de_maille(copy, 0.1, 0.005, false);
  s.num_systeme = numero_systeme(s.systeme.str());
  return s;
}

inline std::vector<std::string> list_lines(const QListWidget* l) {
  std::vector<std::string> out;
  for (int i = 0; i < l->count(); ++i) out.push_back(l->item(i)->text().toStdString());
  return out;
}

// Gestures. A window becomes active (as when its opener's button is clicked
// in another window, which then loses the activation).
inline void activate(QWidget* w) {
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  QApplication::processEvents();
}
// The main window: its activation shows the Diagram window, which takes the
// activation at once.
inline void activate_main(QWidget* form1) {
  form1->show();
  form1->activateWindow();
  QTest::qWait(20);
}
inline void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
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

// Scripted ports whose polling point (a long run letting events through) can act.
struct PollingPorts : ScriptedWindowPorts {
  std::function<void()> on_poll;
  int polls = 0;
  void process_events() override {
    ++polls;
    if (on_poll) on_poll();
  }
};

class AnalysisWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path data = std::filesystem::path(ZELKWIN_SOURCE_DIR) / "data";
    for (const char* n : kRequiredStartFiles) {
      const std::filesystem::path table = data / n;
      if (std::filesystem::exists(table))
        std::filesystem::copy_file(table, dir_.path() / n);
      else
        dir_.write(n, "x");
    }
    // An error that reaches the catch point is shown through the scripted ports.
    AppEnvironment::app->set_ports(&io);
    ASSERT_TRUE(create_windows(w, m, io, dir_.str()));
    // Wavelength and range, so that picking a candidate computes its lines.
    m.lambda = 1.54056;
    m.theta2_min = m.theta2_min_initial = 5;
    m.theta2_max = m.theta2_max_initial = 60;
    w.form1->affiche_valeurs_courantes();
  }
  // The pairing tolerance, shown in its boxes as a user's typing leaves it.
  void tolerance(reel t) {
    m.tolerance_angulaire = t;
    w.form1->affiche_tolerance();
  }
  void TearDown() override {
    for (QWidget* x : w.all())
      if (x) x->hide();
    AppEnvironment::app->set_ports(nullptr);
  }
  // A window of ours with no refresh of its own, to switch the activation from.
  QWidget* other_window() const { return w.fabout.get(); }
  // The main candidate list with these records and their lines, shown; line 1 selected.
  void candidates(const std::vector<solution>& records) {
    std::vector<std::string> lines;
    for (const solution& s : records) lines.push_back(s.ligne.str());
    remplace_liste(m, records, lines);
    w.form1->affiche_liste_candidats();
  }

  ScratchDir dir_{"zelkwin_aw"};
  Model m;
  PollingPorts io;
  Windows w;
};

}  // namespace aw
