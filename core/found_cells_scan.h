#pragma once
// The best solution among found cells: the space-group scan over every cell
// the TrueCell or Lepage search handed over (the starting candidate first),
// the result lines, the best results, the move of a found cell onto the
// candidate list and the tolerance estimate for one found cell.
//
// Each cell is read from its line, gets the system of its metric (on a copy),
// its system's group list (nb_groupes counts it) and the reflection list of
// the system's first group; then every group and setting is flagged on that
// list. A cell whose list cannot be computed is skipped ("Too many calculated
// reflections" is shown once per run). Whatever way the run ends, the current
// cell, system, group, lattice letter, conditions, reflection list, pairs and
// nb_groupes are put back as they were.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/result_lines.h"
#include "core/space_group_scan.h"
#include "platform/ports.h"

inline constexpr int32_t kMaxLignesTest = 50000;
inline constexpr const char* kTooManyTestLines = "Too many test lines (> 50000)";
inline constexpr const char* kNoMeasuresLines = "No measures lines";
inline constexpr const char* kAlreadyMoved = "This cell was already moved onto the summary list)";

struct FoundCellsSettings {
  reel tolerance = 0;     // 2-theta window of both passes
  int32_t min_count = 0;  // "Min. checked Reflections Nb."
};

class FoundCellsObserver : public ResultListObserver {
 public:
  // Found cell i (1-based: line i - 1 of the found-cell list) is under test
  // with the groups of its system.
  virtual void cell_under_test(int32_t /*i*/, const std::vector<std::string>& /*groups*/) {}
};

enum class FoundCellsEnd {
  Refused,       // no peaks: nothing run
  Completed,     // with the summary lines
  Stopped,       // "Stopped by the user" ends the list
  DecodeError,   // "Decoding cell error at " + line
  CellError,     // an angle above 179
  TooManyLines,  // more than 50000 results
};

struct FoundCellsRun {
  FoundCellsEnd end = FoundCellsEnd::Refused;
  std::vector<ScanRecord> records;     // every kept result, numbered from 1 in order
  std::vector<int32_t> cells;          // the found cell (1-based) of each record
  std::vector<std::string> lines;      // the result list: result lines, then what ends it
  std::vector<int32_t> cell_of_line;   // the found cell of each line, 0 for the others
  int32_t nb_lignes_test = 0;          // result lines, and the stop line when there is one
  int32_t skipped = 0;                 // cells whose list could not be computed
};

// The test of the first lines of the found-cell list (the window passes at
// most nb_cellules of them; an empty line ends the cells). On a completed run
// the found-cell number of every candidate is cleared.
FoundCellsRun test_cellules_trouvees(Model& m, Ports& io, const std::vector<std::string>& found_lines,
                                     const FoundCellsSettings& settings, FoundCellsObserver& observer);

// "Add to summary list" for found cell k (record k of cellules_trouvees,
// line k - 1 of the found-cell list, whose text is `line`): a cell that came
// from the candidate list (its number above 0) moves its candidate to line 1;
// a new cell is inserted at line 1 unless a candidate already carries k as
// its found-cell number. A full list throws the range error before anything
// changes.
enum class AjoutTrouvee { deplace, insere, absent, deja_deplace };
AjoutTrouvee ajoute_cellule_trouvee(Model& m, int32_t k, const std::string& line);

// The tolerance estimate for found cell k: its cell and system, the estimate,
// then the current cell and system as they were. Nothing when no peak lies
// near a line.
std::optional<reel> tolerance_cellule_trouvee(Model& m, Ports& io, int32_t k);

// A found-cell line of the TrueCell or Lepage list as "Cell transf." reads it:
// the system in columns 1-4, the cell as the first six numbers of the rest.
// False for a line without a system or six numbers (the message lines).
bool lit_ligne_trouvee(const std::string& line, chaine& systeme, Cell& cell);
