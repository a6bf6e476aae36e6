/*
 * Turns the bytes of a candidate file into numbered records, then makes them the main candidate
 * list. The parse works without the model and gives its ending as a value, so a read that stops
 * early still delivers the candidates found before the stop. The import writes the work file,
 * replaces the list and its maxima, and shows the message for that ending last.
 */
#include "core/summary_import.h"

#include <algorithm>

#include "core/candidate_list.h"
#include "core/errors.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/text_helpers.h"

namespace {

// Ties the busy cursor to a scope, so it is also switched off when reading or writing throws. A
// copy would switch it off too early, hence the deleted copies.
class CurseurOccupe {
 public:
  explicit CurseurOccupe(Ports& io) : io_(io) { io_.set_busy(true); }
  ~CurseurOccupe() { io_.set_busy(false); }
  CurseurOccupe(const CurseurOccupe&) = delete;
  CurseurOccupe& operator=(const CurseurOccupe&) = delete;

 private:
  Ports& io_;
};

}  // namespace

LectureFichierSommaire lit_lignes_sommaire(const std::string& bytes, const ProgressionLecture& progression) {
  LectureFichierSommaire out;
  const std::vector<std::string> lines = split_text_lines(bytes);
  const double taille = bytes.empty() ? 1.0 : static_cast<double>(bytes.size());
  double lus = 0;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    lus += static_cast<double>(line.size());
    if (progression) progression(std::min<int32_t>(100, round_half_even(100.0 * lus / taille)));
    // Skipped lines leave no gap in the numbers: after two candidates and a line without a cell,
    // the next candidate is still 3.
    const auto numero = static_cast<int32_t>(out.candidats.size()) + 1;
    CandidatSommaire c;
    const LectureSommaire lu = lit_ligne_sommaire(line, numero, c);
    if (lu == LectureSommaire::pas_de_maille) continue;
    if (lu == LectureSommaire::erreur_lecture) {
      out.fin = FinSommaire::erreur_lecture;
      break;
    }
    if (lu == LectureSommaire::erreur_entier) {
      out.fin = FinSommaire::erreur_entier;
      out.texte_i20 = c.texte_i20;
      break;
    }
    // Tested after the line has been read, so lines without a cell that follow a full list do not
    // count as too many.
    if (numero > kMaxSolutions) {
      out.fin = FinSommaire::trop_de_candidats;
      break;
    }
    out.candidats.push_back(std::move(c));
  }
  return out;
}

int32_t lit_sommaire(Model& m, Ports& io, const std::string& nom, const ProgressionLecture& progression) {
  CurseurOccupe curseur(io);
  // Read as it is: the user's file keeps its permissions.
  const std::string bytes = read_file_bytes(nom);
  const LectureFichierSommaire lu = lit_lignes_sommaire(bytes, progression);

  std::vector<solution> records;
  std::vector<std::string> lines;
  records.reserve(lu.candidats.size());
  lines.reserve(lu.candidats.size());
  for (const CandidatSommaire& c : lu.candidats) {
    records.push_back(c.record);
    lines.push_back(c.ligne);
  }

  // The work file is written before the list is replaced, so an exception while writing leaves the
  // old list in place.
  const std::string travail = start_path(m, "sumfil.tmp");
  ote_lecture_seule(travail);
  TextWriter w(travail);
  w.write_line(kEnteteCandidats);
  for (const std::string& line : lines) w.write_line(line);
  w.close();

  remplace_liste(m, records, lines);
  m.fichier_sommaire = nom;
  m.tol_angle = kTolAngleSommaire;
  m.tol_param = kTolParamSommaire;
  // Starting from 0 keeps the last import's maxima out, and an empty import leaves both at 0.
  m.fom_max_sommaire = 0;
  m.i20_max_sommaire = 0;
  for (const solution& r : records) {
    m.fom_max_sommaire = std::max(m.fom_max_sommaire, r.fom);
    m.i20_max_sommaire = std::max(m.i20_max_sommaire, r.i20);
  }

  switch (lu.fin) {
    case FinSommaire::erreur_lecture:
      message_erreur(io, "Read error");
      break;
    case FinSommaire::erreur_entier:
      message_erreur(io, not_integer_text(lu.texte_i20));
      break;
    case FinSommaire::trop_de_candidats:
      message_erreur(io, "Too many solutions in the file: the first 6000 are kept");
      break;
    case FinSommaire::fin_du_fichier:
      if (records.empty()) message_erreur(io, "No solution in this file");
      break;
  }
  return m.nb_solutions;
}
