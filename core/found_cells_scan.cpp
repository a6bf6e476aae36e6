/*
 * Runs one space-group scan object over a list of found-cell lines, making each cell current in
 * the model in turn. The model is the shared state: cell, then system, then group list, then
 * reflections must be set in that order before the scan reads them. Relais receives the scan's
 * results through callbacks and builds the text lines, while EtatTest holds what the run
 * overwrites and puts it back on exit. The other functions work on a single found cell: they move
 * or insert it in the candidate list, estimate its tolerance, or read it back from its line.
 */
#include "core/found_cells_scan.h"

#include "core/candidate_list.h"
#include "core/pairing.h"
#include "core/cell_geometry.h"
#include "core/current_selection.h"
#include "core/errors.h"
#include "core/reflections.h"
#include "core/space_groups.h"
#include "core/text.h"
#include "core/text_helpers.h"

namespace {

// What a run changes besides the cell, system, group and list: the pairs, the
// setting matrix and the group count of the main window's list.
class EtatTest {
 public:
  // Copies only the pairs in use, 1 to nb_indexees; entries beyond that count are not put back by
  // restaure.
  explicit EtatTest(const Model& m)
      : selection_(m),
        nb_indexees_(m.nb_indexees),
        ligne_pic_choisie_(m.ligne_pic_choisie),
        nb_groupes_(m.nb_groupes),
        matrice_setting_(m.matrice_setting) {
    for (int i = 1; i <= m.nb_indexees; ++i)
      paires_.push_back({m.ind_h[i], m.ind_k[i], m.ind_l[i], m.ind_obs[i], m.ind_calc[i], m.ind_obs_corr[i]});
  }
  void restaure(Model& m) const {
    selection_.restaure(m);
    for (std::size_t q = 0; q < paires_.size(); ++q) {
      const int i = static_cast<int>(q) + 1;
      const Paire& p = paires_[q];
      m.ind_h[i] = p.h;
      m.ind_k[i] = p.k;
      m.ind_l[i] = p.l;
      m.ind_obs[i] = p.obs;
      m.ind_calc[i] = p.calc;
      m.ind_obs_corr[i] = p.obs_corr;
    }
    m.nb_indexees = nb_indexees_;
    m.ligne_pic_choisie = ligne_pic_choisie_;
    m.nb_groupes = nb_groupes_;
    m.matrice_setting = matrice_setting_;
  }

 private:
  struct Paire {
    int16_t h, k, l;
    single obs, calc, obs_corr;
  };
  SelectionCourante selection_;
  std::vector<Paire> paires_;
  int32_t nb_indexees_, ligne_pic_choisie_, nb_groupes_;
  IntMatrix3 matrice_setting_;
};

// Turns the scan's reports into result lines, and stops the run past 50000 results.
class Relais : public ScanObserver {
 public:
  Relais(Ports& once, FoundCellsObserver& window, FoundCellsRun& run) : once_(once), window_(window), run_(run) {}
  // trop_ makes the scan stop at its next poll, as a user stop would, so the caller must test
  // trop() before it looks at the scan's own end.
  bool stop_requested() override { return trop_ || window_.stop_requested(); }
  void group_under_test(int32_t index, const std::string& entry) override { window_.group_under_test(index, entry); }
  bool continue_after_pair_limit() override {
    once_.show_error(kTooManyPairs);
    return true;
  }
  // The record is already at the end of run_.records when this is called. Result 50001 is
  // therefore popped again, which keeps records, cells, prefixes_ and rests_ equally long and lets
  // one index serve all four.
  void result_kept(const ScanRecord& r, int32_t number) override {
    if (trop_ || number > kMaxLignesTest) {
      trop_ = true;
      run_.records.pop_back();
      return;
    }
    prefixes_.push_back(prefixe_resultat_trouvee(ligne));
    rests_.push_back(suite_resultat_trouvee(systeme, r, cellule));
    run_.cells.push_back(cellule);
    run_.lines.push_back(ligne_resultat(prefixes_.back(), rests_.back(), r.opener == number));
    run_.cell_of_line.push_back(cellule);
    ++run_.nb_lignes_test;
    window_.result_kept(r, number);
    window_.result_line(run_.lines.back());
  }
  bool trop() const { return trop_; }
  // The best results: the prefix of the first line of its group and cell, then its own rest.
  std::string ligne_meilleure(std::size_t b) const {
    // opener is a record number counted from 1: a record with opener 12 takes its prefix from
    // prefixes_[11], even when its own line was listed further down.
    return prefixes_[static_cast<std::size_t>(run_.records[b].opener - 1)] + rests_[b];
  }

  int32_t cellule = 0;
  std::string ligne, systeme;

 private:
  Ports& once_;
  FoundCellsObserver& window_;
  FoundCellsRun& run_;
  std::vector<std::string> prefixes_, rests_;
  bool trop_ = false;
};

void ajoute(FoundCellsRun& run, FoundCellsObserver& observer, const std::string& line, int32_t cell = 0) {
  run.lines.push_back(line);
  run.cell_of_line.push_back(cell);
  observer.result_line(line);
}

// The cell of a found-cell line cut to 73 characters: numbers 5 to 10.
bool lit_maille(const std::string& line, Cell& cell) {
  ValeursLigne v;
  int32_t count = 0, code = 0;
  decoupe_ligne(copy_chars(line, 1, 73), v, count, code);
  // An unreadable number refuses the line even if ten others were read; cell is written only after
  // both tests pass.
  if (code != 0 || count < 10) return false;
  for (int i = 1; i <= 6; ++i) cell[i] = v[i + 4];
  return true;
}

}  // namespace

FoundCellsRun test_cellules_trouvees(Model& m, Ports& io, const std::vector<std::string>& found_lines,
                                     const FoundCellsSettings& settings, FoundCellsObserver& observer) {
  FoundCellsRun run;
  if (m.nb_pics <= 0) {
    message_erreur(io, kNoMeasuresLines);
    return run;
  }
  io.set_busy(true);
  const EtatTest etat(m);
  // The destructor restores the model on each return and also when an exception leaves the
  // function. It refers to etat, so it must be declared after it: locals are destroyed in reverse
  // order.
  struct PutBack {
    const EtatTest& etat;
    Model& m;
    ~PutBack() { etat.restaure(m); }
  } put_back{etat, m};

  SpaceGroupScan scan(m, io, options_par_cellule(settings.tolerance, settings.min_count));
  MessagesOncePorts once(io);
  Relais relais(once, observer, run);
  std::vector<reel> peak_buffer;
  const std::span<const reel> peaks = pics_observes(m, peak_buffer);
  GroupesDuRun groups_of;

  // Returns a copy of run, so lines and counts have to be complete before fin is called.
  auto fin = [&](FoundCellsEnd end) {
    run.end = end;
    io.set_busy(false);
    return run;
  };
  run.end = FoundCellsEnd::Completed;
  for (std::size_t c = 0; c < found_lines.size(); ++c) {
    const std::string& line = found_lines[c];
    if (line.empty()) break;
    const int32_t i = static_cast<int32_t>(c + 1);
    Cell cell;
    if (!lit_maille(line, cell)) {
      message_erreur(io, "Decoding cell error at " + line);
      return fin(FoundCellsEnd::DecodeError);
    }
    // An angle of 179.5 ends the whole run, unlike a cell without groups or reflections, which is
    // only skipped below.
    if (cell[4] > 179 || cell[5] > 179 || cell[6] > 179) {
      message_erreur(io, std::to_string(i) + " Cell error at " + line);
      return fin(FoundCellsEnd::CellError);
    }
    m.maille = cell;
    // The system search gets a copy, so m.maille keeps the values read from the line.
    Cell copy = cell;
    cherche_systeme_maille(m, copy);
    const std::vector<std::string>& groups = groups_of.prend(m);
    observer.cell_under_test(i, groups);
    if (groups.empty() || !calcul_reflexions_standard(m, once)) {
      io.set_busy(true);  // the calculation puts the normal cursor back when it gives up
      ++run.skipped;
      continue;
    }
    // result_kept reads these three fields during scan.run, so they must describe the current cell
    // before the scan starts.
    relais.cellule = i;
    relais.ligne = line;
    relais.systeme = m.systeme;
    const ScanOutcome outcome = scan.run(groups, peaks, relais, run.records);
    if (relais.trop()) {
      message_erreur(io, kTooManyTestLines);
      return fin(FoundCellsEnd::TooManyLines);
    }
    if (outcome.end == ScanEnd::Stopped) {
      // The stop line is counted in nb_lignes_test but has no record, so after a stop that count
      // is one more than the number of records.
      ajoute(run, observer, kStoppedByUser);
      ++run.nb_lignes_test;
      return fin(FoundCellsEnd::Stopped);
    }
  }

  ajoute(run, observer, " ");
  ajoute(run, observer, kBestSolutions);
  if (run.records.empty()) {
    ajoute(run, observer, kNoSolution);
  } else {
    // b is a record position counted from 0, and it also indexes run.cells because both grow
    // together in result_kept.
    for (std::size_t b : meilleurs_resultats(run.records, ScanRanking::CountThenCalc))
      ajoute(run, observer, relais.ligne_meilleure(b), run.cells[b]);
  }
  // A number left here would make ajoute_cellule_trouvee answer deja_deplace for the found cell
  // with that number.
  for (int32_t k = 1; k <= m.nb_solutions; ++k) m.solutions[k].num_trouvee = 0;
  return fin(FoundCellsEnd::Completed);
}

AjoutTrouvee ajoute_cellule_trouvee(Model& m, int32_t k, const std::string& line) {
  const solution& record = m.cellules_trouvees[k];
  if (record.nb > 0) {
    const int32_t j = cherche_candidat_numero(m, record.nb);
    if (j == 0) return AjoutTrouvee::absent;
    deplace_candidat(m, j, 1);
    m.solutions[1].num_trouvee = k;
    return AjoutTrouvee::deplace;
  }
  for (int32_t j = 1; j <= m.nb_solutions; ++j)
    if (m.solutions[j].num_trouvee == k) return AjoutTrouvee::deja_deplace;
  if (m.nb_solutions >= kMaxSolutions) throw_range_error();
  // The inserted copy carries k, which is how a second call for the same found cell is recognised
  // by the loop above.
  solution copy = record;
  copy.num_trouvee = k;
  insere_candidat(m, 1, copy, line);
  return AjoutTrouvee::insere;
}

std::optional<reel> tolerance_cellule_trouvee(Model& m, Ports& io, int32_t k) {
  const SelectionCourante selection(m);
  m.maille = m.cellules_trouvees[k].maille;
  cherche_systeme(m);
  std::optional<reel> t;
  // Both exits restore the selection; without the catch, an exception from the estimate would
  // leave found cell k as the current cell.
  try {
    t = tolerance_optimale(m, io);
  } catch (...) {
    selection.restaure(m);
    throw;
  }
  selection.restaure(m);
  return t;
}

bool lit_ligne_trouvee(const std::string& line, chaine& systeme, Cell& cell) {
  const std::string code = trim(copy_chars(line, 1, 4));
  if (numero_systeme(code) == 0) return false;
  ValeursLigne v;
  int32_t count = 0, code_lecture = 0, bad = 0;
  decoupe_ligne(trim(copy_chars(line, 5, line.size())), v, count, code_lecture, &bad);
  // Trouble after the sixth number is accepted, since only six are used: bad = 8 passes, bad = 4
  // is refused. systeme and cell are left untouched on refusal.
  if (count < 6 || (bad != 0 && bad <= 6)) return false;
  systeme = code;
  for (int i = 1; i <= 6; ++i) cell[i] = v[i];
  return true;
}
