/*
 * Scans the space groups of the current cell and writes a memo of the results. The header line
 * goes out first, then the scan reports through MemoObserver, which adds a line per kept result,
 * and the closing lines follow only when the scan was not ended by an error. Lines are stored in
 * the run and sent to the window in the same order.
 */
#include "core/best_space_group.h"

#include "core/pairing.h"
#include "core/reflections.h"
#include "core/text_helpers.h"

namespace {

class MemoObserver : public ScanObserver {
 public:
  MemoObserver(Model& m, Ports& io, ResultListObserver& window, BestGroupRun& run)
      : m_(m), io_(io), window_(window), run_(run) {}
  bool stop_requested() override { return window_.stop_requested(); }
  void group_under_test(int32_t index, const std::string& entry) override { window_.group_under_test(index, entry); }
  // Only informs the user: the scan goes on after the message, without a question.
  bool continue_after_pair_limit() override {
    message_erreur(io_, kTooManyPairs);
    return true;
  }
  void result_kept(const ScanRecord& r, int32_t number) override {
    run_.lines.push_back(ligne_memo_groupe(m_.systeme, r));
    window_.result_kept(r, number);
    window_.result_line(run_.lines.back());
  }

 private:
  Model& m_;
  Ports& io_;
  ResultListObserver& window_;
  BestGroupRun& run_;
};

}  // namespace

BestGroupRun test_meilleur_groupe(Model& m, Ports& io, const std::vector<std::string>& groups, reel tolerance,
                                  int32_t min_count, int32_t nb_refl_test, ResultListObserver& observer) {
  BestGroupRun run;
  // Sent before the checks, so a refused run still shows its header.
  run.lines.push_back(entete_memo_groupes(m.systeme));
  observer.result_line(run.lines.back());
  if (m.nb_pics == 0 || m.nb_raies_calc == 0) {
    message_erreur(io, m.nb_pics == 0 ? "No measures lines" : "No calculated reflections");
    return run;
  }
  ScanOptions options;
  options.tolerance = tolerance;
  options.min_count = min_count;
  options.list = ScanList::PerGroup;
  options.bad_conditions = BadConditions::EndRun;
  // The count the first group has to reach; below it the scan ends as TooFine.
  options.first_count_min = nb_refl_test;
  SpaceGroupScan scan(m, io, options);
  MemoObserver relay(m, io, observer, run);
  // Has to live until the scan returns, since the peaks passed to it may refer to this buffer.
  std::vector<reel> buffer;
  const ScanOutcome outcome = scan.run(groups, pics_observes(m, buffer), relay, run.records);
  if (outcome.end == ScanEnd::ConditionsError) {
    message_erreur(io, "Conditions decoding error");
    run.end = BestGroupEnd::ConditionsError;
    return run;
  }
  if (outcome.end == ScanEnd::TooFine) {
    message_erreur(io, "The angular tolerance has been set too fine");
    io.set_busy(false);
    run.end = BestGroupEnd::TooFine;
    return run;
  }
  for (const auto& line : fin_memo_groupes(m.systeme, run.records)) {
    run.lines.push_back(line);
    observer.result_line(line);
  }
  if (run.records.empty()) io.beep();
  // Reached only at a completed end; the error ends above return without computing the reflections
  // again.
  calcul_reflexions(m, io);
  run.end = BestGroupEnd::Completed;
  return run;
}
