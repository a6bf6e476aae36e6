// One SUPER 4 Lepage search on a triclinic cell, and the same with its listing.
#include <benchmark/benchmark.h>

#include "lepage_search.h"

namespace {

const tavrik2::SearchInput kTriclinic{{5.1, 6.3, 7.7, 71.0, 83.0, 97.0}, false, tavrik2::SearchMode::super_cells, 4};

void BM_LepageSuper4Triclinic(benchmark::State& state) {
  for (auto _ : state) {
    auto r = tavrik2::lepage_search(kTriclinic);
    benchmark::DoNotOptimize(r.entries.data());
  }
}
BENCHMARK(BM_LepageSuper4Triclinic)->Unit(benchmark::kMillisecond);

void BM_LepageSuper4CubicWithListing(benchmark::State& state) {
  // This cell is cubic, not kTriclinic, so subtracting the two timings does not give the cost of
  // the listing.
  const tavrik2::SearchInput cubic{{5.0, 5.0, 5.0, 90.0, 90.0, 90.0}, false, tavrik2::SearchMode::super_cells, 4};
  for (auto _ : state) {
    const auto r = tavrik2::lepage_search(cubic);
    // Search and listing both run in each pass, and the text is handed to DoNotOptimize so that
    // the listing work is not dropped.
    auto text = tavrik2::write_listing(cubic, r);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_LepageSuper4CubicWithListing)->Unit(benchmark::kMillisecond);

}  // namespace
