// The Lepage window, SUPER 4 on a pseudo-cubic cell, from "Run" to the filled
// lists: "lepage.inp" written, the library called, the listing read and
// filtered, the window's lists and the found-cells window filled. A second
// case runs again on the listing already on disk.
#include <benchmark/benchmark.h>

#include <QListWidget>
#include <QPushButton>

#include "analysis/found_cells_window.h"
#include "analysis/lepage_window.h"
#include "bench/windows/search_windows_support.h"
#include "core/files.h"

namespace {

void run_lepage(benchmark::State& state, bool fresh) {
  bw::SearchWindows s;
  s.candidates({tc::make_cell(5.0, 5.01, 5.02, 90.5, 90.35, 90.2)});
  Tflepage& l = *s.w.flepage;
  s.choose(&l, l.ListBox1, 1);
  for (auto _ : state) {
    if (fresh) {
      state.PauseTiming();
      delete_file(s.dir.file("lepage.lis"));
      state.ResumeTiming();
    }
    QTest::mouseClick(l.BitBtn1, Qt::LeftButton);
    if (l.ListBox2->count() == 0 || s.w.fsupple->ListBox4->count() == 0) state.SkipWithError("empty lists");
  }
  state.counters["found"] = l.nb_lignes_lepage();
}

void BM_LepageWindowSuper4PseudoCubic(benchmark::State& state) { run_lepage(state, true); }
BENCHMARK(BM_LepageWindowSuper4PseudoCubic)->Unit(benchmark::kMillisecond);

void BM_LepageWindowListingOnDisk(benchmark::State& state) { run_lepage(state, false); }
BENCHMARK(BM_LepageWindowListingOnDisk)->Unit(benchmark::kMillisecond);

}  // namespace
