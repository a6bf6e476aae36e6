// The calculated reflection list: what the analysis windows repeat for every
// candidate cell and group.
#include <benchmark/benchmark.h>

#include <string>

#include "core/model.h"
#include "core/reflections.h"
#include "platform/scripted_ports.h"

namespace {

struct Case {
  const char* system;
  const char* group;
  double a, b, c, al, be, ga;
  double theta2_max;
};

void prepare(Model& m, const Case& c) {
  m.rep_travail = std::string(ZELKWIN_SOURCE_DIR) + "/data";
  m.systeme = c.system;
  m.groupe_espace = c.group;
  const double p[6] = {c.a, c.b, c.c, c.al, c.be, c.ga};
  for (int i = 1; i <= 6; ++i) m.maille[i] = p[i - 1];
  m.lambda = 1.54056;
  m.theta2_min_initial = 0;
  m.theta2_max_initial = c.theta2_max;
  m.setting_ortho = 1;
}

// The widest range whose orthorhombic list stays under the record limit: 9998 records.
double near_limit_theta2(const Case& c) {
  // Kept after the first call, whatever c is later, so the search runs once per process.
  static double found = 0;
  if (found != 0) return found;
  double lo = 60, hi = 140;
  // Bisection: lo moves to a range whose list could be made and hi to one whose list failed. The
  // 80 degrees shrink below 1e-9 after 37 halvings.
  while (hi - lo > 1e-9) {
    const double mid = (lo + hi) / 2;
    Model m;
    ScriptedPorts io;
    Case probe = c;
    probe.theta2_max = mid;
    prepare(m, probe);
    (calcul_reflexions(m, io) ? lo : hi) = mid;
  }
  // Returns lo and not the midpoint, since lo is the side where the list succeeded.
  return found = lo;
}

void run(benchmark::State& state, const Case& c) {
  Model m;
  ScriptedPorts io;
  prepare(m, c);
  for (auto _ : state) {
    // Each pass rebuilds the list in the same model, whose cell, group and range were set once
    // outside the timing.
    if (!calcul_reflexions(m, io)) state.SkipWithError("no list");
    benchmark::DoNotOptimize(m.nb_raies_calc);
  }
  state.counters["records"] = m.nb_raies_calc;
}

void BM_Small(benchmark::State& state) { run(state, {"CUBI", "P23", 4, 4, 4, 90, 90, 90, 60}); }
void BM_MediumMonoclinic(benchmark::State& state) { run(state, {"MONO", "P21/C", 9.1, 10.3, 11.7, 90, 104, 90, 60}); }
void BM_NearLimit(benchmark::State& state) {
  Case c{"ORTH", "P222", 23.1, 25.3, 27.7, 90, 90, 90, 0};
  // The bisection ends before run starts timing, and replaces the 0 given as range above.
  c.theta2_max = near_limit_theta2(c);
  run(state, c);
}

}  // namespace

BENCHMARK(BM_Small);
BENCHMARK(BM_MediumMonoclinic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NearLimit)->Unit(benchmark::kMillisecond);
