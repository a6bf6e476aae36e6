#pragma once
// Cells, lists and peaks for the scan's tests.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/model.h"
#include "core/space_group_scan.h"
#include "core/space_groups.h"
#include "core/startup.h"
#include "platform/scripted_ports.h"

struct ScanBench {
  Model m;
  ScriptedPorts io;

  explicit ScanBench(const std::string& system, const std::string& tables = std::string(ZELKWIN_SOURCE_DIR) + "/data") {
    m.rep_travail = tables;
    m.systeme = system;
    m.lambda = 1.54056;
    m.theta2_min_initial = 0;
    m.theta2_max_initial = 60;
    m.setting_ortho = 1;
  }
  void cell(reel a, reel b, reel c, reel al = 90, reel be = 90, reel ga = 90) {
    const reel v[6] = {a, b, c, al, be, ga};
    for (int i = 1; i <= 6; ++i) m.maille[i] = v[i - 1];
  }
  // The list of a group over the initial range.
  bool list_for(const std::string& group) {
    m.groupe_espace = group;
    return calcul_reflexions_standard(m, io);
  }
  struct Line {
    int h, k, l;
    reel theta2;
  };
  void hand_list(const std::vector<Line>& lines) {
    m.nb_raies_calc = 0;
    for (const auto& x : lines) {
      raie_calc r;
      r.h = x.h, r.k = x.k, r.l = x.l, r.theta2 = x.theta2, r.d = 1;
      m.raies_calc[++m.nb_raies_calc] = r;
    }
  }
  std::vector<std::string> groups() const { return groupes_du_systeme(m, m.systeme); }
  // theta2 of the listed reflection h k l, or -1.
  reel theta_of(int h, int k, int l) const {
    for (int j = 1; j <= m.nb_raies_calc; ++j)
      if (m.raies_calc[j].h == h && m.raies_calc[j].k == k && m.raies_calc[j].l == l) return m.raies_calc[j].theta2;
    return -1;
  }
  // theta2 of the listed record equivalent to h k l by index permutation and sign, or -1.
  reel theta_of_class(int h, int k, int l) const {
    auto key = [](int x, int y, int z) {
      std::vector<int> v{std::abs(x), std::abs(y), std::abs(z)};
      std::sort(v.begin(), v.end());
      return v;
    };
    for (int j = 1; j <= m.nb_raies_calc; ++j) {
      const raie_calc& r = m.raies_calc[j];
      if (key(r.h, r.k, r.l) == key(h, k, l)) return r.theta2;
    }
    return -1;
  }
  void peaks(const std::vector<reel>& p) {
    m.nb_pics = 0;
    for (reel x : p) m.pic_2theta[++m.nb_pics] = x;
  }
};

inline Cell cell_of(reel a, reel b, reel c, reel al = 90, reel be = 90, reel ga = 90) {
  Cell x;
  const reel v[6] = {a, b, c, al, be, ga};
  for (int i = 1; i <= 6; ++i) x[i] = v[i - 1];
  return x;
}

// Twelve peaks of an orthorhombic cell: what its P212121 allows; the P222 list current.
struct Pattern : ScanBench {
  Pattern() : ScanBench("ORTH") {
    m.tol_angle = 0.3;
    m.tol_param = 0.002;
    cell(5.4321, 7.1234, 9.8765);
    list_for("P212121");
    std::vector<reel> p;
    for (int j = 1; j <= m.nb_raies_calc && p.size() < 12; ++j)
      if (p.empty() || m.raies_calc[j].theta2 - p.back() > 0.2) p.push_back(m.raies_calc[j].theta2);
    peaks(p);
    m.theta2_max_initial = p.back() + 2;
    list_for("P222");
  }
};

// Runs one scan over the model's peaks.
inline std::vector<ScanRecord> scan_records(ScanBench& b, const std::vector<std::string>& groups, const ScanOptions& o,
                                            ScanOutcome* outcome = nullptr) {
  SpaceGroupScan scan(b.m, b.io, o);
  ScanObserver none;
  std::vector<reel> buffer;
  std::vector<ScanRecord> out;
  const ScanOutcome r = scan.run(groups, pics_observes(b.m, buffer), none, out);
  if (outcome) *outcome = r;
  return out;
}
