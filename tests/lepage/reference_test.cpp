// The search against the lattice symmetries that cctbx finds
// (reference_cells.txt, written by make_reference.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "lepage_search.h"

using namespace tavrik2;

namespace {

struct Group {
  std::string bravais;
  Cell cell;
  double delta = 0;
  bool top = false;  // the symmetry of every twofold axis within delta
};

struct Case {
  std::string name;
  SearchInput input;
  bool same = true;  // the groups are those of the input lattice itself
  std::vector<Group> groups;
};

std::vector<Case> read_cases() {
  std::ifstream f(ZELKWIN_SOURCE_DIR "/tests/lepage/reference_cells.txt");
  EXPECT_TRUE(f.good());
  std::vector<Case> cases;
  std::string line;
  while (std::getline(f, line)) {
    std::istringstream s(line);
    std::string key;
    s >> key;
    if (key == "CASE") {
      cases.emplace_back();
      s >> cases.back().name;
    } else if (key == "INPUT") {
      Case& c = cases.back();
      std::string letter, mode, kind;
      Cell& x = c.input.cell;
      s >> x.a >> x.b >> x.c >> x.alpha >> x.beta >> x.gamma >> letter >> mode >> c.input.index >> kind;
      c.input.rhombohedral = letter == "R";
      c.input.mode = mode == "SUB" ? SearchMode::sub_cells : SearchMode::super_cells;
      c.same = kind == "SAME";
    } else if (key == "GROUP") {
      Group g;
      Cell& x = g.cell;
      std::string mark;
      s >> g.bravais >> x.a >> x.b >> x.c >> x.alpha >> x.beta >> x.gamma >> g.delta >> mark;
      g.top = mark == "TOP";
      if (g.bravais != "aP") cases.back().groups.push_back(g);
    }
  }
  return cases;
}

double volume(const Cell& c) {
  Mat3d g{};
  return metric_of_cell(c, g) ? volume_of_metric(g) : 0;
}

// Gauss-reduced net of two edges and their angle: shortest, second, |cos|.
std::array<double, 3> reduced_net(double a, double c, double beta) {
  double g11 = a * a, g22 = c * c, g12 = a * c * std::cos(beta * M_PI / 180);
  for (int i = 0; i < 100; ++i) {
    if (g22 < g11) std::swap(g11, g22);
    const double t = std::nearbyint(g12 / g11);
    if (t == 0) break;
    g22 += t * t * g11 - 2 * t * g12;
    g12 -= t * g11;
  }
  if (g22 < g11) std::swap(g11, g22);
  return {std::sqrt(g11), std::sqrt(g22), std::fabs(g12) / std::sqrt(g11 * g22)};
}

// The same conventional lattice, up to the choice of equivalent axes. cctbx
// gives the cell made exact for its symmetry, the search the actual one: they
// may differ by what a distortion of delta degrees allows.
bool same_conventional(LatticeSystem s, const Cell& x, const Cell& y, double delta) {
  const double strain = 2 * std::sin(delta * M_PI / 180);
  const double tl = 0.005 + strain * std::max({x.a, x.b, x.c});
  if (std::fabs(volume(x) - volume(y)) > (1e-3 + 3 * strain) * volume(x)) return false;
  if (s == LatticeSystem::monoclinic) {
    const auto nx = reduced_net(x.a, x.c, x.beta), ny = reduced_net(y.a, y.c, y.beta);
    return std::fabs(x.b - y.b) < tl && std::fabs(nx[0] - ny[0]) < tl && std::fabs(nx[1] - ny[1]) < tl &&
           std::fabs(nx[2] - ny[2]) < 1e-3 + strain && std::fabs(x.alpha - 90) < 3 && std::fabs(x.gamma - 90) < 3;
  }
  double lx[3] = {x.a, x.b, x.c}, ly[3] = {y.a, y.b, y.c};
  std::sort(lx, lx + 3);
  std::sort(ly, ly + 3);
  for (int i = 0; i < 3; ++i)
    if (std::fabs(lx[i] - ly[i]) > tl) return false;
  const double gamma = s == LatticeSystem::hexagonal || s == LatticeSystem::rhombohedral ? 120 : 90;
  return std::fabs(x.alpha - 90) < 3 && std::fabs(x.beta - 90) < 3 && std::fabs(x.gamma - gamma) < 3;
}

bool matches(const SymmetryFit& fit, const Cell& cell, const Group& g) {
  return fit.bravais == g.bravais && std::fabs(fit.max_delta - g.delta) < 0.01 &&
         same_conventional(fit.system, cell, g.cell, g.delta);
}

bool matches(const SearchEntry& e, const Group& g) { return matches(e.fit, e.cell, g); }

std::string describe(const Group& g) {
  std::ostringstream s;
  s << g.bravais << " (" << g.cell.a << " " << g.cell.b << " " << g.cell.c << " " << g.cell.alpha << " "
    << g.cell.beta << " " << g.cell.gamma << ") delta " << g.delta;
  return s.str();
}

std::string describe(const SearchEntry& e) {
  std::ostringstream s;
  s << e.fit.bravais << " (" << e.cell.a << " " << e.cell.b << " " << e.cell.c << " " << e.cell.alpha << " "
    << e.cell.beta << " " << e.cell.gamma << ") delta " << e.fit.max_delta << " index " << e.index;
  return s.str();
}

}  // namespace

TEST(LepageReference, TableHoldsTheRequiredCases) {
  const auto cases = read_cases();
  EXPECT_GE(cases.size(), 20u);
  for (const char* name : {"cF_as_rhombohedron", "cI_given_primitive", "orthohexagonal_C_cell_sub4",
                           "hR_hexagonal_axes", "mP_metrically_oC", "aP_plain_triclinic"})
    EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [&](const Case& c) { return c.name == name; })) << name;
}

TEST(LepageReference, SearchFindsWhatCctbxFinds) {
  for (const Case& c : read_cases()) {
    SCOPED_TRACE(c.name);
    const SearchResult r = lepage_search(c.input);
    ASSERT_TRUE(r.ok);
    if (c.same) {
      // the lattice itself (index 1): the best group first, and nothing cctbx does not know
      std::vector<const SearchEntry*> own;
      for (const auto& e : r.entries)
        if (e.index == 1) own.push_back(&e);
      if (c.groups.empty()) {
        EXPECT_TRUE(own.empty()) << describe(*own.front());
        continue;
      }
      ASSERT_FALSE(own.empty());
      EXPECT_TRUE(matches(*own.front(), c.groups.front()))
          << describe(*own.front()) << " vs " << c.groups.front().bravais;
      for (const SearchEntry* e : own)
        EXPECT_TRUE(std::any_of(c.groups.begin(), c.groups.end(), [&](const Group& g) { return matches(*e, g); }))
            << describe(*e);
      // and, the other way, every symmetry of all the twofold axes within some delta: in the
      // chain of the reduced cell, and listed (on R-centred input axes a matrix holds thirds,
      // which the listing may be unable to write: there the chain alone)
      Mat3d gr{};
      ASSERT_TRUE(metric_of_cell(r.reduced, gr));
      const auto chain = symmetry_chain(gr, twofold_axes(gr, kDeltaMax));
      for (const Group& g : c.groups) {
        if (!g.top) continue;
        EXPECT_TRUE(std::any_of(chain.begin(), chain.end(), [&](const SymmetryFit& f) {
          return matches(f, cell_of_metric(transform_metric(f.conventional, gr)), g);
        })) << "not in the chain: " << describe(g);
        if (!c.input.rhombohedral)
          EXPECT_TRUE(std::any_of(own.begin(), own.end(), [&](const SearchEntry* e) { return matches(*e, g); }))
              << "not listed: " << describe(g);
      }
    } else {
      ASSERT_FALSE(c.groups.empty());
      const Group& best = c.groups.front();
      EXPECT_TRUE(std::any_of(r.entries.begin(), r.entries.end(), [&](const SearchEntry& e) { return matches(e, best); }))
          << best.bravais << " " << best.cell.a << " " << best.cell.c;
    }
  }
}
