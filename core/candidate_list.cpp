/*
 * Keeps the candidate list as two parallel tables counted from 1, records and display lines, with
 * a non-empty header as the sign that a list exists. Changes check their bounds first, then shift
 * or overwrite both tables in step and adjust the count. Entries past nb_solutions are stale and
 * must not be read. The selection is a line number, not tied to a candidate, so it can point to
 * another one after an insertion, removal or move. Picking a candidate reads its display line,
 * while adding the current cell builds a record and a line and appends them.
 */
#include "core/candidate_list.h"

#include "core/cell_geometry.h"
#include "core/errors.h"
#include "core/refinement_tab.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/text_helpers.h"

namespace {

// Does not touch nb_solutions: the caller checks k and sets the count.
void pose(Model& m, int32_t k, const solution& record, const std::string& line) {
  m.solutions[k] = record;
  m.solutions[k].ligne = line;
  m.lignes_solutions[k] = line;
}

void verifie_candidat(const Model& m, int32_t k) {
  if (k < 1 || k > m.nb_solutions) throw_range_error();
}

void borne_selection(Model& m) {
  // With 4 candidates left a selection of 5 becomes 4, and with none left it becomes -1. The
  // header's 0 is never past the end, so it stays.
  if (m.ligne_candidat_choisie > m.nb_solutions) m.ligne_candidat_choisie = m.nb_solutions > 0 ? m.nb_solutions : -1;
}

}  // namespace

bool liste_existe(const Model& m) { return !m.entete_solutions.empty(); }

int32_t nb_lignes_liste(const Model& m) { return liste_existe(m) ? m.nb_solutions + 1 : 0; }

const std::string& ligne_liste(const Model& m, int32_t index) {
  if (index == 0 && liste_existe(m)) return m.entete_solutions;
  verifie_candidat(m, index);
  return m.lignes_solutions[index];
}

std::vector<std::string> lignes_liste(const Model& m) {
  std::vector<std::string> out;
  if (!liste_existe(m)) return out;
  out.reserve(static_cast<std::size_t>(m.nb_solutions) + 1);
  out.push_back(m.entete_solutions);
  for (int32_t k = 1; k <= m.nb_solutions; ++k) out.push_back(m.lignes_solutions[k]);
  return out;
}

void commence_liste(Model& m) {
  // A header already there is kept, including one set by the sort's transfer.
  if (!liste_existe(m)) m.entete_solutions = kEnteteCandidats;
}

void vide_liste(Model& m) {
  // Clearing also gives a header to a model that had none, so liste_existe is true afterwards.
  commence_liste(m);
  m.nb_solutions = 0;
  m.fichier_sommaire.clear();
  m.ligne_candidat_choisie = -1;
}

void remplace_liste(Model& m, const std::vector<solution>& records, const std::vector<std::string>& lines) {
  if (records.size() != lines.size() || records.size() > static_cast<std::size_t>(kMaxSolutions))
    throw_range_error();
  m.entete_solutions = kEnteteCandidats;
  const auto n = static_cast<int32_t>(records.size());
  for (int32_t k = 1; k <= n; ++k) pose(m, k, records[k - 1], lines[k - 1]);
  m.nb_solutions = n;
  m.ligne_candidat_choisie = n > 0 ? 1 : -1;
}

void ajoute_candidat(Model& m, const solution& record, const std::string& line) {
  // At this position nothing has to be shifted, and the capacity check is made by the insertion.
  insere_candidat(m, m.nb_solutions + 1, record, line);
}

void insere_candidat(Model& m, int32_t position, const solution& record, const std::string& line) {
  if (m.nb_solutions >= kMaxSolutions || position < 1 || position > m.nb_solutions + 1) throw_range_error();
  commence_liste(m);
  // Runs from the end down so that each entry is copied before it is overwritten: inserting at 1
  // among 3 moves 3 to 4, 2 to 3, then 1 to 2. The new record and line are read after the shift,
  // so they must not refer to entries it overwrites.
  for (int32_t k = m.nb_solutions; k >= position; --k) {
    m.solutions[k + 1] = m.solutions[k];
    m.lignes_solutions[k + 1] = m.lignes_solutions[k];
  }
  pose(m, position, record, line);
  ++m.nb_solutions;
}

void remplace_candidat(Model& m, int32_t k, const solution& record, const std::string& line) {
  verifie_candidat(m, k);
  pose(m, k, record, line);
}

void retire_candidat(Model& m, int32_t k) {
  verifie_candidat(m, k);
  for (int32_t i = k; i < m.nb_solutions; ++i) {
    m.solutions[i] = m.solutions[i + 1];
    m.lignes_solutions[i] = m.lignes_solutions[i + 1];
  }
  --m.nb_solutions;
  borne_selection(m);
}

void deplace_candidat(Model& m, int32_t de, int32_t vers) {
  verifie_candidat(m, de);
  verifie_candidat(m, vers);
  // Copied first because the loop overwrites this place at once. Moving 4 to 1 copies 3 to 4, 2 to
  // 3 and 1 to 2, then puts the copy in 1.
  const solution record = m.solutions[de];
  const std::string line = m.lignes_solutions[de];
  const int32_t pas = de < vers ? 1 : -1;
  for (int32_t i = de; i != vers; i += pas) {
    m.solutions[i] = m.solutions[i + pas];
    m.lignes_solutions[i] = m.lignes_solutions[i + pas];
  }
  m.solutions[vers] = record;
  m.lignes_solutions[vers] = line;
}

void remplace_lignes(Model& m, const std::string& entete, const std::vector<solution>& records,
                     const std::vector<std::string>& lignes) {
  if (lignes.size() > static_cast<std::size_t>(m.nb_solutions) || records.size() != lignes.size())
    throw_range_error();
  m.entete_solutions = entete.empty() ? std::string(kEnteteCandidats) : entete;
  const auto n = static_cast<int32_t>(lignes.size());
  for (int32_t k = 1; k <= n; ++k) {
    // Does not go through pose, which would overwrite the record's own ligne with the sorted line.
    m.solutions[k] = records[k - 1];
    m.lignes_solutions[k] = lignes[k - 1];
  }
  m.nb_solutions = n;
  m.ligne_candidat_choisie = n > 0 ? 1 : -1;
}

int32_t cherche_candidat_numero(const Model& m, int32_t numero) {
  for (int32_t k = 1; k <= m.nb_solutions; ++k) {
    int32_t v = 0;
    // Compares the number shown in the text, not the record's nb; a line whose number does not
    // read is passed over.
    if (val_int(trim(copy_chars(m.lignes_solutions[k], 1, 4)), v) == 0 && v == numero) return k;
  }
  return 0;
}

void choisit_candidat(Model& m, int32_t index) {
  m.ligne_candidat_choisie = index < -1 ? -1 : index;
  borne_selection(m);
}

bool prend_candidat(Model& m, int32_t index) {
  if (index < 1 || index > m.nb_solutions) return false;
  ValeursCandidat c;
  // The cell comes from the line, so it has the decimals shown there. Both refusals come before
  // the first change to the model.
  if (!lit_ligne_candidat(m.lignes_solutions[index], c)) return false;
  m.maille = c.maille;
  m.maille_depart = c.maille;
  // Needs the new maille in place, since the system is recognised from it.
  cherche_systeme(m);
  m.ligne_candidat_choisie = index;
  oublie_affinement(m);
  return true;
}

bool ajoute_maille_liste(Model& m, Ports& io) {
  if (m.nb_solutions >= kMaxSolutions) throw_range_error();
  const reel volume = volume_maille(m.maille, kDegToRad);
  // The negated test refuses a NaN volume as well as zero or a negative one.
  if (!(volume > 0)) {
    message_erreur(io, "Cell parameters error!");
    return false;
  }
  reel v_v1 = 1;
  if (m.nb_solutions > 0) {
    ValeursCandidat premier;
    if (!lit_ligne_candidat(m.lignes_solutions[1], premier)) throw_invalid_numeric_input();
    v_v1 = checked_div(volume, premier.volume);
  }
  const int32_t n = m.nb_solutions + 1;
  solution r;
  r.nb = n;
  r.i20 = m.nb_indexees_i20;
  r.fom = 999;
  r.maille = m.maille;
  r.systeme = m.systeme;
  r.num_systeme = numero_systeme(m.systeme);
  r.num_trouvee = 0;
  r.v_v1 = v_v1;
  r.volume = volume;
  const std::string line = ligne_ajout_main(n, r.i20, v_v1, m.maille, volume);
  ajoute_candidat(m, r, line);
  // Set here because appending leaves the selection where it was.
  m.ligne_candidat_choisie = n;
  return true;
}

void ecrit_lignes_zlk(const std::string& path, const std::vector<std::string>& lines) {
  TextWriter w(path);
  // Each line is taken by copy because ligne_solution changes its argument in place.
  for (std::string line : lines) {
    ligne_solution(line);
    w.write_line(line);
  }
  w.close();
}

void ecrit_liste_zlk(const Model& m, const std::string& path) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(m.nb_solutions));
  for (int32_t k = 1; k <= m.nb_solutions; ++k) lines.push_back(m.lignes_solutions[k]);
  ecrit_lignes_zlk(path, lines);
}
