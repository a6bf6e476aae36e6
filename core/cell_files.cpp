/*
 * Reads and writes single crystal cells for the Model. Both readers parse into local variables and
 * assign to the Model only after their last refusal test, so a refused file changes nothing;
 * run_reader wraps them and supplies the bool result. The .cry path takes the crystal system from
 * the file, while the ICSD path derives it from the cell. Writing uses the same four-line layout
 * that read_cry expects.
 */
#include "core/cell_files.h"

#include <cmath>

#include "core/cell_geometry.h"
#include "core/data_files.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/text_helpers.h"

namespace {

void read_cry(Model& m, const std::string& bytes) {
  TextReader r = TextReader::from_bytes(bytes);
  const std::string title = r.read_line();
  std::string system = to_upper(trim(r.read_line()));
  // QUAD is accepted for TETR, because numero_systeme knows only the codes in kCodesSysteme and
  // would return 0.
  if (system == "QUAD") system = "TETR";
  if (numero_systeme(system) == 0)
    throw Refusal{"Unknown crystal system in the cell file!"};
  const std::string group = trim(r.read_line());
  Cell cell;
  for (int i = 1; i <= 6; ++i) {
    cell[i] = r.read_real();
    if (r.at_end()) throw_read_beyond_end();
    if (!std::isfinite(cell[i])) throw Refusal{kInvalidValueInFile};
  }
  m.titre_maille = title;
  m.systeme = system;
  m.groupe_espace = group;
  m.maille = cell;
  m.maille_depart = cell;
}

// Removes each "label=" (the whole blank-separated token before the sign).
void remove_labels(std::string& value) {
  std::size_t eq;
  // "a=5.43 b=3.2" becomes "5.43 3.2": the scan back from each sign stops at a blank or at the
  // start of the text.
  while ((eq = value.find('=')) != std::string::npos) {
    std::size_t begin = eq;
    while (begin > 0 && value[begin - 1] != ' ') --begin;
    value.erase(begin, eq - begin + 1);
  }
}

// Removes each "(...)"; an unclosed "(" removes to the end.
void remove_uncertainties(std::string& value) {
  std::size_t open;
  while ((open = value.find('(')) != std::string::npos) {
    const std::size_t close = value.find(')', open);
    // "5.4309(3)" becomes "5.4309", which leaves a plain number for decoupe_ligne.
    value.erase(open, close == std::string::npos ? std::string::npos : close - open + 1);
  }
}

void read_icsd(Model& m, const std::string& bytes) {
  const std::vector<std::string> lines = split_text_lines(bytes);
  bool has_title = false, has_cell = false, has_group = false;
  std::string title, group;
  Cell cell;
  for (const std::string& line : lines) {
    const std::string keyword4 = copy_chars(line, 1, 4);
    std::string value = copy_chars(line, 5, std::string::npos);
    if (keyword4 == "TITL") {
      title = value;
      has_title = true;
      continue;
    }
    // Trimming lets the three-letter "SGR " match; the title was taken above, before its value
    // could be trimmed.
    const std::string keyword = trim(keyword4);
    value = trim(value);
    if (keyword == "CELL") {
      remove_labels(value);
      remove_uncertainties(value);
      ValeursLigne v;
      int32_t count = 0, code = 0;
      decoupe_ligne(value, v, count, code);
      // Values past the sixth are ignored; a zero or negative one among the first six refuses the
      // file.
      bool good = code == 0 && count >= 6;
      for (int i = 1; good && i <= 6; ++i) good = v[i] > 0;
      if (!good) throw Refusal{"Cell parameters not found!"};
      for (int i = 1; i <= 6; ++i) cell[i] = v[i];
      has_cell = true;
    } else if (keyword == "SGR") {
      // "R -3 m H (166)" loses the number, the blanks and then the final H, and is stored as
      // "R-3M".
      std::string symbol = trim(value.substr(0, value.find('(')));
      symbol.erase(std::remove(symbol.begin(), symbol.end(), ' '), symbol.end());
      if (!symbol.empty() && symbol.back() == 'H') symbol.pop_back();
      group = to_upper(symbol);
      has_group = true;
      // Reading ends at the group, so TITL and CELL count only when they come before SGR.
      break;
    }
  }
  // Each missing line leaves the Model's own value in place.
  if (has_title) m.titre_maille = title;
  if (has_cell) {
    m.maille = cell;
    m.maille_depart = cell;
    cherche_systeme(m);
  }
  if (has_group) m.groupe_espace = group;
}

}  // namespace

bool lit_maille_cry(Model& m, Ports& io, const std::string& bytes) {
  return run_reader(io, [&] { read_cry(m, bytes); });
}
// The file is read before run_reader is entered, so a failure to read it goes straight to the
// caller.
bool lit_maille_cry(Model& m, Ports& io) { return lit_maille_cry(m, io, read_file_bytes(m.fichier_maille)); }

bool lit_maille_icsd(Model& m, Ports& io, const std::string& bytes) {
  return run_reader(io, [&] { read_icsd(m, bytes); });
}
bool lit_maille_icsd(Model& m, Ports& io) { return lit_maille_icsd(m, io, read_file_bytes(m.fichier_maille)); }

std::vector<std::string> lignes_maille_cry(const Model& m) {
  std::string cell;
  for (int i = 1; i <= 6; ++i) cell += format_real(m.maille[i], 10, 4);
  return {m.titre_maille, m.systeme, m.groupe_espace, cell};
}

void ecrit_maille_cry(Model& m, const std::string& file_name) {
  TextWriter out(file_name);
  for (const std::string& line : lignes_maille_cry(m)) out.write_line(line);
  out.close();
  // Reached only once the file is closed without an exception; until then maille_depart keeps the
  // previous cell.
  m.maille_depart = m.maille;
}
