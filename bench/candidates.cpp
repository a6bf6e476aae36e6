// Importing a summary file of 6000 candidates into the main list: reading,
// the display lines, "sumfil.tmp", and the lines the list box is refilled with.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/candidate_list.h"
#include "core/startup.h"
#include "core/summary_import.h"
#include "platform/scripted_ports.h"

namespace {

// A summary of 6000 candidates of every system, with a few title lines.
std::string summary_text() {
  std::string text = "CRYSFIRE summary\r\n\r\n  I20  FOM  (generated)\r\n";
  const double cells[7][6] = {{5.4321, 5.4321, 5.4321, 90, 90, 90},     {4.1, 4.1, 6.25, 90, 90, 90},
                              {5.1, 6.2, 7.3, 90, 90, 90},              {3.2, 3.2, 5.1, 90, 90, 120},
                              {7.1, 7.1, 7.1, 80.5, 80.5, 80.5},        {10.12, 12.34, 8.9, 90, 90, 105.1},
                              {5.5, 6.6, 7.7, 91.1, 101.2, 89.3}};
  char buf[256];
  for (int i = 0; i < kMaxSolutions; ++i) {
    const double* c = cells[i % 7];
    // The 97 scales run from 1.000 to 1.096 and turn over independently of the seven cells, so a
    // scaled cell comes back only after 7 * 97 = 679 candidates. For i = 100 the third cell is
    // scaled by 1.003, and its a = 5.1 becomes 5.1153.
    const double s = 1 + (i % 97) * 1e-3;
    // The second number falls from 200.00 to 20.03 over the 6000 lines, while the first cycles
    // from 20 down to 16.
    std::snprintf(buf, sizeof buf, "%2d %7.2f%13s%-5.2f%39s %8.4f %8.4f %8.4f %7.3f %7.3f %7.3f\r\n", 20 - i % 5,
                  200.0 - i * 0.03, "ITO    12", 1.0 + (i % 3), "", c[0] * s, c[1] * s, c[2] * s, c[3], c[4], c[5]);
    text += buf;
  }
  return text;
}

void BM_ImportSixThousandCandidates(benchmark::State& state) {
  const std::string dir = std::filesystem::temp_directory_path() / ("bench_candidates_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = dir + "/big.sum";
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // first import.
  std::ofstream(file, std::ios::binary) << summary_text();
  Model m;
  // Both directories point to the temporary one, which is deleted with its contents at the end.
  m.rep_travail = dir;
  m.repertoire_courant = dir;
  ScriptedPorts io;
    for (auto _ : state) {
    const int32_t n = lit_sommaire(m, io, file);
    const std::vector<std::string> lines = lignes_liste(m);
    benchmark::DoNotOptimize(lines.data());
    // Each pass imports the same file into the same model and must return the full count again,
    // with no message shown.
    if (n != kMaxSolutions || !io.messages.empty()) state.SkipWithError("the import did not keep 6000 candidates");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ImportSixThousandCandidates)->Unit(benchmark::kMillisecond);

}  // namespace
