#pragma once
// The program's windows on a scratch start directory holding the real
// space-group tables, with scripted ports whose polling point a test can
// use to act while a long run goes on.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QListWidget>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "app/windows.h"
#include "core/candidate_list.h"
#include "core/found_cells.h"
#include "core/startup.h"
#include "core/text.h"
#include "platform/scripted_window_ports.h"
#include "tests/support/app_environment.h"
#include "tests/support/scratch_dir.h"

namespace aw {

// Scripted ports that count the polling points and run a test's action at each.
class PollingPorts : public ScriptedWindowPorts {
 public:
  int polls = 0;
  std::function<void(int)> at_poll;
  void process_events() override {
    ++polls;
    if (at_poll) at_poll(polls);
  }
};

inline Cell cell(reel a, reel b, reel c, reel al = 90, reel be = 90, reel ga = 90) {
  Cell x;
  const reel v[6] = {a, b, c, al, be, ga};
  for (int i = 1; i <= 6; ++i) x[i] = v[i - 1];
  return x;
}

// A candidate as the list shows it: number, I/I20, FOM, V/V1, the cell, its volume.
inline solution candidate(int32_t nb, const Cell& c, int32_t i20 = 15, reel fom = 31.5, reel v_v1 = 1.0) {
  solution s;
  s.nb = nb;
  s.i20 = i20;
  s.fom = fom;
  s.v_v1 = v_v1;
  s.maille = c;
  s.volume = volume_recherche(c);
  s.ligne = ligne_candidat(nb, i20, fom, v_v1, c, s.volume);
  return s;
}

// 2-theta (degrees) of d with the wavelength, from the true value of pi.
inline double two_theta(double lambda, double d) { return 2 * std::asin(lambda / (2 * d)) * 180 / std::numbers::pi; }

// The first n distinct 2-theta values (0.2 degrees apart at least) of a list of d.
inline std::vector<reel> distinct_peaks(std::vector<double> d, double lambda, std::size_t n) {
  std::sort(d.begin(), d.end(), std::greater<>());
  std::vector<reel> out;
  for (double x : d) {
    if (lambda / (2 * x) >= 1) break;
    const double t = two_theta(lambda, x);
    if (out.empty() || t - out.back() > 0.2) out.push_back(t);
    if (out.size() == n) break;
  }
  return out;
}

class SearchWindows : public ::testing::Test {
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
    AppEnvironment::app->set_ports(&io);
    ASSERT_TRUE(create_windows(w, m, io, dir.str()));
  }
  void TearDown() override { AppEnvironment::app->set_ports(nullptr); }

  // The candidate list of the main window.
  void list(const std::vector<solution>& candidates) {
    std::vector<std::string> lines;
    for (const solution& s : candidates) lines.push_back(s.ligne.str());
    remplace_liste(m, candidates, lines);
  }
  // Peaks, wavelength and range for the found-cells test.
  void peaks(const std::vector<reel>& p, reel lambda = 1.54056) {
    m.lambda = lambda;
    m.nb_pics = 0;
    for (reel x : p) m.pic_2theta[++m.nb_pics] = x;
    m.theta2_min_initial = m.theta2_min = 2;
    m.theta2_max_initial = m.theta2_max = p.back() + 2;
  }
  // Our window becomes active, coming from the main window.
  void activate(QWidget* window) {
    QWidget* other = w.all()[1];  // the Diagram window
    other->show();
    window->show();
    w.note_focus_window(other->windowHandle());
    w.note_focus_window(window->windowHandle());
  }
  static void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  static void click_line(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    ASSERT_NE(item, nullptr) << row;
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
  }
  static std::vector<std::string> lines_of(const QListWidget* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
    return out;
  }
  std::vector<std::string> questions() const { return io.script.texts(ScriptedPorts::Kind::Question); }

  ScratchDir dir{"zelkwin_search_windows"};
  Model m;
  PollingPorts io;
  Windows w;
};

}  // namespace aw
