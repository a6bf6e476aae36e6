#include <gtest/gtest.h>

#include <algorithm>

#include "core/best_solution.h"
#include "core/best_space_group.h"
#include "core/text.h"
#include "tests/scan/scan_support.h"
#include "tests/support/scratch_dir.h"

namespace {

// The figures appear both in the display text and in the decoded solution, so the two halves
// agree. The text takes 4 + 4 + 8 + 6 x 9 = 70 columns and is padded to the 72 that the result
// prefix relies on.
Candidate candidate(int nb, const Cell& c, int i20 = 12, reel fom = 20) {
  solution s;
  s.nb = nb;
  s.i20 = i20;
  s.fom = fom;
  s.maille = c;
  std::string line = format_int(nb, 4) + format_int(i20, 4) + format_real(fom, 8, 2);
  for (int i = 1; i <= 6; ++i) line += format_real(c[i], 9, 4);
  return Candidate{pad_right(line, 72), s};
}

// The I/I20 range from 0 to 20 lets all candidates used here through, and a min_count of 0 sets no
// floor on the pairs of a result.
BestSolutionSettings settings(int32_t min_count = 0) {
  BestSolutionSettings s;
  s.filters.i20_min = 0;
  s.filters.i20_max = 20;
  s.tolerance = 0.05;
  s.min_count = min_count;
  return s;
}

class Recorder : public BestSolutionObserver {
 public:
  std::vector<int32_t> accepted;
  std::vector<std::string> lines;
  int polls = 0, stop_at = 0;
  bool stop_requested() override { return ++polls == stop_at; }
  void candidate_accepted(int32_t n, const std::vector<std::string>&) override { accepted.push_back(n); }
  void result_line(const std::string& l) override { lines.push_back(l); }
};

const Cell kKnown = cell_of(5.4321, 7.1234, 9.8765);

bool any_line_with(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST(BestSolution, FiltersIdenticalCellsLengthsAndIntensityLimits) {
  struct Case {
    const char* name;
    bool repeat;
    reel param_max;
    int32_t i20_min;
    std::vector<int32_t> accepted;
  };
  const Case cases[] = {
      {"identical cell and a length of 95 refused", false, 90, 0, {1}},
      {"identical cells repeated", true, 90, 0, {1, 2}},
      {"a length equal to the maximum passes", false, 95, 0, {1, 3}},
      {"I/I20 below the range", false, 90, 13, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pattern p;
    // The second cell differs from the first by 0.0004 in each length, close enough to count as
    // identical. The third differs by its first length, 95, so only the length limit can refuse
    // it.
    const std::vector<Candidate> list = {candidate(1, kKnown), candidate(2, cell_of(5.4325, 7.1230, 9.8769)),
                                         candidate(3, cell_of(95, 7.1234, 9.8765))};
    BestSolutionSettings s = settings();
    s.filters.repeat_identical = c.repeat;
    s.filters.param_max = c.param_max;
    s.filters.i20_min = c.i20_min;
    Recorder r;
    const BestSolutionRun run = test_meilleure_solution(p.m, p.io, list, s, r);
    EXPECT_EQ(run.end, BestSolutionEnd::Completed);
    // All candidates have an I/I20 of 12, so a lower limit of 13 leaves none. A maximum of 95
    // accepts the length 95, so that bound is inclusive.
    EXPECT_EQ(r.accepted, c.accepted);
    EXPECT_EQ(r.lines, run.lines);
  }
  EXPECT_EQ(limite_i20_imposee(12), std::optional<int32_t>(12));
  EXPECT_FALSE(limite_i20_imposee(20).has_value());
}

TEST(BestSolution, SystemFilterLeavesARejectedCandidateOutOfTheCurrentCell) {
  Pattern p;
  const Cell before = p.m.maille;
  BestSolutionSettings s = settings();
  s.filters.systems = {false, false, false, true, false, false, false, false};  // Orthorhombic only
  Recorder r;
  // Three equal lengths make a cubic cell, which the orthorhombic filter refuses. The current and
  // starting cells must both be unchanged, so the filter has to decide before the candidate is
  // stored.
  const BestSolutionRun run = test_meilleure_solution(p.m, p.io, std::vector<Candidate>{candidate(1, cell_of(6, 6, 6))}, s, r);
  EXPECT_EQ(run.accepted, 0);
  EXPECT_EQ(p.m.maille, before);
  EXPECT_EQ(p.m.maille_depart, Cell{});
  EXPECT_EQ(run.lines.back(), kNoSolution);

  const std::vector<Candidate> two = {candidate(1, cell_of(6, 6, 6)), candidate(2, kKnown)};
  const BestSolutionRun run2 = test_meilleure_solution(p.m, p.io, two, s, r);
  // Candidates are numbered by their place in the list, counting the refused ones, hence 2 for the
  // only one accepted.
  EXPECT_EQ(run2.last_accepted, 2);
  EXPECT_EQ(p.m.maille_depart, kKnown);
  ASSERT_GT(run2.nb_result_lines(), 0);
  for (const auto& t : run2.texts) {
    EXPECT_EQ(t.candidate, 2);
    EXPECT_EQ(copy_chars(t.prefix, 74, 4), "ORTH");
  }
}

TEST(BestSolution, ResultLinesContinuationsAndSummary) {
  Pattern p;
  Recorder r;
  // The same cell twice: every best result has a twin from the second candidate.
  const std::vector<Candidate> list = {candidate(1, kKnown), candidate(2, kKnown)};
  BestSolutionSettings s = settings(10);
  s.filters.repeat_identical = true;
  const BestSolutionRun run = test_meilleure_solution(p.m, p.io, list, s, r);
  ASSERT_EQ(run.end, BestSolutionEnd::Completed);
  EXPECT_EQ(run.lines.front(), kEnteteResultats);
  ASSERT_GT(run.nb_result_lines(), 6);
  // Counting from 1 lets i index run.lines directly past the header, while records and texts need
  // i - 1. The opener uses the same count and is compared with i unchanged.
  for (int i = 1; i <= run.nb_result_lines(); ++i) {
    const ScanRecord& rec = run.records[static_cast<std::size_t>(i - 1)];
    const std::string& line = run.lines[static_cast<std::size_t>(i)];
    const bool opens = rec.opener == i;
    const std::string& cand = list[static_cast<std::size_t>(run.texts[static_cast<std::size_t>(i - 1)].candidate - 1)].line;
    EXPECT_EQ(copy_chars(line, 1, 72), opens ? cand : std::string(72, ' '));
    EXPECT_EQ(copy_chars(line, 80, 9), opens ? champ_groupe(rec.entry) : std::string(9, ' '));
    EXPECT_EQ(trim(copy_chars(line, 89, 9)), kSettingNames[rec.setting - 1]);
  }
  // The summary: a blank line, the title, then the best lines with their group's first line in front.
  const std::size_t end = static_cast<std::size_t>(run.nb_result_lines()) + 1;
  EXPECT_EQ(run.lines[end], " ");
  EXPECT_EQ(run.lines[end + 1], kBestSolutions);
  const auto best = meilleurs_resultats(run.records, ScanRanking::CountThenCalc);
  ASSERT_EQ(run.lines.size(), end + 2 + best.size());
  for (std::size_t k = 0; k < best.size(); ++k) {
    const std::string& line = run.lines[end + 2 + k];
    const ScanRecord& rec = run.records[best[k]];
    // The cell, system and group come from the opener's line, and columns 89 onwards from the best
    // line itself. best[k] counts from 0, so its line is at best[k] + 1.
    EXPECT_EQ(line.substr(0, 88), run.lines[static_cast<std::size_t>(rec.opener)].substr(0, 88));
    EXPECT_EQ(line.substr(88), run.lines[best[k] + 1].substr(88));
  }
  // Both candidates are the same cell, so the best list is two equal halves, the first from
  // candidate 1 and the second from candidate 2. The lines differ only within the candidate text,
  // hence the comparison from column 73.
  ASSERT_EQ(best.size() % 2, 0u);
  const std::size_t half = best.size() / 2;
  EXPECT_EQ(run.texts[best[0]].candidate, 1);
  EXPECT_EQ(run.texts[best[half]].candidate, 2);
  EXPECT_EQ(run.lines[end + 2].substr(72), run.lines[end + 2 + half].substr(72));
}

TEST(BestSolution, ATriclinicCandidateNeverGivesP1) {
  Pattern p;
  Recorder r;
  const BestSolutionRun run =
      test_meilleure_solution(p.m, p.io, std::vector<Candidate>{candidate(1, cell_of(5.43, 7.12, 9.87, 88, 93, 97), 0)}, settings(), r);
  ASSERT_EQ(run.end, BestSolutionEnd::Completed);
  ASSERT_EQ(p.m.systeme, "TRIC");
  // With no result line the loop below would check nothing, so at least one is required.
  ASSERT_GE(run.nb_result_lines(), 1);
  for (const auto& rec : run.records) EXPECT_NE(rec.entry, "P1");
}

TEST(BestSolution, StopTooFineParametersErrorAndUnbuildableLists) {
  {
    SCOPED_TRACE("stopped at the third group");
    Pattern p;
    Recorder r;
    r.stop_at = 3;
    const BestSolutionRun run = test_meilleure_solution(p.m, p.io, std::vector<Candidate>{candidate(1, kKnown)}, settings(), r);
    EXPECT_EQ(run.end, BestSolutionEnd::Stopped);
    EXPECT_EQ(run.lines.back(), kStoppedByUser);
    // A stop ends the output with its message; the summary title must not appear, even if earlier
    // groups gave results.
    EXPECT_FALSE(any_line_with(run.lines, kBestSolutions));
    EXPECT_FALSE(p.io.busy);
  }
  {
    SCOPED_TRACE("I/I20 above what the first group indexes");
    Pattern p;
    Recorder r;
    // The candidate claims 20 indexed lines but the first group pairs only 12, which the message
    // shows as 12/20. The run ends there, with the header as its only line.
    const BestSolutionRun run = test_meilleure_solution(p.m, p.io, std::vector<Candidate>{candidate(1, kKnown, 20)}, settings(), r);
    EXPECT_EQ(run.end, BestSolutionEnd::TooFine);
    EXPECT_EQ(p.io.errors(), std::vector<std::string>{"The angular tolerance has been set too fine (12/20)"});
    EXPECT_EQ(run.lines.size(), 1u);
  }
  {
    SCOPED_TRACE("a line that does not read ends the candidates, the summary follows");
    Pattern p;
    Recorder r;
    // The empty optional stands for a line that could not be decoded. The third candidate would be
    // acceptable, so its absence from the accepted list shows that reading ended at the second.
    std::vector<Candidate> list = {candidate(1, kKnown), Candidate{"garbage", std::nullopt}, candidate(3, kKnown)};
    const BestSolutionRun run = test_meilleure_solution(p.m, p.io, list, settings(), r);
    EXPECT_EQ(run.end, BestSolutionEnd::Completed);
    EXPECT_EQ(r.accepted, std::vector<int32_t>{1});
    EXPECT_EQ(p.io.errors(), std::vector<std::string>{"Parameters error"});
    // The index comes to n + 2: header, n results, blank line, title.
    EXPECT_EQ(run.lines[static_cast<std::size_t>(run.nb_result_lines()) + 2 - 1 + 1], kBestSolutions);
  }
  {
    SCOPED_TRACE("cells whose lists cannot be built are skipped, with one message");
    Pattern p;
    Recorder r;
    // The two large cells differ from each other, so the second is skipped for its own list and
    // not as a repeat of the first.
    std::vector<Candidate> list = {candidate(1, cell_of(80, 81, 82)), candidate(2, cell_of(82, 83, 84)), candidate(3, kKnown)};
    const BestSolutionRun run = test_meilleure_solution(p.m, p.io, list, settings(), r);
    EXPECT_EQ(run.end, BestSolutionEnd::Completed);
    EXPECT_EQ(run.skipped, 2);
    EXPECT_EQ(p.io.errors(), std::vector<std::string>{"Too many calculated reflections. Decrease the theta range"});
    ASSERT_FALSE(run.texts.empty());
    EXPECT_EQ(run.texts.front().candidate, 3);
  }
}

TEST(BestSpaceGroup, CubicMemoNamesTheIGroup) {
  ScanBench b("CUBI");
  b.cell(4, 4, 4);
  ASSERT_TRUE(b.list_for("P23"));
  // The three peaks all have an even index sum, so P23 and I23 both index them. I23 is preferred
  // because its list has fewer calculated lines.
  b.peaks({b.theta_of_class(1, 1, 0), b.theta_of_class(2, 0, 0), b.theta_of_class(2, 1, 1)});
  ResultListObserver none;
  const BestGroupRun run = test_meilleur_groupe(b.m, b.io, {"P23", "I23"}, 0.1, 3, 0, none);
  ASSERT_EQ(run.end, BestGroupEnd::Completed);
  ASSERT_EQ(run.lines.size(), 5u);
  EXPECT_EQ(run.lines[0], entete_memo_groupes("CUBI"));
  EXPECT_EQ(run.lines[3], kBestGroups);
  EXPECT_EQ(run.lines[4], run.lines[2]);
  EXPECT_EQ(run.lines[4].substr(0, 9), "I23      ");
  EXPECT_EQ(b.m.groupe_espace, "I23");
  EXPECT_EQ(b.m.nb_raies_calc, 3);  // the last group's own list again

  ScanBench c("CUBI");
  c.cell(4, 4, 4);
  ASSERT_TRUE(c.list_for("P23"));
  c.peaks({c.theta_of_class(1, 1, 0)});
  // A single peak gives one pair at most, below the minimum of 2, so neither group is kept and the
  // run ends with the no-solution message and a beep.
  const BestGroupRun none_kept = test_meilleur_groupe(c.m, c.io, {"P23", "I23"}, 0.1, 2, 0, none);
  EXPECT_EQ(none_kept.lines, (std::vector<std::string>{entete_memo_groupes("CUBI"), kNoSolution}));
  EXPECT_EQ(c.io.beeps, 1);
  // The last two numbers are the minimum for keeping a group and the minimum for the first group's
  // pairs. Here the first is 0 and the second 2, so one pair ends the run as too fine.
  const BestGroupRun fine = test_meilleur_groupe(c.m, c.io, {"P23", "I23"}, 0.1, 0, 2, none);
  EXPECT_EQ(fine.end, BestGroupEnd::TooFine);
  EXPECT_EQ(c.io.errors().back(), "The angular tolerance has been set too fine");
}

TEST(BestSpaceGroup, UnreadableConditionsEndTheRun) {
  ScratchDir dir;
  // Each entry gives the group name, its number of conditions and then the conditions. P4 reads
  // without trouble and P4BAD fails on XN2, so the error comes after a group that was already
  // scanned.
  dir.write("tetr.pos", "\r\nP4\r\n0\r\n\r\nP4BAD\r\n1\r\nH=0 XN2\r\n");
  ScanBench b("TETR", dir.str());
  b.cell(4, 4, 6);
  ASSERT_TRUE(b.list_for("P4"));
  // The peak sits exactly on the first calculated line of P4, which gives that group a result
  // before the error.
  b.peaks({b.m.raies_calc[1].theta2});
  ResultListObserver none;
  const BestGroupRun run = test_meilleur_groupe(b.m, b.io, b.groups(), 0.1, 0, 0, none);
  EXPECT_EQ(run.end, BestGroupEnd::ConditionsError);
  EXPECT_EQ(b.io.errors(), (std::vector<std::string>{"Unknown condition: XN2", "Conditions decoding error"}));
  // The header and the P4 line stay in the output, with no title or best group after them.
  EXPECT_EQ(run.lines.size(), 2u);
}

}  // namespace
