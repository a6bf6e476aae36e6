// The Lepage search as the window runs it, SUPER 4 on a pseudo-cubic cell:
// "lepage.inp" written, the library called in a scratch folder, the listing
// read and filtered, the found-cell lines and the hand-over filled.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/lepage_cells.h"
#include "tavrik2.h"
#include "tests/truecell/truecell_support.h"

namespace {

void BM_LepageSuper4PseudoCubic(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("bench_lepage_cells_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  Model m = tc::search_model();
  const solution depart = tc::candidate(1, tc::make_cell(5.0, 5.01, 5.02, 90.5, 90.35, 90.2));
  const std::vector<solution> candidats{depart};
  const LepageOptions o;
  std::size_t listed = 0, found = 0;
  for (auto _ : state) {
    LepageOrigin origin;  // nothing on disk belongs to this run: the library is called
    const LepageStart start = lepage_depart(m, depart, o);
    const std::string bytes = listing_lepage(dir.string(), start.entree, &tavrik2_lepage, origin);
    const LepageListing listing = lit_listing_lepage(bytes, o.max_vector);
    const LepageResult r = filtre_lepage(m, listing, start, depart, 1, candidats, o);
    const std::vector<std::string> lines = lepage_remise(m, r, depart);
    benchmark::DoNotOptimize(lines.data());
    listed = listing.cells.size();
    found = r.trouvees.size();
  }
  state.counters["listed"] = static_cast<double>(listed);
  state.counters["found"] = static_cast<double>(found);
  fs::remove_all(dir);
}
BENCHMARK(BM_LepageSuper4PseudoCubic)->Unit(benchmark::kMillisecond);

}  // namespace
