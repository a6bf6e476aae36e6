#pragma once
// The lines the space-group scan's windows show and write: the best-space-group
// memo, the best-solution result list, the found-cell result list, their
// summaries and reports.
#include <string>
#include <vector>

#include "core/model.h"
#include "core/space_group_scan.h"

inline constexpr const char* kNoSolution = "No solution. Modify the starting conditions";
inline constexpr const char* kBestGroups = "Best estimated group(s):";
inline constexpr const char* kBestSolutions = "Estimated best solution(s):";
inline constexpr const char* kStoppedByUser = "Stopped by the user";

// A scan observer that is also told of every line its run adds to the list.
class ResultListObserver : public ScanObserver {
 public:
  virtual void result_line(const std::string& /*line*/) {}
};

// The group entry, followed by blanks up to 9 characters when shorter than 8.
std::string champ_groupe(const std::string& entry);
// Orthorhombic: a blank and the setting name, else one blank; blanks up to 9
// characters when shorter than 6.
std::string champ_setting(bool orthorhombic, int32_t setting);

// Best space group memo.
std::string entete_memo_groupes(const std::string& systeme);
std::string ligne_memo_groupe(const std::string& systeme, const ScanRecord& r);
// After the last group: "No solution ..." alone, or "Best estimated group(s):"
// and the best lines again (largest Checked, then smallest Calc).
std::vector<std::string> fin_memo_groupes(const std::string& systeme, const std::vector<ScanRecord>& records);

// Best solution test.
extern const char* const kEnteteResultats;
// What a continuation line blanks: the candidate's line, its system and the group field.
std::string prefixe_resultat(const std::string& candidate_line, const std::string& systeme, const std::string& entry);
// The setting field, Sigma, Checked and Calc.
std::string suite_resultat(const std::string& systeme, const ScanRecord& r);

// Found cells (the candidate list's best solution for TrueCell and Lepage cells).
extern const char* const kEnteteResultatsTrouvees;
// The found-cell line cut to 73 characters and one blank.
std::string prefixe_resultat_trouvee(const std::string& found_line);
// A blank, the group field, the setting field, Sigma, Checked, Calc and the found cell's number.
std::string suite_resultat_trouvee(const std::string& systeme, const ScanRecord& r, int32_t found_cell);

// One line of a result list: the prefix, or as many blanks in a group's later
// settings, then the rest.
std::string ligne_resultat(const std::string& prefix, const std::string& rest, bool opens_group);

// A report in the current directory ("memo1.tmp", "listbox2.tmp"): the name
// (without folder) of the candidate file, then the lines; then it is opened in
// the text viewer.
void ecrit_rapport_lignes(const Model& m, Ports& io, const std::string& report_name,
                          const std::vector<std::string>& lines);
