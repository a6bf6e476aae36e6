/*
 * Derives the crystal system, the volume, the reciprocal cell and the metric matrices from six
 * cell parameters, indexed from 1 as three lengths and three angles in degrees. calcul_reciproque
 * refreshes the reciprocal cell, the metric tensor, matrice_b and matrice_bg together from maille,
 * so it has to run again after maille changes if they are to match it. The volume functions share
 * one radicand, which is positive only for angles that can form a solid cell.
 */
#include "core/cell_geometry.h"

#include <cmath>
#include <limits>

#include "core/errors.h"

chaine systeme_de_maille(Cell& cell, reel tol_angle, reel tol_param, bool swap_tetragonal_ac) {
  const reel a = cell[1], b = cell[2], c = cell[3];
  const reel al = cell[4], be = cell[5], ga = cell[6];
  const reel dab = std::fabs(a - b), dbc = std::fabs(b - c), dca = std::fabs(c - a);
  const reel dalbe = std::fabs(al - be), dbega = std::fabs(be - ga), dgaal = std::fabs(ga - al);
  const reel tolA = tol_angle, tolL = tol_param;
  // The tests are strict, so a difference equal to the tolerance counts neither as equal nor as
  // different.
  const bool al90 = std::fabs(al - 90) < tolA;
  const bool be90 = std::fabs(be - 90) < tolA;
  const bool ga90 = std::fabs(ga - 90) < tolA;

  if (al90 && be90 && ga90) {
    if (dab < tolL && dbc < tolL && dca < tolL) return "CUBI";
    if (dab < tolL && dbc > tolL) return "TETR";
    if (dab > tolL && dbc > tolL) {
      // Lengths 4, 6, 4 become 4, 4, 6, which puts the unique axis on c. The angles stay as they
      // are, since all three are within tolerance of 90.
      if (swap_tetragonal_ac && dca < tolL) {
        cell[2] = c;
        cell[3] = b;
        return "TETR";
      }
      return "ORTH";
    }
    return "ORTH";  // b = c with a unique, or a length difference on the tolerance
  }
  if (dab < tolL && al90 && be90 && std::fabs(ga - 120) < tolA) return "HEXA";
  if (dab < tolL && dbc < tolL && dca < tolL && dalbe < tolA && dbega < tolA && dgaal < tolA) return "RHOM";
  // Only beta may depart from 90; a cell whose single oblique angle is alpha or gamma ends as
  // TRIC, unless the hexagonal test took it.
  if (al90 && std::fabs(be - 90) > tolA && ga90) return "MONO";
  return "TRIC";
}

int32_t numero_systeme(const std::string& code) {
  for (int i = 0; i < 7; ++i)
    if (code == kCodesSysteme[i]) return i + 1;
  return 0;
}

std::string nom_systeme(int32_t numero) {
  static const char* const kNoms[7] = {"Cubic",     "Tetragonal", "Orthorhombic", "Hexagonal",
                                       "Rhomboedral", "Monoclinic", "Triclinic"};
  return numero >= 1 && numero <= 7 ? kNoms[numero - 1] : "";
}

namespace {

// (V / abc)² from the cosines of the angles.
reel radicande_volume(reel ca, reel cb, reel cg) { return 1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg; }

}  // namespace

reel volume_par_cosinus(reel a, reel b, reel c, reel ca, reel cb, reel cg) {
  const reel radicand = radicande_volume(ca, cb, cg);
  // Written as a negation so that a NaN cosine also returns NaN instead of reaching the square
  // root.
  if (!(radicand >= 0)) return std::numeric_limits<reel>::quiet_NaN();
  return a * b * c * std::sqrt(radicand);
}

reel volume_maille(const Cell& cell, reel deg_to_rad) {
  return volume_par_cosinus(cell[1], cell[2], cell[3], std::cos(cell[4] * deg_to_rad), std::cos(cell[5] * deg_to_rad),
                            std::cos(cell[6] * deg_to_rad));
}

void cherche_systeme(Model& m) {
  // The copy keeps maille untouched, as systeme_de_maille takes its cell by reference; passing
  // false also rules out the exchange of b and c.
  Cell cell = m.maille;
  m.systeme = systeme_de_maille(cell, m.tol_angle, m.tol_param, false);
}

void cherche_systeme_maille(Model& m, Cell& cell) {
  m.systeme = systeme_de_maille(cell, m.tol_angle, m.tol_param, true);
}

reel terme_volume(const Cell& p) {
  return radicande_volume(std::cos(p[4] * kDegToRad), std::cos(p[5] * kDegToRad), std::cos(p[6] * kDegToRad));
}

void calcul_reciproque(Model& m) {
  const Cell& p = m.maille;
  const reel a = p[1], b = p[2], c = p[3];
  // The volume term depends only on cosines, so it would not notice an angle such as 270; the
  // range has to be tested here.
  for (int i = 4; i <= 6; ++i)
    if (!(p[i] > 0 && p[i] < 180)) throw_invalid_float();
  const reel ca = std::cos(p[4] * kDegToRad), cb = std::cos(p[5] * kDegToRad), cg = std::cos(p[6] * kDegToRad);
  const reel sa = std::sin(p[4] * kDegToRad), sb = std::sin(p[5] * kDegToRad), sg = std::sin(p[6] * kDegToRad);

  // A flat cell gives v = 0, which the divisions below have to catch; all of this comes before the
  // first write to the Model.
  const reel v = check_finite(a * b * c * checked_sqrt(terme_volume(p)));
  const reel as = checked_div(b * c * sa, v);
  const reel bs = checked_div(c * a * sb, v);
  const reel cs = checked_div(a * b * sg, v);
  const reel cas = checked_div(cb * cg - ca, sb * sg);
  const reel cbs = checked_div(cg * ca - cb, sg * sa);
  const reel cgs = checked_div(ca * cb - cg, sa * sb);
  const reel alr = checked_acos(cas), ber = checked_acos(cbs), gar = checked_acos(cgs);

  Cell& r = m.maille_reciproque;
  r[1] = as;
  r[2] = bs;
  r[3] = cs;
  r[4] = alr * kRadToDeg;
  r[5] = ber * kRadToDeg;
  r[6] = gar * kRadToDeg;
  const reel sbs = std::sin(ber), sgs = std::sin(gar);

  m.matrice_b = Matrix3{};
  m.tenseur_metrique = Matrix3{};
  m.matrice_bg = Matrix3{};
  Matrix3& bm = m.matrice_b;
  // Column j holds reciprocal axis j in Cartesian coordinates: a* lies along x, b* in the xy
  // plane, and the z part of c* is 1/c.
  bm(1, 1) = as;
  bm(1, 2) = bs * cgs;
  bm(1, 3) = cs * cbs;
  bm(2, 2) = bs * sgs;
  bm(2, 3) = -cs * sbs * ca;
  bm(3, 3) = checked_div(1, c);

  Matrix3& g = m.tenseur_metrique;
  g(1, 1) = a * a;
  g(1, 2) = a * b * cg;
  g(1, 3) = a * c * cb;
  g(2, 2) = b * b;
  g(2, 3) = b * c * ca;
  g(3, 3) = c * c;
  g(2, 1) = g(1, 2);
  g(3, 1) = g(1, 3);
  g(3, 2) = g(2, 3);

  // The columns of B x G are the direct axes in the same Cartesian frame, so this product turns
  // direct-axis coordinates into Cartesian vectors. It needs both matrices complete.
  produit_matrices(m.matrice_b, m.tenseur_metrique, m.matrice_bg);
}

void produit_matrices(const Matrix3& a, const Matrix3& b, Matrix3& c) {
  const Matrix3 x = a, y = b;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      reel s = 0;
      for (int k = 1; k <= 3; ++k) s += x(i, k) * y(k, j);
      c(i, j) = s;
    }
}

reel determinant(const Matrix3& mat) {
  // Products and sums run in long double and are converted to reel once, at the end, which limits
  // rounding when large terms cancel.
  auto e = [&](int i, int j) { return static_cast<long double>(mat(i, j)); };
  const long double d = e(1, 1) * (e(2, 2) * e(3, 3) - e(2, 3) * e(3, 2)) -
                        e(1, 2) * (e(2, 1) * e(3, 3) - e(2, 3) * e(3, 1)) +
                        e(1, 3) * (e(2, 1) * e(3, 2) - e(2, 2) * e(3, 1));
  return static_cast<reel>(d);
}

void copie_matrice(const Matrix3& source, Matrix3& target) { target = source; }

void transpose_matrice(Matrix3& mat) {
  // Without the copy, writing (1,2) would destroy the value that (2,1) needs later.
  const Matrix3 t = mat;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) mat(i, j) = t(j, i);
}

void matrice_vecteur(const Vector3& v, Vector3& r, const Matrix3& mat) {
  // Building the result apart lets v and r be the same vector.
  Vector3 out;
  for (int i = 1; i <= 3; ++i) out[i] = mat(i, 1) * v[1] + mat(i, 2) * v[2] + mat(i, 3) * v[3];
  r = out;
}
