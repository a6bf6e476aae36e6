/*
 * Checks the calculated reflection list, the sort and duplicate passes, and the tolerance
 * estimated from peaks. Calc prepares a model, and run() fills raies_calc from index 1 to
 * nb_raies_calc. The lists are compared with an independent 1/d^2 in both directions: the records
 * must be right, and no reflection of the range may be lost. The sort and the duplicate pass are
 * compared with their plain quadratic forms. The tolerance tests need a calculated list first,
 * because they place their peaks relative to its lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "core/cell_geometry.h"
#include "core/reflections.h"
#include "core/space_groups.h"
#include "platform/scripted_ports.h"

namespace {

Cell make_cell(reel a, reel b, reel c, reel al, reel be, reel ga) {
  Cell x;
  x[1] = a; x[2] = b; x[3] = c; x[4] = al; x[5] = be; x[6] = ga;
  return x;
}

// Holds a model ready for run(). Tests may change m between construction and the call, for example
// the setting, which starts at 1.
struct Calc {
  Model m;
  ScriptedPorts io;
  Calc(const char* system, const char* group, Cell cell, reel t2min = 0, reel t2max = 60) {
    m.rep_travail = std::string(ZELKWIN_SOURCE_DIR) + "/data";
    m.systeme = system;
    m.groupe_espace = group;
    m.maille = cell;
    m.lambda = 1.54056;
    m.theta2_min_initial = t2min;
    m.theta2_max_initial = t2max;
    m.tol_angle = 0.5;
    m.tol_param = 0.25;
    m.setting_ortho = 1;
  }
  bool run() { return calcul_reflexions(m, io); }
  // Matches exact indices, so a test must ask for the member of a form that the list keeps.
  bool has(int h, int k, int l) const {
    for (int i = 1; i <= m.nb_raies_calc; ++i)
      if (m.raies_calc[i].h == h && m.raies_calc[i].k == k && m.raies_calc[i].l == l) return true;
    return false;
  }
};

// 1/d^2 from the inverse of the direct metric, with exact degree conversion.
double inv_d2(const Cell& c, int h, int k, int l) {
  const double r = std::numbers::pi / 180;
  const double ca = std::cos(c[4] * r), cb = std::cos(c[5] * r), cg = std::cos(c[6] * r);
  double g[3][3] = {{c[1] * c[1], c[1] * c[2] * cg, c[1] * c[3] * cb},
                    {c[1] * c[2] * cg, c[2] * c[2], c[2] * c[3] * ca},
                    {c[1] * c[3] * cb, c[2] * c[3] * ca, c[3] * c[3]}};
  double inv[3][3];
  const double det = g[0][0] * (g[1][1] * g[2][2] - g[1][2] * g[2][1]) -
                     g[0][1] * (g[1][0] * g[2][2] - g[1][2] * g[2][0]) +
                     g[0][2] * (g[1][0] * g[2][1] - g[1][1] * g[2][0]);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // Cyclic row and column indices give each cofactor its sign without a separate factor, and
      // taking the rows from j and the columns from i transposes the result, as an inverse needs.
      // For i = 0, j = 1 this is g21 g02 - g22 g01.
      const int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
      inv[i][j] = (g[i1][j1] * g[i2][j2] - g[i1][j2] * g[i2][j1]) / det;
    }
  const double v[3] = {double(h), double(k), double(l)};
  double s = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) s += v[i] * inv[i][j] * v[j];
  return s;
}

// Every record's d and 2-theta are right (to the few parts in 1e6 by which the
// decimal degree factors move the reciprocal angles), the list runs in decreasing d, no two
// records are equivalent, and every reflection of the range has its d listed.
void check_list(Calc& s, int box) {
  const Model& m = s.m;
  // Dividing by 360 instead of 180 turns 2-theta in degrees into theta in radians. Both limits are
  // values of 1/d.
  const double smax = 2 * std::sin(m.theta2_max_initial * std::numbers::pi / 360) / m.lambda;
  // A negative lower limit is raised to 0, the behaviour expected of the calculation itself.
  const double smin = 2 * std::sin(std::max(0.0, m.theta2_min_initial) * std::numbers::pi / 360) / m.lambda;
  std::vector<double> ds;
  for (int i = 1; i <= m.nb_raies_calc; ++i) {
    const raie_calc& r = m.raies_calc[i];
    const double d = 1 / std::sqrt(inv_d2(m.maille, r.h, r.k, r.l));
    EXPECT_NEAR(r.d, d, 2e-5 * d) << r.h << " " << r.k << " " << r.l;
    EXPECT_NEAR(r.theta2, 360 / std::numbers::pi * std::asin(m.lambda / (2 * d)), 2e-3);
    EXPECT_EQ(r.interdite, 0);
    if (i > 1) {
      EXPECT_LE(r.d, m.raies_calc[i - 1].d);
    }
    for (int j = 1; j < i; ++j) {
      const raie_calc& o = m.raies_calc[j];
      // Equivalent reflections have the same d, so pairs further apart than the window need no
      // equivalence test.
      if (std::fabs(o.d - r.d) >= kEqualDWindow) continue;
      int32_t eq = 0;
      test_equivalence(m, o.h, o.k, o.l, r.h, r.k, r.l, eq);
      EXPECT_EQ(eq, 0) << "duplicate " << r.h << r.k << r.l;
    }
    ds.push_back(r.d);
  }
  // The box must reach past the largest index in range, which is at most the cell edge times smax.
  // For the monoclinic cell with c = 7 at 90 degrees that is 7 x 0.918 = 6.4, so a box of 16 is
  // ample.
  for (int h = -box; h <= box; ++h)
    for (int k = -box; k <= box; ++k)
      for (int l = -box; l <= box; ++l) {
        if (!h && !k && !l) continue;
        const double q = inv_d2(m.maille, h, k, l);
        // Clear of the range ends, where the two degree conversions may disagree.
        if (std::sqrt(q) > smax * (1 - 1e-4) || std::sqrt(q) < smin * (1 + 1e-4)) continue;
        const double d = 1 / std::sqrt(q);
        // Looks for the d value and not the indices, since the list may keep another member of the
        // form.
        const bool found = std::any_of(ds.begin(), ds.end(), [&](double x) { return std::fabs(x - d) < 5e-5 * d; });
        EXPECT_TRUE(found) << "lost " << h << " " << k << " " << l << " d=" << d;
      }
}

}  // namespace

TEST(CalculReflexions, CubicP23) {
  Calc s("CUBI", "P23", make_cell(4, 4, 4, 90, 90, 90));
  ASSERT_TRUE(s.run());
  EXPECT_EQ(s.m.reseau, "P");
  // d = 4 / sqrt(N) with N = h^2 + k^2 + l^2 from 1 to 6. No three squares add up to 7, and N = 8
  // falls at about 66 degrees, beyond the limit of 60.
  const double d[] = {4, 2.8284, 2.3094, 2.0, 1.7889, 1.6330};
  const double t2[] = {22.206, 31.607, 38.968, 45.305, 51.011, 56.289};
  ASSERT_EQ(s.m.nb_raies_calc, 6);
  for (int i = 1; i <= 6; ++i) {
    EXPECT_NEAR(s.m.raies_calc[i].d, d[i - 1], 1e-4);
    EXPECT_NEAR(s.m.raies_calc[i].theta2, t2[i - 1], 1e-3);
  }
  Matrix3 b = s.m.matrice_b;
  const int ph[3][3] = {{1, 0, 0}, {1, 0, 1}, {1, 1, 0}};
  // 2 sin(30) / 1.54056 = 0.649 and 0.649 x 4 = 2.6, so no index in range exceeds 2; the expected
  // limit of 5 lies above that.
  const double smax = 2 * std::sin(60 * kTheta2DegToThetaRad) / 1.54056;
  EXPECT_EQ(limite_indice(b, smax, 4, ph), 5);
}

TEST(CalculReflexions, ListsOfEverySystem) {
  struct Case { const char* sys; const char* group; Cell cell; reel t2max; };
  // None of these groups forbids a reflection. check_list demands the d of every reflection in
  // range, so a group with absences would fail it.
  const Case cases[] = {
      {"CUBI", "P23", make_cell(5.43, 5.43, 5.43, 90, 90, 90), 100},
      {"TETR", "P4", make_cell(4.2, 4.2, 6.1, 90, 90, 90), 90},
      {"ORTH", "P222", make_cell(4.1, 5.2, 6.3, 90, 90, 90), 80},
      {"HEXA", "P6", make_cell(3.9, 3.9, 6.4, 90, 90, 120), 90},
      {"RHOM", "R3", make_cell(5.1, 5.1, 5.1, 75, 75, 75), 80},
      {"MONO", "P2", make_cell(5, 6, 7, 90, 150, 90), 90},
      {"TRIC", "P1", make_cell(4.3, 5.1, 5.9, 82, 97, 104), 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sys);
    Calc s(c.sys, c.group, c.cell, 0, c.t2max);
    ASSERT_TRUE(s.run());
    EXPECT_GT(s.m.nb_raies_calc, 5);
    check_list(s, 16);
  }
}

TEST(CalculReflexions, ObliqueCellKeepsEveryReflection) {
  Calc s("MONO", "P2", make_cell(5, 6, 7, 90, 150, 90), 0, 90);
  ASSERT_TRUE(s.run());
  // -3 0 6 has 1/d = 0.903, just inside the limit of 0.918, while 0 0 6 alone has 1.714. A bound
  // on l taken from the axis reflections would therefore lose it.
  EXPECT_TRUE(s.has(-3, 0, 6));
}

TEST(CalculReflexions, TriclinicFriedelPairIsOneRecord) {
  Calc s("TRIC", "P1", make_cell(4.3, 5.1, 5.9, 82, 97, 104), 0, 40);
  ASSERT_TRUE(s.run());
  int n = 0;
  for (int i = 1; i <= s.m.nb_raies_calc; ++i) {
    const raie_calc& r = s.m.raies_calc[i];
    // Counts both members of the pair, so a result of 2 would mean that the duplicate pass missed
    // it.
    if (r.l == 0 && ((r.h == 1 && r.k == 1) || (r.h == -1 && r.k == -1))) ++n;
  }
  EXPECT_EQ(n, 1);
  // Friedel partners have equal d exactly; the one the enumeration meets first is kept.
  EXPECT_TRUE(s.has(-1, -1, 0));
}

TEST(CalculReflexions, NegativeLowerLimitActsAsZero) {
  Calc a("CUBI", "P23", make_cell(4, 4, 4, 90, 90, 90), -5, 60);
  Calc b("CUBI", "P23", make_cell(4, 4, 4, 90, 90, 90), 0, 60);
  ASSERT_TRUE(a.run());
  ASSERT_TRUE(b.run());
  EXPECT_EQ(a.m.nb_raies_calc, 6);
  EXPECT_EQ(b.m.nb_raies_calc, 6);
  // 30 degrees cuts off just the first line, at 22.206, and leaves 5 of the 6.
  Calc c("CUBI", "P23", make_cell(4, 4, 4, 90, 90, 90), 30, 60);
  ASSERT_TRUE(c.run());
  EXPECT_EQ(c.m.nb_raies_calc, 5);
}

TEST(CalculReflexions, UnknownGroupKeepsThePreviousList) {
  Calc s("CUBI", "P23", make_cell(4, 4, 4, 90, 90, 90));
  ASSERT_TRUE(s.run());
  s.m.groupe_espace = "P99";
  EXPECT_FALSE(s.run());
  EXPECT_EQ(s.m.nb_raies_calc, 6);
  // The messages of both runs are collected here, so a count of one also shows that the successful
  // run sent none.
  ASSERT_EQ(s.io.messages.size(), 1u);
  EXPECT_EQ(s.io.messages[0].text, "Space group not found!");
}

TEST(CalculReflexions, RecordLimitStopsAt9999) {
  // An orthorhombic list has no duplicates, so what the limit counts is what is listed.
  const Cell cell = make_cell(23.1, 25.3, 27.7, 90, 90, 90);
  double lo = 60, hi = 140;
  {
    Calc s("ORTH", "P222", cell, 0, hi);
    s.io.busy = true;
    EXPECT_FALSE(s.run());
    EXPECT_EQ(s.m.nb_raies_calc, 0);
    EXPECT_FALSE(s.io.busy);
    ASSERT_EQ(s.io.messages.size(), 1u);
    EXPECT_EQ(s.io.messages[0].text, "Too many calculated reflections. Decrease the theta range");
  }
  int listed = 0;
  // Bisection on the upper angle: lo moves to angles that succeed and hi to angles that are
  // refused. Halving the 80 degree bracket down to 1e-9 takes 37 runs. listed then holds the
  // length of the list at the highest angle that succeeded, and 9998 means that the 9999th record
  // causes the refusal.
  while (hi - lo > 1e-9) {
    const double mid = (lo + hi) / 2;
    Calc s("ORTH", "P222", cell, 0, mid);
    if (s.run()) {
      lo = mid;
      listed = s.m.nb_raies_calc;
    } else {
      hi = mid;
    }
  }
  EXPECT_EQ(listed, 9998);
}

TEST(CalculReflexions, ZeroWavelengthFails) {
  Calc s("CUBI", "P23", make_cell(4, 4, 4, 90, 90, 90));
  s.m.lambda = 0;
  // In plain floating point the zero wavelength would give an infinite limit on 1/d; a
  // RuntimeError is expected instead.
  EXPECT_THROW(s.run(), RuntimeError);
}

TEST(CalculReflexions, GroupConditionsAndLattices) {
  Calc f("CUBI", "FD-3M", make_cell(5.43, 5.43, 5.43, 90, 90, 90), 0, 100);
  ASSERT_TRUE(f.run());
  EXPECT_TRUE(f.has(1, 1, 1));
  EXPECT_TRUE(f.has(0, 2, 2));
  // 0 0 2 satisfies the F centring, its indices being all even, but this group also needs l = 4n
  // on 0 0 l. 0 1 1 already fails on mixed parity.
  EXPECT_FALSE(f.has(0, 0, 2));
  EXPECT_FALSE(f.has(0, 1, 1));
  EXPECT_TRUE(f.has(0, 0, 4));

  Calc r("HEXA", "R-3C", make_cell(4.76, 4.76, 12.99, 90, 90, 120), 0, 70);
  ASSERT_TRUE(r.run());
  // The lattice letter comes back as P although the R condition still holds for the records, as
  // the loop checks.
  EXPECT_EQ(r.m.reseau, "P");
  for (int i = 1; i <= r.m.nb_raies_calc; ++i) {
    const raie_calc& x = r.m.raies_calc[i];
    // For 0 1 2 the sum is 0 + 1 + 2 = 3, and for 1 0 4 it is -1 + 0 + 4 = 3. The sum can be
    // negative, but a comparison of the remainder with 0 works for either sign.
    EXPECT_EQ((-x.h + x.k + x.l) % 3, 0) << x.h << x.k << x.l << " comes back in obverse indices";
  }
  EXPECT_TRUE(r.has(0, 1, 2));   // the 012 of corundum
  EXPECT_TRUE(r.has(1, 0, 4));
  EXPECT_FALSE(r.has(0, 0, 3));  // 000l: l = 6n
  EXPECT_TRUE(r.has(0, 0, 6));
}

TEST(CalculReflexions, OrthorhombicSettingDecidesTheAbsences) {
  Calc abc("ORTH", "PNMA", make_cell(5, 6, 7, 90, 90, 90), 0, 60);
  ASSERT_TRUE(abc.run());
  // In setting 1 the group needs an even k + l on 0 k l, so 1 + 2 = 3 forbids both reflections. In
  // setting 2 the indices go through another matrix before the test, and the same two are allowed.
  EXPECT_FALSE(abc.has(0, 1, 2));
  EXPECT_FALSE(abc.has(0, 2, 1));
  Calc cab("ORTH", "PNMA", make_cell(5, 6, 7, 90, 90, 90), 0, 60);
  cab.m.setting_ortho = 2;
  ASSERT_TRUE(cab.run());
  EXPECT_TRUE(cab.has(0, 1, 2));
  EXPECT_TRUE(cab.has(0, 2, 1));
  // Every record is allowed by the group once taken through the setting matrix.
  for (int i = 1; i <= cab.m.nb_raies_calc; ++i) {
    const raie_calc& r = cab.m.raies_calc[i];
    const IntMatrix3& s = cab.m.matrices_setting[2];
    int32_t h = s(1, 1) * r.h + s(1, 2) * r.k + s(1, 3) * r.l;
    int32_t k = s(2, 1) * r.h + s(2, 2) * r.k + s(2, 3) * r.l;
    int32_t l = s(3, 1) * r.h + s(3, 2) * r.k + s(3, 3) * r.l;
    // Starts at a value other than 0, so the check fails if the call writes no answer.
    int32_t a = -1;
    test_extinction(cab.m, h, k, l, a);
    EXPECT_EQ(a, 0);
  }
}

// The duplicate pass stops early in a list of decreasing d; the literal pass compares every pair.
TEST(CalculReflexions, DuplicatePassMatchesTheFullComparison) {
  // The fixed seed gives the same trials on each run with a given library.
  std::mt19937 rng(12345);
  const char* systems[] = {"CUBI", "TETR", "HEXA", "RHOM", "ORTH", "MONO", "TRIC"};
  for (int trial = 0; trial < 200; ++trial) {
    Model m;
    m.systeme = systems[trial % 7];
    std::vector<raie_calc> records;
    const int n = 50 + static_cast<int>(rng() % 300);
    std::uniform_int_distribution<int> idx(-3, 3);
    // Every fifth trial puts the d values close to 0. There a record already marked with d = 0 can
    // still lie within the window of its neighbours, a case the early stop has to handle like the
    // full comparison.
    std::uniform_int_distribution<int> dpick(0, 40);
    for (int i = 0; i < n; ++i) {
      raie_calc r;
      r.h = idx(rng), r.k = idx(rng), r.l = idx(rng);
      // Few distinct d values, some just inside or outside the window from each other.
      r.d = (trial % 5 == 4 ? 0.00002 : 1) + dpick(rng) * 0.00004 + (rng() % 3) * 1e-9;
      records.push_back(r);
    }
    // Both passes start from the same sorted list; the early stop relies on d decreasing.
    tri_par_echange(records);
    std::vector<raie_calc> literal = records;
    // A record already marked is skipped as the second of a pair but still serves as the first,
    // and the shorter pass must reproduce that.
    for (std::size_t i = 0; i + 1 < literal.size(); ++i)
      for (std::size_t j = i + 1; j < literal.size(); ++j)
        if (literal[j].d != 0 && std::fabs(literal[i].d - literal[j].d) < kEqualDWindow) {
          int32_t eq = 0;
          test_equivalence(m, literal[i].h, literal[i].k, literal[i].l, literal[j].h, literal[j].k, literal[j].l, eq);
          if (eq == 1) literal[j].d = 0;
        }
    marque_equivalentes(m, records);
    ASSERT_EQ(records.size(), literal.size());
    for (std::size_t i = 0; i < records.size(); ++i) ASSERT_EQ(records[i].d, literal[i].d) << trial << " " << i;
  }
}

TEST(TriParEchange, DecreasingAndTheExchangeOrderForTies) {
  std::vector<raie_calc> r(4);
  const double d[] = {1, 2, 2, 3};
  // h carries the starting position, which makes the final order of the two records with d = 2
  // visible.
  for (int i = 0; i < 4; ++i) r[i].d = d[i], r[i].h = i;
  tri_par_echange(r);
  // i=1: 1<2 swap (2a,1,2b,3); 2a<3 swap (3,1,2b,2a). i=2: 1<2b swap (3,2b,1,2a); 2b<2a no.
  // i=3: 1<2a swap (3,2b,2a,1).
  const int order[] = {3, 2, 1, 0};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(r[i].h, order[i]);
}

TEST(TriParEchange, SameOrderAsTheTextbookExchangeSort) {
  std::mt19937 rng(777);
  for (int trial = 0; trial < 100; ++trial) {
    std::vector<raie_calc> r(static_cast<std::size_t>(1 + rng() % 400));
    for (std::size_t i = 0; i < r.size(); ++i) {
      r[i].h = static_cast<int32_t>(i);
      r[i].d = 1 + static_cast<double>(rng() % 25) * 0.5;  // many ties
    }
    std::vector<raie_calc> literal = r;
    // Plain exchange sort as the reference. h is compared below, not d, so a stable sort or
    // another order among ties would fail.
    for (std::size_t i = 0; i + 1 < literal.size(); ++i)
      for (std::size_t j = i + 1; j < literal.size(); ++j)
        if (literal[i].d < literal[j].d) std::swap(literal[i], literal[j]);
    tri_par_echange(r);
    for (std::size_t i = 0; i < r.size(); ++i) ASSERT_EQ(r[i].h, literal[i].h) << trial << " " << i;
  }
}

namespace {

// Peaks placed at chosen distances from the lines of a cubic P23 list.
Calc tolerance_setup(const std::vector<std::pair<int, double>>& line_offsets) {
  Calc s("CUBI", "P23", make_cell(4, 4, 4, 90, 90, 90));
  // An EXPECT, because a fatal assertion cannot be used in a function that returns a value.
  EXPECT_TRUE(s.run());
  s.m.nb_pics = 0;
  // Each pair gives a line number counted from 1 and an offset in degrees. The count is raised
  // before it is used as an index, so the peaks also start at 1.
  for (const auto& [line, offset] : line_offsets) s.m.pic_2theta[++s.m.nb_pics] = s.m.raies_calc[line].theta2 + offset;
  return s;
}

}  // namespace

TEST(ToleranceOptimale, Estimates) {
  {
    // The largest distance, 0.2005, decides and is expected back as 0.201, the next thousandth
    // above it.
    Calc s = tolerance_setup({{1, 0.01}, {2, -0.04}, {3, 0.03}, {4, 0.2005}, {5, 0.0}});
    const auto t = tolerance_optimale(s.m, s.io);
    ASSERT_TRUE(t.has_value());
    EXPECT_NEAR(*t, 0.201, 1e-9);
  }
  {
    // Offsets of 1.5 and -2.0 are too large to count as matches, so 0.0505 decides and gives
    // 0.051.
    Calc s = tolerance_setup({{2, 0.0505}, {1, 1.5}, {4, -2.0}});
    const auto t = tolerance_optimale(s.m, s.io);
    ASSERT_TRUE(t.has_value());
    EXPECT_NEAR(*t, 0.051, 1e-9);
  }
  {
    // Peaks exactly on their lines give the smallest step of 0.001 instead of a zero tolerance.
    Calc s = tolerance_setup({{1, 0.0}, {3, 0.0}});
    const auto t = tolerance_optimale(s.m, s.io);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(*t, 0.001);
  }
  {
    // With no peak near enough to a line there is no estimate, just as with no peaks at all.
    Calc s = tolerance_setup({{1, 0.5}, {3, -0.4}});
    EXPECT_FALSE(tolerance_optimale(s.m, s.io).has_value());
    Calc none = tolerance_setup({});
    EXPECT_FALSE(tolerance_optimale(none.m, none.io).has_value());
  }
}

TEST(ToleranceOptimale, LeavesTheCurrentStateAlone) {
  // A group with its own conditions and lattice letter, so that conditions or a list left over
  // from another group would show in the comparisons.
  Calc s("CUBI", "FD-3M", make_cell(5.43, 5.43, 5.43, 90, 90, 90), 0, 100);
  ASSERT_TRUE(s.run());
  s.m.nb_pics = 1;
  s.m.pic_2theta[1] = s.m.raies_calc[2].theta2 + 0.02;
  // Set by hand with no records behind it; the estimate must leave the count as it is.
  s.m.nb_raies_interdites = 3;
  const Model before = s.m;
  const auto t = tolerance_optimale(s.m, s.io);
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(s.m.systeme, "CUBI");
  EXPECT_EQ(s.m.groupe_espace, "FD-3M");
  EXPECT_EQ(s.m.reseau, "F");
  EXPECT_EQ(s.m.nb_cond, before.nb_cond);
  for (int i = 1; i <= before.nb_cond; ++i) EXPECT_EQ(s.m.cond_type[i], before.cond_type[i]);
  EXPECT_EQ(s.m.nb_raies_calc, before.nb_raies_calc);
  EXPECT_EQ(s.m.nb_raies_interdites, 3);
  for (int i = 1; i <= before.nb_raies_calc; ++i) {
    EXPECT_EQ(s.m.raies_calc[i].h, before.raies_calc[i].h);
    EXPECT_EQ(s.m.raies_calc[i].d, before.raies_calc[i].d);
  }
}

TEST(CalculReflexions, ReflectionOnTheUpperLimitIsKept) {
  Calc s("CUBI", "P23", make_cell(4, 4, 4, 90, 90, 90), 0, 0);
  // Called ahead of run() so that b11 is the very value the calculation will derive from this
  // cell.
  calcul_reciproque(s.m);
  const double b11 = s.m.matrice_b(1, 1);
  // The limit is tested to the last bit, so 1/d^2 of 1 0 0 is written out as a sum of three
  // squares.
  const double q100 = (b11 * 1) * (b11 * 1) + 0.0 + 0.0;
  // A wavelength that puts 1 0 0 exactly on the upper end of the range.
  bool placed = false;
  for (double t2 = 20; t2 < 30 && !placed; t2 += 0.01) {
    const double lambda = 2 * std::sin(t2 * kTheta2DegToThetaRad) / b11;
    const double smax = 2 * std::sin(t2 * kTheta2DegToThetaRad) / lambda;
    // The exact comparison is intended. Dividing by b11 and then by lambda may change the last
    // bit, so the loop steps through angles until the rounded limit equals q100.
    if (smax * smax != q100) continue;
    placed = true;
    s.m.theta2_max_initial = t2;
    s.m.lambda = lambda;
    ASSERT_TRUE(s.run());
    EXPECT_TRUE(s.has(0, 0, 1) || s.has(1, 0, 0));
    // The next longer wavelength lowers the limit by the least possible amount. 1 0 0 has the
    // largest d of this cell, so once it falls outside the range the list is empty.
    s.m.lambda = std::nextafter(lambda, 2.0);
    ASSERT_TRUE(s.run());
    EXPECT_EQ(s.m.nb_raies_calc, 0);
  }
  // If no angle gave exact equality, the checks inside the loop would never have run and the test
  // would pass without testing anything.
  EXPECT_TRUE(placed);
}
