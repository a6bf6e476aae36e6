/*
 * Builds the text lines of the space-group scan's memo and result lists and writes them out as
 * reports. A result line is made of two halves, a prefix with the candidate and group and a rest
 * with the setting and scores, which ligne_resultat joins, blanking the prefix for a group's later
 * settings. The field order matters outside this code, because the result sort reads the scores
 * back from the end of the line.
 */
#include "core/result_lines.h"

#include "core/files.h"
#include "core/text.h"
#include "core/text_file.h"

const char* const kEnteteResultats =
    "Sol. I20  FOM   V/V1     a      b      c    alpha  beta   gamma    Vol. Syst. Sp.Group Setting    Sigma    "
    "Checked  Calc.";

const char* const kEnteteResultatsTrouvees =
    " Nb I/I20  FOM   V/V1    a      b      c   alpha   beta   gamma    Vol. Sp.Group Setting    Sigma    Checked  "
    "Calc.  Truecell Nb";

// A 5-character entry gains four blanks, while one of 8 or more passes unchanged, so the field has
// no fixed width.
std::string champ_groupe(const std::string& entry) {
  return char_count(entry) < 8 ? pad_right(entry, 9) : entry;
}

// Settings count from 1, so an orthorhombic record needs a setting of at least 1. Other systems
// get nine blanks, which keeps the Sigma column in place.
std::string champ_setting(bool orthorhombic, int32_t setting) {
  std::string f = orthorhombic ? std::string(" ") + kSettingNames[setting - 1] : std::string(" ");
  return char_count(f) < 6 ? pad_right(f, 9) : f;
}

std::string entete_memo_groupes(const std::string& systeme) {
  return systeme == "ORTH" ? "Sp. Group    Sigma       Indexed  Calculat.  Setting "
                           : "Sp. Group    Sigma       Indexed  Calculated ";
}

std::string ligne_memo_groupe(const std::string& systeme, const ScanRecord& r) {
  std::string line = champ_groupe(r.entry) + "  " + format_real(r.sigma, 8, 5) + "  " + format_int(r.checked, 8) +
                     "  " + format_int(r.calc, 8);
  if (systeme == "ORTH") line += std::string(8, ' ') + kSettingNames[r.setting - 1];
  return line;
}

std::vector<std::string> fin_memo_groupes(const std::string& systeme, const std::vector<ScanRecord>& records) {
  if (records.empty()) return {kNoSolution};
  std::vector<std::string> lines{kBestGroups};
  // The ranking yields positions in records, so the same vector must be used for the lookup.
  for (std::size_t i : meilleurs_resultats(records, ScanRanking::CheckedThenCalc))
    lines.push_back(ligne_memo_groupe(systeme, records[i]));
  return lines;
}

std::string prefixe_resultat(const std::string& candidate_line, const std::string& systeme, const std::string& entry) {
  return candidate_line + " " + systeme + "  " + champ_groupe(entry);
}

// lit_table_tri takes Sigma, Checked and Calc as the last three fields; anything appended here
// would shift them.
std::string suite_resultat(const std::string& systeme, const ScanRecord& r) {
  return champ_setting(systeme == "ORTH", r.setting) + format_real(r.sigma, 8, 5) + "  " + format_int(r.checked, 5) +
         "  " + format_int(r.calc, 5);
}

std::string prefixe_resultat_trouvee(const std::string& found_line) { return copy_chars(found_line, 1, 73) + " "; }

// Ends with the found cell's number after Calc, so these lines do not have the layout that
// lit_table_tri reads.
std::string suite_resultat_trouvee(const std::string& systeme, const ScanRecord& r, int32_t found_cell) {
  return " " + champ_groupe(r.entry) + suite_resultat(systeme, r) + format_int(found_cell, 4);
}

// The blanks match the prefix's character count, so the scores stay aligned under the line above.
// later_setting in the result sort recognises such a line by its blank first 77 columns.
std::string ligne_resultat(const std::string& prefix, const std::string& rest, bool opens_group) {
  return (opens_group ? prefix : std::string(char_count(prefix), ' ')) + rest;
}

void ecrit_rapport_lignes(const Model& m, Ports& io, const std::string& report_name,
                          const std::vector<std::string>& lines) {
  const std::string path = work_path(m, report_name);
  TextWriter out(path);
  out.write_line(file_name_of(m.fichier_sommaire));
  for (const auto& l : lines) out.write_line(l);
  // Closed before the viewer is started, so that the file is complete when it is opened.
  out.close();
  io.open_report(path);
}
