// The Diagram window's redraw on a full load (30000 profile points, 9998
// calculated lines, 500 peaks, 500 pairs), drawn at the window's size on
// Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/windows.h"
#include "bench/full_load.h"
#include "controls/image_control.h"
#include "mainwindow/diagram_window.h"
#include "platform/scripted_window_ports.h"

namespace {

void BM_DessineDiagramme(benchmark::State& state) {
  Model& m = full_load();
  ScriptedWindowPorts io;
  Windows w;
  w.form6 = std::make_unique<Tform6>(m, io, w);
  Tform6& f = *w.form6;
  f.set_forbidden_lines_shown(true);
  m.nb_raies_interdites = 0;
  for (int i = 1; i < 5000; ++i) {
    m.raies_interdites[i] = m.raies_calc[2 * i];
    ++m.nb_raies_interdites;
  }
  f.dessine_diagramme();
  for (auto _ : state) {
    f.dessine_diagramme();
    benchmark::DoNotOptimize(f.Image1->picture.constBits());
  }
  state.counters["width"] = f.Image1->width();
  state.counters["height"] = f.Image1->height();
}

}  // namespace

BENCHMARK(BM_DessineDiagramme)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
