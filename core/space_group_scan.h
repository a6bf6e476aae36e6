#pragma once
// The space-group scan: every group of a crystal system (and, for orthorhombic
// groups, every axis setting) tested against the observed peaks with two
// pairing passes, and the ranking of what it keeps.
//
// The scan works on the shared data: it sets groupe_espace, reseau, the
// condition tables and matrice_setting for each group and setting, and reads
// (or, list by group, rebuilds) raies_calc. While it runs, the flags and pairs
// are held inside the scan; publish() writes the last tested setting's flags
// (raies_calc[].interdite) and pairs (nb_indexees, ind_*, ligne_pic_choisie)
// into the model, and every end of run() does it.
//
// Call order within run(), for each group entry in list order:
//   observer.stop_requested()      once per group; true ends the run
//   observer.group_under_test()    groupe_espace and reseau are set
//   (triclinic "P1" skipped when asked), the conditions (once per run and entry),
//   the list (rebuilt here when listed by group), then for each setting:
//   flagging, pass 1 (observer.continue_after_pair_limit() at the 1000th pair),
//   the too-fine check on the first tested setting, the keep test, pass 2,
//   observer.result_kept().
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/model.h"
#include "platform/ports.h"

inline constexpr int kScanPairLimit = 999;
// Setting names in the order of matrices_setting.
extern const char* const kSettingNames[6];

// Where the reflection list of each group comes from.
enum class ScanList {
  Given,     // the list in raies_calc, made for the system's first group, flagged for every group
  PerGroup,  // calcul_reflexions for each group (orthorhombic: once, for the first group)
};

// What a group whose conditions cannot be read does to the run.
enum class BadConditions { EndRun, SkipGroup };

struct ScanOptions {
  reel tolerance = 0;      // 2-theta window of both passes
  int32_t min_count = 0;   // a result is kept when its pass-1 count is at least this
  ScanList list = ScanList::Given;
  BadConditions bad_conditions = BadConditions::SkipGroup;
  bool skip_triclinic_p1 = false;
  // When above 0: the first tested setting must pair at least this many peaks,
  // or the run ends as too fine.
  int32_t first_count_min = 0;
};

// One kept result.
struct ScanRecord {
  int32_t count = 0;    // pairs made by pass 1
  int32_t calc = 0;     // reflections of the list the group and setting allow
  int32_t checked = 0;  // pass-2 count
  double sigma = 0;     // sum of squared 2-theta differences of pass 2
  int32_t group = 0;    // 1-based position of the entry in the group list
  std::string entry;    // the group entry as listed
  int32_t setting = 1;  // 1..6; 1 for a group tried in one setting
  bool six_settings = false;
  int32_t opener = 0;   // 1-based number, in the output, of the first kept result of its group

  bool operator==(const ScanRecord&) const = default;
};

enum class ScanEnd {
  Completed,
  Stopped,          // the observer asked to stop
  ConditionsError,  // a group's conditions could not be read (BadConditions::EndRun)
  TooFine,          // the first tested setting paired fewer than first_count_min peaks
  PairLimitEnd,     // the observer declined to go on after the pair limit
};

struct ScanOutcome {
  ScanEnd end = ScanEnd::Completed;
  int32_t first_count = -1;  // pass-1 count of the first tested setting; -1 when none was tested
  int32_t tested = 0;        // settings tested
};

class ScanObserver {
 public:
  virtual ~ScanObserver() = default;
  // Once per group, before anything else: let events through, read "Abort", ask.
  virtual bool stop_requested() { return false; }
  // The entry (1-based index) is now groupe_espace; the window selects it in its list.
  virtual void group_under_test(int32_t /*index*/, const std::string& /*entry*/) {}
  // Pass 1 reached its 1000th pair and keeps 999; false ends the run.
  virtual bool continue_after_pair_limit() { return true; }
  // A result was kept; number is its 1-based place in the output.
  virtual void result_kept(const ScanRecord& /*record*/, int32_t /*number*/) {}
};

// Ports that show each distinct message once; everything else goes through.
class MessagesOncePorts : public Ports {
 public:
  explicit MessagesOncePorts(Ports& inner) : inner_(inner) {}
  void show_error(const std::string& text) override {
    if (shown_.insert(text).second) inner_.show_error(text);
  }
  void show_warning(const std::string& text) override {
    if (shown_.insert(text).second) inner_.show_warning(text);
  }
  void show_information(const std::string& text) override {
    if (shown_.insert(text).second) inner_.show_information(text);
  }
  Answer ask(const std::string& text) override { return inner_.ask(text); }
  std::optional<FileChoice> open_file(const FileDialogRequest& r) override { return inner_.open_file(r); }
  std::optional<FileChoice> save_file(const FileDialogRequest& r) override { return inner_.save_file(r); }
  void beep() override { inner_.beep(); }
  void set_busy(bool b) override { inner_.set_busy(b); }
  void open_report(const std::string& p) override { inner_.open_report(p); }
  void copy_text(const std::string& t) override { inner_.copy_text(t); }
  void process_events() override { inner_.process_events(); }

 private:
  Ports& inner_;
  std::set<std::string> shown_;
};

// The options of a scan over many cells (the best solution tests): each cell
// flagged on the list of its system's first group, a group whose conditions
// cannot be read skipped, "P1" left out for a triclinic cell.
ScanOptions options_par_cellule(reel tolerance, int32_t min_count);

// The group lists of the systems one run meets, each read once from its table.
class GroupesDuRun {
 public:
  // The list of the current system: nb_groupes counts it, groupe_espace
  // becomes its first group.
  const std::vector<std::string>& prend(Model& m);

 private:
  std::map<std::string, std::vector<std::string>> lists_;
};

// calcul_reflexions in the standard orthorhombic setting (the chosen setting is put back).
bool calcul_reflexions_standard(Model& m, Ports& io);

// One scan object lasts one run (one window command): it reads each group's
// conditions once and shows each failure message once, however many cells it tests.
class SpaceGroupScan {
 public:
  SpaceGroupScan(Model& m, Ports& io, const ScanOptions& options);
  ~SpaceGroupScan();
  SpaceGroupScan(const SpaceGroupScan&) = delete;
  SpaceGroupScan& operator=(const SpaceGroupScan&) = delete;

  // Tests the current cell (maille, systeme; raies_calc for ScanList::Given)
  // with every group of the list against the peaks, appending what it keeps
  // to out (opener numbers count within out).
  ScanOutcome run(const std::vector<std::string>& groups, std::span<const reel> peaks, ScanObserver& observer,
                  std::vector<ScanRecord>& out);

  // Writes the last tested setting's flags and pairs into the model.
  void publish();

  const ScanOptions& options() const { return options_; }
  // The too-fine threshold of the next cells (the candidate's I/I20).
  void set_first_count_min(int32_t n) { options_.first_count_min = n; }

 private:
  struct GroupData;
  struct List;
  GroupData& group_data(const std::string& upper_entry);
  void load_list();
  void set_windows(std::span<const reel> peaks);
  void flag(GroupData& g, int setting);
  int32_t pass1(std::span<const reel> peaks, ScanObserver& observer, bool& go_on);
  void pass2(std::span<const reel> peaks, ScanRecord& r) const;

  Model& m_;
  MessagesOncePorts io_;
  ScanOptions options_;
  std::map<std::string, std::unique_ptr<GroupData>> groups_;
  // Every distinct h k l met in the run gets a number; flags are memoised by it.
  std::unordered_map<uint64_t, int32_t> hkl_ids_;
  std::vector<int32_t> hkl_h_, hkl_k_, hkl_l_;
  std::unique_ptr<List> list_;
  // Flags and pairs of the setting tested last.
  std::vector<int8_t> flags_;
  std::vector<int32_t> pair_ref_;  // list position of each pair
  std::vector<int32_t> pair_pic_;  // peak number of each pair
  std::vector<single> pair_obs_;
  int32_t last_pic_ = -1;
  bool tested_any_ = false;
  bool published_ = true;
};

// The best results: with CountThenCalc, the largest pass-1 count and among
// those the smallest Calc; with CheckedThenCalc, the largest Checked and among
// those the smallest Calc. All ties, in the order found (0-based indices).
enum class ScanRanking { CountThenCalc, CheckedThenCalc };
std::vector<std::size_t> meilleurs_resultats(const std::vector<ScanRecord>& records, ScanRanking ranking);

// The candidate sort's pass 1: how many peaks pair with an allowed reflection
// of raies_calc within t. Nothing is stored, no pair limit.
int32_t compte_appariements(const Model& m, std::span<const reel> peaks, reel t);

// The peaks of the model as the scan takes them.
std::span<const reel> pics_observes(const Model& m, std::vector<reel>& buffer);
