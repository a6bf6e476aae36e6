#pragma once
// The data side of the Lepage search: the input file "lepage.inp", the call of
// the library in the current directory, whether the listing on disk may be
// used again, the filter of the listing into found cells, their lines, the
// hand-over to the found-cells window and the report "lepage.tmp".
#include <cstdint>
#include <string>
#include <vector>

#include "core/found_cells.h"
#include "core/lepage_listing.h"
#include "core/model.h"

inline constexpr const char* kNoCell = "No cell";
inline constexpr reel kRhomboedreVersDegres = 114.5914;

// The library's one entry point: reads "lepage.inp", writes "lepage.lis" in
// the process's current directory.
using LepageEntryPoint = void (*)();

struct LepageOptions {
  bool super_cells = true;        // "Super_cells"; false: "Sub_cells"
  reel max_vector = 3;            // largest absolute entry of a kept matrix
  reel max_v_vo = 10;             // "Max V/Vo"
  SystemChoice systems;           // "Crystal System"
  bool repeat_identical = false;  // "Repeat identical cell?" Yes
};

// The checked items the starting system cannot lead to: the information text, or "".
std::string refus_systeme_lepage(const chaine& systeme_depart, const SystemChoice& systems);

// The four lines of "lepage.inp", each ended by CR LF.
std::string texte_entree_lepage(const Cell& maille, const chaine& systeme, bool super_cells);

// Crystal system from the metric, 1 "CUBI" to 6 "MONO" or 7 (empty text), with
// the fixed angles of the system made exact.
int32_t systeme_metrique(Cell& cell, reel tol_param, reel tol_angle, chaine& systeme);

// The starting candidate, checked. Reads nothing but the record and the tolerances.
struct LepageStart {
  std::string refusal;     // not empty: shown in the information box (with a beep), the run stops
  std::string erreur;      // not empty: shown in the error box, the run stops
  chaine systeme;          // of the starting cell (model tolerances)
  int32_t code_depart = 7;
  reel volume_depart = 0;  // from the cell
  std::string entree;      // the text of "lepage.inp"
};
LepageStart lepage_depart(const Model& m, const solution& depart, const LepageOptions& options);

// Which input, in which folder, produced the listing on disk, and what it held.
struct LepageOrigin {
  bool known = false;
  std::string entree;
  std::string dossier;
  std::string listing;
};
// True unless the listing in dossier exists and holds what `origin` read after
// a call with the same input in the same folder.
bool lepage_appel_necessaire(const LepageOrigin& origin, const std::string& entree, const std::string& dossier);

// Makes dossier the process's current directory, calls entry, and restores
// the previous current directory, also when entry throws.
void appelle_dans_dossier(const std::string& dossier, LepageEntryPoint entry);

// The listing for entree in dossier: the one on disk when it belongs to that
// input and folder, else a new one (old "lepage.lis" and "lepage.inp"
// deleted, "lepage.inp" written, the library called there). Throws "File
// not found" when the library leaves no listing.
std::string listing_lepage(const std::string& dossier, const std::string& entree, LepageEntryPoint entry,
                           LepageOrigin& origin);

// One kept cell of the listing, in listing order.
struct LepageFound {
  chaine systeme;
  int32_t code = 0;
  Cell maille;             // after the rhombohedral conversion and the exact angles
  reel volume = 0;         // the volume shown
  reel v_v0 = 0;
  std::string matrice;     // the listing's matrix text
  int32_t candidat = 0;    // 1-based position of the matching candidate, 0 when none
  solution remise;         // the found-cells window record's values (number, I/I20, FOM, V/V1, cell, volume)
  std::string ligne;       // the found-cell line
  std::string ligne_remise;  // the found-cells window line
};

struct LepageResult {
  std::vector<std::string> memo;     // input, primitive and reduced cells of the listing's head
  std::vector<LepageFound> trouvees;
  // The found-cell list as shown: one line per found cell, or "No cell".
  std::vector<std::string> lignes;
  int32_t nb_lignes_lepage() const { return static_cast<int32_t>(trouvees.size()); }
};

// The filter of a listing read with lit_listing_lepage(bytes, max_vector):
// volume ratio, system, repeats (model's tol_param, tol_angle), the match with
// the candidates (the comparison tolerances). depart_position is the starting
// candidate's position (1-based) in candidats.
LepageResult filtre_lepage(const Model& m, const LepageListing& listing, const LepageStart& start,
                           const solution& depart, int32_t depart_position, const std::vector<solution>& candidats,
                           const LepageOptions& options);

// Hand-over: the found-cells window's lines (the starting candidate first),
// cellules_trouvees[1..nb_cellules] (at most the table's 1000), nb_cellules,
// i20_depart, fom_depart. The current cell is left as it was.
std::vector<std::string> lepage_remise(Model& m, const LepageResult& result, const solution& depart);

// Rewrites "lepage.tmp" in the current directory.
void ecrit_rapport_lepage(const Model& m, const LepageResult& result);
