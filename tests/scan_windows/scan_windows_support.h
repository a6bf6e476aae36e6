#pragma once
// The program's windows in a scratch start directory with the real
// space-group tables, a pattern of a known orthorhombic cell, and candidate
// summaries imported into the main list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/windows.h"
#include "controls/radio_group.h"
#include "core/candidate_list.h"
#include "core/reflections.h"
#include "core/space_group_scan.h"
#include "core/space_groups.h"
#include "core/startup.h"
#include "core/summary_import.h"
#include "mainwindow/main_window.h"
#include "platform/scripted_window_ports.h"
#include "tests/candidates/candidate_test_support.h"
#include "tests/support/app_environment.h"
#include "tests/support/scratch_dir.h"

// Scripted ports whose polling points can act, as a user would between two
// groups of a run (a click on "Abort"). Every polling point lets events
// through, whatever the time, so the counts do not depend on the machine's speed.
struct RunPorts : ScriptedWindowPorts {
  std::function<void(int)> at_events;  // with the number of the polling point
  int events = 0;
  int poll_interval_ms() const override { return 0; }
  void process_events() override {
    ++events;
    if (at_events) at_events(events);
  }
};

class ScanWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* n : kRequiredStartFiles) {
      const std::string name = n;
      if (name.ends_with(".pos")) {
        std::ifstream in(std::string(ZELKWIN_SOURCE_DIR) + "/data/" + name, std::ios::binary);
        dir.write(name, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
      } else {
        dir.write(name, "x");
      }
    }
    ASSERT_TRUE(create_windows(w, m, io, dir.str()));
    AppEnvironment::app->set_ports(&io);  // what a handler throws reaches the error box
  }
  void TearDown() override {
    AppEnvironment::app->set_ports(nullptr);
    for (QWidget* x : w.all())
      if (x) x->hide();
  }

  Tform1& f() { return *w.form1; }

  static Cell cell_of(reel a, reel b, reel c, reel al = 90, reel be = 90, reel ga = 90) {
    Cell x;
    const reel v[6] = {a, b, c, al, be, ga};
    for (int i = 1; i <= 6; ++i) x[i] = v[i - 1];
    return x;
  }

  // Twelve peaks of the orthorhombic cell 5.4321 7.1234 9.8765: lines its
  // P212121 allows, at least 0.2 degrees apart.
  void pattern() {
    m.lambda = 1.54056;
    m.theta2_min_initial = 0;
    m.theta2_max_initial = 60;
    m.maille = cell_of(5.4321, 7.1234, 9.8765);
    m.systeme = "ORTH";
    m.groupe_espace = "P212121";
    ASSERT_TRUE(calcul_reflexions_standard(m, io));
    m.nb_pics = 0;
    for (int j = 1; j <= m.nb_raies_calc && m.nb_pics < 12; ++j)
      if (m.nb_pics == 0 || m.raies_calc[j].theta2 - m.pic_2theta[m.nb_pics] > 0.2)
        m.pic_2theta[++m.nb_pics] = m.raies_calc[j].theta2;
    m.theta2_max_initial = m.pic_2theta[m.nb_pics] + 2;
    m.theta2_min = m.theta2_min_initial;
    m.theta2_max = m.theta2_max_initial;
  }

  // A summary line: I/I20, FOM and the cell.
  static std::string summary(int i20, double fom, const Cell& c) {
    char fom_text[16];
    std::snprintf(fom_text, sizeof fom_text, "%.2f", fom);
    return candidate_test::summary_line(std::to_string(i20), fom_text, "1.00", {c[1], c[2], c[3], c[4], c[5], c[6]});
  }

  // The file imported into the main list, and its first candidate made the current cell.
  void import(const std::vector<std::string>& lines, const std::string& name = "trial.sum") {
    std::string bytes;
    for (const auto& l : lines) bytes += l + "\r\n";
    const std::string path = dir.write(name, bytes);
    ASSERT_GT(lit_sommaire(m, io, path), 0);
    f().affiche_liste_candidats();
    pick(1);
  }

  // What a pick in the main list makes current: the cell, its system, its first group and its list.
  void pick(int k) {
    ASSERT_TRUE(prend_candidat(m, k));
    m.groupe_espace = groupes_du_systeme(m, m.systeme).front();
    ASSERT_TRUE(calcul_reflexions_standard(m, io));
  }

  // Shows a window and makes it the active one, as its launcher does.
  static void open(QWidget* window) {
    window->show();
    window->activateWindow();
    QApplication::processEvents();
  }

  // Clicks a radio item on its circle.
  static void choose(TRadioGroup* g, int item) {
    QRadioButton* b = g->item(item);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
  }

  static void type_into(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
  }

  ScratchDir dir{"zelkwin_scanwin"};
  Model m;
  RunPorts io;
  Windows w;
};
