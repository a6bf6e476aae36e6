/*
 * Tries each space group of a list on one cell and keeps the settings that index enough peaks. For
 * every group it reads the conditions, builds the calculated list if needed, then for each setting
 * flags the forbidden lines, pairs peaks with the nearest allowed line and sums the deviations.
 * All steps work on the tables of the model passed in, so their order matters: flagging reads the
 * lattice, conditions and setting matrix stored just before, and pairing reads the flags.
 */
#include "tests/scan/reference_scan.h"

#include <cmath>
#include <cstdlib>

#include "core/space_groups.h"
#include "core/text.h"

namespace {

// test_extinction on the setting's indices, again with h' and k' exchanged for an R lattice.
int32_t flag_one(const Model& m, int32_t h, int32_t k, int32_t l) {
  const IntMatrix3& M = m.matrice_setting;
  const int32_t hp = M(1, 1) * h + M(1, 2) * k + M(1, 3) * l;
  const int32_t kp = M(2, 1) * h + M(2, 2) * k + M(2, 3) * l;
  const int32_t lp = M(3, 1) * h + M(3, 2) * k + M(3, 3) * l;
  int32_t a = hp, b = kp, c = lp, absente = 0;
  test_extinction(m, a, b, c, absente);
  // For an R lattice, a reflection forbidden in one indexing gets a second chance with the first
  // two indices exchanged, so it counts as absent only if both forms are.
  if (absente == 1 && m.reseau.str().substr(0, 1) == "R") {
    a = kp, b = hp, c = lp;
    test_extinction(m, a, b, c, absente);
  }
  return absente;
}

}  // namespace

ReferenceOutcome reference_scan(Model& m, Ports& io, const std::vector<std::string>& groups,
                                const std::vector<reel>& peaks, const ScanOptions& o, bool stop_at_pair_limit) {
  ReferenceOutcome res;
  const reel t = o.tolerance;
  const bool orth = m.systeme == "ORTH";
  bool list_ready = o.list == ScanList::Given;
  bool first = true;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (groups[g].empty()) break;
    // Step 1: the group, its lattice letter, its conditions, its settings.
    m.groupe_espace = to_upper(groups[g]);
    m.reseau = m.groupe_espace.substr(0, 1);
    // The lattice letter is replaced before the conditions are read. For R3 in the RHOM system the
    // lattice becomes P, so flag_one does not make its second try with exchanged indices.
    if (m.systeme == "RHOM" || m.reseau == "N") m.reseau = "P";
    if (o.skip_triclinic_p1 && m.systeme == "TRIC" && m.groupe_espace == "P1") continue;
    int32_t erreur = 0;
    lit_conditions(m, io, erreur);
    if (erreur != 0) {
      if (o.bad_conditions == BadConditions::EndRun) {
        res.outcome.end = ScanEnd::ConditionsError;
        return res;
      }
      continue;
    }
    // An orthorhombic list is built once and reused for all later groups, while other systems
    // build one per group. After a failure list_ready stays false, so the next group tries again.
    if (o.list == ScanList::PerGroup && (!orth || !list_ready)) {
      list_ready = false;
      if (!calcul_reflexions_standard(m, io)) continue;
      list_ready = true;
    }
    const std::string letter = m.reseau.str().substr(0, 1);
    int settings = 1;
    // The other orientations are tried only where exchanging axes can change the result. A
    // primitive group without conditions, such as P222, gives the same lines in all six, so one is
    // enough.
    if (orth && (m.nb_cond >= 1 || letter == "A" || letter == "B" || letter == "C")) settings = 6;

    int32_t opener = 0;
    for (int s = 1; s <= settings; ++s) {
      // Step 2.2: flag the list.
      m.matrice_setting = m.matrices_setting[s];
      int32_t calc = 0;
      for (int j = 1; j <= m.nb_raies_calc; ++j) {
        raie_calc& r = m.raies_calc[j];
        // A line of the given cubic list stands for all orders of its indices, so it stays allowed
        // if at least one of the six permutations is.
        if (o.list == ScanList::Given && m.systeme == "CUBI") {
          const int32_t a[3] = {std::abs(r.h), std::abs(r.k), std::abs(r.l)};
          const int perms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
          r.interdite = 1;
          for (const auto& p : perms)
            if (flag_one(m, a[p[0]], a[p[1]], a[p[2]]) == 0) r.interdite = 0;
        } else {
          r.interdite = flag_one(m, r.h, r.k, r.l);
        }
        if (r.interdite == 0) ++calc;
      }
      // Step 2.3: pass 1.
      m.nb_indexees = 0;
      std::vector<int> pair_peak;
      bool limit = false;
      for (std::size_t i = 0; i < peaks.size(); ++i) {
        reel best = 1000.0;
        int chosen = 0;
        for (int j = 1; j <= m.nb_raies_calc; ++j) {
          if (m.raies_calc[j].interdite == 1) continue;
          const reel d = peaks[i] - m.raies_calc[j].theta2;
          // Lines more than the tolerance above the peak are passed over. With t = 0.05 and a peak
          // at 20.00, a line at 20.04 is considered and one at 20.06 is not. On equal distances
          // the earlier line stays chosen, as the comparison below is strict.
          if (d < -t) continue;
          if (std::fabs(d) < best) {
            best = std::fabs(d);
            chosen = j;
          }
        }
        if (chosen == 0 || !(best <= t)) continue;
        // The 1000th match raises the limit instead of writing past pair 999; the pairs already
        // made stay valid and are used if the run goes on.
        if (m.nb_indexees == 999) {
          limit = true;
          break;
        }
        const int n = ++m.nb_indexees;
        const raie_calc& r = m.raies_calc[chosen];
        m.ind_h[n] = static_cast<int16_t>(r.h);
        m.ind_k[n] = static_cast<int16_t>(r.k);
        m.ind_l[n] = static_cast<int16_t>(r.l);
        m.ind_obs[n] = static_cast<single>(peaks[i]);
        m.ind_obs_corr[n] = static_cast<single>(peaks[i]);
        m.ind_calc[n] = static_cast<single>(r.theta2);
        m.ligne_pic_choisie = static_cast<int32_t>(i + 1);
        // Peaks without a line get no pair, so pair and peak numbers drift apart. If the peaks at
        // 0 and 2 match, pair 2 belongs to peak 2.
        pair_peak.push_back(static_cast<int>(i));
      }
      ++res.outcome.tested;
      if (limit && stop_at_pair_limit) {
        res.outcome.end = ScanEnd::PairLimitEnd;
        return res;
      }
      const int32_t count = m.nb_indexees;
      if (first) {
        first = false;
        res.outcome.first_count = count;
        // The check is made once per call, on the first setting tested, whatever the later groups
        // would index.
        if (o.first_count_min > 0 && count < o.first_count_min) {
          res.outcome.end = ScanEnd::TooFine;
          return res;
        }
      }
      // Steps 2.4 and 2.5: keep, then pass 2 with each peak's own pair.
      if (count < o.min_count) continue;
      ScanRecord rec;
      rec.count = count;
      rec.calc = calc;
      for (int p = 1; p <= m.nb_indexees; ++p) {
        const double d = peaks[static_cast<std::size_t>(pair_peak[static_cast<std::size_t>(p - 1)])] -
                         static_cast<double>(m.ind_calc[p]);
        // Here the limit is strict, whereas pass 1 accepts a distance equal to the tolerance, so
        // checked can be lower than count. Sigma is the plain sum of squares: deviations of 0.03
        // and 0.04 give 0.0025.
        if (std::fabs(d) < t) {
          ++rec.checked;
          rec.sigma += d * d;
        }
      }
      rec.group = static_cast<int32_t>(g + 1);
      rec.entry = groups[g];
      rec.setting = s;
      rec.six_settings = settings == 6;
      res.records.push_back(rec);
      // The size after adding is the record's number counted from 1. The opener is the first
      // setting kept, which need not be setting 1.
      if (opener == 0) opener = static_cast<int32_t>(res.records.size());
      res.records.back().opener = opener;
    }
  }
  return res;
}
