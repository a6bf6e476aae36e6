// The TrueCell search: vectors, classification, orthohexagonal cells, the
// search on lattices whose symmetry is known, repeats, the candidate match,
// the lines and the hand-over.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "core/cell_geometry.h"
#include "core/errors.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/truecell.h"
#include "tests/support/scratch_dir.h"
#include "tests/truecell/truecell_support.h"

using tc::make_cell;
using tc::search_model;

namespace {

// The start is kept beside the result because some tests also check the system found for the
// starting cell.
struct Searched {
  TrueCellStart start;
  TrueCellResult result;
};

// Runs the two steps in the order they need: truecell_depart prepares the model and the start, and
// truecell_recherche works from both. The refusal is checked with EXPECT, since the ASSERT macros
// cannot be used in a function that returns a value; a refused start is therefore reported but
// still searched.
Searched search(Model& m, const solution& depart, const TrueCellOptions& o, const std::vector<solution>& candidats) {
  SearchObserver quiet;
  Searched s;
  s.start = truecell_depart(m, depart, o);
  EXPECT_EQ(s.start.refusal, "");
  s.result = truecell_recherche(m, s.start, o, candidats, quiet);
  return s;
}

// Leaves the system choice and the handling of repeats at their defaults; tests that need others
// change the returned options.
TrueCellOptions options(int32_t n, reel ratio = 10) {
  TrueCellOptions o;
  o.max_vector = n;
  o.max_v_vo = ratio;
  return o;
}

// Every listed cell is its matrix applied to the starting metric, and its
// V/V0 the matrix's determinant (the program's decimal degree constants keep
// the lengths to about 1e-6 of their value).
void expect_cells_follow_their_matrices(const Cell& start, const TrueCellResult& r) {
  // Goes through the listed cells only; trouvee is a 0-based index into trouvees, so repeats
  // dropped from the list are not checked here.
  for (const TrueCellListed& l : r.listees) {
    const TrueCellFound& f = r.trouvees[static_cast<std::size_t>(l.trouvee)];
    // This side goes through the metric tensor with the true pi and shares no arithmetic with the
    // search.
    const metric::Cell want = metric::transform(tc::to_mat(f.matrice), tc::to_metric(start));
    const double got[6] = {f.maille[1], f.maille[2], f.maille[3], f.maille[4], f.maille[5], f.maille[6]};
    const double exp[6] = {want.a, want.b, want.c, want.alpha, want.beta, want.gamma};
    // Lengths are held to a relative limit, 5e-5 for an axis of 5, and angles to an absolute one
    // in degrees.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], exp[i], 1e-5 * exp[i]) << f.ligne;
    for (int i = 3; i < 6; ++i) EXPECT_NEAR(got[i], exp[i], 2e-3) << f.ligne;
    // The absolute value is needed because a triple of vectors may be left-handed and give a
    // negative determinant.
    EXPECT_NEAR(f.v_v0, std::fabs(metric::det(tc::to_mat(f.matrice))), 0.01 * f.v_v0) << f.ligne;
  }
}

// Gives the first listed cell with this system, ratio and cell, or null when there is none. The
// axes are compared in their order, so 5, 3, 3 does not match 3, 3, 5. The pointer leads into
// r.trouvees and is good only while that result lives.
const TrueCellFound* listed_cell(const TrueCellResult& r, const char* systeme, const Cell& cell, reel v_v0) {
  for (const TrueCellListed& l : r.listees) {
    const TrueCellFound& f = r.trouvees[static_cast<std::size_t>(l.trouvee)];
    if (f.systeme != systeme || std::fabs(f.v_v0_ecrit - v_v0) > 1e-9) continue;
    bool same = true;
    for (int i = 1; i <= 6; ++i) same = same && std::fabs(f.maille[i] - cell[i]) < 2e-3;
    if (same) return &f;
  }
  return nullptr;
}

}  // namespace

// A bound of n gives ((2n + 1)^3 - 1) / 2 vectors: the zero vector goes and one of each opposite
// pair stays. For n = 2 that is (125 - 1) / 2 = 62, and for n = 8 (4913 - 1) / 2 = 2456. Zero and
// negative bounds give an empty list, and 9 throws.
TEST(TrueCellVectors, CountsAndIndices) {
  Model m;
  m.maille = make_cell(5.1, 6.3, 7.7, 71, 83, 97);
  calcul_reciproque(m);
  const std::pair<int, std::size_t> counts[] = {{-1, 0}, {0, 0}, {1, 13}, {2, 62}, {3, 171}, {8, 2456}};
  for (auto [n, count] : counts) EXPECT_EQ(vecteurs_reseau(m.matrice_bg, n).size(), count) << n;
  EXPECT_THROW(vecteurs_reseau(m.matrice_bg, 9), RuntimeError);

  // No zero vector, no vector with its opposite, lengths from the metric.
  const auto v = vecteurs_reseau(m.matrice_bg, 3);
  // The indices run downwards from the bound, so (3 3 3) comes first. The order matters beyond
  // this test, as the found lines follow it and are compared in order with the plain search.
  EXPECT_EQ(std::tie(v[0].u, v[0].v, v[0].w), std::make_tuple(3, 3, 3));
  std::set<std::tuple<int, int, int>> seen;
  const metric::Mat g = metric::of_cell(tc::to_metric(m.maille));
  for (const auto& x : v) {
    EXPECT_FALSE(x.u == 0 && x.v == 0 && x.w == 0);
    // Looking for the opposite before inserting is enough: whichever of a pair comes second would
    // meet the first one here.
    EXPECT_EQ(seen.count({-x.u, -x.v, -x.w}), 0u);
    seen.insert({x.u, x.v, x.w});
    const int uvw[3] = {x.u, x.v, x.w};
    // The squared length is the row of indices times the metric tensor times the same indices as a
    // column, which needs no Cartesian axes.
    double q = 0;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) q += uvw[i] * g[i][j] * uvw[j];
    EXPECT_NEAR(x.longueur, std::sqrt(q), 1e-4 * std::sqrt(q));
  }
}

TEST(TrueCellClassification, Rules) {
  // An empty system with code 7 stands for a cell that fits none of the six systems.
  struct Case {
    Cell cell;
    const char* systeme;
    int32_t code;
  };
  // tol_param 0.25, tol_angle 0.5: values binary reals hold exactly.
  const Case cases[] = {
      {make_cell(5.43, 5.43, 5.43, 90, 90, 90), "CUBI", 1},
      {make_cell(5.43, 5.43, 6.0, 90, 90, 90), "TETR", 2},
      {make_cell(5, 6, 7, 90, 90, 90), "ORTH", 3},
      {make_cell(4, 6, 4, 90, 90, 90), "ORTH", 3},      // a = c, b unique
      {make_cell(5, 6, 6, 90, 90, 90), "", 7},          // b = c, a unique
      {make_cell(5, 5.25, 6, 90, 90, 90), "", 7},       // a - b on the tolerance
      {make_cell(5, 5.5, 5.75, 90, 90, 90), "", 7},     // b - c on the tolerance
      {make_cell(3, 3, 5, 90, 90, 119.75), "HEXA", 4},
      {make_cell(3, 3, 5, 90, 90, 119.5), "", 7},       // gamma on the tolerance
      {make_cell(3, 3.25, 5, 90, 90, 120), "", 7},
      {make_cell(5, 5, 5, 80, 80, 80), "RHOM", 5},
      {make_cell(5, 5, 5, 90.5, 90.5, 90.5), "RHOM", 5},  // every angle 90 + tolerance
      {make_cell(5, 5, 5, 80, 80, 80.5), "", 7},        // angle difference on the tolerance
      {make_cell(5, 5, 5.25, 80, 80, 80), "", 7},
      {make_cell(5, 6, 7, 90, 100, 90), "MONO", 6},
      {make_cell(5, 6, 7, 90, 90.5, 90), "", 7},        // beta on the tolerance
      {make_cell(5, 6, 7, 100, 90, 90), "", 7},         // unique axis a
      {make_cell(5, 6, 7, 71, 83, 97), "", 7},
  };
  for (const Case& c : cases) {
    // The tolerances are strict: 5.25 - 5 equals 0.25 and so does not count as equal. In the same
    // way three angles of 90.5 are not right angles, which makes that cell RHOM and not CUBI. The
    // place of the unique axis counts too, as beta = 100 gives MONO but alpha = 100 gives no
    // system.
    const SystemeCellule s = systeme_maille(c.cell, 0.25, 0.5);
    EXPECT_EQ(s.systeme, c.systeme) << c.cell[1] << " " << c.cell[2] << " " << c.cell[3] << " " << c.cell[4] << " "
                                    << c.cell[5] << " " << c.cell[6];
    EXPECT_EQ(s.code, c.code);
  }
}

// Each of the six axis ratios: the orthorhombic cell of a hexagonal lattice
// a = 3, c = 5 becomes that hexagonal cell, the matrix applied to the metric
// giving the same cell.
TEST(TrueCellOrthohexagonal, SixRatios) {
  // A hexagonal lattice has a rectangular cell with sides a, a√3 and c, here 3, 5.196 and 5, of
  // twice the hexagonal volume.
  const reel a = 3, b = 3 * std::sqrt(3.0), c = 5;
  struct Case {
    Cell cell;
    int32_t matrix;
  };
  // The matrix number tells which quotient of two axes is √3: first over second gives 2, second
  // over first 1, first over third 3, third over first 4, second over third 5 and third over
  // second 6.
  const Case cases[] = {
      {make_cell(b, a, c, 90, 90, 90), 2}, {make_cell(a, b, c, 90, 90, 90), 1}, {make_cell(b, c, a, 90, 90, 90), 3},
      {make_cell(a, c, b, 90, 90, 90), 4}, {make_cell(c, b, a, 90, 90, 90), 5}, {make_cell(c, a, b, 90, 90, 90), 6},
  };
  for (const Case& x : cases) {
    SCOPED_TRACE(x.matrix);
    EXPECT_EQ(choix_orthohexagonal(x.cell[1], x.cell[2], x.cell[3]), x.matrix);
    Model m;
    m.maille = x.cell;
    calcul_reciproque(m);
    Matrix3 t;
    // With the identity as the incoming matrix, p comes out as the orthohexagonal change alone.
    for (int i = 1; i <= 3; ++i) t(i, i) = 1;
    Cell hex;
    Matrix3 p;
    reel v = 0;
    // The cell, matrix and volume are outputs of this call, so the test stops here when it reports
    // failure.
    ASSERT_TRUE(cellule_orthohexagonale(m.matrice_bg, t, x.matrix, hex, p, v));
    // Whatever order the rectangular axes came in, the result has the two equal axes first and
    // gamma = 120.
    const Cell want = make_cell(a, a, c, 90, 90, 120);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(hex[i], want[i], 1e-4);
    for (int i = 4; i <= 6; ++i) EXPECT_NEAR(hex[i], want[i], 2e-3);
    // The sine of 120 degrees is √3/2, so the volume is 3 x 3 x 5 x 0.866 = 38.97, half of the
    // 77.94 of the rectangular cell.
    EXPECT_DOUBLE_EQ(v, hex[1] * hex[2] * hex[3] * std::sqrt(3.0) * 0.5);
    // Checks the matrix apart from the cell returned with it: applied to the rectangular metric it
    // must give the hexagonal axes, here to 1e-9.
    const metric::Cell byMetric = metric::transform(tc::to_mat(p), tc::to_metric(x.cell));
    EXPECT_NEAR(byMetric.a, a, 1e-9);
    EXPECT_NEAR(byMetric.b, a, 1e-9);
    EXPECT_NEAR(byMetric.c, c, 1e-9);
    EXPECT_NEAR(byMetric.gamma, 120, 1e-9);
    EXPECT_NEAR(v, metric::volume(byMetric), 1e-5 * v);
  }
  // Two ratios near √3: the last in the test order wins (b/a, then c/b).
  EXPECT_EQ(choix_orthohexagonal(1, std::sqrt(3.0), 3), 6);
  // The limit on the ratio is 0.005, so 0.0049 off is taken and 0.0051 off gives 0, meaning no
  // change. A third axis of 7 keeps the other quotients well away from √3.
  EXPECT_EQ(choix_orthohexagonal(1, std::sqrt(3.0) + 0.0049, 7), 1);
  EXPECT_EQ(choix_orthohexagonal(1, std::sqrt(3.0) + 0.0051, 7), 0);
}

TEST(TrueCellSearch, HexagonalCellGivenOnOrthohexagonalAxes) {
  Model m = search_model();
  const Cell start = make_cell(3, 3 * std::sqrt(3.0), 5, 90, 90, 90);
  const solution depart = tc::candidate(1, start);
  const Searched s = search(m, depart, options(2), {depart});
  // The three axes differ and the angles are right, so the start counts as orthorhombic although
  // its lattice is hexagonal.
  EXPECT_EQ(s.start.systeme, "ORTH");
  ASSERT_EQ(s.result.fin, TrueCellEnd::completed);
  // The ratio 0.5 is the hexagonal volume 38.97 over the starting 77.94.
  const TrueCellFound* hex = listed_cell(s.result, "HEXA", make_cell(3, 3, 5, 90, 90, 120), 0.5);
  ASSERT_NE(hex, nullptr);
  const metric::Cell byMetric = metric::transform(tc::to_mat(hex->matrice), tc::to_metric(start));
  EXPECT_NEAR(byMetric.a, 3, 1e-6);
  EXPECT_NEAR(byMetric.b, 3, 1e-6);
  EXPECT_NEAR(byMetric.c, 5, 1e-6);
  EXPECT_NEAR(byMetric.gamma, 120, 1e-6);
  // Whole-number rows cannot give a determinant of 0.5, so this shows that the reported matrix
  // includes the orthohexagonal change.
  EXPECT_NEAR(std::fabs(metric::det(tc::to_mat(hex->matrice))), 0.5, 1e-12);
  EXPECT_EQ(hex->code, 4);
  expect_cells_follow_their_matrices(start, s.result);
  // Listed by system: codes never decrease down the list.
  int32_t last = 0;
  // The codes are read through trouvee because trouvees itself is in the order found, not in the
  // order listed.
  for (const TrueCellListed& l : s.result.listees) {
    EXPECT_GE(s.result.trouvees[static_cast<std::size_t>(l.trouvee)].code, last);
    last = s.result.trouvees[static_cast<std::size_t>(l.trouvee)].code;
  }
}

TEST(TrueCellSearch, FaceCentredCubicCellGivenPrimitive) {
  Model m = search_model();
  // The primitive cell of a face-centred cube of edge 5 has edges 5/√2 = 3.536 and angles of 60
  // degrees. Its volume is 125 / 4 = 31.25, hence the V/V0 of 4 expected for the cube.
  const reel a = 5 / std::sqrt(2.0);
  const Cell start = make_cell(a, a, a, 60, 60, 60);
  const solution depart = tc::candidate(7, start);
  const Searched s = search(m, depart, options(1), {depart});
  EXPECT_EQ(s.start.systeme, "RHOM");
  // A bound of 1 gives 13 vectors, enough to reach the cubic axes from the primitive ones.
  EXPECT_EQ(s.result.nb_vecteurs, 13);
  ASSERT_EQ(s.result.fin, TrueCellEnd::completed);
  const TrueCellFound* cubic = listed_cell(s.result, "CUBI", make_cell(5, 5, 5, 90, 90, 90), 4.0);
  ASSERT_NE(cubic, nullptr);
  EXPECT_NEAR(std::fabs(metric::det(tc::to_mat(cubic->matrice))), 4, 1e-12);
  const metric::Cell byMetric = metric::transform(tc::to_mat(cubic->matrice), tc::to_metric(start));
  for (double x : {byMetric.a, byMetric.b, byMetric.c}) EXPECT_NEAR(x, 5, 1e-9);
  for (double x : {byMetric.alpha, byMetric.beta, byMetric.gamma}) EXPECT_NEAR(x, 90, 1e-9);
  // the body-centred tetragonal description of the same lattice, V/V0 2
  EXPECT_NE(listed_cell(s.result, "TETR", make_cell(a, a, 5, 90, 90, 90), 2.0), nullptr);
  // the starting cell again, with the identity, matched with its own candidate
  const TrueCellFound* same = listed_cell(s.result, "RHOM", start, 1.0);
  // The next lines use this pointer, so a missing cell has to end the test here.
  ASSERT_NE(same, nullptr);
  EXPECT_NE(same->ligne.find("( 1.00 0.00 0.00),( 0.00 1.00 0.00),( 0.00 0.00 1.00)"), std::string::npos);
  for (const TrueCellListed& l : s.result.listees)
    if (&s.result.trouvees[static_cast<std::size_t>(l.trouvee)] == same) {
      // numero holds the candidate's own number, 7, and not its position in the list, which is 1.
      // Comparing addresses works because listed_cell returns an element of the same trouvees.
      EXPECT_EQ(l.numero, 7);
    }
  expect_cells_follow_their_matrices(start, s.result);
}

TEST(TrueCellSearch, RepeatsGoUnlessKept) {
  Model m = search_model();
  const reel a = 5 / std::sqrt(2.0);
  const solution depart = tc::candidate(1, make_cell(a, a, a, 60, 60, 60));
  TrueCellOptions keep = options(2);
  keep.repeat_identical = true;
  const Searched all = search(m, depart, keep, {});
  // The same model serves both runs, as search prepares the start again each time; only the repeat
  // option differs between them.
  const Searched some = search(m, depart, options(2), {});
  ASSERT_EQ(all.result.fin, TrueCellEnd::completed);
  ASSERT_EQ(some.result.fin, TrueCellEnd::completed);
  EXPECT_EQ(all.result.listees.size(), all.result.trouvees.size());
  EXPECT_LT(some.result.listees.size(), all.result.listees.size());
  // No two listed cells are repeats; every dropped cell repeats an earlier listed one.
  auto close = [&](const TrueCellFound& x, const TrueCellFound& y) {
    // Uses the values of maille_ecrite with strict limits. The full-precision values could decide
    // differently for two cells whose difference is close to the tolerance.
    for (int i = 1; i <= 3; ++i)
      if (!(std::fabs(x.maille_ecrite[i] - y.maille_ecrite[i]) < m.tol_param)) return false;
    for (int i = 4; i <= 6; ++i)
      if (!(std::fabs(x.maille_ecrite[i] - y.maille_ecrite[i]) < m.tol_angle)) return false;
    return true;
  };
  // Holds indices into trouvees, so a found cell missing from the set is one that was dropped as a
  // repeat.
  std::set<int32_t> listed;
  for (const auto& l : some.result.listees) listed.insert(l.trouvee);
  const auto& f = some.result.trouvees;
  for (std::size_t i = 0; i < f.size(); ++i) {
    bool earlier = false;
    for (std::size_t j = 0; j < i; ++j) earlier = earlier || (listed.count(static_cast<int32_t>(j)) && close(f[j], f[i]));
    // Works both ways: a dropped cell must be close to an earlier listed one, and a listed cell
    // must not be. An earlier cell that was itself dropped does not count, so a chain of small
    // steps does not remove its far end.
    EXPECT_EQ(listed.count(static_cast<int32_t>(i)) == 0, earlier) << f[i].ligne;
  }
}

TEST(TrueCellCompare, LimitsAreInclusiveAndTheFirstMatchWins) {
  const Cell cell = make_cell(5, 6, 7, 90, 100, 90);
  // Sets the number, the cell and the volume and leaves the display line and the other values at
  // their defaults.
  auto cand = [&](int32_t nb, const Cell& c, reel volume) {
    solution s;
    s.nb = nb;
    s.maille = c;
    s.volume = volume;
    return s;
  };
  // Both limits are exact in binary, so the differences of 0.25 and 0.5 in the second case fall
  // exactly on them.
  const reel tp = 0.25, ta = 0.5;
  struct Case {
    Cell c;
    reel volume;
    bool match;
  };
  const Case cases[] = {
      {cell, 200, true},
      {make_cell(5.25, 5.75, 7.25, 90.5, 99.5, 89.5), 200, true},  // every difference on its limit
      {make_cell(5.25 + 1e-9, 6, 7, 90, 100, 90), 200, false},
      {make_cell(5, 6, 7, 90, 100.5 + 1e-9, 90), 200, false},
      {cell, 210, true},   // volume 10 off
      {cell, 190, true},
      {cell, 210.001, false},
      {make_cell(6, 5, 7, 90, 100, 90), 200, false},  // axes not permuted
  };
  for (const Case& c : cases) {
    const std::vector<solution> list{cand(12, c.c, c.volume)};
    // The result is the 1-based position in the list, with 0 for no match: the candidate numbered
    // 12 gives 1.
    EXPECT_EQ(compare_crysfire(cell, 200, list, tp, ta), c.match ? 1 : 0) << c.c[1] << " " << c.volume;
  }
  const std::vector<solution> list{cand(3, make_cell(9, 9, 9, 90, 90, 90), 200), cand(1500, cell, 201),
                                   cand(4, cell, 200)};
  // The second candidate wins although the third has the exact volume; the order of the list
  // decides, not the closeness.
  EXPECT_EQ(compare_crysfire(cell, 200, list, tp, ta), 2);
}

TEST(TrueCellLines, FoundCellLineColumns) {
  // The entries left unset are expected to print as 0.00.
  Matrix3 p;
  p(1, 1) = 1;
  p(2, 1) = -0.5;
  p(2, 2) = 0.5;
  p(3, 3) = 1;
  const std::string line = ligne_cellule_trouvee("HEXA", make_cell(3, 3, 105.25, 90, 90, 120), 12345.6, 0.5, p);
  // The columns add up to 4 for the system, 6 x 7 for the cell, 8 for the volume, 6 for the ratio,
  // 2 blanks and 53 for the matrix, which makes 115. Readers of these lines cut them by position,
  // so a changed width would shift the later fields.
  EXPECT_EQ(line.size(), 115u);
  EXPECT_EQ(line.substr(0, 4), "HEXA");
  EXPECT_EQ(line.substr(4, 7), "  3.000");
  EXPECT_EQ(line.substr(18, 7), " 105.25");  // from 100 Å: two decimals
  EXPECT_EQ(line.substr(39, 7), " 120.00");
  EXPECT_EQ(line.substr(46, 8), "   12346");  // from 10000: no decimals
  EXPECT_EQ(line.substr(54, 6), "  0.50");
  EXPECT_EQ(line.substr(60, 2), "  ");
  EXPECT_EQ(line.substr(62), "( 1.00 0.00 0.00),(-0.50 0.50 0.00),( 0.00 0.00 1.00)");
  // The volume keeps one decimal below 10000, and 10000 itself is already written without.
  EXPECT_EQ(ligne_cellule_trouvee("CUBI", make_cell(5, 5, 5, 90, 90, 90), 125, 1, p).substr(46, 8), "   125.0");
  EXPECT_EQ(ligne_cellule_trouvee("CUBI", make_cell(5, 5, 5, 90, 90, 90), 10000, 1, p).substr(46, 8), "   10000");
}

TEST(TrueCellLines, RunningNumberNeverTouchesTheVolume) {
  std::string a = "line  124.7", b = "line  124.7", c = "line   ";
  ajoute_numero(a, 7);
  // A number below 100 brings its own leading blank within three columns. A three-digit one fills
  // them, so a blank goes in first unless the line already ends with one.
  ajoute_numero(b, 124);
  ajoute_numero(c, 124);
  EXPECT_EQ(a, "line  124.7  7");
  EXPECT_EQ(b, "line  124.7 124");
  EXPECT_EQ(c, "line   124");
}

TEST(TrueCellStartChecks, Refusals) {
  struct Case {
    Cell cell;
    int32_t n;
    int32_t item;  // the one checked item, 0 for "All"
    std::string refusal;
  };
  // The first five cases ask for a system that cannot come from the starting one, while higher
  // symmetry from a tetragonal or monoclinic start is accepted. With three angles of 120 the term
  // under the volume's root is 1 - 0.75 - 0.25 = 0; with 150 it is 1 - 2.25 - 1.30, below zero.
  const Case cases[] = {
      {make_cell(5, 5, 5, 90, 90, 90), 3, 2, "From Cubic cell, Truecell cannot search for a Tetragonal cell"},
      {make_cell(5, 5, 7, 90, 90, 90), 3, 6, "From Tetragonal cell, Truecell cannot search for a Monoclinic cell"},
      {make_cell(5, 5, 7, 90, 90, 120), 3, 3, "From Hexagonal cell, Truecell cannot search for a Orthorhombic cell"},
      {make_cell(5, 5, 5, 80, 80, 80), 3, 4, "From Rhomboedral cell, Truecell cannot search for a Hexagonal cell"},
      {make_cell(5, 5, 7, 90, 90, 90), 3, 1, ""},
      {make_cell(5, 6, 7, 90, 100, 90), 3, 1, ""},
      {make_cell(5, 6, 7, 71, 83, 97), 9, 0, "Max vector: 8 at most"},
      {make_cell(5, 6, 7, 71, 83, 97), 8, 0, ""},
      {make_cell(5, 5, 5, 120, 120, 120), 3, 0, "Cell parameters error!"},  // no volume
      {make_cell(5, 5, 5, 150, 150, 150), 3, 0, "Cell parameters error!"},  // impossible angles
  };
  for (const Case& c : cases) {
    Model m = search_model();
    TrueCellOptions o = options(c.n);
    // Item 0 leaves the options untouched, so no single system is asked for and only the bound and
    // the cell can cause a refusal.
    if (c.item > 0) {
      o.systems.all = false;
      o.systems.items[c.item] = true;
    }
    EXPECT_EQ(truecell_depart(m, tc::candidate(1, c.cell), o).refusal, c.refusal) << c.cell[1];
  }
}

TEST(TrueCellSearch, NoVectorsEndWithNoOtherCell) {
  // Such bounds are not refused at the start; they give an empty vector list and so no triple to
  // try.
  for (int32_t n : {0, -2}) {
    Model m = search_model();
    const Searched s = search(m, tc::candidate(1, make_cell(5, 6, 7, 71, 83, 97)), options(n), {});
    EXPECT_EQ(s.result.fin, TrueCellEnd::no_other_cell);
    EXPECT_EQ(s.result.lignes, std::vector<std::string>{"No other cell"});
    // The message fills one line of lignes but is not counted as a cell line.
    EXPECT_EQ(s.result.nb_lignes_cellules(), 0);
  }
}

// The abort poll: the lines made so far and the stop line; the found-cells
// window keeps its one provisional line and the records stay as they were.
TEST(TrueCellSearch, StoppedByTheUser) {
  struct StopAt : SearchObserver {
    int polls = 0, stop_at;
    std::vector<std::string> seen;
    explicit StopAt(int n) : stop_at(n) {}
    // Answers true at one poll only. A search that went on polling afterwards would be told to
    // continue, and its count would pass the 400 checked below.
    bool abort_requested() override { return ++polls == stop_at; }
    void line_found(const std::string& l) override { seen.push_back(l); }
  };
  Model m = search_model();
  // A marker in the first record, checked again at the end to show that a stopped search does not
  // write there.
  m.cellules_trouvees[1].nb = 99;
  const reel a = 5 / std::sqrt(2.0);
  const solution depart = tc::candidate(1, make_cell(a, a, a, 60, 60, 60));
  const TrueCellOptions o = options(2);
  const TrueCellStart start = truecell_depart(m, depart, o);
  StopAt stop(400);
  const TrueCellResult r = truecell_recherche(m, start, o, {}, stop);
  EXPECT_EQ(r.fin, TrueCellEnd::stopped_by_user);
  EXPECT_EQ(stop.polls, 400);
  ASSERT_FALSE(r.trouvees.empty());
  // One line per found cell and then the message, whose entry in cellule_de_ligne is -1 because no
  // cell stands behind it.
  ASSERT_EQ(r.lignes.size(), r.trouvees.size() + 1);
  EXPECT_EQ(r.lignes.back(), "Stopped by the user");
  EXPECT_EQ(r.cellule_de_ligne.back(), -1);
  EXPECT_EQ(r.nb_lignes_cellules(), static_cast<int32_t>(r.trouvees.size()));
  // The observer gets the cell lines one by one in the order found, but not the closing message.
  EXPECT_EQ(stop.seen, std::vector<std::string>(r.lignes.begin(), r.lignes.end() - 1));
  EXPECT_EQ(m.nb_cellules, 1);
  EXPECT_EQ(m.cellules_trouvees[1].nb, 99);
}

TEST(TrueCellSearch, ProgressIsSetOnlyWhenItChanges) {
  struct Progress : SearchObserver {
    std::vector<int32_t> values;
    void progress(int32_t v) override { values.push_back(v); }
  } p;
  Model m = search_model();
  const TrueCellOptions o = options(2);
  const TrueCellStart start = truecell_depart(m, tc::candidate(1, make_cell(5.1, 6.3, 7.7, 71, 83, 97)), o);
  truecell_recherche(m, start, o, {}, p);
  ASSERT_FALSE(p.values.empty());
  // Strictly greater, so reporting the same value twice fails as much as going backwards.
  for (std::size_t i = 1; i < p.values.size(); ++i) EXPECT_GT(p.values[i], p.values[i - 1]);
  EXPECT_EQ(p.values.back(), 100);
}

TEST(TrueCellSearch, TooManyFoundCells) {
  Model m = search_model();
  const solution depart = tc::candidate(1, make_cell(5.1, 6.3, 7.7, 90, 90, 90));
  // A bound of 4 gives (729 - 1) / 2 = 364 vectors, and an orthorhombic start yields more than
  // enough cells within ten times its volume.
  const Searched s = search(m, depart, options(4), {});
  EXPECT_EQ(s.result.fin, TrueCellEnd::too_many);
  // The cell that trips the limit is kept as well, so 500 are stored.
  EXPECT_EQ(s.result.trouvees.size(), 499u + 1u);
  EXPECT_EQ(s.result.nb_lignes_cellules(), 500);
  // Dropping repeats and ordering by system come after the search loops, so a run ended by the
  // limit has no listed cells.
  EXPECT_TRUE(s.result.listees.empty());
}

// The hand-over to the found-cells window: the starting candidate, the
// matched candidates' own lines (a four-digit number too) and the lines of
// new cells, each with its running number, and the records behind them.
TEST(TrueCellHandOver, LinesAndRecords) {
  Model m = search_model();
  const reel a = 5 / std::sqrt(2.0);
  // I/I20 14 and FOM 31.25 differ from the helper's defaults, so they can be recognised later in
  // the records of the new cells.
  const solution depart = tc::candidate(7, make_cell(a, a, a, 60, 60, 60), 14, 31.25, 1.0);
  const solution cubic = tc::candidate(1234, make_cell(5, 5, 5, 90, 90, 90), 20, 88.5, 4.0);
  // The first candidate fits nothing in this lattice, so for the cube the position 2 and the
  // number 1234 cannot be confused.
  const std::vector<solution> list{tc::candidate(3, make_cell(9, 9, 9, 90, 90, 90)), cubic, depart};
  const Searched s = search(m, depart, options(1), list);
  ASSERT_EQ(s.result.fin, TrueCellEnd::completed);
  // Needs the completed result, and the same starting candidate and list that the search had,
  // since listees refers to that list by position.
  const std::vector<std::string> lines = truecell_remise(m, s.result, depart, list);
  ASSERT_EQ(lines.size(), s.result.listees.size() + 1);
  EXPECT_EQ(m.nb_cellules, static_cast<int32_t>(lines.size()));
  EXPECT_EQ(m.i20_depart, 14);
  EXPECT_EQ(m.fom_depart, 31.25);
  EXPECT_EQ(lines[0], depart.ligne.str() + "  1");
  const solution& r1 = m.cellules_trouvees[1];
  EXPECT_EQ(r1.nb, 7);
  EXPECT_EQ(r1.num_trouvee, 1);
  EXPECT_EQ(r1.systeme, "RHOM");
  EXPECT_EQ(r1.num_systeme, 5);
  bool cubic_seen = false, new_seen = false;
  for (std::size_t i = 0; i < s.result.listees.size(); ++i) {
    const TrueCellListed& l = s.result.listees[i];
    const TrueCellFound& f = s.result.trouvees[static_cast<std::size_t>(l.trouvee)];
    // Records count from 1 and the first is the starting candidate, so listed cell i becomes
    // record i + 2.
    const int32_t k = static_cast<int32_t>(i) + 2;
    const std::string& line = lines[i + 1];
    const solution& rec = m.cellules_trouvees[k];
    EXPECT_EQ(rec.num_trouvee, k);
    // The record keeps the first 73 characters, which leaves out the running number.
    EXPECT_EQ(rec.ligne, copy_chars(line, 1, 73));
    EXPECT_EQ(rec.num_systeme, numero_systeme(rec.systeme));
    if (l.numero == 1234) {
      cubic_seen = true;
      EXPECT_EQ(l.candidat, 2);
      EXPECT_EQ(line, cubic.ligne.str() + format_int(k, 3));
      EXPECT_EQ(rec.nb, 1234);
      EXPECT_EQ(rec.i20, 20);
      EXPECT_EQ(rec.fom, 88.5);
      EXPECT_EQ(rec.systeme, "CUBI");
      // the listed line carries the number in full
      EXPECT_EQ(s.result.lignes[i].substr(115, 6), "1234  ");
    } else if (l.numero == 0) {
      new_seen = true;
      // "   0", I/I20 3, FOM 8:2, V/V0 6:2, a blank, the cell, the volume 9:1, the number
      const std::string want = "   0" + format_int(14, 3) + "   31.25" + format_real(f.v_v0, 6, 2) + " " +
                               partie_maille(f.maille) + format_volume(f.volume, 9);
      EXPECT_EQ(line, want + format_int(k, 3));
      // 4 for the number, 3 for I/I20, 8 for FOM, 6 for V/V0, 1 blank, 42 for the cell and 9 for
      // the volume make 73.
      EXPECT_EQ(want.size(), 73u);
      EXPECT_EQ(rec.nb, 0);
      // A new cell has no indexing figures of its own and takes I/I20 and FOM from the starting
      // candidate.
      EXPECT_EQ(rec.i20, 14);
      EXPECT_EQ(rec.fom, 31.25);
      EXPECT_EQ(rec.v_v1, f.v_v0_ecrit);
      EXPECT_EQ(rec.maille, f.maille_ecrite);
      // The record's volume equals the one read back from its text, so it is rounded to one
      // decimal, unlike f.volume.
      EXPECT_DOUBLE_EQ(rec.volume, text_to_real(trim(format_real(f.volume, 9, 1))));
      EXPECT_EQ(s.result.lignes[i].substr(115, 5), "     ");
    }
  }
  // Without these two flags the loop would pass even if no listed cell had entered one of the
  // branches.
  EXPECT_TRUE(cubic_seen);
  EXPECT_TRUE(new_seen);
  // the current cell is the last found one
  EXPECT_EQ(m.maille, m.cellules_trouvees[m.nb_cellules].maille);
  EXPECT_EQ(m.systeme, m.cellules_trouvees[m.nb_cellules].systeme.str());
}

TEST(TrueCellReport, StartingCellAndCellLinesOnly) {
  ScratchDir dir("truecell_report");
  Model m = search_model();
  // The report is written into the model's current directory, so this must point to the scratch
  // folder before ecrit_rapport_truecell runs.
  m.repertoire_courant = dir.str();
  struct StopSoon : SearchObserver {
    int polls = 0;
    // Stopping at the 300th poll gives an unfinished result, in which lignes ends with a message
    // that is not a cell.
    bool abort_requested() override { return ++polls == 300; }
  } stop;
  const reel a = 5 / std::sqrt(2.0);
  const TrueCellOptions o = options(2);
  const TrueCellStart start = truecell_depart(m, tc::candidate(1, make_cell(a, a, a, 60, 60, 60)), o);
  const TrueCellResult r = truecell_recherche(m, start, o, {}, stop);
  ASSERT_EQ(r.fin, TrueCellEnd::stopped_by_user);
  ecrit_rapport_truecell(m, start, r);
  const std::vector<std::string> got = split_text_lines(read_file_bytes(dir.file("truecell.tmp")));
  std::vector<std::string> want{"Initial cell", kEnteteMailleInitiale, start.ligne_depart, "", "Found cell(s)",
                                kEnteteCellulesTrouvees};
  // The expected lines come from trouvees, so the stop message turning up in the report would fail
  // the comparison.
  for (const TrueCellFound& f : r.trouvees) want.push_back(f.ligne);
  EXPECT_EQ(got, want);
  // A volume of 31.25 lies midway between 31.2 and 31.3, so the expected text formats the computed
  // value instead of fixing one of the two.
  EXPECT_EQ(start.ligne_depart, "RHOM  3.536  3.536  3.536  60.00  60.00  60.00" + format_real(start.volume_depart, 9, 1));
  EXPECT_NEAR(start.volume_depart, 31.25, 1e-4);
}
