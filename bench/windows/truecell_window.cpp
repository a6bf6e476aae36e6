// TrueCell through its window, "Max vector" 8 (2456 vectors) on a triclinic
// candidate with no hidden symmetry, all systems, "Max V/Vo" 10: from "Run"
// to the end of the search, with the real ports letting events through at
// the polling points. The longest gap between two polling points bounds the
// time "Abort" waits for its question.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QListWidget>

#include "analysis/truecell_window.h"
#include "bench/windows/search_windows_support.h"
#include "controls/color95_button.h"

namespace {

void BM_TrueCellWindowMaxVector8(benchmark::State& state) {
  bw::SearchWindows s;
  s.candidates({tc::make_cell(5.1234, 6.3456, 7.7321, 71.37, 83.19, 97.73)});
  Tftruecell& t = *s.w.ftruecell;
  s.choose(&t, t.ListBox1, 1);
  t.Edit9->setText("8");
  double longest = 0;
  for (auto _ : state) {
    s.io.start();
    QTest::mouseClick(t.Color95Button2, Qt::LeftButton);
    longest = std::max(longest, s.io.longest_gap_ms());
    if (t.ListBox4->count() == 0) state.SkipWithError("no line");
  }
  state.counters["longest_gap_ms"] = longest;
  state.counters["lines"] = t.ListBox4->count();
}
BENCHMARK(BM_TrueCellWindowMaxVector8)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
