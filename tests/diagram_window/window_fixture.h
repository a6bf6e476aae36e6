#pragma once
// The program's windows over a fresh start directory, with scripted ports, and
// the small files the loading tests read.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>
#include <string>
#include <vector>

#include "app/windows.h"
#include "core/startup.h"
#include "mainwindow/diagram_window.h"
#include "mainwindow/main_window.h"
#include "platform/scripted_window_ports.h"
#include "tests/files/binary_fixtures.h"
#include "tests/support/app_environment.h"
#include "tests/support/menu_items.h"
#include "tests/support/scratch_dir.h"

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* n : kRequiredStartFiles) dir.write(n, "x");
    // The real tables, for the forbidden lines.
    for (const char* t : {"cubi.pos", "orth.pos"})
      std::filesystem::copy_file(std::filesystem::path(ZELKWIN_SOURCE_DIR) / "data" / t, dir.path() / t,
                                 std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(create_windows(w, m, io, dir.str()));
    AppEnvironment::app->set_ports(&io);
  }
  void TearDown() override { AppEnvironment::app->set_ports(nullptr); }

  // Current and initial range a..b (2θ) at the Cu Kα1 wavelength.
  void set_range(double a, double b) {
    m.theta2_min = m.theta2_min_initial = a;
    m.theta2_max = m.theta2_max_initial = b;
    m.lambda = 1.54056;
  }
  Tform1& f1() { return *w.form1; }
  Tform6& f6() { return *w.form6; }

  // A menu item of the main window by its captions, from the menu bar down.
  QAction* menu_item(const std::vector<QString>& path) { return ::menu_item(f1().menuBar(), path); }
  static QAction* popup_item(QMenu* menu, const QString& caption) {
    for (QAction* a : menu->actions())
      if (a->text() == caption) return a;
    return nullptr;
  }

  ScratchDir dir{"zelkwin_dw"};
  Model m;
  ScriptedWindowPorts io;
  Windows w;
};

// A column peak file (no wavelength).
inline std::string column_peaks(const std::vector<double>& angles) {
  std::string s;
  for (double a : angles) s += std::to_string(a) + "\r\n";
  return s;
}

// A Rietveld step scan; `alpha` is its wavelength line ("" for none).
inline std::string rietveld_scan(double start, double step, const std::vector<int>& counts,
                                 const std::string& alpha = "Alpha1=1.54056 Alpha2=1.54439 Ratio=0.5") {
  const double end = start + step * (counts.size() - 1);
  std::string s = "SampleIdent  test  DataFileName t.raw\nline two\n" + alpha + "\nline four\n" +
                  std::to_string(start) + " " + std::to_string(step) + " " + std::to_string(end) + "\n";
  for (std::size_t i = 0; i < counts.size(); ++i) s += std::to_string(counts[i]) + ((i % 10 == 9) ? "\n" : " ");
  return s + "\n";
}
