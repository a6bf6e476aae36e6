#pragma once
// Crystal system of a cell, reciprocal cell and metric matrices of the current
// cell, and the small 3x3 matrix operations the cell tools use.
#include "core/model.h"

using Vector3 = Array<reel, 3>;

inline constexpr reel kDegToRad = 0.0174533167410469;
inline constexpr reel kRadToDeg = 57.2957;

// The seven-letter code ("CUBI" ... "TRIC") of a cell within the two tolerances.
// A right-angled cell fitting no length pattern is "ORTH". When
// `swap_tetragonal_ac` holds, an orthorhombic-looking cell with a = c comes
// back as "TETR" with its b and c exchanged.
chaine systeme_de_maille(Cell& cell, reel tol_angle, reel tol_param, bool swap_tetragonal_ac);

// The system codes in their numbered order, 1 "CUBI" to 7 "TRIC".
inline constexpr const char* kCodesSysteme[7] = {"CUBI", "TETR", "ORTH", "HEXA", "RHOM", "MONO", "TRIC"};
// 1 to 7 for a system code, 0 for any other text.
int32_t numero_systeme(const std::string& code);
// "Cubic", "Tetragonal", "Orthorhombic", "Hexagonal", "Rhomboedral", "Monoclinic",
// "Triclinic" for the numbers 1 to 7; "" for any other number.
std::string nom_systeme(int32_t numero);

// a*b*c*sqrt(1 - cos2(alpha) - cos2(beta) - cos2(gamma) + 2 cos(alpha) cos(beta) cos(gamma)),
// the angles turned to radians by deg_to_rad. NaN when the radicand is negative.
reel volume_maille(const Cell& cell, reel deg_to_rad);
// The same from the three lengths and the cosines of the three angles.
reel volume_par_cosinus(reel a, reel b, reel c, reel ca, reel cb, reel cg);

// systeme from maille, tol_angle and tol_param.
void cherche_systeme(Model& m);
// systeme from the given cell; may exchange the cell's b and c (a = c, b unique).
void cherche_systeme_maille(Model& m, Cell& cell);

// maille_reciproque, tenseur_metrique, matrice_b and matrice_bg from maille.
// An impossible cell raises the standard floating-point failure.
void calcul_reciproque(Model& m);

// c := a x b (a and b are copied first, so c may be either of them).
void produit_matrices(const Matrix3& a, const Matrix3& b, Matrix3& c);
reel determinant(const Matrix3& mat);
void copie_matrice(const Matrix3& source, Matrix3& target);
void transpose_matrice(Matrix3& mat);
// r := mat x v
void matrice_vecteur(const Vector3& v, Vector3& r, const Matrix3& mat);
