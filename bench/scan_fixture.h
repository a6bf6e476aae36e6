#pragma once
// The scan benchmarks' fixture: 40 peaks of a known orthorhombic cell, and
// candidate lists near it (6000 orthorhombic cells) or of mixed systems,
// each candidate with the I/I20 its cell reaches with its system's first group.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/best_solution.h"
#include "core/candidate_list.h"
#include "core/cell_geometry.h"
#include "core/reflections.h"
#include "core/space_group_scan.h"
#include "core/space_groups.h"
#include "core/startup.h"
#include "core/text.h"
#include "platform/scripted_ports.h"

namespace scan_fixture {


inline constexpr reel kTolerance = 0.15;
inline constexpr int kPeaks = 40;

inline Cell make_cell(reel a, reel b, reel c, reel al = 90, reel be = 90, reel ga = 90) {
  Cell x;
  const reel v[6] = {a, b, c, al, be, ga};
  for (int i = 1; i <= 6; ++i) x[i] = v[i - 1];
  return x;
}

// 40 peaks of a known orthorhombic cell (the lines its Pnma allows), the
// current cell and the first group's list of that cell, over the peaks' range.
inline void fill_pattern(Model& m) {
  m.lambda = 1.54056;
  m.theta2_min_initial = 0;
  m.theta2_max_initial = 90;
  m.maille = make_cell(5.4321, 7.1234, 9.8765);
  m.systeme = "ORTH";
  m.setting_ortho = 1;
  ScriptedPorts io;
  m.groupe_espace = "PNMA";
  calcul_reflexions(m, io);
  m.nb_pics = 0;
  for (int j = 1; j <= m.nb_raies_calc && m.nb_pics < kPeaks; ++j) {
    if (j > 1 && m.raies_calc[j].theta2 - m.raies_calc[j - 1].theta2 < 0.05) continue;
    m.pic_2theta[++m.nb_pics] = m.raies_calc[j].theta2;
  }
  m.theta2_max_initial = m.pic_2theta[m.nb_pics] + 2;
  m.theta2_min = m.theta2_min_initial;
  m.theta2_max = m.theta2_max_initial;
  m.groupe_espace = "P222";
  calcul_reflexions(m, io);
}

// The same in a model of its own, reading the tables of the source tree.
inline Model pattern() {
  Model m;
  m.rep_travail = std::string(ZELKWIN_SOURCE_DIR) + "/data";
  fill_pattern(m);
  return m;
}

// A display line the candidate list reads back: I/I20 in columns 5-7, and
// lengths with 4 decimals so that neighbouring cells stay 0.001 Å apart.
inline std::string display_line(int n, const solution& s) {
  std::string line = format_int(n, 4) + format_int(s.i20, 3) + format_real(s.fom, 7, 1) + format_real(s.v_v1, 6, 2);
  for (int i = 1; i <= 3; ++i) line += format_real(s.maille[i], 8, 4);
  for (int i = 4; i <= 6; ++i) line += format_real(s.maille[i], 7, 2);
  return line + format_real(s.volume, 8, 1);
}

// I/I20 is the cell's own count with its system's first group, at most 20,
// so that no candidate ends the run as too fine.
inline Candidate candidate(Model& probe, int n, const Cell& given) {
  // The cell as its display line gives it back.
  Cell cell = given;
  for (int i = 1; i <= 6; ++i) cell[i] = i <= 3 ? std::nearbyint(given[i] * 1e4) / 1e4 : std::nearbyint(given[i] * 100) / 100;
  ScriptedPorts io;
  solution s;
  s.nb = n;
  s.maille = cell;
  s.fom = 10 + n % 50;
  s.v_v1 = 1;
  s.volume = cell[1] * cell[2] * cell[3];
  probe.maille = cell;
  cherche_systeme(probe);
  s.systeme = probe.systeme;
  probe.groupe_espace = groupes_du_systeme(probe, probe.systeme).front();
  int32_t count = 0;
  if (calcul_reflexions(probe, io)) {
    std::vector<reel> buffer;
    count = compte_appariements(probe, pics_observes(probe, buffer), kTolerance);
  }
  s.i20 = std::min(count, 20);
  return Candidate{display_line(n, s), s};
}

inline std::vector<Candidate> orthorhombic_candidates(int count) {
  Model probe = pattern();
  std::vector<Candidate> list;
  // A grid of offsets 0.0012 Å apart: no two cells within 0.001 Å.
  for (int i = 0; static_cast<int>(list.size()) < count; ++i) {
    const int x = i % 20, y = (i / 20) % 20, z = i / 400;
    list.push_back(candidate(probe, i + 1,
                             make_cell(5.4321 + 0.0012 * (x - 10), 7.1234 + 0.0012 * (y - 10), 9.8765 + 0.0012 * (z - 7))));
  }
  return list;
}

inline std::vector<Candidate> mixed_candidates(int count) {
  Model probe = pattern();
  std::mt19937 rng(7);
  std::uniform_real_distribution<reel> len(4, 12), mono(95, 115), tri(80, 110), rho(60, 100);
  std::vector<Candidate> list;
  for (int i = 0; i < count; ++i) {
    Cell c;
    switch (i % 7) {
      case 0: { reel a = len(rng); c = make_cell(a, a, a); break; }
      case 1: { reel a = len(rng); c = make_cell(a, a, len(rng)); break; }
      case 2: c = make_cell(5.4321 + 0.002 * (i % 13), 7.1234, 9.8765 - 0.002 * (i % 11)); break;
      case 3: { reel a = len(rng); c = make_cell(a, a, len(rng), 90, 90, 120); break; }
      case 4: { reel a = len(rng), al = rho(rng); c = make_cell(a, a, a, al, al, al); break; }
      case 5: c = make_cell(len(rng), len(rng), len(rng), 90, mono(rng), 90); break;
      default: c = make_cell(len(rng), len(rng), len(rng), tri(rng), tri(rng), tri(rng)); break;
    }
    list.push_back(candidate(probe, i + 1, c));
  }
  return list;
}

inline ScanOptions scan_options() {
  ScanOptions o;
  o.tolerance = kTolerance;
  o.min_count = 35;
  return o;
}

inline BestSolutionSettings run_settings() {
  BestSolutionSettings s;
  s.filters.i20_min = 0;
  s.filters.i20_max = 20;
  s.filters.fom_min = 0;
  s.filters.param_max = 90;
  s.tolerance = kTolerance;
  s.min_count = scan_options().min_count;
  return s;
}

// The candidates become the main candidate list (records and display lines).
inline void liste_principale(Model& m, const std::vector<Candidate>& candidates) {
  std::vector<solution> records;
  std::vector<std::string> lines;
  for (const Candidate& c : candidates) {
    records.push_back(*c.values);
    lines.push_back(c.line);
  }
  remplace_liste(m, records, lines);
}

}  // namespace scan_fixture
