/*
 * Checks how scan result lines are read back into a table, sorted by three keys and written out
 * again as text. The helpers build lines with the same functions that format real results, so
 * expectations compare whole lines. The order of calls matters: lit_table_tri fills the table from
 * the lines, then trie_resultats sorts and rewrites the lines. The last tests cover the hand-off
 * of lines to the sort and the report file.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/result_lines.h"
#include "core/result_sort.h"
#include "core/startup.h"
#include "core/text.h"
#include "platform/scripted_ports.h"
#include "tests/support/scratch_dir.h"

namespace {

// The candidate number fills the first four columns, and the padding brings the line to the width
// at which the system and group are appended.
std::string candidate_line(int nb, std::size_t length = 72) { return pad_right(format_int(nb, 4) + "  18   25.60", length); }

// A result before formatting. With opens false the line is written as a later setting of the same
// group, with its prefix blanked.
struct Result {
  int nb;
  const char* system;
  const char* group;
  int setting;
  double sigma;
  int checked, calc;
  bool opens = true;
  std::size_t length = 72;
};

std::string line_of(const Result& r) {
  ScanRecord rec;
  rec.entry = r.group;
  rec.setting = r.setting;
  rec.sigma = r.sigma;
  rec.checked = r.checked;
  rec.calc = r.calc;
  return ligne_resultat(prefixe_resultat(candidate_line(r.nb, r.length), r.system, r.group), suite_resultat(r.system, rec),
                        r.opens);
}

ResultSort sort_of(const std::vector<Result>& results) {
  ResultSort s;
  s.lines.push_back(kEnteteResultats);
  for (const auto& r : results) s.lines.push_back(line_of(r));
  s.nb_lignes_tri = static_cast<int32_t>(results.size());
  return s;
}

const std::array<std::string, 3> kDefaultKeys = {"Checked", "Calc.", "Sigma"};
// True sorts a key in descending order, false in ascending order.
const std::array<bool, 3> kDefaultDirections = {true, false, false};

// Checked 12 comes first: results 3 and 4 share Calc 40 and sigma puts 4 ahead, then comes 2 with
// Calc 60. Results 5 and 1 tie at 10 and 50, and sigma 0.1 goes before 0.3.
TEST(ResultSort, DefaultKeysDescendingCheckedThenAscendingCalcThenSigma) {
  const std::vector<Result> r = {{1, "MONO", "P2", 1, 0.3, 10, 50},  {2, "MONO", "P2", 1, 0.1, 12, 60},
                                 {3, "MONO", "P2", 1, 0.2, 12, 40},  {4, "MONO", "P2", 1, 0.05, 12, 40},
                                 {5, "MONO", "P2", 1, 0.1, 10, 50}};
  ResultSort s = sort_of(r);
  ScriptedPorts io;
  ASSERT_TRUE(lit_table_tri(io, s));
  std::vector<int32_t> progress;
  ASSERT_TRUE(trie_resultats(io, s, kDefaultKeys, kDefaultDirections, [&](int32_t p) { progress.push_back(p); }));
  const std::vector<std::string> want = {kEnteteResultats, line_of(r[3]), line_of(r[2]), line_of(r[1]), line_of(r[4]),
                                         line_of(r[0])};
  EXPECT_EQ(s.lines, want);
  EXPECT_EQ(progress.size(), 3u * 4u);  // after each outer step of the three stages
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_FALSE(io.busy);

  // Sigma first, ascending: equal Checked and Calc no longer decide.
  ASSERT_TRUE(lit_table_tri(io, s));
  // The table was read again from the lines as the first sort left them, so the new order starts
  // from there and not from the original one.
  ASSERT_TRUE(trie_resultats(io, s, {"Sigma", "Checked", "Calc."}, {false, true, false}));
  EXPECT_EQ(s.lines[1], line_of(r[3]));
  EXPECT_EQ(s.lines[2], line_of(r[1]));  // 0.1 with Checked 12 before 0.1 with Checked 10
  EXPECT_EQ(s.lines[3], line_of(r[4]));
  EXPECT_EQ(s.lines[5], line_of(r[0]));
}

TEST(ResultSort, LaterSettingsTakeTheirPrefixBackAndLoseItNextToTheirGroup) {
  for (std::size_t length : {std::size_t{72}, std::size_t{82}}) {
    SCOPED_TRACE(length);
    const Result a1{7, "ORTH", "PNMA", 1, 0.01, 12, 40, true, length};
    const Result a2{7, "ORTH", "PNMA", 2, 0.02, 12, 41, false, length};
    const Result b{8, "ORTH", "P222", 1, 0.03, 10, 30, true, length};
    ResultSort s = sort_of({a1, a2, b});
    ScriptedPorts io;
    ASSERT_TRUE(lit_table_tri(io, s));
    // Reading the table must give the blank line its candidate, system and group back; otherwise
    // it could not be told apart once sorted away from its opener.
    Result full = a2;
    full.opens = true;
    EXPECT_EQ(s.table_tri[1].text, line_of(full));
    // Default keys keep the pair together: the later setting is blank again.
    ASSERT_TRUE(trie_resultats(io, s, kDefaultKeys, kDefaultDirections));
    EXPECT_EQ(s.lines[2], line_of(a2));
    // Calc first: b comes first, a1 after it keeps its prefix, a2 still blanks.
    ASSERT_TRUE(lit_table_tri(io, s));
    // Ascending Calc gives 30, 40, 41. The later setting still follows the first of its group and
    // so is blanked again.
    ASSERT_TRUE(trie_resultats(io, s, {"Calc.", "Checked", "Sigma"}, {false, false, false}));
    EXPECT_EQ(s.lines, (std::vector<std::string>{kEnteteResultats, line_of(b), line_of(a1), line_of(a2)}));
  }
  EXPECT_EQ(line_of({7, "ORTH", "PNMA", 2, 0, 1, 1, false}).find_first_not_of(' '), 89u);
}

// A key used twice and a key without its final dot are both refused with the same message, and the
// lines stay as they were.
TEST(ResultSort, RefusalsAndParsingErrors) {
  ScriptedPorts io;
  ResultSort s = sort_of({{1, "MONO", "P2", 1, 0.3, 10, 50}, {2, "MONO", "P2", 1, 0.1, 12, 60}});
  const auto before = s.lines;
  ASSERT_TRUE(lit_table_tri(io, s));
  EXPECT_FALSE(trie_resultats(io, s, {"Checked", "Checked", "Sigma"}, kDefaultDirections));
  EXPECT_FALSE(trie_resultats(io, s, {"Checked", "Calc", "Sigma"}, kDefaultDirections));
  EXPECT_EQ(io.errors(), (std::vector<std::string>{"Mode selection error", "Mode selection error"}));
  EXPECT_EQ(s.lines, before);

  struct Bad {
    std::string line, message;
  };
  // Each bad line fails one field later than the one before: no readable sigma, then a word for
  // the checked count, then a fraction where Calc must be whole.
  for (const Bad& b : {Bad{kStoppedByUser, "error in sigma"}, Bad{"x 0.5 twelve 3", "error in check"},
                       Bad{"x 0.5 12 3.5", "error in calc"}}) {
    ScriptedPorts bad_io;
    ResultSort bad = sort_of({{1, "MONO", "P2", 1, 0.3, 10, 50}});
    bad.lines.push_back(b.line);
    // The count has to include the added line, or the reader would stop before reaching it.
    bad.nb_lignes_tri = 2;
    EXPECT_FALSE(lit_table_tri(bad_io, bad));
    EXPECT_EQ(bad_io.errors(), std::vector<std::string>{b.message});
    EXPECT_EQ(bad.table_tri[0].checked, 10);  // what was read before stays
  }

  ResultSort one = sort_of({{1, "ORTH", "PNMA", 3, 0.3, 10, 50}});
  const auto single_line = one.lines;
  ASSERT_TRUE(lit_table_tri(io, one));
  ASSERT_TRUE(trie_resultats(io, one, kDefaultKeys, kDefaultDirections));
  EXPECT_EQ(one.lines, single_line);
}

TEST(ResultSort, HandOffCarriesResultLinesOnly) {
  ScriptedPorts io;
  ResultSort s;
  const std::string r1 = line_of({1, "MONO", "P2", 1, 0.3, 10, 50}), r2 = line_of({2, "MONO", "P2", 1, 0.1, 12, 60});
  // The count of 2 decides what is taken: the header and two results, without the blank line, the
  // title and the best solution that follow.
  ASSERT_TRUE(remplit_tri(io, s, {kEnteteResultats, r1, r2, " ", kBestSolutions, r2}, 2));
  EXPECT_EQ(s.lines, (std::vector<std::string>{kEnteteResultats, r1, r2}));
  EXPECT_EQ(s.nb_lignes_tri, 2);
  ASSERT_TRUE(remplit_tri(io, s, {kEnteteResultats, r1, kStoppedByUser}, 1));
  EXPECT_EQ(s.lines, (std::vector<std::string>{kEnteteResultats, r1}));
  // Nothing to sort is refused silently, unlike the overflow below.
  EXPECT_FALSE(remplit_tri(io, s, {kEnteteResultats}, 0));
  EXPECT_TRUE(io.errors().empty());
  std::vector<std::string> many(9999, r1);
  many.front() = kEnteteResultats;
  // The limit lies between the two calls: 9998 results are too many, 9997 are accepted. The same
  // vector serves both, as the count argument decides.
  EXPECT_FALSE(remplit_tri(io, s, many, 9998));
  EXPECT_EQ(io.errors(), std::vector<std::string>{"Too many solutions!"});
  EXPECT_TRUE(remplit_tri(io, s, many, 9997));
}

TEST(ResultSort, ReportHoldsTheHeaderAndTheSortedLines) {
  ScratchDir dir;
  Model m;
  m.repertoire_courant = dir.str();
  // An existing file with other text shows that the report replaces its content and does not
  // append to it.
  dir.write("sort.tmp", "old text that must go");
  ScriptedPorts io;
  ResultSort s = sort_of({{1, "MONO", "P2", 1, 0.3, 10, 50}});
  ecrit_sort_tmp(m, io, s);
  EXPECT_EQ(dir.read("sort.tmp"), std::string(kEnteteResultats) + "\r\n" + s.lines[1] + "\r\n");
  EXPECT_EQ(io.reports, std::vector<std::string>{dir.file("sort.tmp")});
}

}  // namespace
