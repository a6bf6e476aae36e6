#pragma once
// TrueCell: the short lattice vectors of a candidate's lattice, the cells of
// every non-coplanar triple of them whose metric is more symmetric, the
// orthohexagonal conversion, repeat removal, the order by system, the match
// with the candidate list, the found-cell lines and the hand-over to the
// found-cells window.
#include <cstdint>
#include <string>
#include <vector>

#include "core/found_cells.h"
#include "core/model.h"

inline constexpr int kMaxVecteursReseau = 3000;
inline constexpr int kMaxMaxVector = 8;        // N = 9 would need 3429 vectors
inline constexpr int kMaxCellulesTrueCell = 500;  // the starting cell and 499 found cells

inline constexpr const char* kEnteteMailleInitiale = "Syst.   a      b      c    alpha  beta   gamma     V ";
inline constexpr const char* kEnteteCellulesTrouvees =
    "Syst.   A      B      C    Alpha  Beta   Gamma    V     V/V1                  Transformation Matrix"
    "                 Nb";
inline constexpr const char* kNoOtherCell = "No other cell";
inline constexpr const char* kTooManyFoundCells = "Too many found cells!!";
inline constexpr const char* kMaxVectorTooLarge = "Max vector: 8 at most";

// One lattice vector: indices on the starting axes, length (Å), Cartesian coordinates (Å).
struct vecteur_reseau {
  int32_t u = 0, v = 0, w = 0;
  reel longueur = 0;
  reel x = 0, y = 0, z = 0;
};

// u and v from n down to -n, w from n down to 0, (0 0 0) and the opposite of
// a vector already listed left out; (x y z) = matrice_bg × (u v w).
// More than 3000 vectors throws the range error.
std::vector<vecteur_reseau> vecteurs_reseau(const Matrix3& matrice_bg, int32_t n);

// Crystal system of a cell from its metric: code 1 "CUBI" to 6 "MONO", or 7
// with an empty text when no rule applies. Every comparison is strict.
struct SystemeCellule {
  chaine systeme;
  int32_t code = 7;
};
SystemeCellule systeme_maille(const Cell& cell, reel tol_param, reel tol_angle);

// Number (1-6) of the conversion matrix whose axis ratio is within 0.005 of
// √3, the last one passing in the order a/b, b/a, a/c, c/a, b/c, c/b; 0 when none.
int32_t choix_orthohexagonal(reel a, reel b, reel c);
// Conversion matrix 1-6: row r is the new axis r on the orthorhombic axes.
const Matrix3& matrice_hexagonale(int32_t number);
// The hexagonal cell of the triple T (rows: axes on the starting axes) with
// conversion matrix `number`: p := M × T, the cell from the columns of
// matrice_bg × pᵀ, volume a·b·c·√3/2. False when a cosine is above 1.
bool cellule_orthohexagonale(const Matrix3& matrice_bg, const Matrix3& t, int32_t number, Cell& cell, Matrix3& p,
                             reel& volume);

// The 115-column found-cell line.
std::string ligne_cellule_trouvee(const chaine& systeme, const Cell& cell, reel volume, reel v_v0, const Matrix3& p);

// The check of the chosen systems against the starting one: the refusal text, or "".
std::string refus_systeme_truecell(const chaine& systeme_depart, const SystemChoice& systems);

struct TrueCellOptions {
  int32_t max_vector = 3;         // "Max vector"
  reel max_v_vo = 10;             // "Max V/Vo"
  SystemChoice systems;           // "System"
  bool repeat_identical = false;  // "Repeat identical cell?" Yes
};

// The starting candidate, checked.
struct TrueCellStart {
  std::string refusal;          // not empty: the run is refused with this text (error box)
  chaine systeme;               // of the starting cell
  int32_t code_depart = 7;      // 1-6 "CUBI" .. "MONO", else 7
  reel volume_depart = 0;       // V0
  std::string ligne_depart;     // the starting-cell line under the initial-cell header
  std::string ligne_provisoire; // the found-cells window's one line while the search runs
};
// Reads the starting candidate: maille and maille_depart := its cell,
// cherche_systeme, fom_depart := its FOM, nb_cellules := 1; then the checks.
// Tolerances are the model's (tol_param, tol_angle, and the comparison ones).
TrueCellStart truecell_depart(Model& m, const solution& depart, const TrueCellOptions& options);

enum class TrueCellEnd { completed, no_other_cell, stopped_by_user, too_many };

// One cell kept by the triple search, in the order found.
struct TrueCellFound {
  chaine systeme;
  int32_t code = 0;       // 1-6
  Cell maille;            // as computed
  reel volume = 0;
  reel v_v0 = 0;
  Matrix3 matrice;        // rows: new axes on the starting axes
  Cell maille_ecrite;     // as its line shows them
  reel volume_ecrit = 0;
  reel v_v0_ecrit = 0;
  std::string ligne;      // the found-cell line
};

// One listed line after repeat removal and the order by system.
struct TrueCellListed {
  int32_t trouvee = 0;    // index into TrueCellResult::trouvees
  int32_t candidat = 0;   // position (1-based) of the matching candidate, 0 when none
  int32_t numero = 0;     // that candidate's number (any width)
};

struct TrueCellResult {
  TrueCellEnd fin = TrueCellEnd::completed;
  int32_t nb_vecteurs = 0;
  std::vector<TrueCellFound> trouvees;  // every cell made, in the order found
  std::vector<TrueCellListed> listees;  // completed runs: the listed cells in order
  // The found-cell list as shown: the listed lines; or, after a stop, the lines
  // made so far and the stop line; or "No other cell".
  std::vector<std::string> lignes;
  // For each line of `lignes`: the index into `trouvees` of its cell, -1 for a message line.
  std::vector<int32_t> cellule_de_ligne;
  // Lines of `lignes` that hold a cell (they come first).
  int32_t nb_lignes_cellules() const;
};

// The triple search on the starting cell of `start` (maille), with the
// model's tolerances; candidats are the candidate list (lines 1..nb_solutions)
// as records. The observer is polled once per vector pair.
TrueCellResult truecell_recherche(Model& m, const TrueCellStart& start, const TrueCellOptions& options,
                                  const std::vector<solution>& candidats, SearchObserver& observer);

// First candidate (1-based position) whose cell and volume are within the
// comparison tolerances of the cell and volume a line shows (limits
// inclusive, volume within 10.0, axes in order); 0 when none.
int32_t compare_crysfire(const Cell& maille, reel volume, const std::vector<solution>& candidats,
                         reel tol_param_crysfire, reel tol_angle_crysfire);

// The candidate display line of a found cell that matches no candidate.
std::string format_crysfire(const TrueCellFound& f, int32_t i20_depart, reel fom_depart);

// Hand-over of a completed search: the lines of the found-cells window (the
// starting candidate first), cellules_trouvees[1..nb_cellules], nb_cellules,
// i20_depart; maille and systeme are left on the last found cell.
std::vector<std::string> truecell_remise(Model& m, const TrueCellResult& result, const solution& depart,
                                         const std::vector<solution>& candidats);

// Rewrites "truecell.tmp" in the current directory: the starting cell and
// the cell lines of the found-cell list.
void ecrit_rapport_truecell(const Model& m, const TrueCellStart& start, const TrueCellResult& result);
