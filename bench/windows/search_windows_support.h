#pragma once
// The program's windows for the window benchmarks: the application on Qt's
// offscreen platform, a scratch start directory with the real space-group
// tables, the real ports, and the longest time between two polling points.
#include <QListWidget>
#include <QTest>
#include <chrono>
#include <string>
#include <vector>

#include "app/windows.h"
#include "app/zelkwin_application.h"
#include "core/candidate_list.h"
#include "core/model.h"
#include "platform/qt_ports.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/start_directory.h"
#include "tests/truecell/truecell_support.h"

namespace bw {

inline ZelkwinApplication& application() {
  static int argc = 1;
  static char name[] = "zelkwin_bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static ZelkwinApplication app(argc, argv);
  return app;
}

// The real ports, timing the gaps between polling points.
class TimedPorts : public QtPorts {
 public:
  using clock = std::chrono::steady_clock;
  void process_events() override {
    const clock::time_point now = clock::now();
    longest_ = std::max(longest_, now - last_);
    last_ = now;
    QtPorts::process_events();
  }
  // From now: the time to the first polling point counts too.
  void start() {
    last_ = clock::now();
    longest_ = clock::duration::zero();
  }
  double longest_gap_ms() const { return std::chrono::duration<double, std::milli>(longest_).count(); }

 private:
  clock::time_point last_{};
  clock::duration longest_{};
};

struct SearchWindows {
  ScratchDir dir{"zelkwin_bench_windows"};
  Model m;
  TimedPorts io;
  Windows w;

  SearchWindows() {
    application().set_ports(&io);
    fill_start_directory(dir);
    create_windows(w, m, io, dir.str());
  }
  ~SearchWindows() { application().set_ports(nullptr); }

  void candidates(const std::vector<Cell>& cells) {
    std::vector<solution> records;
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < cells.size(); ++k) {
      records.push_back(tc::candidate(static_cast<int32_t>(k + 1), cells[k]));
      lines.push_back(records.back().ligne.str());
    }
    remplace_liste(m, records, lines);
  }
  // The window becomes active and its candidate `line` is chosen.
  void choose(QWidget* window, QListWidget* copy, int line) {
    QWidget* diagram = w.all()[1];
    diagram->show();
    window->show();
    w.note_focus_window(diagram->windowHandle());
    w.note_focus_window(window->windowHandle());
    QListWidgetItem* item = copy->item(line);
    QTest::mouseClick(copy->viewport(), Qt::LeftButton, {}, copy->visualItemRect(item).center());
  }
};

}  // namespace bw
