/*
 * Runs the space-group scan over a list of candidate cells and collects the results in one
 * BestSolutionRun. Each candidate goes through the filters; one that passes is written into the
 * model, gets its reflections computed and has its system's groups scanned. RunObserver stands
 * between the scan and the window and turns each kept result into a text and a display line. The
 * run ends early on a stop, a too fine tolerance or a refused pair limit; otherwise a summary of
 * the best results follows. The model is changed in place and keeps the last accepted cell.
 */
#include "core/best_solution.h"

#include <cmath>
#include <map>

#include "core/cell_geometry.h"
#include "core/reflections.h"
#include "core/result_lines.h"
#include "core/space_groups.h"
#include "core/text_helpers.h"

bool trop_long(const solution& s, reel param_max) {
  return s.maille[1] > param_max || s.maille[2] > param_max || s.maille[3] > param_max;
}

// Compares a with a, b with b and c with c, each strictly within the tolerance; the angles are not
// looked at. The same lengths in another order therefore count as a different cell.
bool cellule_deja_acceptee(const solution& s, const std::vector<Cell>& accepted, reel tol_maille) {
  for (const Cell& c : accepted)
    if (std::fabs(c[1] - s.maille[1]) < tol_maille && std::fabs(c[2] - s.maille[2]) < tol_maille &&
        std::fabs(c[3] - s.maille[3]) < tol_maille)
      return true;
  return false;
}

// Both I/I20 limits are inclusive: with 18 to 20, a value of 18 passes and 17 does not. A FOM
// equal to the minimum passes too.
bool hors_limites(const solution& s, int32_t i20_min, int32_t i20_max, reel fom_min) {
  return s.i20 < i20_min || s.i20 > i20_max || s.fom < fom_min;
}

bool systeme_coche(const std::string& systeme, const std::array<bool, 8>& systems) {
  const int32_t n = numero_systeme(systeme);
  // Item 0 lets everything through, even a system without a number; otherwise the number must be
  // positive to serve as an index.
  return systems[0] || (n > 0 && systems[static_cast<std::size_t>(n)]);
}

chaine systeme_candidat(const Model& m, const solution& s) {
  Cell copy = s.maille;
  return systeme_de_maille(copy, m.tol_angle, m.tol_param, false);
}

// 14 peaks give 14; from 20 peaks on nothing is imposed.
std::optional<int32_t> limite_i20_imposee(int32_t nb_pics) {
  if (nb_pics < 20) return nb_pics;
  return std::nullopt;
}

// Lines that did not read are passed over, so a list without any values returns 100000.
reel fom_minimum(std::span<const Candidate> candidates) {
  reel fom = 100000;
  for (const auto& c : candidates)
    if (c.values && c.values->fom < fom) fom = c.values->fom;
  return fom;
}

namespace {

// The checks of a calculation, then the reflections of the current cell and group.
bool liste_du_candidat(Model& m, Ports& io) {
  // One zero among the six cell parameters makes the product zero, which tests them all at once.
  reel product = 1;
  for (int i = 1; i <= 6; ++i) product *= m.maille[i];
  const char* refusal = nullptr;
  if (m.lambda == 0)
    refusal = "The wavelength =0";
  else if (product == 0)
    refusal = "Cell parameters error!";
  else if (m.systeme.empty())
    refusal = "No system!";
  else if (m.groupe_espace.empty())
    refusal = "No space group!";
  else if (!(m.theta2_max_initial > m.theta2_min_initial))
    refusal = "Theta range error";
  if (refusal) {
    message_erreur(io, refusal);
    return false;
  }
  return calcul_reflexions_standard(m, io);
}

// Hands the scan's reports on, builds the lines, and asks once about the pair limit.
class RunObserver : public ScanObserver {
 public:
  RunObserver(Ports& io, BestSolutionObserver& window, BestSolutionRun& run) : io_(io), window_(window), run_(run) {}
  bool stop_requested() override { return window_.stop_requested(); }
  void group_under_test(int32_t index, const std::string& entry) override { window_.group_under_test(index, entry); }
  bool continue_after_pair_limit() override {
    // A refusal ends the whole run, so a second call can only follow a yes and needs no new
    // question.
    if (asked_) return true;
    asked_ = true;
    return io_.confirm("The Nb of calculated reflections is > 1000. Do you want to continue?");
  }
  void result_kept(const ScanRecord& r, int32_t number) override {
    BestSolutionText t;
    t.candidate = candidate;
    t.prefix = prefixe_resultat(line, systeme, r.entry);
    t.rest = suite_resultat(systeme, r);
    run_.texts.push_back(t);
    // The last argument tells whether this result is the opener of its own set; the summary later
    // uses the opener's number to find the prefix.
    run_.lines.push_back(ligne_resultat(t.prefix, t.rest, r.opener == number));
    window_.result_kept(r, number);
    window_.result_line(run_.lines.back());
  }

  // Set by the main loop before each scan, since result_kept() builds its texts from them.
  int32_t candidate = 0;
  std::string line, systeme;

 private:
  Ports& io_;
  BestSolutionObserver& window_;
  BestSolutionRun& run_;
  bool asked_ = false;
};

void ajoute(BestSolutionRun& run, BestSolutionObserver& observer, const std::string& line) {
  run.lines.push_back(line);
  observer.result_line(line);
}

}  // namespace

BestSolutionRun test_meilleure_solution(Model& m, Ports& io, std::span<const Candidate> candidates,
                                        const BestSolutionSettings& settings, BestSolutionObserver& observer) {
  BestSolutionRun run;
  // Every return below has to set this back to false.
  io.set_busy(true);
  if (m.nb_pics == 0 || m.nb_raies_calc == 0) {
    message_erreur(io, m.nb_pics == 0 ? "No measures lines" : "No calculated reflections");
    io.set_busy(false);
    return run;
  }
  const BestSolutionFilters& f = settings.filters;
  SpaceGroupScan scan(m, io, options_par_cellule(settings.tolerance, settings.min_count));
  MessagesOncePorts list_io(io);
  RunObserver relay(io, observer, run);
  // Declared outside the loop because the span of peaks may refer to it during all the scans.
  std::vector<reel> peak_buffer;
  const std::span<const reel> peaks = pics_observes(m, peak_buffer);
  GroupesDuRun groups_of;
  std::vector<Cell> accepted;

  ajoute(run, observer, kEnteteResultats);
  run.end = BestSolutionEnd::Completed;
  for (std::size_t c = 0; c < candidates.size(); ++c) {
    const int32_t n = static_cast<int32_t>(c + 1);
    if (!candidates[c].values) {
      message_erreur(io, "Parameters error");
      break;
    }
    const solution& s = *candidates[c].values;
    // A filtered candidate leaves the model untouched. The system is looked up last, only for
    // candidates that passed the comparisons of numbers.
    if (trop_long(s, f.param_max)) continue;
    if (!f.repeat_identical && cellule_deja_acceptee(s, accepted, f.tol_maille)) continue;
    if (hors_limites(s, f.i20_min, f.i20_max, f.fom_min)) continue;
    const chaine systeme = systeme_candidat(m, s);
    if (!systeme_coche(systeme, f.systems)) continue;

    // The cell and its system must be in the model before the groups are taken for it, and the
    // groups before the reflections, whose checks refuse an empty space group.
    m.maille = s.maille;
    m.maille_depart = s.maille;
    m.systeme = systeme;
    const std::vector<std::string>& groups = groups_of.prend(m);
    const bool built = liste_du_candidat(m, list_io);
    // Recorded even when the reflection list failed, so a later identical cell is not tried again
    // unless repeats are allowed.
    accepted.push_back(s.maille);
    ++run.accepted;
    run.last_accepted = n;
    observer.candidate_accepted(n, groups);
    if (!built) {
      io.set_busy(true);  // the calculation puts the normal cursor back when it gives up
      ++run.skipped;
      continue;
    }

    relay.candidate = n;
    relay.line = candidates[c].line;
    relay.systeme = systeme;
    // The first group has to pair at least as many peaks as the candidate's own I/I20, otherwise
    // the scan ends as TooFine.
    scan.set_first_count_min(s.i20);
    // The records pile up in run.records over all candidates, and the relay adds one text for
    // each, so both vectors share their indices.
    const ScanOutcome outcome = scan.run(groups, peaks, relay, run.records);
    if (outcome.end == ScanEnd::Stopped) {
      ajoute(run, observer, kStoppedByUser);
      run.end = BestSolutionEnd::Stopped;
      io.set_busy(false);
      return run;
    }
    if (outcome.end == ScanEnd::TooFine) {
      run.end = BestSolutionEnd::TooFine;
      run.too_fine_count = outcome.first_count;
      run.too_fine_n20 = s.i20;
      io.beep();
      message_erreur(io, "The angular tolerance has been set too fine (" + std::to_string(outcome.first_count) + "/" +
                             std::to_string(s.i20) + ")");
      io.set_busy(false);
      return run;
    }
    if (outcome.end == ScanEnd::PairLimitEnd) {
      run.end = BestSolutionEnd::PairLimitEnd;
      io.set_busy(false);
      return run;
    }
  }

  ajoute(run, observer, " ");
  ajoute(run, observer, kBestSolutions);
  if (run.records.empty()) {
    ajoute(run, observer, kNoSolution);
  } else {
    for (std::size_t b : meilleurs_resultats(run.records, ScanRanking::CountThenCalc)) {
      // The opener is a number counted from 1. If record 6 has opener 4, its summary line joins
      // the prefix of texts[3] to the rest of texts[5].
      const std::size_t opener = static_cast<std::size_t>(run.records[b].opener - 1);
      ajoute(run, observer, run.texts[opener].prefix + run.texts[b].rest);
    }
  }
  cherche_systeme(m);
  calcul_reflexions(m, list_io);
  io.set_busy(false);
  io.beep();
  return run;
}
