/*
 * Applies a 3x3 change of axes to a cell and turns the result into a candidate record.
 * go_transforme drives the first half: it reads the initial cell into the Model, where
 * calcul_reciproque prepares matrice_bg, then reads the matrix and calls transforme_maille, which
 * depends on that matrice_bg. The outcome stays in EtatTransformation, from which
 * candidat_transforme later builds the record and its text line. In each matrix, row i gives new
 * axis i as a combination of the old axes.
 */
#include "core/cell_transformation.h"

#include <cmath>

#include "core/candidate_lines.h"
#include "core/cell_geometry.h"
#include "core/errors.h"
#include "core/text.h"
#include "core/text_helpers.h"

namespace {

Matrix3 from_rows(const reel (&rows)[3][3]) {
  Matrix3 out;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) out(i, j) = rows[i - 1][j - 1];
  return out;
}

// The first row of P->C means a' = a + b. The size of the determinant is the volume ratio: 2 for
// A, B, C and I, 4 for F.
constexpr reel kPversCentre[5][3][3] = {
    {{-1, 0, 0}, {0, -1, 1}, {0, 1, 1}},    // P->A
    {{-1, 0, 1}, {0, -1, 0}, {1, 0, 1}},    // P->B
    {{1, 1, 0}, {1, -1, 0}, {0, 0, 1}},     // P->C
    {{0, 1, 1}, {1, 0, 1}, {1, 1, 0}},      // P->I
    {{-1, 1, 1}, {1, -1, 1}, {1, 1, -1}}};  // P->F

// Determinants here have size 1/2, or 1/4 for F->P, so the volume shrinks by the factor the table
// above multiplies it by.
constexpr reel kCentreVersP[5][3][3] = {
    {{-1, 0, 0}, {0, -0.5, 0.5}, {0, 0.5, 0.5}},         // A->P
    {{-0.5, 0, 0.5}, {0, -1, 0}, {0.5, 0, 0.5}},         // B->P
    {{0.5, 0.5, 0}, {0.5, -0.5, 0}, {0, 0, -1}},         // C->P
    {{-0.5, 0.5, 0.5}, {0.5, -0.5, 0.5}, {0.5, 0.5, -0.5}},  // I->P
    {{0, 0.5, 0.5}, {0.5, 0, 0.5}, {0.5, 0.5, 0}}};      // F->P

// H->R divides the volume by 3, within the rounding of its entries, and R->H multiplies it by 3.
constexpr reel kHexaRhombo[2][3][3] = {
    {{0.666666, 0.33333, 0.33333}, {-0.333333, 0.33333, 0.33333}, {-0.333333, -0.66666, 0.33333}},  // H->R
    {{1, -1, 0}, {0, 1, -1}, {1, 1, 1}}};                                                            // R->H

// A half turn about c is its own inverse, so this one matrix serves both directions.
constexpr reel kObverseReverse[3][3] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}};

reel dot(const Vector3& u, const Vector3& v) { return u[1] * v[1] + u[2] * v[2] + u[3] * v[3]; }

// The size is compared without its sign, and isfinite turns away the NaN that volume_par_cosinus
// returns for impossible cosines.
bool volume_acceptable(reel v) { return std::isfinite(v) && std::fabs(v) >= kVolumeCoplanaire; }

// Cell from three lengths and the cosines of the angles between them, or
// nothing when the rows are coplanar.
std::optional<CelluleTransformee> cellule_de_cosinus(reel a, reel b, reel c, reel ca, reel cb, reel cg) {
  const reel v = volume_par_cosinus(a, b, c, ca, cb, cg);
  // This test has to precede the arccosines: NaN cosines then give an empty result and never reach
  // checked_acos.
  if (!volume_acceptable(v)) return std::nullopt;
  CelluleTransformee out;
  out.maille[1] = a;
  out.maille[2] = b;
  out.maille[3] = c;
  out.maille[4] = checked_acos(ca) * kRadToDeg;
  out.maille[5] = checked_acos(cb) * kRadToDeg;
  out.maille[6] = checked_acos(cg) * kRadToDeg;
  out.volume = v;
  return out;
}

}  // namespace

int nombre_matrices(GroupeMatrices groupe) {
  switch (groupe) {
    case GroupeMatrices::settings: return 6;
    case GroupeMatrices::p_vers_centre:
    case GroupeMatrices::centre_vers_p: return 5;
    case GroupeMatrices::hexa_rhombo:
    case GroupeMatrices::obverse_reverse: return 2;
  }
  // A value outside the listed groups gets 0, which makes matrice_nommee raise a range error for
  // every item.
  return 0;
}

MatriceNommee matrice_nommee(const Model& m, GroupeMatrices groupe, int item) {
  // Items count from 1 while the constant tables count from 0, hence the item - 1 below; this test
  // keeps both lookups in range.
  if (item < 1 || item > nombre_matrices(groupe)) throw_range_error();
  MatriceNommee out;
  switch (groupe) {
    case GroupeMatrices::settings:
      for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) out.valeurs(i, j) = m.matrices_setting[item](i, j);
      out.largeur = 8;
      out.decimales = 4;
      break;
    case GroupeMatrices::p_vers_centre:
      // Width and decimals are not set here, so the defaults of MatriceNommee decide how
      // textes_matrice prints the values.
      out.valeurs = from_rows(kPversCentre[item - 1]);
      break;
    case GroupeMatrices::centre_vers_p:
      out.valeurs = from_rows(kCentreVersP[item - 1]);
      out.largeur = 4;
      out.decimales = 1;
      break;
    case GroupeMatrices::hexa_rhombo:
      out.valeurs = from_rows(kHexaRhombo[item - 1]);
      out.largeur = 8;
      out.decimales = 5;
      break;
    case GroupeMatrices::obverse_reverse:
      out.valeurs = from_rows(kObverseReverse);
      break;
  }
  return out;
}

TextesMatrice textes_matrice(const MatriceNommee& matrice) {
  TextesMatrice out;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      const reel v = matrice.valeurs(i, j);
      // Negative decimales selects whole-number text; otherwise the group's width and decimals
      // apply.
      out[i - 1][j - 1] = matrice.decimales < 0 ? format_real_as_int(v) : format_real(v, matrice.largeur, matrice.decimales);
    }
  return out;
}

std::optional<Matrix3> lit_matrice(Ports& io, const TextesMatrice& textes) {
  Matrix3 out;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      double v = 0;
      // Reading stops at the first bad box, so a single message appears; a fault in row 2, column
      // 3 reads "Read Error in 2,3".
      if (val_real(trim(textes[i - 1][j - 1]), v) != 0) {
        message_erreur(io, "Read Error in " + std::to_string(i) + "," + std::to_string(j));
        return std::nullopt;
      }
      out(i, j) = v;
    }
  return out;
}

// Uses its own degree factor, not kDegToRad, so this volume can differ slightly from one computed
// with the other constant.
reel volume_initial(const Cell& cell) { return volume_maille(cell, kDegToRadVolumeInitial); }

std::optional<reel> lit_maille_initiale(Model& m, Ports& io, const TextesMaille& boites) {
  static const char* const kNoms[6] = {"a", "b", "c", "alpha", "beta", "gamma"};
  Cell cell;
  for (int i = 1; i <= 6; ++i) {
    // corrige_nombre works on a copy, so the caller's text boxes are not altered.
    std::string t = boites[static_cast<std::size_t>(i - 1)];
    corrige_nombre(t);
    double v = 0;
    if (val_real(t, v) != 0) {
      message_erreur(io, std::string("Error on ") + kNoms[i - 1]);
      return std::nullopt;
    }
    cell[i] = v;
  }
  // Every refusal that shows a message comes before the Model is touched.
  const reel v0 = volume_initial(cell);
  if (!volume_acceptable(v0)) {
    message_erreur(io, kMessageCoplanaire);
    return std::nullopt;
  }
  // The reciprocal cell may still refuse the cell (an angle outside 0-180):
  // then the current cell and its matrices stay as they were.
  const Cell maille = m.maille, reciproque = m.maille_reciproque;
  const Matrix3 g = m.tenseur_metrique, b = m.matrice_b, bg = m.matrice_bg;
  // calcul_reciproque reads its input from m.maille, so the new cell has to be stored before it
  // can be tested.
  m.maille = cell;
  try {
    calcul_reciproque(m);
  } catch (...) {
    m.maille = maille;
    m.maille_reciproque = reciproque;
    m.tenseur_metrique = g;
    m.matrice_b = b;
    m.matrice_bg = bg;
    throw;
  }
  // Comes after the try block, so systeme needs no restoring when the cell is refused.
  cherche_systeme(m);
  return v0;
}

// Uses fixed tolerances instead of the Model's and exchanges no axes: right-angled lengths 4, 6, 4
// stay 3, orthorhombic.
int32_t systeme_transforme(const Cell& p) {
  constexpr reel tL = 0.005, tA = 0.03;
  const reel dab = std::fabs(p[1] - p[2]), dbc = std::fabs(p[2] - p[3]), dca = std::fabs(p[3] - p[1]);
  const bool al90 = std::fabs(p[4] - 90) < tA, be90 = std::fabs(p[5] - 90) < tA, ga90 = std::fabs(p[6] - 90) < tA;
  if (al90 && be90 && ga90) {
    if (dab < tL && dbc < tL && dca < tL) return 1;
    if (dab < tL && dbc > tL) return 2;
    if (dab > tL && dbc > tL) return 3;
  }
  if (dab < tL && al90 && be90 && std::fabs(p[6] - 120) < tA) return 4;
  if (dab < tL && dbc < tL && dca < tL && std::fabs(p[4] - p[5]) < tA && std::fabs(p[5] - p[6]) < tA &&
      std::fabs(p[6] - p[4]) < tA)
    return 5;
  if (al90 && ga90 && std::fabs(p[5] - 90) > tA) return 6;
  return 7;
}

std::string nom_systeme_transforme(int32_t numero) { return numero == 5 ? "Trigonal" : nom_systeme(numero); }

std::optional<CelluleTransformee> transforme_maille(const Model& m, Ports& io, const Matrix3& matrice,
                                                    reel volume_initial) {
  std::optional<CelluleTransformee> out;
  if (volume_acceptable(volume_initial)) {
    Vector3 t[3];
    for (int r = 1; r <= 3; ++r) {
      Vector3 row;
      for (int j = 1; j <= 3; ++j) row[j] = matrice(r, j);
      matrice_vecteur(row, t[r - 1], m.matrice_bg);
    }
    const reel a = std::sqrt(dot(t[0], t[0])), b = std::sqrt(dot(t[1], t[1])), c = std::sqrt(dot(t[2], t[2]));
    // A zero row gives NaN cosines, which the volume test refuses.
    out = cellule_de_cosinus(a, b, c, dot(t[1], t[2]) / (b * c), dot(t[2], t[0]) / (c * a), dot(t[0], t[1]) / (a * b));
  }
  if (!out) {
    message_erreur(io, kMessageCoplanaire);
    return std::nullopt;
  }
  // The divisor passed volume_acceptable above, otherwise out would be empty and the function
  // would have returned.
  out->rapport_volumes = out->volume / volume_initial;
  out->systeme = systeme_transforme(out->maille);
  return out;
}

// Reaches the new cell through the metric tensor alone, as M G Mt, so it needs no Model and no
// earlier calcul_reciproque. The diagonal holds the squared lengths. A coplanar result returns
// nothing and shows no message.
std::optional<Cell> maille_par_metrique(const Cell& cell, const Matrix3& matrice) {
  const reel ca = std::cos(cell[4] * kDegToRad), cb = std::cos(cell[5] * kDegToRad), cg = std::cos(cell[6] * kDegToRad);
  Matrix3 g;
  g(1, 1) = cell[1] * cell[1];
  g(2, 2) = cell[2] * cell[2];
  g(3, 3) = cell[3] * cell[3];
  g(1, 2) = g(2, 1) = cell[1] * cell[2] * cg;
  g(1, 3) = g(3, 1) = cell[1] * cell[3] * cb;
  g(2, 3) = g(3, 2) = cell[2] * cell[3] * ca;
  Matrix3 mt = matrice, gp;
  transpose_matrice(mt);
  produit_matrices(matrice, g, gp);
  // gp is both operand and target, which works only because produit_matrices copies its operands
  // first.
  produit_matrices(gp, mt, gp);
  const reel a = std::sqrt(gp(1, 1)), b = std::sqrt(gp(2, 2)), c = std::sqrt(gp(3, 3));
  auto out = cellule_de_cosinus(a, b, c, gp(2, 3) / (b * c), gp(3, 1) / (c * a), gp(1, 2) / (a * b));
  if (!out) return std::nullopt;
  return out->maille;
}

bool go_transforme(Model& m, Ports& io, const TextesMaille& boites, const TextesMatrice& grille,
                   EtatTransformation& etat) {
  // Kept to find out, after a failure, whether the initial cell has changed.
  const Cell avant = m.maille;
  const auto v0 = lit_maille_initiale(m, io, boites);
  if (!v0) return false;
  etat.volume_initial = *v0;
  std::optional<CelluleTransformee> t;
  if (const auto matrice = lit_matrice(io, grille)) t = transforme_maille(m, io, *matrice, *v0);
  if (!t) {
    // A new initial cell makes the previous transformed cell stale, so it is dropped. With the
    // same cell, a bad matrix leaves the earlier result available.
    if (!(m.maille == avant)) etat.transformee.reset();
    return false;
  }
  etat.transformee = *t;
  return true;
}

std::string ligne_candidat_transforme(const std::string& ligne_source, reel v_v1, const CelluleTransformee& cellule,
                                      bool ajout) {
  std::string tete = pad_right(copy_chars(ligne_source, 1, 15), 15);
  // Four characters replace the first four and the next eleven are kept, so the head stays 15
  // wide.
  if (ajout) tete = "   0" + copy_chars(tete, 5, 11);
  return tete + suite_ligne_candidat(v_v1, cellule.maille, cellule.volume, cellule.volume >= 100000 ? 0 : 1);
}

std::optional<CandidatTransforme> candidat_transforme(Model& m, Ports& io, const EtatTransformation& etat,
                                                      const solution& source, const std::string& ligne_source,
                                                      reel v_v1_source, bool ajout) {
  // This refusal precedes any write, so the Model keeps its cell when nothing has been
  // transformed.
  if (!etat.transformee) {
    io.beep();
    message_erreur(io, kMessagePasDeTransformee);
    return std::nullopt;
  }
  const CelluleTransformee& t = *etat.transformee;
  m.maille = t.maille;
  // Must follow the assignment of maille, which it reads. It applies the Model's tolerances, so
  // the record's system can differ from t.systeme, found with fixed ones.
  cherche_systeme(m);
  // The source ratio scales with the volume: 1.5 under a matrix that doubles the cell becomes 3.
  const reel v_v1 = v_v1_source * t.rapport_volumes;
  // Starting from a copy of the source carries over each field not overwritten below.
  CandidatTransforme out{source, ligne_candidat_transforme(ligne_source, v_v1, t, ajout)};
  solution& r = out.record;
  // Matches the "   0" that opens the text line of an added candidate; otherwise the source's nb
  // is kept.
  if (ajout) r.nb = 0;
  r.ligne = out.ligne;
  r.maille = t.maille;
  r.systeme = m.systeme;
  r.num_systeme = numero_systeme(m.systeme);
  r.v_v1 = v_v1;
  r.volume = t.volume;
  return out;
}
