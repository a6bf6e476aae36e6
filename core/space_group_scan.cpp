/*
 * Flags the calculated reflections each space group forbids, pairs observed peaks with the nearest
 * allowed ones and keeps the settings that pair enough peaks. For a group, run() puts name,
 * lattice letter and conditions into the model; then for each setting it sets matrice_setting,
 * calls flag() and pass1() and, for a result to keep, pass2(). Flags and pairs refer to positions
 * in a private copy of raies_calc, so loading a list clears them and the windows must be set again
 * after it. Results return to the model only through publish(), which has to come before
 * raies_calc is rebuilt.
 */
#include "core/space_group_scan.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/errors.h"
#include "core/reflections.h"
#include "core/space_groups.h"
#include "core/text.h"

const char* const kSettingNames[6] = {"abc", "cab", "bca", "a-cb", "ba-c", "-cba"};

ScanOptions options_par_cellule(reel tolerance, int32_t min_count) {
  ScanOptions o;
  o.tolerance = tolerance;
  o.min_count = min_count;
  o.list = ScanList::Given;
  o.bad_conditions = BadConditions::SkipGroup;
  o.skip_triclinic_p1 = true;
  return o;
}

// The returned reference stays valid when later systems are added, because inserting into a
// std::map moves no existing entry. Empty names stay in the list but are not counted.
const std::vector<std::string>& GroupesDuRun::prend(Model& m) {
  auto found = lists_.find(m.systeme);
  if (found == lists_.end()) found = lists_.emplace(m.systeme, groupes_du_systeme(m, m.systeme)).first;
  const std::vector<std::string>& groups = found->second;
  m.nb_groupes = 0;
  for (const auto& g : groups) m.nb_groupes += g.empty() ? 0 : 1;
  m.groupe_espace = groups.empty() ? std::string() : groups.front();
  return groups;
}

bool calcul_reflexions_standard(Model& m, Ports& io) {
  struct PutBack {
    Model& m;
    int32_t chosen;
    // Done in a destructor so that the setting is restored also when calcul_reflexions throws.
    ~PutBack() { m.setting_ortho = chosen; }
  } put_back{m, m.setting_ortho};
  m.setting_ortho = 1;
  return calcul_reflexions(m, io);
}

namespace {

// Lattice letter of a group entry as the scan takes it.
std::string lettre_reseau(const Model& m, const std::string& groupe) {
  const std::string first = groupe.substr(0, 1);
  // A RHOM entry takes P, so its R letter does not start the exchanged h k test of
  // absent_in_setting. A name in N, such as NO EXT., gets P and so no lattice absences.
  if (m.systeme == "RHOM" || first == "N") return "P";
  return first;
}

uint64_t hkl_key(int32_t h, int32_t k, int32_t l) {
  constexpr int32_t kHalf = 1 << 20;
  auto part = [](int32_t x) {
    // Each index gets 21 bits of the key. Adding 2^20 makes it positive: -1 becomes 1048575, 0
    // becomes 1048576. A larger index would spill into its neighbour's bits and could give two
    // reflections one number.
    if (x <= -kHalf || x >= kHalf) throw_range_error();
    return static_cast<uint64_t>(static_cast<uint32_t>(x + kHalf));
  };
  return (part(h) << 42) | (part(k) << 21) | part(l);
}

// absente for one reflection of a list under the setting in matrice_setting:
// the transformed indices, tested again with h and k exchanged for an R lattice.
bool absent_in_setting(const Model& m, int32_t h, int32_t k, int32_t l) {
  const IntMatrix3& s = m.matrice_setting;
  int32_t hp = s(1, 1) * h + s(1, 2) * k + s(1, 3) * l;
  int32_t kp = s(2, 1) * h + s(2, 2) * k + s(2, 3) * l;
  int32_t lp = s(3, 1) * h + s(3, 2) * k + s(3, 3) * l;
  // test_extinction may exchange h and k in its arguments, so it works on copies and the second
  // test starts again from hp, kp and lp.
  int32_t h1 = hp, k1 = kp, l1 = lp, absente = 0;
  test_extinction(m, h1, k1, l1, absente);
  if (absente == 1 && !m.reseau.empty() && m.reseau.str()[0] == 'R') {
    int32_t h2 = kp, k2 = hp, l2 = lp;
    test_extinction(m, h2, k2, l2, absente);
  }
  return absente == 1;
}

// A cubic list keeps one reflection of each permutation class: on a list made
// for another group the record is absent only when every permutation is.
bool absent_cubic_class(const Model& m, int32_t h, int32_t k, int32_t l) {
  // One allowed permutation is enough. With a P lattice, an identity setting and the single line
  // H=0 KN2, the order 0 1 2 is absent (k is odd), but 1 2 0 has h = 1, so the line does not apply
  // and the record stays allowed.
  const int32_t a[3] = {std::abs(h), std::abs(k), std::abs(l)};
  static constexpr int kPerms[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {1, 0, 2}, {2, 1, 0}};
  for (const auto& p : kPerms)
    if (!absent_in_setting(m, a[p[0]], a[p[1]], a[p[2]])) return false;
  return true;
}

// First position in [0, n) where pred turns true (pred is false then true along the list).
template <typename Pred>
std::size_t first_true(std::size_t n, Pred pred) {
  std::size_t lo = 0, hi = n;
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (pred(mid))
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

// The stretch [lo, hi) of an ascending list that can hold the pass-1 pair of a
// peak at p: where -t <= p - theta <= t. The whole list when it is not ascending.
void window_of(const std::vector<double>& theta, bool ascending, reel p, reel t, std::size_t& lo, std::size_t& hi) {
  const std::size_t n = theta.size();
  if (!ascending) {
    lo = 0;
    hi = n;
    return;
  }
  // Along an ascending list p - theta only falls, and so does its rounded value.
  lo = first_true(n, [&](std::size_t j) { return p - theta[j] <= t; });
  // hi is the first reflection more than t above the peak. For p = 30, t = 0.05 and theta 29.90,
  // 29.97, 30.04, 30.20 the differences are 0.10, 0.03, -0.04, -0.20, so the stretch is [1, 3).
  hi = first_true(n, [&](std::size_t j) { return p - theta[j] < -t; });
  if (hi < lo) hi = lo;
}

}  // namespace

// What the run remembers of one entry. A failed reading is kept too, with ok false, so the entry
// is not read again for the next cell.
struct SpaceGroupScan::GroupData {
  bool ok = false;
  chaine groupe;  // groupe_espace once read ("NO EXT." replaced)
  ConditionTables conditions;
  // Memoised flags by h k l number, -1 = not yet known; valid for one lattice letter.
  std::string flags_reseau;
  // One memo per setting, at setting - 1. The answers rest on matrices_setting, which must
  // therefore stay unchanged while the scan object lives.
  std::vector<int8_t> flags[6];

  void put_into(Model& m) const {
    m.groupe_espace = groupe;
    remet_conditions(m, conditions);
  }
};

// The list under test, and for each peak the stretch of it within the tolerance.
struct SpaceGroupScan::List {
  bool ready = false;
  std::vector<double> theta;
  std::vector<int32_t> h, k, l, id;
  bool ascending = true;
  std::vector<std::size_t> lo, hi;

  std::size_t size() const { return theta.size(); }
};

SpaceGroupScan::SpaceGroupScan(Model& m, Ports& io, const ScanOptions& options)
    : m_(m), io_(io), options_(options), list_(std::make_unique<List>()) {}

// Defined here, where GroupData and List are complete types, since the unique_ptr members have to
// delete them.
SpaceGroupScan::~SpaceGroupScan() = default;

// upper_entry serves only as the key; lit_conditions reads the name from groupe_espace, which
// run() must have set to the same entry. A hit puts the stored tables back, because the model
// still holds those of the group read before.
SpaceGroupScan::GroupData& SpaceGroupScan::group_data(const std::string& upper_entry) {
  const std::string key = m_.systeme + '\n' + upper_entry;
  auto it = groups_.find(key);
  if (it != groups_.end()) {
    if (it->second->ok) it->second->put_into(m_);
    return *it->second;
  }
  auto g = std::make_unique<GroupData>();
  int32_t erreur = 0;
  lit_conditions(m_, io_, erreur);
  g->ok = erreur == 0;
  if (g->ok) {
    g->groupe = m_.groupe_espace;
    g->conditions = tables_conditions(m_);
  }
  return *groups_.emplace(key, std::move(g)).first->second;
}

void SpaceGroupScan::load_list() {
  List& L = *list_;
  const int n = m_.nb_raies_calc;
  L.theta.resize(static_cast<std::size_t>(std::max(n, 0)));
  L.h.resize(L.theta.size());
  L.k.resize(L.theta.size());
  L.l.resize(L.theta.size());
  L.id.resize(L.theta.size());
  L.ascending = true;
  for (int j = 1; j <= n; ++j) {
    const raie_calc& r = m_.raies_calc[j];
    const std::size_t x = static_cast<std::size_t>(j - 1);
    L.theta[x] = r.theta2;
    L.h[x] = r.h;
    L.k[x] = r.k;
    L.l[x] = r.l;
    // A new triple gets the next free number, which is also its index in hkl_h_, hkl_k_ and
    // hkl_l_. Numbers last from list to list, so a later cell with the same indices reuses the
    // memoised flags.
    const auto [it, fresh] = hkl_ids_.try_emplace(hkl_key(r.h, r.k, r.l), static_cast<int32_t>(hkl_h_.size()));
    if (fresh) {
      hkl_h_.push_back(r.h);
      hkl_k_.push_back(r.k);
      hkl_l_.push_back(r.l);
    }
    L.id[x] = it->second;
    // Written as not >= so that a NaN angle also counts as out of order and the halving search is
    // not used.
    if (x > 0 && !(L.theta[x] >= L.theta[x - 1])) L.ascending = false;
  }
  L.ready = true;
  flags_.assign(L.size(), 0);
  pair_ref_.clear();
  pair_pic_.clear();
  pair_obs_.clear();
}

void SpaceGroupScan::flag(GroupData& g, int setting) {
  if (g.flags_reseau != m_.reseau.str()) {
    g.flags_reseau = m_.reseau.str();
    for (auto& f : g.flags) f.clear();
  }
  std::vector<int8_t>& memo = g.flags[setting - 1];
  if (memo.size() < hkl_h_.size()) memo.resize(hkl_h_.size(), -1);
  const bool cubic_class = options_.list == ScanList::Given && m_.systeme == "CUBI";
  const List& L = *list_;
  for (std::size_t j = 0; j < L.size(); ++j) {
    int8_t& f = memo[static_cast<std::size_t>(L.id[j])];
    if (f < 0) {
      const int32_t id = L.id[j];
      const int32_t h = hkl_h_[static_cast<std::size_t>(id)], k = hkl_k_[static_cast<std::size_t>(id)],
                    l = hkl_l_[static_cast<std::size_t>(id)];
      f = (cubic_class ? absent_cubic_class(m_, h, k, l) : absent_in_setting(m_, h, k, l)) ? 1 : 0;
    }
    flags_[j] = f;
  }
}

int32_t SpaceGroupScan::pass1(std::span<const reel> peaks, ScanObserver& observer, bool& go_on) {
  const List& L = *list_;
  const reel t = options_.tolerance;
  pair_ref_.clear();
  pair_pic_.clear();
  pair_obs_.clear();
  go_on = true;
  for (std::size_t i = 0; i < peaks.size(); ++i) {
    const reel p = peaks[i];
    reel best = 1000.0;
    std::size_t chosen = L.size();
    for (std::size_t j = L.lo[i]; j < L.hi[i]; ++j) {
      if (flags_[j] == 1) continue;
      const reel d = p - L.theta[j];
      if (d < -t) continue;
      // Strictly less: of two reflections equally far from the peak the earlier in the list is
      // kept. Nothing marks a reflection as used, so it can serve several peaks.
      if (std::fabs(d) < best) {
        best = std::fabs(d);
        chosen = j;
      }
    }
    // Needed when the whole list was searched, where the nearest reflection can lie more than t
    // below the peak.
    if (chosen == L.size() || !(best <= t)) continue;
    if (static_cast<int32_t>(pair_ref_.size()) == kScanPairLimit) {
      go_on = observer.continue_after_pair_limit();
      break;
    }
    pair_ref_.push_back(static_cast<int32_t>(chosen));
    pair_pic_.push_back(static_cast<int32_t>(i + 1));
    pair_obs_.push_back(static_cast<single>(p));
  }
  if (!pair_pic_.empty()) last_pic_ = pair_pic_.back();
  return static_cast<int32_t>(pair_ref_.size());
}

void SpaceGroupScan::pass2(std::span<const reel> peaks, ScanRecord& r) const {
  const reel t = options_.tolerance;
  r.checked = 0;
  r.sigma = 0;
  for (std::size_t q = 0; q < pair_ref_.size(); ++q) {
    // The angle is narrowed to single and the test below is strict, so checked can be less than
    // count: a peak at 30 and a reflection at 29.75 with t = 0.25 pair in pass 1 but do not count
    // here.
    const single calc = static_cast<single>(list_->theta[static_cast<std::size_t>(pair_ref_[q])]);
    const double d = peaks[static_cast<std::size_t>(pair_pic_[q] - 1)] - static_cast<double>(calc);
    if (std::fabs(d) < t) {
      ++r.checked;
      r.sigma += d * d;
    }
  }
}

void SpaceGroupScan::set_windows(std::span<const reel> peaks) {
  List& L = *list_;
  L.lo.resize(peaks.size());
  L.hi.resize(peaks.size());
  for (std::size_t i = 0; i < peaks.size(); ++i) window_of(L.theta, L.ascending, peaks[i], options_.tolerance, L.lo[i], L.hi[i]);
}

ScanOutcome SpaceGroupScan::run(const std::vector<std::string>& groups, std::span<const reel> peaks,
                                ScanObserver& observer, std::vector<ScanRecord>& out) {
  ScanOutcome outcome;
  List& L = *list_;
  if (options_.list == ScanList::Given) {
    load_list();
    set_windows(peaks);
  } else {
    L.ready = false;
  }
  const bool orth = m_.systeme == "ORTH";
  bool first = true;
  for (std::size_t gi = 0; gi < groups.size(); ++gi) {
    const std::string& entry = groups[gi];
    // An empty entry closes the list; whatever follows it is not tested.
    if (entry.empty()) break;
    if (observer.stop_requested()) {
      outcome.end = ScanEnd::Stopped;
      break;
    }
    m_.groupe_espace = to_upper(entry);
    m_.reseau = lettre_reseau(m_, m_.groupe_espace);
    observer.group_under_test(static_cast<int32_t>(gi + 1), entry);
    if (options_.skip_triclinic_p1 && m_.systeme == "TRIC" && trim(m_.groupe_espace) == "P1") continue;

    GroupData& g = group_data(trim_right(m_.groupe_espace));
    if (!g.ok) {
      if (options_.bad_conditions == BadConditions::EndRun) {
        outcome.end = ScanEnd::ConditionsError;
        break;
      }
      continue;
    }
    // An orthorhombic list is built once per call and shared by the later groups; if building it
    // fails, ready stays false and the next group tries again.
    if (options_.list == ScanList::PerGroup && (!orth || !L.ready)) {
      publish();  // the pairs of the group before stay when this one's list fails
      L.ready = false;
      if (!calcul_reflexions_standard(m_, io_)) continue;
      load_list();
      set_windows(peaks);
    }

    const char letter = m_.reseau.empty() ? '\0' : m_.reseau.str()[0];
    const int settings = orth && (m_.nb_cond >= 1 || letter == 'A' || letter == 'B' || letter == 'C') ? 6 : 1;
    int32_t opener = 0;
    for (int s = 1; s <= settings; ++s) {
      m_.matrice_setting = m_.matrices_setting[s];
      flag(g, s);
      const int32_t calc = static_cast<int32_t>(std::count(flags_.begin(), flags_.end(), 0));
      bool go_on = true;
      const int32_t count = pass1(peaks, observer, go_on);
      // From here the flags and pairs may differ from the model's. A setting that is not kept
      // below is still published when it is the last one tested.
      published_ = false;
      ++outcome.tested;
      if (!go_on) {
        outcome.end = ScanEnd::PairLimitEnd;
        publish();
        return outcome;
      }
      if (first) {
        first = false;
        outcome.first_count = count;
        if (options_.first_count_min > 0 && count < options_.first_count_min) {
          outcome.end = ScanEnd::TooFine;
          publish();
          return outcome;
        }
      }
      if (count < options_.min_count) continue;
      ScanRecord r;
      r.count = count;
      r.calc = calc;
      pass2(peaks, r);
      r.group = static_cast<int32_t>(gi + 1);
      r.entry = entry;
      r.setting = s;
      r.six_settings = settings == 6;
      out.push_back(r);
      const int32_t number = static_cast<int32_t>(out.size());
      // If out already holds 4 results and this group keeps settings 2 and 5, they become numbers
      // 5 and 6, both with opener 5.
      if (opener == 0) opener = number;
      out.back().opener = opener;
      observer.result_kept(out.back(), number);
    }
  }
  publish();
  return outcome;
}

void SpaceGroupScan::publish() {
  // Nothing is written twice, nor while ready is false, since the positions would then refer to a
  // list raies_calc may no longer hold.
  if (published_ || !list_->ready) return;
  const List& L = *list_;
  for (std::size_t j = 0; j < L.size() && j < flags_.size(); ++j)
    m_.raies_calc[static_cast<int>(j) + 1].interdite = flags_[j];
  m_.nb_indexees = 0;
  for (std::size_t q = 0; q < pair_ref_.size(); ++q) {
    const int n = static_cast<int>(q) + 1;
    const std::size_t j = static_cast<std::size_t>(pair_ref_[q]);
    m_.ind_h[n] = static_cast<int16_t>(L.h[j]);
    m_.ind_k[n] = static_cast<int16_t>(L.k[j]);
    m_.ind_l[n] = static_cast<int16_t>(L.l[j]);
    m_.ind_obs[n] = pair_obs_[q];
    m_.ind_obs_corr[n] = pair_obs_[q];
    m_.ind_calc[n] = static_cast<single>(L.theta[j]);
    m_.nb_indexees = n;
  }
  if (last_pic_ > 0) m_.ligne_pic_choisie = last_pic_;
  published_ = true;
}

std::vector<std::size_t> meilleurs_resultats(const std::vector<ScanRecord>& records, ScanRanking ranking) {
  auto first_key = [ranking](const ScanRecord& r) { return ranking == ScanRanking::CountThenCalc ? r.count : r.checked; };
  std::vector<std::size_t> best;
  if (records.empty()) return best;
  int32_t top = first_key(records.front());
  for (const auto& r : records) top = std::max(top, first_key(r));
  // -1 means none found yet. For count/calc of 12/40, 12/35, 10/20 and 12/35 the top is 12 and the
  // fewest 35, which gives the indices 1 and 3.
  int32_t fewest = -1;
  for (const auto& r : records)
    if (first_key(r) == top && (fewest < 0 || r.calc < fewest)) fewest = r.calc;
  for (std::size_t i = 0; i < records.size(); ++i)
    if (first_key(records[i]) == top && records[i].calc == fewest) best.push_back(i);
  return best;
}

int32_t compte_appariements(const Model& m, std::span<const reel> peaks, reel t) {
  std::vector<double> theta;
  bool ascending = true;
  for (int j = 1; j <= m.nb_raies_calc; ++j) {
    const raie_calc& r = m.raies_calc[j];
    if (r.interdite == 1) continue;
    if (!theta.empty() && !(r.theta2 >= theta.back())) ascending = false;
    theta.push_back(r.theta2);
  }
  int32_t count = 0;
  for (const reel p : peaks) {
    std::size_t lo = 0, hi = 0;
    window_of(theta, ascending, p, t, lo, hi);
    reel best = 1000.0;
    bool found = false;
    for (std::size_t j = lo; j < hi; ++j) {
      const reel d = p - theta[j];
      if (d < -t) continue;
      if (std::fabs(d) < best) {
        best = std::fabs(d);
        found = true;
      }
    }
    if (found && best <= t) ++count;
  }
  return count;
}

std::span<const reel> pics_observes(const Model& m, std::vector<reel>& buffer) {
  buffer.clear();
  // The span returned looks into buffer, so it is valid only until buffer is changed or destroyed.
  // Peak 1 of the model lands at position 0, which is why pass1 stores i + 1.
  for (int i = 1; i <= m.nb_pics; ++i) buffer.push_back(m.pic_2theta[i]);
  return buffer;
}
