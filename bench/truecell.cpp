// The TrueCell search: "Max vector" 8 (2456 vectors) on a triclinic cell
// with no hidden symmetry, all systems, "Max V/Vo" 10, run to its end; and an
// orthorhombic cell that reaches the found-cell limit.
#include <benchmark/benchmark.h>

#include "core/truecell.h"
#include "tests/truecell/truecell_support.h"

namespace {

using tc::make_cell;

void run_search(benchmark::State& state, const Cell& cell, int32_t n, TrueCellEnd expected) {
  Model m = tc::search_model();
  const solution depart = tc::candidate(1, cell);
  const std::vector<solution> candidats{depart};
  TrueCellOptions o;
  o.max_vector = n;
  o.max_v_vo = 10;
  SearchObserver quiet;
  std::size_t found = 0;
  for (auto _ : state) {
    const TrueCellStart start = truecell_depart(m, depart, o);
    const TrueCellResult r = truecell_recherche(m, start, o, candidats, quiet);
    if (r.fin != expected) state.SkipWithError("unexpected end of the search");
    found = r.trouvees.size();
    benchmark::DoNotOptimize(r.lignes.data());
  }
  state.counters["found"] = static_cast<double>(found);
}

void BM_TrueCellTriclinicMaxVector8(benchmark::State& state) {
  run_search(state, make_cell(5.1234, 6.3456, 7.7321, 71.37, 83.19, 97.73), 8, TrueCellEnd::completed);
}
BENCHMARK(BM_TrueCellTriclinicMaxVector8)->Unit(benchmark::kMillisecond);

void BM_TrueCellOrthorhombicReachesTheLimit(benchmark::State& state) {
  run_search(state, make_cell(5.1, 6.3, 7.7, 90, 90, 90), 4, TrueCellEnd::too_many);
}
BENCHMARK(BM_TrueCellOrthorhombicReachesTheLimit)->Unit(benchmark::kMillisecond);

}  // namespace
