// Reading the conditions of a space group, as the analysis windows do for
// every candidate cell and group: from the kept table, and with the table read
// from its file at every call.
#include <benchmark/benchmark.h>

#include <string>

#include "core/model.h"
#include "core/space_groups.h"
#include "platform/scripted_ports.h"

namespace {

void run(benchmark::State& state, const char* system, const char* group, bool read_file) {
  Model m;
  ScriptedPorts io;
  m.rep_travail = std::string(ZELKWIN_SOURCE_DIR) + "/data";
  m.systeme = system;
  for (auto _ : state) {
    if (read_file) forget_space_group_tables();
    m.groupe_espace = group;
    int32_t erreur = -1;
    lit_conditions(m, io, erreur);
    if (erreur != 0) state.SkipWithError("not read");
    benchmark::DoNotOptimize(m.nb_cond);
  }
}

// The first entry of the smallest table, and the last of the tetragonal table.
void BM_KeptFirstOfTriclinic(benchmark::State& state) { run(state, "TRIC", "P1", false); }
void BM_KeptLastOfTetragonal(benchmark::State& state) { run(state, "TETR", "I41/ACD", false); }
void BM_ReadFirstOfTriclinic(benchmark::State& state) { run(state, "TRIC", "P1", true); }
void BM_ReadLastOfTetragonal(benchmark::State& state) { run(state, "TETR", "I41/ACD", true); }

}  // namespace

BENCHMARK(BM_KeptFirstOfTriclinic);
BENCHMARK(BM_KeptLastOfTetragonal);
BENCHMARK(BM_ReadFirstOfTriclinic);
BENCHMARK(BM_ReadLastOfTetragonal);
