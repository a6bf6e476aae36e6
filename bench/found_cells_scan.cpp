// The best solution among found cells over 500 cells that TrueCell finds for
// an orthorhombic candidate (every group and setting of each cell's system),
// against 40 peaks of that candidate's Pnma pattern.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/found_cells_scan.h"
#include "core/reflections.h"
#include "core/truecell.h"
#include "platform/scripted_ports.h"
#include "tests/truecell/truecell_support.h"

namespace {

// 40 peaks of the Pnma pattern of the cell, with its range and wavelength.
void pattern(Model& m, const Cell& cell) {
  m.rep_travail = std::string(ZELKWIN_SOURCE_DIR) + "/data";
  m.lambda = 1.54056;
  m.theta2_min_initial = 0;
  m.theta2_max_initial = 90;
  m.maille = cell;
  m.systeme = "ORTH";
  m.setting_ortho = 1;
  m.groupe_espace = "PNMA";
  ScriptedPorts io;
  calcul_reflexions(m, io);
  m.nb_pics = 0;
  for (int j = 1; j <= m.nb_raies_calc && m.nb_pics < 40; ++j) {
    if (j > 1 && m.raies_calc[j].theta2 - m.pic_2theta[m.nb_pics] < 0.05) continue;
    m.pic_2theta[++m.nb_pics] = m.raies_calc[j].theta2;
  }
  m.theta2_max_initial = m.pic_2theta[m.nb_pics] + 2;
}

// The hand-over lines of a TrueCell search that keeps repeats, made 500 by repeating them.
std::vector<std::string> found_lines(Model& m, const Cell& cell, std::size_t& searched) {
  const solution depart = tc::candidate(1, cell);
  TrueCellOptions o;
  o.max_vector = 3;
  o.max_v_vo = 4;
  o.repeat_identical = true;
  SearchObserver quiet;
  const TrueCellStart start = truecell_depart(m, depart, o);
  const TrueCellResult r = truecell_recherche(m, start, o, {depart}, quiet);
  std::vector<std::string> lines = truecell_remise(m, r, depart, {depart});
  searched = lines.size();
  for (std::size_t i = 1; lines.size() < 500; ++i) lines.push_back(lines[i]);
  lines.resize(500);
  return lines;
}

void BM_FoundCells500(benchmark::State& state) {
  Model m = tc::search_model();
  const Cell cell = tc::make_cell(5.4321, 7.1234, 9.8765, 90, 90, 90);
  std::size_t searched = 0;
  const std::vector<std::string> lines = found_lines(m, cell, searched);
  pattern(m, cell);
  ScriptedPorts io;
  FoundCellsObserver quiet;
  std::size_t results = 0;
  for (auto _ : state) {
    io.messages.clear();
    const FoundCellsRun run = test_cellules_trouvees(m, io, lines, FoundCellsSettings{0.05, 30}, quiet);
    if (run.end != FoundCellsEnd::Completed) state.SkipWithError("the run did not complete");
    results = run.records.size();
    benchmark::DoNotOptimize(run.lines.data());
  }
  state.counters["results"] = static_cast<double>(results);
  state.counters["distinct"] = static_cast<double>(searched);
}
BENCHMARK(BM_FoundCells500)->Unit(benchmark::kMillisecond);

}  // namespace
