// The whole best solution test through its window, from "Run" to the
// summary: 6000 orthorhombic candidates near a known cell (every group and
// setting) and 300 candidates of mixed systems. The main window is shown and
// its grids and diagram follow the run at the throttled polling points, where
// the events are let through.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <memory>

#include "analysis/best_solution_window.h"
#include "controls/text_lists.h"
#include "app/windows.h"
#include "app/zelkwin_application.h"
#include "bench/scan_fixture.h"
#include "mainwindow/diagram_window.h"
#include "mainwindow/main_window.h"
#include "platform/scripted_window_ports.h"

namespace {

using namespace scan_fixture;

// Scripted answers, and the events really let through at each polling point.
struct Ports : ScriptedWindowPorts {
  void process_events() override { QApplication::processEvents(); }
};

QApplication& application() {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static ZelkwinApplication app(argc, argv);
  return app;
}

// A start directory with the tables, the windows, the peaks and the list.
struct Session {
  std::filesystem::path dir;
  Model m;
  Ports io;
  Windows w;

  explicit Session(const std::vector<Candidate>& candidates) {
    dir = std::filesystem::temp_directory_path() / ("zelkwin_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const char* n : kRequiredStartFiles) {
      const std::filesystem::path source = std::filesystem::path(ZELKWIN_SOURCE_DIR) / "data" / n;
      if (std::filesystem::exists(source))
        std::filesystem::copy_file(source, dir / n, std::filesystem::copy_options::overwrite_existing);
      else
        std::ofstream(dir / n) << "x";
    }
    create_windows(w, m, io, dir.string());
    fill_pattern(m);
    liste_principale(m, candidates);
    w.form1->show();
    w.form6->show();
    Tfbest_sol& s = *w.fbest_sol;
    s.coche_tous();
    s.show();
    s.activateWindow();
    QApplication::processEvents();
    s.init();
    s.Edit1->setText("0");
    s.Edit2->setText("20");
    s.Edit3->setText("0");
    s.Edit4->setText(" 0.150");
    s.Edit6->setText("35");
  }
  ~Session() {
    for (QWidget* x : w.all())
      if (x) x->hide();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void run_window(benchmark::State& state, const std::vector<Candidate>& candidates) {
  application();
  int32_t lines = 0, results = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<Session>(candidates);
    state.ResumeTiming();
    session->w.fbest_sol->BitBtn2->click();
    state.PauseTiming();
    lines = session->w.fbest_sol->nb_lignes_best();
    results = session->w.fbest_sol->nb_lignes_resultat();
    if (!session->io.errors().empty()) state.SkipWithError(session->io.errors().front().c_str());
    session.reset();
    state.ResumeTiming();
  }
  state.counters["lines"] = lines;
  state.counters["results"] = results;
}

void BM_BestSolutionWindow6000Orthorhombic(benchmark::State& state) {
  static const std::vector<Candidate> candidates = orthorhombic_candidates(6000);
  run_window(state, candidates);
}

void BM_BestSolutionWindow300Mixed(benchmark::State& state) {
  static const std::vector<Candidate> candidates = mixed_candidates(300);
  run_window(state, candidates);
}

}  // namespace

BENCHMARK(BM_BestSolutionWindow6000Orthorhombic)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_BestSolutionWindow300Mixed)->Unit(benchmark::kMillisecond)->Iterations(3);
