// The fast search against the plain one, line for line, on random lattices
// with hidden symmetry, random tolerances and choices, "Max vector" 1 to 3.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "core/truecell.h"
#include "tests/truecell/truecell_reference.h"
#include "tests/truecell/truecell_support.h"

namespace {

// A conventional cell of a random lattice type, slightly distorted, given on
// a random basis of a random sublattice or superlattice of small index.
Cell random_cell(std::mt19937& rng) {
  std::uniform_real_distribution<double> len(3.0, 7.0), unit(0.0, 1.0);
  const double a = len(rng), b = len(rng), c = len(rng);
  metric::Cell x;
  switch (rng() % 7) {
    case 0: x = {a, a, a, 90, 90, 90}; break;
    case 1: x = {a, a, c, 90, 90, 90}; break;
    case 2: x = {a, b, c, 90, 90, 90}; break;
    case 3: x = {a, a, c, 90, 90, 120}; break;
    // The braces leave beta and gamma at 0, so the single draw for alpha is copied to both;
    // separate draws would not give a rhombohedral cell.
    case 4: x = {a, a, a, 70 + 30 * unit(rng), 0, 0}; x.beta = x.gamma = x.alpha; break;
    case 5: x = {a, b, c, 90, 95 + 20 * unit(rng), 90}; break;
    default: x = {a, b, c, 75 + 30 * unit(rng), 75 + 30 * unit(rng), 75 + 30 * unit(rng)}; break;
  }
  // centring-like halves or small integer rows
  static const metric::Mat bases[] = {
      {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
      {{{0, 0.5, 0.5}, {0.5, 0, 0.5}, {0.5, 0.5, 0}}},     // F
      {{{-0.5, 0.5, 0.5}, {0.5, -0.5, 0.5}, {0.5, 0.5, -0.5}}},  // I
      {{{0.5, 0.5, 0}, {-0.5, 0.5, 0}, {0, 0, 1}}},        // C
      {{{1, 1, 0}, {0, 1, 0}, {0, 1, 1}}},
      {{{1, 0, 1}, {0, 1, 0}, {-1, 0, 0}}},
      {{{2, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
  };
  // The rows of the chosen matrix are the new axes, which hides the conventional symmetry: the F
  // rows have determinant 0.25 and give a primitive cell of a quarter of the volume.
  metric::Cell y = metric::transform(bases[rng() % 7], x);
  // About a third of the cells stay exact; the others move by up to 0.0002 of each length and 50 x
  // 0.0002 = 0.01 degree in each angle.
  const double e = rng() % 3 == 0 ? 0.0 : 2e-4;
  std::uniform_real_distribution<double> noise(-e, e);
  y.a *= 1 + noise(rng);
  y.b *= 1 + noise(rng);
  y.c *= 1 + noise(rng);
  y.alpha += 50 * noise(rng);
  y.beta += 50 * noise(rng);
  y.gamma += 50 * noise(rng);
  return tc::from_metric(y);
}

}  // namespace

TEST(TrueCellReference, SameLinesAsThePlainSearch) {
  // Every draw comes from this one generator, so adding or moving a draw changes the later
  // lattices and the counts checked at the end.
  std::mt19937 rng(20240611);
  const reel tps[] = {0.002, 0.005, 0.02, 0.05};
  const reel tas[] = {0.05, 0.3, 1.0, 3.0};
  const reel ratios[] = {1, 2, 4, 10};
  int compared = 0, with_cells = 0, listed = 0, too_many = 0;
  std::map<std::string, int> systems;  // what the runs found, to show the cases cover every rule
  for (int run = 0; run < 120; ++run) {
    Model m;
    m.tol_param = tps[rng() % 4];
    m.tol_angle = tas[rng() % 4];
    m.tol_param_crysfire = 0.01;
    m.tol_angle_crysfire = 0.5;
    const Cell cell = random_cell(rng);
    TrueCellOptions o;
    o.max_vector = 1 + static_cast<int32_t>(rng() % 3);
    o.max_v_vo = ratios[rng() % 4];
    o.repeat_identical = rng() % 3 == 0;
    if (rng() % 2) {
      o.systems.all = false;
      for (int i = 1; i <= 6; ++i) o.systems.items[i] = rng() % 2;
    }
    const solution depart = tc::candidate(1, cell);
    // The starting candidate stands second but has number 1, so a position written in place of its
    // number would show up.
    std::vector<solution> candidats{tc::candidate(5, tc::make_cell(9, 9, 9, 90, 90, 90)), depart};
    const TrueCellStart start = truecell_depart(m, depart, o);
    if (!start.refusal.empty()) continue;
    SCOPED_TRACE(run);
    // Copied after truecell_depart and before the fast search, so both searches begin from the
    // same model and share no later changes.
    Model plain = m;
    SearchObserver quiet;
    const TrueCellResult fast = truecell_recherche(m, start, o, candidats, quiet);
    const reference::Run ref = reference::truecell(plain, start, o, candidats);
    ASSERT_EQ(fast.nb_vecteurs, ref.nb_vecteurs);
    ASSERT_EQ(fast.fin, ref.fin);
    std::vector<std::string> made;
    for (const TrueCellFound& f : fast.trouvees) made.push_back(f.ligne);
    ASSERT_EQ(made, ref.made);
    // A run that ends early leaves ref.listed empty, whereas lignes can then hold a closing
    // message such as "No other cell".
    if (fast.fin == TrueCellEnd::completed) {
      EXPECT_EQ(fast.lignes, ref.listed);
    }
    for (const std::string& l : made) ++systems[l.find("0.50") != std::string::npos ? "ortho-hexa" : l.substr(0, 4)];
    too_many += fast.fin == TrueCellEnd::too_many ? 1 : 0;
    ++compared;
    with_cells += made.empty() ? 0 : 1;
    listed += static_cast<int>(ref.listed.size());
  }
  // Refused starts are skipped, so these floors keep the test from passing with little or nothing
  // compared.
  EXPECT_GT(compared, 80);
  EXPECT_GT(with_cells, 50);
  EXPECT_GT(listed, 500);
  // Indexing the map gives 0 for a system that was not found, so the check fails and names it.
  for (const char* s : {"CUBI", "TETR", "ORTH", "HEXA", "RHOM", "MONO", "ortho-hexa"}) EXPECT_GT(systems[s], 0) << s;
  std::printf("%d runs compared, %d stopped at the limit;", compared, too_many);
  for (const auto& [s, n] : systems) std::printf(" %s %d", s.c_str(), n);
  std::printf("\n");
}
