// What the Diagram window's redraw computes on a full load (30000 profile
// points, 9998 calculated lines, 500 peaks, 500 pairs), and the automatic
// pairing the analysis windows repeat.
#include <benchmark/benchmark.h>

#include "bench/full_load.h"
#include "core/diagram_layers.h"

namespace {

void BM_PrepareDessin(benchmark::State& state) {
  Model& m = full_load();
  VueDiagramme v;
  v.largeur = 1020;
  v.hauteur = 180;
  DessinDiagramme d;
  for (auto _ : state) {
    prepare_dessin(m, v, true, d);
    benchmark::DoNotOptimize(d.permises.data());
  }
  state.counters["lines"] = static_cast<double>(d.permises.size());
}

void BM_SelectionneRaies(benchmark::State& state) {
  Model m = full_load();
  for (auto _ : state) {
    selectionne_raies(m);
    benchmark::DoNotOptimize(m.nb_indexees);
  }
  state.counters["pairs"] = m.nb_indexees;
}

}  // namespace

BENCHMARK(BM_PrepareDessin)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectionneRaies)->Unit(benchmark::kMicrosecond);
