// Picking a candidate in the main window's list: the cell, its system and
// groups, the reflections, the pairing, the tables and the redraw.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QListWidget>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/windows.h"
#include "app/zelkwin_application.h"
#include "core/startup.h"
#include "mainwindow/main_window.h"
#include "platform/scripted_window_ports.h"
#include "tests/refine/bragg_oracle.h"

namespace {

namespace fs = std::filesystem;

// The peaks are computed with the same value that goes into m.lambda.
constexpr double kLambda = 1.54056;

// Two monoclinic candidates close to the cell the 40 peaks come from.
void BM_PickCandidate(benchmark::State& state) {
  // The platform must be chosen before the application object exists; a value already set by the
  // caller wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  ZelkwinApplication app(argc, argv);
  const fs::path dir = fs::temp_directory_path() / ("bench_pick_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const char* n : kRequiredStartFiles) {
    // A table that is not in the source tree is replaced by a one-byte file, so that the directory
    // still holds each required name.
    const fs::path table = fs::path(ZELKWIN_SOURCE_DIR) / "data" / n;
    if (fs::exists(table))
      fs::copy_file(table, dir / n, fs::copy_options::overwrite_existing);
    else
      std::ofstream(dir / n) << "x";
  }
  Model m;
  ScriptedWindowPorts io;
  app.set_ports(&io);
  {
    // The inner scope destroys the windows before the ports are withdrawn and the directory is
    // deleted.
    Windows w;
    if (!create_windows(w, m, io, dir.string())) {
      state.SkipWithError("start directory refused");
      return;
    }
    Tform1& f = *w.form1;
    const oracle::Cell truth{10.1, 8.9, 12.3, 90, 105.1, 90};
    int n = 0;
    for (const oracle::Hkl& r : oracle::reflections(truth, kLambda, 4, 8, 60, 40)) {
      ++n;
      m.pic_2theta[n] = m.pic_2theta_lu[n] = oracle::two_theta(truth, r, kLambda);
      m.pic_aire[n] = 100;
    }
    m.nb_pics = n;
    // Peaks are counted from 1, so the sorted range is elements 1 to n. Both arrays hold the same
    // values and come out in the same order.
    std::sort(&m.pic_2theta[1], &m.pic_2theta[1] + n);
    std::sort(&m.pic_2theta_lu[1], &m.pic_2theta_lu[1] + n);
    m.lambda = kLambda;
    m.theta2_min = m.theta2_min_initial = 8;
    m.theta2_max = m.theta2_max_initial = 60;
    f.affiche_valeurs_courantes();
    const std::string sum = (dir / "two.sum").string();
    std::ofstream out(sum, std::ios::binary);
    char line[200];
    // Scales the true axes a little up and down: a = 10.1 is written as 10.1020 and 10.0980, while
    // the angles stay as they are.
    for (double s : {1.0002, 0.9998}) {
      std::snprintf(line, sizeof line, "20 %7.2f%13s%-5.2f%39s %8.4f %8.4f %8.4f %7.3f %7.3f %7.3f\r\n", 88.5, "ITO    12",
                    1.0, "", truth.a * s, truth.b * s, truth.c * s, 90.0, 105.1, 90.0);
      out << line;
    }
    // Closing writes out the buffered lines before open_crysfire reads the file.
    out.close();
    io.script.choose_open(sum);
    f.open_crysfire();
    if (m.nb_solutions != 2 || m.nb_indexees == 0) {
      state.SkipWithError("the candidates did not pair");
      return;
    }
    int row = 1;
    for (auto _ : state) {
      // Switches between rows 2 and 1, so each pass picks a different candidate from the pass
      // before.
      row = 3 - row;
      f.listbox4->setCurrentRow(row);
      f.onclicklistbox4();
      benchmark::DoNotOptimize(m.nb_indexees);
    }
    state.counters["pairs"] = m.nb_indexees;
    state.counters["lines"] = m.nb_raies_calc;
  }
  app.set_ports(nullptr);
  fs::remove_all(dir);
}
BENCHMARK(BM_PickCandidate)->Unit(benchmark::kMillisecond);

}  // namespace
