// The space-group scan alone, and whole best solution runs over a generated
// candidate list: 6000 orthorhombic cells near a known one (every group and
// setting), and 300 cells of mixed systems.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/scan_fixture.h"

namespace {

using namespace scan_fixture;

// One candidate against every orthorhombic group and setting, the run's
// conditions already read (what each further candidate of a run costs).
void BM_ScanOneOrthorhombicCell(benchmark::State& state) {
  Model m = pattern();
  ScriptedPorts io;
  SpaceGroupScan scan(m, io, scan_options());
  const std::vector<std::string> groups = groupes_du_systeme(m, "ORTH");
  std::vector<reel> buffer;
  const auto peaks = pics_observes(m, buffer);
  ScanObserver none;
  std::vector<ScanRecord> out;
  for (auto _ : state) {
    out.clear();
    scan.run(groups, peaks, none, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["records"] = static_cast<double>(out.size());
  state.counters["reflections"] = m.nb_raies_calc;
}

// The same with a fresh scan: the conditions of every group read first.
void BM_ScanOneOrthorhombicCellFirstOfRun(benchmark::State& state) {
  Model m = pattern();
  ScriptedPorts io;
  const std::vector<std::string> groups = groupes_du_systeme(m, "ORTH");
  std::vector<reel> buffer;
  const auto peaks = pics_observes(m, buffer);
  ScanObserver none;
  for (auto _ : state) {
    SpaceGroupScan scan(m, io, scan_options());
    std::vector<ScanRecord> out;
    scan.run(groups, peaks, none, out);
    benchmark::DoNotOptimize(out.data());
  }
}

void run_best_solution(benchmark::State& state, const std::vector<Candidate>& candidates) {
  const BestSolutionSettings settings = run_settings();
  BestSolutionRun run;
  for (auto _ : state) {
    state.PauseTiming();
    Model m = pattern();
    ScriptedPorts io;
    BestSolutionObserver none;
    state.ResumeTiming();
    run = test_meilleure_solution(m, io, candidates, settings, none);
    if (run.end != BestSolutionEnd::Completed) state.SkipWithError("the run ended early");
  }
  state.counters["accepted"] = run.accepted;
  state.counters["skipped"] = run.skipped;
  state.counters["lines"] = static_cast<double>(run.lines.size());
}

void BM_BestSolution6000Orthorhombic(benchmark::State& state) {
  static const std::vector<Candidate> candidates = orthorhombic_candidates(6000);
  run_best_solution(state, candidates);
}

void BM_BestSolution300Mixed(benchmark::State& state) {
  static const std::vector<Candidate> candidates = mixed_candidates(300);
  run_best_solution(state, candidates);
}

}  // namespace

BENCHMARK(BM_ScanOneOrthorhombicCell)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanOneOrthorhombicCellFirstOfRun)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BestSolution6000Orthorhombic)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_BestSolution300Mixed)->Unit(benchmark::kMillisecond)->Iterations(3);
