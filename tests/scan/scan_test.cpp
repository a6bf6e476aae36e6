/*
 * Exercises the space group scan, which pairs observed peaks with a cell's calculated lines and
 * returns one record per group, or per setting where a group is tried in six. A test first puts a
 * line list and peaks in a ScanBench, then runs the scan, because with ScanList::Given the scan
 * works on whatever list the model holds at that moment. The early tests fix pairing, settings,
 * limits, stops and unreadable tables with values small enough to check by hand. The last part
 * runs the scan and a plain reference side by side on two separate models and compares the records
 * and the state left behind.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/candidate_sort.h"
#include "core/reflections.h"
#include "tests/scan/reference_scan.h"
#include "tests/scan/scan_support.h"
#include "tests/support/scratch_dir.h"

namespace {

// Fields not set here keep the defaults of ScanOptions, so a test that needs skip_triclinic_p1,
// first_count_min or bad_conditions sets it on the returned value.
ScanOptions options(reel t, int32_t min_count, ScanList list = ScanList::Given) {
  ScanOptions o;
  o.tolerance = t;
  o.min_count = min_count;
  o.list = list;
  return o;
}

// Cubic a = 4: P23 lists 100 110 111 200 210 211; I23 allows 110 200 211.
TEST(SpaceGroupScan, IndexingTheSamePeaksTheICubicGroupWinsOnFewerLines) {
  // Both list modes must give the same figures: Given applies the I23 condition to the P23 list
  // already in the model, while PerGroup builds a list for each group.
  for (ScanList list : {ScanList::Given, ScanList::PerGroup}) {
    ScanBench b("CUBI");
    b.cell(4, 4, 4);
    ASSERT_TRUE(b.list_for("P23"));
    ASSERT_EQ(b.m.nb_raies_calc, 6);
    // These are the three lines with h+k+l even (2, 2 and 4), so both groups index all the peaks.
    // They are looked up by class because the list may hold another permutation of the same
    // indices, such as 011 for 110.
    b.peaks({b.theta_of_class(1, 1, 0), b.theta_of_class(2, 0, 0), b.theta_of_class(2, 1, 1)});
    const auto r = scan_records(b, {"P23", "I23"}, options(0.1, 0, list));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].entry, "P23");
    EXPECT_EQ(r[0].count, 3);
    EXPECT_EQ(r[0].calc, 6);
    EXPECT_EQ(r[1].entry, "I23");
    EXPECT_EQ(r[1].count, 3);
    EXPECT_EQ(r[1].calc, 3);
    EXPECT_EQ(r[1].checked, 3);
    // Both groups count 3, so the tie falls to Calc: 3 lines for I23 against 6 for P23. The result
    // holds positions in r, hence 1 for the second record.
    EXPECT_EQ(meilleurs_resultats(r, ScanRanking::CountThenCalc), std::vector<std::size_t>{1});
  }
}

// Settings: a C group without conditions and a P group with one are tried in
// all six settings; each setting's Calc is what the C condition on the
// transformed indices allows.
TEST(SpaceGroupScan, OrthorhombicGroupsAreTriedInSixSettings) {
  ScanBench b("ORTH");
  b.cell(5.1, 6.3, 7.7);
  ASSERT_TRUE(b.list_for("P222"));
  b.peaks({b.theta_of(1, 1, 0), b.theta_of(0, 0, 2), b.theta_of(1, 1, 1)});
  const auto r = scan_records(b, {"P222", "P2221", "C222"}, options(0.05, 0));
  // One record for P222, which is tried in a single setting, then six for P2221 and six for C222:
  // 1 + 6 + 6 = 13.
  ASSERT_EQ(r.size(), 13u);
  EXPECT_EQ(r[0].entry, "P222");
  EXPECT_FALSE(r[0].six_settings);
  for (int s = 1; s <= 6; ++s) {
    // Records follow the order of the groups, then of the settings: P2221 takes positions 1 to 6
    // and C222 positions 7 to 12, so the same setting of both lies six apart.
    const ScanRecord& p = r[static_cast<std::size_t>(s)];
    const ScanRecord& c = r[static_cast<std::size_t>(s + 6)];
    EXPECT_EQ(p.entry, "P2221");
    EXPECT_EQ(p.setting, s);
    EXPECT_EQ(p.opener, 2);
    EXPECT_EQ(c.entry, "C222");
    EXPECT_EQ(c.setting, s);
    EXPECT_EQ(c.opener, 8);
    // The expected count is worked out here independently of the scan: the setting's matrix turns
    // h k l into h' k' l', and C centring asks for h'+k' even.
    const IntMatrix3& M = b.m.matrices_setting[s];
    int allowed = 0;
    for (int j = 1; j <= b.m.nb_raies_calc; ++j) {
      const raie_calc& x = b.m.raies_calc[j];
      const int hp = M(1, 1) * x.h + M(1, 2) * x.k + M(1, 3) * x.l;
      const int kp = M(2, 1) * x.h + M(2, 2) * x.k + M(2, 3) * x.l;
      // Comparing the remainder with 0 also holds for negative sums, where C++ gives -1 for an odd
      // value; a test against 1 would miss those.
      allowed += (hp + kp) % 2 == 0 ? 1 : 0;
    }
    EXPECT_EQ(c.calc, allowed) << kSettingNames[s - 1];
  }
  EXPECT_STREQ(kSettingNames[0], "abc");
  EXPECT_STREQ(kSettingNames[5], "-cba");
  // Setting abc on the first group's list allows what the group's own list holds.
  const int32_t p2221 = r[1].calc;
  // This call replaces the P222 list in the model, so it has to come after the loop above, which
  // still reads that list.
  ASSERT_TRUE(b.list_for("P2221"));
  EXPECT_EQ(p2221, b.m.nb_raies_calc);
}

// One hand-made list with its peaks and what the scan must report. A pair is counted up to and
// including the distance t, but checked, and so part of sigma, only when it is closer than t. When
// count is 0 the first pair is not looked at, and its indices are fillers.
struct PairCase {
  const char* name;
  std::vector<ScanBench::Line> list;
  std::vector<reel> peaks;
  reel t;
  int32_t count, checked;
  double sigma;
  int first_h, first_k, first_l;  // h k l of the first pair
};

// Values exact in binary, since the pairs keep 2-theta in single precision.
TEST(SpaceGroupScan, PairingEdgeCases) {
  // In the second case 30.75 lies exactly 0.25 from 30.5, so it is paired but adds nothing to
  // sigma; 40.375 lies 0.125 from 40.25 and gives 0.125 squared = 0.015625. In the third case
  // 30.25 is 0.25 from both lines, the earlier one wins, and sigma is 0.25 squared = 0.0625.
  const PairCase cases[] = {
      {"peak exactly at t: paired, not checked", {{1, 0, 0, 30.5}}, {30.75}, 0.25, 1, 0, 0, 1, 0, 0},
      {"inside t: checked", {{1, 0, 0, 30.5}, {0, 1, 0, 40.25}}, {30.75, 40.375}, 0.25, 2, 1, 0.015625, 1, 0, 0},
      {"equal distances: first in list order", {{1, 0, 0, 30.0}, {0, 1, 0, 30.5}}, {30.25}, 0.5, 1, 1, 0.0625, 1, 0, 0},
      {"equal angles: first in list order", {{0, 0, 1, 31.0}, {1, 1, 0, 31.0}}, {31.125}, 0.25, 1, 1, 0.015625, 0, 0, 1},
      {"beyond t: no pair", {{1, 0, 0, 30.5}}, {30.875}, 0.25, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScanBench b("TRIC");
    b.hand_list(c.list);
    b.peaks(c.peaks);
    // P1 sets no conditions on the indices, so the outcome depends on the distances alone, and the
    // Given mode of options() leaves the hand-made list in use.
    SpaceGroupScan scan(b.m, b.io, options(c.t, 0));
    ScanObserver none;
    std::vector<reel> buffer;
    std::vector<ScanRecord> out;
    scan.run({"P1"}, pics_observes(b.m, buffer), none, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].count, c.count);
    EXPECT_EQ(out[0].checked, c.checked);
    // An exact comparison of floating point values is possible because the angles and their
    // squared differences are binary fractions.
    EXPECT_EQ(out[0].sigma, c.sigma);
    // Besides the record, the scan leaves the pairs of the group it tested in the model, numbered
    // from 1, with the chosen peak line on the last of them.
    EXPECT_EQ(b.m.nb_indexees, c.count);
    if (c.count > 0) {
      EXPECT_EQ(b.m.ind_h[1], c.first_h);
      EXPECT_EQ(b.m.ind_k[1], c.first_k);
      EXPECT_EQ(b.m.ind_l[1], c.first_l);
      EXPECT_EQ(b.m.ind_obs[1], static_cast<single>(c.peaks[0]));
      EXPECT_EQ(b.m.ind_obs_corr[1], static_cast<single>(c.peaks[0]));
      EXPECT_EQ(b.m.ligne_pic_choisie, c.count);
    }
  }
}

// With two peaks no group can reach a count of 3. The scan still completes, reports the first
// group's count of 2 and goes on counting what it tested, though it keeps no record.
TEST(SpaceGroupScan, MinimumCountAboveEveryCountKeepsNothing) {
  ScanBench b("ORTH");
  b.cell(5.1, 6.3, 7.7);
  ASSERT_TRUE(b.list_for("P222"));
  b.peaks({b.theta_of(1, 1, 0), b.theta_of(0, 0, 2)});
  ScanOutcome outcome;
  const auto r = scan_records(b, b.groups(), options(0.05, 3), &outcome);
  EXPECT_TRUE(r.empty());
  EXPECT_EQ(outcome.end, ScanEnd::Completed);
  EXPECT_EQ(outcome.first_count, 2);
  EXPECT_GT(outcome.tested, 59);
}

// Logs what the scan asks of its caller and gives prepared answers. With stop_at left at 0 it
// never asks for a stop, since the poll counter is raised before it is compared and so starts at
// 1; with stop_at = 2 the second poll answers yes.
class CountingObserver : public ScanObserver {
 public:
  int polls = 0, limits = 0, stop_at = 0;
  bool go_on = true;
  std::vector<std::string> groups;
  bool stop_requested() override { return ++polls == stop_at; }
  void group_under_test(int32_t, const std::string& e) override { groups.push_back(e); }
  bool continue_after_pair_limit() override {
    ++limits;
    return go_on;
  }
};

// The 1200 peaks each sit exactly on their own line, and the lines are 0.0625 apart, far more than
// the tolerance of 0.01, so without a limit the count would be 1200.
TEST(SpaceGroupScan, PassOneStopsAt999PairsAndAsksTheCaller) {
  ScanBench b("TRIC");
  std::vector<ScanBench::Line> list;
  std::vector<reel> peaks;
  for (int j = 0; j < 1200; ++j) {
    list.push_back({j + 1, 0, 0, 10 + 0.0625 * j});
    peaks.push_back(10 + 0.0625 * j);
  }
  b.hand_list(list);
  for (bool go_on : {true, false}) {
    SpaceGroupScan scan(b.m, b.io, options(0.01, 0));
    CountingObserver obs;
    obs.go_on = go_on;
    std::vector<ScanRecord> out;
    const ScanOutcome r = scan.run({"P1", "P-1"}, peaks, obs, out);
    if (go_on) {
      EXPECT_EQ(r.end, ScanEnd::Completed);
      // The question is asked once per group: going on keeps a record of 999 pairs for both P1 and
      // P-1.
      EXPECT_EQ(obs.limits, 2);
      ASSERT_EQ(out.size(), 2u);
      EXPECT_EQ(out[0].count, 999);
      EXPECT_EQ(out[0].checked, 999);
    } else {
      // A refusal ends the whole run at the first group, and the group that met the limit gets no
      // record, although its 999 pairs stay in the model.
      EXPECT_EQ(r.end, ScanEnd::PairLimitEnd);
      EXPECT_EQ(obs.limits, 1);
      EXPECT_TRUE(out.empty());
    }
    EXPECT_EQ(b.m.nb_indexees, 999);
  }
  // The candidate sort's count has no limit.
  EXPECT_EQ(compte_appariements(b.m, peaks, 0.01), 1200);
}

// The second poll comes before P-1 is announced, so the observer has seen P1 alone and the record
// P1 produced is kept.
TEST(SpaceGroupScan, StopIsPolledOncePerGroupBeforeItIsTested) {
  ScanBench b("TRIC");
  b.hand_list({{1, 0, 0, 30.5}});
  b.peaks({30.5});
  SpaceGroupScan scan(b.m, b.io, options(0.1, 0));
  CountingObserver obs;
  obs.stop_at = 2;
  std::vector<reel> buffer;
  std::vector<ScanRecord> out;
  const ScanOutcome r = scan.run({"P1", "P-1"}, pics_observes(b.m, buffer), obs, out);
  EXPECT_EQ(r.end, ScanEnd::Stopped);
  EXPECT_EQ(obs.polls, 2);
  EXPECT_EQ(obs.groups, std::vector<std::string>{"P1"});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].entry, "P1");
}

TEST(SpaceGroupScan, TriclinicP1CanBeSkippedAndTooFineEndsBeforeAnyRecord) {
  ScanBench b("TRIC");
  b.hand_list({{1, 0, 0, 30.5}, {0, 1, 0, 35.5}});
  // The peak at 50 is near neither line, so any group reaches a count of 2 at most.
  b.peaks({30.5, 35.5, 50});
  ScanOptions o = options(0.1, 0);
  o.skip_triclinic_p1 = true;
  auto r = scan_records(b, {"P1", "P-1"}, o);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].entry, "P-1");
  // The first group actually tested is P-1, as P1 is skipped; its count of 2 falls below 3, and
  // the run ends as too fine before a record is written.
  o.first_count_min = 3;
  ScanOutcome outcome;
  r = scan_records(b, {"P1", "P-1"}, o, &outcome);
  EXPECT_EQ(outcome.end, ScanEnd::TooFine);
  EXPECT_EQ(outcome.first_count, 2);
  EXPECT_TRUE(r.empty());
}

// A table of the test's own: an 8-character symbol and a group whose condition does not read.
TEST(SpaceGroupScan, UnreadableConditionsSkipTheGroupWithOneMessageOrEndTheRun) {
  ScratchDir dir;
  dir.write("tetr.pos",
            "\r\nP4\r\n0\r\n\r\nP4BAD\r\n1\r\nH=0 XN2\r\n\r\nI41/AMDX\r\n1\r\nH=0 K=0 LN4\r\n");
  // The bench takes its table directory from its second argument, so the tetragonal groups come
  // from the file just written and not from the project's data.
  ScanBench b("TETR", dir.str());
  b.hand_list({{1, 0, 0, 20.5}, {0, 0, 2, 22.5}, {1, 1, 0, 30.5}});
  b.peaks({20.5, 30.5});
  const std::vector<std::string> groups = b.groups();
  ASSERT_EQ(groups, (std::vector<std::string>{"P4", "P4BAD", "I41/AMDX"}));
  {
    // One scan object serves both passes, because the point is that the message for P4BAD appears
    // once even though the group is skipped in each pass.
    SpaceGroupScan scan(b.m, b.io, options(0.1, 0));
    ScanObserver none;
    std::vector<reel> buffer;
    for (int cell = 0; cell < 2; ++cell) {
      std::vector<ScanRecord> out;
      EXPECT_EQ(scan.run(groups, pics_observes(b.m, buffer), none, out).end, ScanEnd::Completed);
      ASSERT_EQ(out.size(), 2u);
      EXPECT_EQ(out[1].entry, "I41/AMDX");
      EXPECT_EQ(out[1].calc, 1);  // 110 only: 100 by the lattice, 002 by the condition
    }
    EXPECT_EQ(b.io.errors(), std::vector<std::string>{"Unknown condition: XN2"});
  }
  // With EndRun the same table stops the run at P4BAD: the record of P4, tested before it, stays,
  // and I41/AMDX is not reached.
  ScanOptions o = options(0.1, 0);
  o.bad_conditions = BadConditions::EndRun;
  ScanOutcome outcome;
  const auto r = scan_records(b, groups, o, &outcome);
  EXPECT_EQ(outcome.end, ScanEnd::ConditionsError);
  EXPECT_EQ(r.size(), 1u);
}

// On the first group's list a cubic record counts when any permutation of its
// indices is allowed: every group then allows as many records as its own list holds.
TEST(SpaceGroupScan, CubicRecordsOnTheFirstGroupsListCountByPermutationClass) {
  ScanBench b("CUBI");
  b.cell(7.3, 7.3, 7.3);
  const std::vector<std::string> groups = b.groups();
  ASSERT_TRUE(b.list_for(groups.front()));
  // The scan uses the Given mode, so the first group's list made just above serves for each
  // group's count.
  const auto r = scan_records(b, groups, options(0.1, 0));
  ASSERT_EQ(r.size(), groups.size());
  for (const ScanRecord& x : r) {
    // A second bench builds the group's own list, which leaves the model used by the scan
    // untouched.
    ScanBench own("CUBI");
    own.cell(7.3, 7.3, 7.3);
    ASSERT_TRUE(own.list_for(x.entry));
    EXPECT_EQ(x.calc, own.m.nb_raies_calc) << x.entry;
  }
}

// ---- The scan against the plain reference on random cells and peaks ----

Cell random_cell(const std::string& sys, std::mt19937& rng) {
  // Lengths are drawn first and then tied together as the system demands; the angles stay at 90
  // unless the system changes them. The comma expressions below keep several assignments under one
  // if.
  std::uniform_real_distribution<reel> len(3.5, 9.0), mono(95, 118), tri(78, 112), rho(55, 100);
  Cell c;
  reel a = len(rng), b = len(rng), cc = len(rng);
  reel al = 90, be = 90, ga = 90;
  if (sys == "CUBI") b = cc = a;
  if (sys == "TETR") b = a;
  if (sys == "HEXA") b = a, ga = 120;
  if (sys == "RHOM") b = cc = a, al = be = ga = rho(rng);
  if (sys == "MONO") be = mono(rng);
  if (sys == "TRIC") al = tri(rng), be = tri(rng), ga = tri(rng);
  const reel v[6] = {a, b, cc, al, be, ga};
  for (int i = 1; i <= 6; ++i) c[i] = v[i - 1];
  return c;
}

// Compares what a scan leaves in the model, beyond its records: forbidden flags, pairs, group,
// lattice, conditions and setting. A failed ASSERT leaves this function but not the test that
// called it.
void expect_same_state(const Model& a, const Model& b) {
  ASSERT_EQ(a.nb_raies_calc, b.nb_raies_calc);
  for (int j = 1; j <= a.nb_raies_calc; ++j) {
    ASSERT_EQ(a.raies_calc[j].interdite, b.raies_calc[j].interdite) << j;
    ASSERT_EQ(a.raies_calc[j].h, b.raies_calc[j].h) << j;
  }
  ASSERT_EQ(a.nb_indexees, b.nb_indexees);
  for (int n = 1; n <= a.nb_indexees; ++n) {
    EXPECT_EQ(a.ind_h[n], b.ind_h[n]);
    EXPECT_EQ(a.ind_k[n], b.ind_k[n]);
    EXPECT_EQ(a.ind_l[n], b.ind_l[n]);
    EXPECT_EQ(a.ind_obs[n], b.ind_obs[n]);
    EXPECT_EQ(a.ind_obs_corr[n], b.ind_obs_corr[n]);
    EXPECT_EQ(a.ind_calc[n], b.ind_calc[n]);
  }
  EXPECT_EQ(a.ligne_pic_choisie, b.ligne_pic_choisie);
  EXPECT_EQ(a.groupe_espace, b.groupe_espace);
  EXPECT_EQ(a.reseau, b.reseau);
  EXPECT_EQ(a.nb_cond, b.nb_cond);
  EXPECT_EQ(a.matrice_setting, b.matrice_setting);
}

// Model a belongs to the scan and model b to the reference, so neither sees the other's traces.
// The fixed seed makes a failing case repeatable.
TEST(SpaceGroupScan, MatchesThePlainScanOnRandomCellsAndPeaks) {
  std::mt19937 rng(20240517);
  const char* systems[] = {"CUBI", "TETR", "ORTH", "HEXA", "RHOM", "MONO", "TRIC"};
  const reel tolerances[] = {0.03, 0.08, 0.125, 0.2, 0.25};
  int compared = 0;
  for (int c = 0; c < 28; ++c) {
    const std::string sys = systems[c % 7];
    SCOPED_TRACE(sys + " case " + std::to_string(c));
    ScanOptions o;
    o.tolerance = tolerances[rng() % 5];
    // The mode changes after each round of seven systems, so over 28 cases each system runs twice
    // with a given list and twice with a list per group.
    o.list = (c / 7) % 2 == 0 ? ScanList::Given : ScanList::PerGroup;
    o.skip_triclinic_p1 = rng() % 2 == 0;
    ScanBench a(sys), b(sys);
    a.m.theta2_max_initial = b.m.theta2_max_initial = 35 + static_cast<int>(rng() % 25);
    const Cell base = random_cell(sys, rng);
    const std::vector<std::string> groups = a.groups();

    // Peaks: lines of the first group's list moved a little, some exactly t
    // away, some half-way between two lines, some anywhere.
    a.m.maille = base;
    ASSERT_TRUE(a.list_for(groups.front()));
    std::vector<reel> peaks;
    std::uniform_real_distribution<reel> noise(-0.3, 0.3), anywhere(5, a.m.theta2_max_initial);
    const int n = a.m.nb_raies_calc;
    // With fewer than two lines no peak is made; the guard also keeps the remainder below from
    // dividing by zero on an empty list.
    for (int i = 0; i < 40 && n > 1; ++i) {
      const int j = 1 + static_cast<int>(rng() % static_cast<unsigned>(n));
      const reel th = a.m.raies_calc[j].theta2;
      switch (rng() % 5) {
        case 0: peaks.push_back(th + o.tolerance); break;
        case 1: peaks.push_back(j < n ? (th + a.m.raies_calc[j + 1].theta2) / 2 : th); break;
        case 2: peaks.push_back(anywhere(rng)); break;
        default: peaks.push_back(th + noise(rng) * o.tolerance); break;
      }
    }
    // The range runs from 0 to one more than the number of peaks, so some cases ask for a count
    // that cannot be reached. Adding 2 also keeps the divisor above zero when there are no peaks.
    o.min_count = static_cast<int32_t>(rng() % (peaks.size() + 2));
    a.peaks(peaks);
    b.peaks(peaks);

    // The scan object outlives the three cells below, so anything it keeps from one run to the
    // next must still give correct results once the cell has moved.
    SpaceGroupScan scan(a.m, a.io, o);
    ScanObserver none;
    for (int cell = 0; cell < 3; ++cell) {
      Cell x = base;
      for (int i = 1; i <= 3; ++i) x[i] += 0.002 * cell * i;
      // The step above lengthens the axes unequally, by 0.002, 0.004 and 0.006 on the second pass,
      // so the equal axes of the system have to be restored.
      if (sys == "CUBI" || sys == "RHOM") x[2] = x[3] = x[1];
      if (sys == "TETR" || sys == "HEXA") x[2] = x[1];
      a.m.maille = b.m.maille = x;
      // A given list belongs to the old cell and must be rebuilt in both models before each run.
      if (o.list == ScanList::Given) {
        ASSERT_TRUE(a.list_for(groups.front()));
        ASSERT_TRUE(b.list_for(groups.front()));
      }
      std::vector<ScanRecord> out;
      const ScanOutcome got = scan.run(groups, peaks, none, out);
      const ReferenceOutcome want = reference_scan(b.m, b.io, groups, peaks, o);
      EXPECT_EQ(got.end, want.outcome.end);
      EXPECT_EQ(got.first_count, want.outcome.first_count);
      EXPECT_EQ(got.tested, want.outcome.tested);
      ASSERT_EQ(out.size(), want.records.size());
      for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i], want.records[i]) << i << " " << out[i].entry << " setting " << out[i].setting;
        ++compared;
      }
      expect_same_state(a.m, b.m);
    }
  }
  // Guards against the test passing because hardly any records were produced and compared.
  EXPECT_GT(compared, 1000);
}

TEST(SpaceGroupScan, CandidateSortCountsPeaksOnThePrimitiveGroupsList) {
  ScanBench b("CUBI");
  solution s;
  s.maille[1] = s.maille[2] = s.maille[3] = 4;
  s.maille[4] = s.maille[5] = s.maille[6] = 90;
  s.systeme = "CUBI";
  b.cell(4, 4, 4);
  ASSERT_TRUE(b.list_for("P23"));
  // The first peak lies 0.01 from 100, inside the tolerance of 0.05, and the second exactly on
  // 110. The third is about half a degree below 210, near 51.0, so it stays unpaired and the count
  // is 2 of 3.
  b.peaks({b.theta_of_class(1, 0, 0) + 0.01, b.theta_of_class(1, 1, 0), 50.5});
  const CompteAppariement c = critere_zelkwin(b.m, b.io, s, 0.05);
  EXPECT_EQ(c.compte, 2);
  EXPECT_EQ(c.calc, 6);
  EXPECT_EQ(b.m.groupe_espace, "P23");
}

}  // namespace
