// Sorting the whole candidate list (6000 candidates) by a key of its records,
// and by pairing count (a reflection list and a pairing per candidate).
#include <benchmark/benchmark.h>

#include <random>

#include "core/candidate_sort.h"
#include "core/cell_geometry.h"
#include "core/text.h"
#include "platform/scripted_ports.h"
#include "scan_fixture.h"

namespace {

// lines[0] is the title and lines[i] the text of m.solutions[i], so records and lines share their
// index from 1 to kMaxSolutions.
struct List {
  Model m;
  std::vector<std::string> lines;
  List() {
    // The fixed seed gives the same list on every run, so timings can be compared.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> fom(0, 99999), i20(1, 20), sys(0, 6);
    lines.push_back(" Nb I/I20  FOM   V/V1    a      b      c   alpha   beta   gamma    Vol.");
    for (int i = 1; i <= kMaxSolutions; ++i) {
      solution& s = m.solutions[i];
      s.nb = i;
      s.i20 = i20(rng);
      s.fom = fom(rng) / 100.0;  // many ties
      s.systeme = kCodesSysteme[sys(rng)];
      s.ligne = format_int(i, 4) + format_int(s.i20, 3) + format_real(s.fom, 8, 2) +
                "  1.00  5.432  6.100  7.250  90.00 101.50  90.00    236.1";
      lines.push_back(s.ligne.str());
    }
    m.nb_solutions = kMaxSolutions;
  }
};

void run(benchmark::State& state, CritereTri critere, bool tous) {
  // Built on the first call and shared by both benchmarks that come through here; const keeps one
  // run from changing the input of the next.
  static const List l;
  FiltreSystemes f;
  f.tous = tous;
  // Entries 3 and 6 are ticked in both cases; tous is true for the fom run and false for the i20
  // run.
  f.coches[3] = f.coches[6] = true;
  for (auto _ : state) {
    // The flags and keys are worked out inside the loop, so the timing covers them along with the
    // sort and the resulting list.
    const auto keep = drapeaux_systemes(l.m, kMaxSolutions, f);
    const auto keys = cles_des_candidats(l.m, critere, kMaxSolutions);
    ResultatTri r = trie_par_cle(critere, l.lines, kMaxSolutions, keys, keep);
    ListeTransferee t = liste_transferee(l.m, r, r.nb_tries());
    benchmark::DoNotOptimize(t);
  }
}

void BM_SortByFom(benchmark::State& state) { run(state, CritereTri::fom, true); }
void BM_SortByI20Filtered(benchmark::State& state) { run(state, CritereTri::i20, false); }

}  // namespace

// 6000 cells of the seven systems against 40 peaks, as the window counts them.
void BM_SortByPairingCount(benchmark::State& state) {
  static const std::vector<Candidate> list = scan_fixture::mixed_candidates(kMaxSolutions);
  Model m = scan_fixture::pattern();
  scan_fixture::liste_principale(m, list);
  ScriptedPorts io;
  // Worked out once before the loop, so unlike in run() the flags are not part of the timing.
  const auto keep = drapeaux_systemes(m, kMaxSolutions, FiltreSystemes{});
  for (auto _ : state) {
    // A new wrapper for each pass, so nothing it holds carries over to the next.
    MessagesOncePorts once(io);
    ResultatTri r = trie_par_appariement(m, kMaxSolutions, keep, [&](int32_t i) -> std::optional<CompteAppariement> {
      return critere_zelkwin(m, once, m.solutions[i], scan_fixture::kTolerance);
    });
    benchmark::DoNotOptimize(r);
  }
}

BENCHMARK(BM_SortByFom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByPairingCount)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SortByI20Filtered)->Unit(benchmark::kMillisecond);
