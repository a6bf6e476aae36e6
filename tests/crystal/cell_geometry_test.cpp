/*
 * Checks how the crystal system is recognised from a cell, how the reciprocal cell and the B
 * matrix are derived, and the 3x3 matrix helpers. The system is found either from the model's own
 * cell or from a cell passed in, and the second route may also reorder the axes. calcul_reciproque
 * reads m.maille, so each test fills the cell before calling it and then compares the results with
 * closed formulas.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/cell_geometry.h"
#include "core/errors.h"

namespace {

Cell make_cell(reel a, reel b, reel c, reel al, reel be, reel ga) {
  Cell x;
  x[1] = a; x[2] = b; x[3] = c; x[4] = al; x[5] = be; x[6] = ga;
  return x;
}

}  // namespace

TEST(CrystalSystem, Cases) {
  struct Case { Cell cell; const char* expected; };
  // With tolerances of 0.5 degree and 0.25 in length, a gap equal to the tolerance does not count
  // as a match: 120 - 119.5 = 0.5 gives TRIC and 5.25 - 5 = 0.25 gives ORTH, while 119.75 still
  // gives HEXA.
  const Case cases[] = {
      {make_cell(5.43, 5.43, 5.43, 90, 90, 90), "CUBI"},
      {make_cell(5.43, 5.43, 6.0, 90, 90, 90), "TETR"},
      {make_cell(5, 6, 7, 90, 90, 90), "ORTH"},
      {make_cell(3, 3, 5, 90, 90, 119.75), "HEXA"},
      {make_cell(3, 3, 5, 90, 90, 119.5), "TRIC"},
      {make_cell(5, 5, 5, 80, 80, 80), "RHOM"},
      {make_cell(5, 5, 5, 90.5, 90.5, 90.5), "RHOM"},
      {make_cell(5, 6, 7, 90, 100, 90), "MONO"},
      {make_cell(5, 6, 7, 90, 90.5, 90), "TRIC"},
      // Right-angled cells no length rule names.
      {make_cell(5, 6, 6, 90, 90, 90), "ORTH"},
      {make_cell(5, 5.2, 5.4, 90, 90, 90), "ORTH"},
      {make_cell(5, 5.25, 6, 90, 90, 90), "ORTH"},
  };
  for (const auto& c : cases) {
    Model m;
    m.tol_angle = 0.5;
    m.tol_param = 0.25;
    m.systeme = "XXXX";
    m.maille = c.cell;
    cherche_systeme(m);
    EXPECT_EQ(m.systeme, c.expected) << c.cell[1] << " " << c.cell[2] << " " << c.cell[3] << " " << c.cell[6];
    // Reset to a name no row expects, so the second function cannot pass on the first one's
    // answer.
    m.systeme = "XXXX";
    Cell copy = c.cell;
    cherche_systeme_maille(m, copy);
    EXPECT_EQ(m.systeme, c.expected);
    // No row here calls for the axis exchange of the next test, so the passed cell must come back
    // as it was.
    EXPECT_EQ(copy, c.cell);
  }
}

TEST(CrystalSystem, GivenCellWithEqualAAndCBecomesTetragonal) {
  Model m;
  m.tol_angle = 0.5;
  m.tol_param = 0.25;
  Cell cell = make_cell(4, 6, 4, 90, 90, 90);
  cherche_systeme_maille(m, cell);
  EXPECT_EQ(m.systeme, "TETR");
  EXPECT_EQ(cell, make_cell(4, 4, 6, 90, 90, 90));

  // The same cell read from the model is not reordered, so it stays ORTH.
  m.maille = make_cell(4, 6, 4, 90, 90, 90);
  cherche_systeme(m);
  EXPECT_EQ(m.systeme, "ORTH");
  EXPECT_EQ(m.maille, make_cell(4, 6, 4, 90, 90, 90));
}

TEST(Reciprocal, CubicCell) {
  Model m;
  m.maille = make_cell(4, 4, 4, 90, 90, 90);
  calcul_reciproque(m);
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(m.maille_reciproque[i], 0.25, 1e-11);
  // The decimal degree factors do not lead back to exactly 90. The shift of 0.00025 is pinned, and
  // the window of 5e-6 keeps clear of 90.
  for (int i = 4; i <= 6; ++i) EXPECT_NEAR(m.maille_reciproque[i], 89.99975, 5e-6);
  EXPECT_NE(m.maille_reciproque[4], 90.0);
  EXPECT_DOUBLE_EQ(m.tenseur_metrique(1, 1), 16);
  EXPECT_DOUBLE_EQ(m.matrice_b(3, 3), 0.25);
  EXPECT_EQ(m.matrice_b(2, 1), 0);
}

TEST(Reciprocal, BVectorLengthIsInverseD) {
  // Monoclinic cell: 1/d^2 from the reciprocal metric, independently.
  Model m;
  const reel a = 5, b = 6, c = 7, beta = 100;
  m.maille = make_cell(a, b, c, 90, beta, 90);
  calcul_reciproque(m);
  const double sb = std::sin(beta * kDegToRad), cb = std::cos(beta * kDegToRad);
  const int hkl[][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}, {-2, 1, 3}, {3, -2, -1}};
  for (const auto& r : hkl) {
    Vector3 v, out;
    v[1] = r[0]; v[2] = r[1]; v[3] = r[2];
    // B times (h k l) is the reciprocal vector, whose squared length is 1/d^2.
    matrice_vecteur(v, out, m.matrice_b);
    const double len2 = out[1] * out[1] + out[2] * out[2] + out[3] * out[3];
    const double h = r[0], k = r[1], l = r[2];
    const double inv_d2 = (h * h / (a * a) + k * k * sb * sb / (b * b) + l * l / (c * c) - 2 * h * l * cb / (a * c)) /
                          (sb * sb);
    EXPECT_NEAR(len2, inv_d2, 1e-5 * inv_d2) << r[0] << r[1] << r[2];
  }
}

TEST(Reciprocal, ImpossibleCellsRaiseTheStandardFailure) {
  // An edge of 0, an angle of 0, an angle of 180, and three angles of 120 that leave no volume.
  const Cell cells[] = {make_cell(0, 5, 5, 90, 90, 90), make_cell(5, 5, 5, 0, 90, 90),
                        make_cell(5, 5, 5, 90, 180, 90), make_cell(5, 5, 5, 120, 120, 120)};
  for (const auto& c : cells) {
    Model m;
    m.maille = c;
    try {
      calcul_reciproque(m);
      ADD_FAILURE() << "no failure";
    } catch (const RuntimeError& e) {
      const std::string t = e.what();
      EXPECT_TRUE(t == kInvalidFloatingPoint || t == kFloatDivisionByZero) << t;
    }
  }
}

TEST(Matrices, ProductInPlaceDeterminantTranspose) {
  Matrix3 a, b;
  int n = 1;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      a(i, j) = n * n % 7 - 3;
      b(i, j) = (n * 5) % 11 - 4;
      ++n;
    }
  Matrix3 expected;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      for (int k = 1; k <= 3; ++k) expected(i, j) += a(i, k) * b(k, j);
  Matrix3 c = a;
  // The output is also the left factor, then the right one below. Writing results before the
  // inputs are fully read would spoil the later sums.
  produit_matrices(c, b, c);
  EXPECT_EQ(c, expected);
  Matrix3 d = b;
  produit_matrices(a, d, d);
  EXPECT_EQ(d, expected);

  Matrix3 m;
  m(1, 1) = 2; m(1, 2) = -1; m(1, 3) = 0;
  m(2, 1) = 1; m(2, 2) = 3;  m(2, 3) = 4;
  m(3, 1) = 0; m(3, 2) = 5;  m(3, 3) = -2;
  // Expansion along the first row: 2 x (-26) + 1 x (-2) = -54.
  EXPECT_EQ(determinant(m), 2 * (3 * -2 - 4 * 5) + 1 * (1 * -2 - 0) + 0);
  Matrix3 t = m;
  transpose_matrice(t);
  EXPECT_EQ(t(1, 2), 1);
  EXPECT_EQ(t(2, 1), -1);
  EXPECT_EQ(determinant(t), determinant(m));
  Matrix3 e;
  copie_matrice(m, e);
  EXPECT_EQ(e, m);
}
