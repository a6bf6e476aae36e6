#pragma once
// The sixteen windows on a scratch start directory holding the real
// space-group tables, with the peaks of a known cell in the model, and the
// few gestures the window tests make on the real controls.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/windows.h"
#include "controls/string_grid.h"
#include "core/startup.h"
#include "mainwindow/main_window.h"
#include "platform/scripted_window_ports.h"
#include "tests/refine/bragg_oracle.h"
#include "tests/support/app_environment.h"
#include "tests/support/scratch_dir.h"

namespace window_test {

inline constexpr double kLambda = 1.54056;
// An orthorhombic cell; its first group (P222) allows every reflection.
inline const oracle::Cell kTrueCell{5.1, 6.2, 7.3, 90, 90, 90};

// A summary line (I/I20 in columns 1-2, FOM in 4-10, V/V1 from 24, the cell from 68).
inline std::string summary_line(int i20, double fom, double v_v1, const oracle::Cell& c) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "%2d %7.2f%13s%-5.2f%39s %8.4f %8.4f %8.4f %7.3f %7.3f %7.3f", i20, fom, "ITO    12",
                v_v1, "", c.a, c.b, c.c, c.alpha, c.beta, c.gamma);
  return buf;
}

class WindowsOnTables : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    for (const char* n : kRequiredStartFiles) {
      const fs::path table = fs::path(ZELKWIN_SOURCE_DIR) / "data" / n;
      if (fs::exists(table))
        fs::copy_file(table, dir.path() / n);
      else
        dir.write(n, "x");
    }
    // The catch point shows a failed command's text through the scripted ports.
    AppEnvironment::app->set_ports(&io);
    ASSERT_TRUE(create_windows(w, m, io, dir.str()));
    f().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f()));
  }

  void TearDown() override { AppEnvironment::app->set_ports(nullptr); }

  Tform1& f() { return *w.form1; }

  // Peaks of the true cell with a zero term, 10-60° 2θ, each at least 0.4°
  // from every other line of the cell so that the pairing cannot mistake it.
  void load_peaks(double zero, bool displacement = false, std::size_t count = 24) {
    std::vector<double> all;
    for (const oracle::Hkl& r : oracle::reflections(kTrueCell, kLambda, 6, 9, 61))
      if (r.h >= 0 && r.k >= 0 && r.l >= 0)  // one of each set of equivalents
        all.push_back(oracle::two_theta(kTrueCell, r, kLambda));
    std::sort(all.begin(), all.end());
    std::vector<double> lone;
    for (std::size_t i = 0; i < all.size(); ++i) {
      const bool before = i == 0 || all[i] - all[i - 1] > 0.4;
      const bool after = i + 1 == all.size() || all[i + 1] - all[i] > 0.4;
      if (before && after && all[i] > 10 && all[i] < 60) lone.push_back(all[i]);
    }
    lone.resize(std::min(lone.size(), count));
    m.nb_pics = static_cast<int32_t>(lone.size());
    for (int32_t i = 1; i <= m.nb_pics; ++i) {
      const double t = oracle::observed(lone[static_cast<std::size_t>(i - 1)], zero, displacement);
      m.pic_2theta[i] = m.pic_2theta_lu[i] = t;
      m.pic_aire[i] = 100;
    }
    m.lambda = m.pics_lambda = kLambda;
    m.theta2_min = m.theta2_min_initial = 10;
    m.theta2_max = m.theta2_max_initial = 60;
    f().affiche_valeurs_courantes();
  }

  std::string write_summary(const std::string& name, const std::vector<std::string>& lines) {
    std::string text = "CRYSFIRE summary\r\n\r\n";
    for (const std::string& l : lines) text += l + "\r\n";
    return data.write(name, text);
  }

  // "Open" through the scripted dialog.
  void open_candidates(const std::string& path) {
    io.script.choose_open(path);
    f().PageControl1->setCurrentWidget(f().TabSheet2);
    click(f().findChild<QWidget*>("Color95Button23"));
  }

  static void click(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton);
  }

  static void click_row(QListWidget* list, int row) {
    ASSERT_LT(row, list->count());
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  }

  // A cell of a string grid, in grid rows (the fixed row is 0).
  static void click_cell(TStringGrid* grid, int col, int row) {
    const QModelIndex index = grid->model()->index(row - grid->fixed_rows(), col);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
  }

  static double number(const QString& text) { return text.trimmed().toDouble(); }

  ScratchDir dir{"zelkwin_cw"};
  ScratchDir data{"zelkwin_cw_data"};
  Model m;
  ScriptedWindowPorts io;
  Windows w;
};

}  // namespace window_test
