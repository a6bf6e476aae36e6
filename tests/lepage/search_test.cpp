// The search routines: Hermite forms, reduction, twofold axes, symmetry chain,
// matrix entries and the input file.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "lepage_search.h"

using namespace tavrik2;

namespace {

// EXPECT_TRUE and not ASSERT_TRUE, which cannot be used in a function that returns a value.
Mat3d metric(const Cell& c) {
  Mat3d g{};
  EXPECT_TRUE(metric_of_cell(c, g));
  return g;
}

// Two row bases span the same lattice when each is an integer combination of the other.
bool same_lattice(const Mat3i& x, const Mat3i& y) {
  // The rows of t express the vectors of x in the basis y. Whole entries put the lattice of x
  // inside that of y, and a determinant of ±1 makes the inverse whole too. With y the unit matrix
  // and x = diag(2,1,1), t is whole but its determinant is 2: a sublattice only.
  const Mat3q t = multiply(to_rational(x), inverse(to_rational(y)));
  for (const auto& row : t)
    for (const auto& q : row)
      if (q.d != 1) return false;
  const Rational d = determinant(t);
  return d.n == 1 || d.n == -1;
}

}  // namespace

TEST(HermiteForms, CountsAndDistinctSublattices) {
  // The number of sublattices of index k is the sum of b·c² over all diagonals with a·b·c = k: 1 +
  // 2 + 4 = 7 for k = 2, 1 + 3 + 9 = 13 for k = 3, and 1 + 2 + 4 + 4 + 8 + 16 = 35 for k = 4.
  const int expected[] = {1, 7, 13, 35};
  for (int k = 1; k <= 4; ++k) {
    const auto forms = hermite_forms(k);
    ASSERT_EQ(forms.size(), static_cast<std::size_t>(expected[k - 1])) << "index " << k;
    for (std::size_t i = 0; i < forms.size(); ++i) {
      EXPECT_EQ(determinant(forms[i]), k);
      for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(same_lattice(forms[i], forms[j])) << k << ": " << i << " " << j;
    }
  }
}

// Each skew has determinant ±1, so it changes the basis and not the lattice, and the reduction
// must undo it. The reducing matrix itself must have determinant +1, which keeps the handedness of
// the axes.
TEST(ReduceCell, SkewedBasesOfOneLatticeGiveTheSameReducedCell) {
  const Mat3d g = metric({5.0, 6.0, 7.0, 80.0, 95.0, 100.0});
  const Mat3d gr = transform_metric(reduce_cell(g), g);
  const Cell reduced = cell_of_metric(gr);
  const Mat3i skews[] = {
      {{{1, 0, 0}, {3, 1, 0}, {-2, 5, 1}}},
      {{{2, 1, 1}, {1, 1, 1}, {0, 0, 1}}},
      {{{1, 7, -3}, {0, 1, 4}, {0, 0, 1}}},
  };
  for (const auto& s : skews) {
    ASSERT_EQ(std::abs(determinant(s)), 1);
    const Mat3d gs = transform_metric(s, g);
    const Mat3i r = reduce_cell(gs);
    EXPECT_EQ(determinant(r), 1);
    const Cell c = cell_of_metric(transform_metric(r, gs));
    EXPECT_NEAR(c.a, reduced.a, 1e-9);
    EXPECT_NEAR(c.b, reduced.b, 1e-9);
    EXPECT_NEAR(c.c, reduced.c, 1e-9);
    EXPECT_NEAR(c.alpha + c.beta + c.gamma, reduced.alpha + reduced.beta + reduced.gamma, 1e-7);
    EXPECT_LE(c.a, c.b + 1e-12);
    EXPECT_LE(c.b, c.c + 1e-12);
  }
}

// An exact cubic lattice has 9 twofold axes (3 along the edges, 6 along the face diagonals), a
// hexagonal one 7, tetragonal 5, orthorhombic and rhombohedral 3, monoclinic 1, triclinic none.
// Since these cells are exact, their deltas are rounding noise.
TEST(TwofoldAxes, CountPerLatticeSymmetry) {
  struct Case {
    Cell cell;
    std::size_t axes;
  } cases[] = {
      {{5, 5, 5, 90, 90, 90}, 9},      {{4, 4, 6, 90, 90, 90}, 5},     {{4, 5, 6, 90, 90, 90}, 3},
      {{3.2, 3.2, 5.2, 90, 90, 120}, 7}, {{6, 6, 6, 80, 80, 80}, 3},  {{5, 6, 7, 90, 105, 90}, 1},
      {{5.1, 6.3, 7.7, 71, 83, 97}, 0},
  };
  for (const auto& c : cases) {
    const Mat3d g = metric(c.cell);
    const Mat3d gr = transform_metric(reduce_cell(g), g);
    const auto axes = twofold_axes(gr, kDeltaMax);
    EXPECT_EQ(axes.size(), c.axes) << c.cell.a << " " << c.cell.alpha;
    for (const auto& ax : axes) {
      EXPECT_TRUE(ax.uh == 1 || ax.uh == 2 || ax.uh == -1 || ax.uh == -2);
      EXPECT_LT(ax.delta, 1e-6);
    }
  }
}

TEST(TwofoldAxes, DeltaIsTheDistortion) {
  // gamma 91: the axes along a and b lean by one degree from their plane normals
  const Mat3d g = metric({5, 5, 5, 90, 90, 91});
  const auto axes = twofold_axes(g, kDeltaMax);
  ASSERT_FALSE(axes.empty());
  // The last axis is expected to carry the largest delta. With the limit at 0.5 the axes leaning
  // by a full degree must drop out.
  EXPECT_NEAR(axes.back().delta, 1.0, 1e-9);
  EXPECT_TRUE(twofold_axes(g, 0.5).size() < axes.size());
}

TEST(SymmetryChain, DecreasingToleranceListsTheSubgroups) {
  // cubic metric a little off: cubic at the full tolerance, then what the exact axes keep
  const Mat3d g = metric({5, 5, 5.02, 90, 90, 90});
  const auto chain = symmetry_chain(g, twofold_axes(g, kDeltaMax));
  // Axes such as [011] lean by atan(5.02/5) - atan(5/5.02), about 0.23 degrees, the five
  // tetragonal axes not at all. Below that tolerance only those five are left, hence two steps.
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(chain[0].system, LatticeSystem::cubic);
  EXPECT_GT(chain[0].max_delta, 0.01);
  EXPECT_EQ(chain[1].system, LatticeSystem::tetragonal);
  EXPECT_LT(chain[1].max_delta, 1e-9);

  const Mat3d g2 = metric({5, 5, 5, 90, 90, 90.8});
  const auto chain2 = symmetry_chain(g2, twofold_axes(g2, kDeltaMax));
  ASSERT_GE(chain2.size(), 2u);
  EXPECT_EQ(chain2[0].system, LatticeSystem::cubic);
  EXPECT_NEAR(chain2[0].max_delta, 0.8, 1e-6);
  for (std::size_t i = 1; i < chain2.size(); ++i) {
    EXPECT_LT(chain2[i].axes, chain2[i - 1].axes);
    EXPECT_LE(chain2[i].max_delta, chain2[i - 1].max_delta);
  }
}

// An entry has four characters. A negative fraction above -1 drops its leading zero to fit, thirds
// are rounded to two decimals, and what would need five characters, such as -4/3 as "-1.33" or
// 10000, is refused.
TEST(MatrixEntryText, FourColumnsOrSkipped) {
  struct Case {
    Rational q;
    bool ok;
    const char* text;
  } cases[] = {
      {Rational(1), true, "   1"},     {Rational(-1), true, "  -1"},   {Rational(0), true, "   0"},
      {Rational(1, 2), true, " 0.5"},  {Rational(-1, 2), true, "-0.5"}, {Rational(1, 4), true, "0.25"},
      {Rational(-1, 4), true, "-.25"}, {Rational(-3, 4), true, "-.75"}, {Rational(1, 3), true, "0.33"},
      {Rational(-1, 3), true, "-.33"}, {Rational(2, 3), true, "0.67"},  {Rational(-5, 2), true, "-2.5"},
      {Rational(-999), true, "-999"},  {Rational(9999), true, "9999"},  {Rational(-4, 3), false, ""},
      {Rational(10000), false, ""},    {Rational(-5, 4), false, ""},
  };
  for (const auto& c : cases) {
    std::string t;
    EXPECT_EQ(matrix_entry_text(c.q, t), c.ok) << c.q.n << "/" << c.q.d;
    if (c.ok) {
      EXPECT_EQ(t, c.text) << c.q.n << "/" << c.q.d;
    }
  }
}

TEST(ParseInput, TheProgramsFourLines) {
  SearchInput in;
  std::string error;
  ASSERT_TRUE(parse_input("CELL     5.1000    5.1000   12.3000   90.0000   90.0000  120.0000 R\r\nSUPER 4\r\nCALC\r\nQUIT\r\n",
                          in, error));
  EXPECT_DOUBLE_EQ(in.cell.c, 12.3);
  EXPECT_DOUBLE_EQ(in.cell.gamma, 120.0);
  EXPECT_TRUE(in.rhombohedral);
  EXPECT_EQ(in.mode, SearchMode::super_cells);
  EXPECT_EQ(in.index, 4);

  // The same SearchInput is filled again, so this text must also take back the R flag and the
  // SUPER mode left by the first.
  ASSERT_TRUE(parse_input("CELL 4 5 6 90 90 90 P\nSUB 4\nCALC\nQUIT\n", in, error));
  EXPECT_FALSE(in.rhombohedral);
  EXPECT_EQ(in.mode, SearchMode::sub_cells);

  // Refused in turn: an empty text, no CELL line, five numbers for six, a letter for a number, the
  // index 9, and a QUIT ahead of the CELL line.
  const char* bad[] = {"", "SUPER 4\nCALC\n", "CELL 4 5 6 90 90\nCALC\n", "CELL 4 5 x 90 90 90 P\n",
                       "CELL 4 5 6 90 90 90 P\nSUPER 9\n", "QUIT\nCELL 4 5 6 90 90 90 P\n"};
  for (const char* t : bad) EXPECT_FALSE(parse_input(t, in, error)) << t;
}

TEST(Search, ImpossibleCellsSearchNothing) {
  // None of these encloses a volume: gamma exceeds alpha + beta (150 > 120), a length is negative
  // or not a number, an angle is 0 or 180, or the angles add up to 360 and the cell is flat.
  const Cell cells[] = {{5, 5, 5, 60, 60, 150}, {-5, 5, 5, 90, 90, 90}, {5, 5, 5, 0, 90, 90},
                        {5, 5, 5, 90, 180, 90}, {NAN, 5, 5, 90, 90, 90}, {5, 5, 5, 120, 120, 120}};
  for (const auto& c : cells) {
    SearchInput in;
    in.cell = c;
    const auto r = lepage_search(in);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.entries.empty());
    const std::string listing = write_listing(in, r);
    EXPECT_NE(listing.find("NO CELL FOUND"), std::string::npos);
    EXPECT_EQ(listing.find("   INPUT CELL"), std::string::npos);
  }
}

TEST(Search, EveryEntryIsTheMatrixAppliedToTheInputMetric) {
  SearchInput inputs[] = {
      {{5.1, 6.3, 7.7, 71, 83, 97}, false, SearchMode::super_cells, 4},
      {{5.0, 5.0, 5.0, 90, 90, 90}, false, SearchMode::super_cells, 4},
      {{5.0, 5.0, 10.0, 90, 90, 120}, true, SearchMode::super_cells, 4},
      {{3.0, 5.196, 4.0, 90, 90, 90}, false, SearchMode::sub_cells, 4},
      {{5.0, 6.0, 5.0, 90, 100, 90}, false, SearchMode::sub_cells, 4},
  };
  for (const auto& in : inputs) {
    const auto r = lepage_search(in);
    ASSERT_TRUE(r.ok);
    // 1 + 7 + 13 + 35 sublattices for the indices 1 to 4, in either mode.
    EXPECT_EQ(r.derived_lattices, 56);
    Mat3d g = metric(in.cell);
    for (const auto& e : r.entries) {
      const Cell c = cell_of_metric(transform_metric(e.matrix, g));
      EXPECT_NEAR(c.a, e.cell.a, 1e-9);
      EXPECT_NEAR(c.b, e.cell.b, 1e-9);
      EXPECT_NEAR(c.c, e.cell.c, 1e-9);
      EXPECT_NEAR(c.alpha, e.cell.alpha, 1e-9);
      EXPECT_NEAR(c.beta, e.cell.beta, 1e-9);
      EXPECT_NEAR(c.gamma, e.cell.gamma, 1e-9);
      // volume: index (or its inverse) times the centring multiplicity
      const double ratio = std::fabs(determinant(e.matrix).value()) * (in.rhombohedral ? 3.0 : 1.0);
      // This determinant is the number of primitive cells in the conventional one, 4 for F. At
      // index 2 an F cell thus holds 2 · 4 = 8 primitive volumes of the input in a super-cell
      // search and 4 / 2 = 2 in a sub-cell search. A given R cell already holds three, hence the
      // factor 3 in the ratio.
      const double centring = static_cast<double>(determinant(e.fit.conventional));
      const double expected = in.mode == SearchMode::super_cells ? e.index * centring : centring / e.index;
      EXPECT_NEAR(ratio, expected, 1e-9);
      EXPECT_NEAR(e.volume, expected * r.primitive_volume, 1e-6 * e.volume);
      // the cell fits its system within the tolerance
      const double tol = e.fit.max_delta * 2 + 1e-6;
      const bool hexagonal_axes =
          e.fit.system == LatticeSystem::hexagonal || e.fit.system == LatticeSystem::rhombohedral;
      EXPECT_NEAR(c.alpha, 90, tol);
      EXPECT_NEAR(c.gamma, hexagonal_axes ? 120 : 90, tol);
      // Beta is free in a monoclinic cell, so it is only required to be the obtuse choice.
      if (e.fit.system == LatticeSystem::monoclinic) {
        EXPECT_GE(c.beta, 90 - 1e-9);
      } else {
        EXPECT_NEAR(c.beta, 90, tol);
      }
      EXPECT_LE(e.fit.max_delta, kDeltaMax);
    }
  }
}

TEST(Search, RhombohedralCellsInObverseHexagonalAxes) {
  SearchInput in{{6.0, 6.0, 6.0, 80, 80, 80}, false, SearchMode::super_cells, 1};
  const auto r = lepage_search(in);
  ASSERT_EQ(r.entries.size(), 1u);
  const auto& e = r.entries[0];
  EXPECT_EQ(e.fit.bravais, "hR");
  EXPECT_NEAR(e.cell.gamma, 120, 1e-9);
  // (2/3, 1/3, 1/3) of the hexagonal cell is a lattice vector (input axes primitive)
  Rational x[3];
  for (int j = 0; j < 3; ++j)
    x[j] = Rational(2, 3) * e.matrix[0][j] + Rational(1, 3) * e.matrix[1][j] + Rational(1, 3) * e.matrix[2][j];
  for (const auto& q : x) EXPECT_EQ(q.d, 1);
}

TEST(Search, RepeatedCellsAreListedOnce) {
  SearchInput in{{5.0, 5.0, 5.0, 90, 90, 90}, false, SearchMode::super_cells, 4};
  const auto r = lepage_search(in);
  // Doubling the cube along a, b or c gives three sublattices with the same 5 5 10 tetragonal
  // cell. Entries that agree in symbol, lengths to four decimals and angles to three count as
  // repeats.
  std::set<std::string> seen;
  for (const auto& e : r.entries) {
    char key[200];
    std::snprintf(key, sizeof key, "%s %.4f %.4f %.4f %.3f %.3f %.3f", e.fit.bravais.c_str(), e.cell.a, e.cell.b,
                  e.cell.c, e.cell.alpha, e.cell.beta, e.cell.gamma);
    EXPECT_TRUE(seen.insert(key).second) << key;
  }
  EXPECT_LT(r.entries.size(), 99u);
}
