#pragma once
// What the TrueCell and Lepage searches share: the observer of a long run,
// the text pieces of their found-cell lines, the values as those lines show
// them, and the found-cell records handed to the found-cells window.
#include <cstdint>
#include <string>

#include "core/cell_checks.h"
#include "core/model.h"

// What a long core loop reports and asks. The loop calls it at fixed points;
// every call must be cheap (the window throttles its own work by time).
class SearchObserver {
 public:
  virtual ~SearchObserver() = default;
  // Polling point: true ends the run as stopped by the user.
  virtual bool abort_requested() { return false; }
  // A new value of the progress bar, 0 to 100; called only when it changes.
  virtual void progress(int32_t value) { (void)value; }
  // A found-cell line, as soon as it is made.
  virtual void line_found(const std::string& line) { (void)line; }
};

// The check list "All", "Cubic" ... "Monoclinic": item i (1-6) is system i.
struct SystemChoice {
  bool all = true;
  Array<bool, 6> items;
  // Whether a cell of system number code (1-6) is searched.
  bool searched(int32_t code) const { return all || (code >= 1 && code <= 6 && items[code]); }
};

// A value as a line shows it: written width:decimals and read back.
reel valeur_ecrite(reel value, int width, int decimals);

// A cell length in 7 columns with decimales_longueur (core/candidate_lines.h).
std::string format_longueur(reel value);
// a, b, c with format_longueur and alpha, beta, gamma 7:2: 42 columns.
std::string partie_maille(const Cell& cell);
// The six values as partie_maille shows them.
Cell maille_ecrite(const Cell& cell);
// A volume in width columns with decimales_volume: 1 decimal, none from 10000.
std::string format_volume(reel volume, int width);
reel volume_ecrit(reel volume, int width);

// Degrees to radians for the volumes of the starting and found cells.
inline constexpr reel kDegToRadRecherche = 0.01745331674;
// volume_maille with that factor; NaN for an impossible cell.
reel volume_recherche(const Cell& cell);

// The candidate display line of a found cell: ligne_candidat_ecrite with the
// volume 9:1 (9:0 from 10000), so that every number keeps a blank before it.
std::string ligne_candidat(int32_t nb, int32_t i20, reel fom, reel v_v1, const Cell& cell, reel volume);

// Whether two cells are the same: every length closer than tol_param, every
// angle closer than tol_angle.
bool meme_maille(const Cell& a, const Cell& b, reel tol_param, reel tol_angle);

// The number 1-6 ("CUBI" .. "MONO") a search uses for a starting system; 7 for any other.
int32_t code_depart(const chaine& systeme);
// A starting volume the ratios can be divided by: positive and finite.
bool volume_depart_valide(reel volume);

// Appends a running number, 3 wide, with a blank in front when the line's last
// character and the number would touch.
void ajoute_numero(std::string& line, int32_t number);

// Record i of cellules_trouvees from the values of its found-cells line: the
// line cut to 73 characters, num_trouvee i, systeme (with the model's
// tolerances) and num_systeme from the cell. A record past the table's
// capacity throws the range error: callers check first.
void ecrit_cellule_trouvee(Model& m, int32_t i, solution record, const std::string& line);
