#pragma once
// A cell transformed by a 3x3 matrix whose row r holds the new axis r in terms
// of the old axes a, b, c: the built-in matrices, the reading of the initial
// cell and of the typed matrix, the transformed cell with its volume, volume
// ratio and crystal system, and the candidate record built from it.
#include <array>
#include <optional>
#include <string>

#include "core/model.h"
#include "platform/ports.h"

// Degrees to radians of the initial-cell volume (1/57.2957).
inline constexpr reel kDegToRadVolumeInitial = 0.017453316741;
// Below this volume (Å³) the three rows are taken as coplanar.
inline constexpr reel kVolumeCoplanaire = 0.1;

inline constexpr const char* kMessageCoplanaire = "The Vol = 0. Coplanar vectors?";
inline constexpr const char* kMessagePasDeTransformee = "No transformed cell";

// The five groups of built-in matrices and the number of items of each.
enum class GroupeMatrices { settings, p_vers_centre, centre_vers_p, hexa_rhombo, obverse_reverse };
int nombre_matrices(GroupeMatrices groupe);

// A built-in matrix and how the grid shows it: width:decimals, or as integers
// when decimales < 0.
struct MatriceNommee {
  Matrix3 valeurs;
  int largeur = 0;
  int decimales = -1;
};
// Item k (1-based) of a group. The settings come from matrices_setting
// ("abc", "cab", "bca", "a-cb", "ba-c", "-cba"); both items of the
// obverse/reverse group are the same matrix.
MatriceNommee matrice_nommee(const Model& m, GroupeMatrices groupe, int item);

// Grid texts, [row][column] from 0.
using TextesMatrice = std::array<std::array<std::string, 3>, 3>;
TextesMatrice textes_matrice(const MatriceNommee& matrice);

// Reads the grid row by row: each text trimmed and converted. The first that
// does not convert shows "Read Error in " + row + "," + column (from 1).
std::optional<Matrix3> lit_matrice(Ports& io, const TextesMatrice& textes);

// Initial-cell volume V0 of a cell (NaN for an impossible one).
reel volume_initial(const Cell& cell);

// The six initial-cell boxes a, b, c, alpha, beta, gamma.
using TextesMaille = std::array<std::string, 6>;
// Repairs and converts all six boxes, then checks the cell's volume; only then
// maille, the reciprocal cell and its matrices, and systeme change. Gives V0.
// Refusals: "Error on a" ... "Error on gamma" for the first box that does not
// convert; the coplanar message for a volume below the limit or impossible.
std::optional<reel> lit_maille_initiale(Model& m, Ports& io, const TextesMaille& boites);

// Crystal system of a transformed cell with fixed tolerances (0.005 Å, 0.03°):
// 1 cubic ... 7 triclinic.
int32_t systeme_transforme(const Cell& cell);
// Name shown for a transformed cell: as nom_systeme, but 5 is "Trigonal".
std::string nom_systeme_transforme(int32_t numero);

struct CelluleTransformee {
  Cell maille;               // a', b', c' (Å), alpha', beta', gamma' (degrees)
  reel volume = 0;           // V1
  reel rapport_volumes = 0;  // V1/V0
  int32_t systeme = 0;       // systeme_transforme of the cell
};

// Applies the matrix to the current cell through matrice_bg. Coplanar rows (a
// volume below the limit, a zero row, an impossible metric) and an impossible
// V0 are refused with the coplanar message.
std::optional<CelluleTransformee> transforme_maille(const Model& m, Ports& io, const Matrix3& matrice,
                                                    reel volume_initial);

// The same transformation through the metric tensor, G' = M G Mt, on any cell;
// nothing for coplanar rows.
std::optional<Cell> maille_par_metrique(const Cell& cell, const Matrix3& matrice);

// What the transformation window keeps between its commands.
struct EtatTransformation {
  reel volume_initial = 0;
  std::optional<CelluleTransformee> transformee;  // the cell the transformed boxes show
};

// "Transform": reads the initial cell, then the grid, then transforms. The
// state changes only on success, except that a refusal after a changed initial
// cell drops the transformed cell (it no longer comes from the cell shown).
bool go_transforme(Model& m, Ports& io, const TextesMaille& boites, const TextesMatrice& grille,
                   EtatTransformation& etat);

// The display line of a transformed candidate: the first 15 characters of the
// source line (number, I/I20, FOM), then suite_ligne_candidat with the volume
// 9:1 (9:0 from 100000 Å³). For an addition, columns 1-4 become "   0".
std::string ligne_candidat_transforme(const std::string& ligne_source, reel v_v1, const CelluleTransformee& cellule,
                                      bool ajout);

// A candidate made from the transformed cell: its record and its whole line
// (the record keeps the first 73 characters).
struct CandidatTransforme {
  solution record;
  std::string ligne;
};

// "Replace" (ajout false) and "Add" (ajout true): the current cell becomes the
// transformed one (maille, then cherche_systeme) and the record for the list is
// built from the selected candidate `source` (its record, with the list's line
// in `ligne_source`) whose V/V1 is v_v1_source: its new line, cell, systeme,
// num_systeme, V/V1 (v_v1_source x ratio) and volume; an addition also gets the
// number 0. Refused with a beep and "No transformed cell" when no transformed
// cell is shown.
std::optional<CandidatTransforme> candidat_transforme(Model& m, Ports& io, const EtatTransformation& etat,
                                                      const solution& source, const std::string& ligne_source,
                                                      reel v_v1_source, bool ajout);
