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
#include <sstream>
#include <string>
#include <vector>

#include "app/windows.h"
#include "core/candidate_list.h"
#include "core/text.h"
#include "platform/scripted_window_ports.h"
#include "tests/support/app_environment.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/start_directory.h"
#include "tests/truecell/truecell_support.h"

namespace aw {

// Scripted ports that count the polling points and run a test's action at each;
// every polling point lets events through, whatever the time, so the counts
// do not depend on the machine's speed.
class PollingPorts : public ScriptedWindowPorts {
 public:
  int polls = 0;
  std::function<void(int)> at_poll;
  int poll_interval_ms() const override { return 0; }
  void process_events() override {
    ++polls;
    if (at_poll) at_poll(polls);
  }
};

inline Cell cell(reel a, reel b, reel c, reel al = 90, reel be = 90, reel ga = 90) {
  return tc::make_cell(a, b, c, al, be, ga);
}

// A candidate as the list shows it: number, I/I20 15, FOM 31.5, V/V1, the cell, its volume.
inline solution candidate(int32_t nb, const Cell& c, int32_t i20 = 15, reel fom = 31.5, reel v_v1 = 1.0) {
  return tc::candidate(nb, c, i20, fom, v_v1);
}

// The nine numbers of a found-cell line's matrix text, "(" and ")" and "," read as blanks.
inline metric::Mat matrix_of(std::string text) {
  for (char& c : text)
    if (c == '(' || c == ')' || c == ',') c = ' ';
  std::istringstream in(text);
  metric::Mat p{};
  for (auto& row : p)
    for (double& x : row) in >> x;
  return p;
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
    fill_start_directory(dir);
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
    QCoreApplication::processEvents();  // the refresh is a queued call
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
