// The best solution among found cells: result lines, the best list, the
// state put back at every end, the refusals and stops, and the move of a
// found cell onto the candidate list.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/candidate_list.h"
#include "core/errors.h"
#include "core/found_cells.h"
#include "core/found_cells_scan.h"
#include "core/text.h"
#include "tests/scan/scan_support.h"

namespace {

// The twelve P212121 peaks, and a current state of another cell.
struct Found : Pattern {
  // The values set here give the model a current state that shares nothing with the found cells
  // under test, so a run that forgets to restore a field leaves a visible difference.
  Found() {
    m.tol_param = 0.005;
    // The current state: a tetragonal cell with its list and two pairs.
    m.systeme = "TETR";
    cell(4.1, 4.1, 6.2);
    list_for("P4");
    m.nb_indexees = 2;
    // Two pairs are enough for the comparison in State, which reads the pair count and the second
    // observed value.
    m.ind_h[1] = 1, m.ind_obs[1] = 21.5f, m.ind_calc[1] = 21.52f;
    m.ind_h[2] = 2, m.ind_obs[2] = 30.5f, m.ind_calc[2] = 30.49f;
    m.ligne_pic_choisie = 2;
    m.nb_groupes = 68;
  }
  // A found-cells window line: the candidate display line and its running number.
  static std::string line(int32_t nb, const Cell& c, int32_t k, reel v_v1 = 1) {
    // The volume is worked out from the same cell that is printed, so cell and volume agree in the
    // line. The running number k goes on last; the tests below find it again in the last four
    // columns of a result line.
    std::string l = ligne_candidat(nb, 12, 20, v_v1, c, volume_recherche(c));
    ajoute_numero(l, k);
    return l;
  }
};

class Recorder : public FoundCellsObserver {
 public:
  std::vector<int32_t> cells;
  std::vector<std::string> lines;
  int polls = 0, stop_at = 0;
  // Polls count from 1, so a stop_at of 3 answers true on the third question and on no other. The
  // default 0 never matches, which lets a run go to its end.
  bool stop_requested() override { return ++polls == stop_at; }
  void cell_under_test(int32_t i, const std::vector<std::string>&) override { cells.push_back(i); }
  void result_line(const std::string& l) override { lines.push_back(l); }
};

// What a run must leave as it found it.
struct State {
  Cell maille;
  std::string systeme, groupe, reseau;
  int32_t nb_raies_calc, nb_indexees, ligne_pic_choisie, nb_groupes, nb_cond;
  reel first_theta, last_theta;
  single obs2;
  // The calculated list is sampled by its length and its first and last angles. The last one is
  // read at index nb_raies_calc, since the table counts from 1, so a list of another length or
  // another cell shows up without comparing every line.
  explicit State(const Model& m)
      : maille(m.maille),
        systeme(m.systeme),
        groupe(m.groupe_espace),
        reseau(m.reseau.str()),
        nb_raies_calc(m.nb_raies_calc),
        nb_indexees(m.nb_indexees),
        ligne_pic_choisie(m.ligne_pic_choisie),
        nb_groupes(m.nb_groupes),
        nb_cond(m.nb_cond),
        first_theta(m.raies_calc[1].theta2),
        last_theta(m.raies_calc[m.nb_raies_calc].theta2),
        obs2(m.ind_obs[2]) {}
  // Every field is compared exactly, the floating values too, so a state that is recomputed only
  // approximately fails.
  bool operator==(const State&) const = default;
};

const Cell kKnown = cell_of(5.4321, 7.1234, 9.8765);

TEST(FoundCellsScan, ResultLinesBestListAndTheStateLeftAsItWas) {
  Found f;
  const State before(f.m);
  // Three kinds of cell: the known one, the same with its first length doubled (2 x 5.4321 =
  // 10.8642), and one with a last angle of 90.9, which is the cell expected to come without P1.
  const std::vector<std::string> cells = {Found::line(3, kKnown, 1), Found::line(0, cell_of(10.8642, 7.1234, 9.8765), 2, 2),
                                          Found::line(0, cell_of(5.4321, 7.1234, 9.8765, 90, 90, 90.9), 3)};
  Recorder r;
  FoundCellsSettings s{0.05, 10};
  const FoundCellsRun run = test_cellules_trouvees(f.m, f.io, cells, s, r);
  ASSERT_EQ(run.end, FoundCellsEnd::Completed);
  EXPECT_EQ(State(f.m), before);
  EXPECT_EQ(r.cells, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(r.lines, run.lines);
  ASSERT_GT(run.nb_lignes_test, 6);
  ASSERT_EQ(run.cell_of_line.size(), run.lines.size());

  bool triclinic_p1 = false;
  // Records and cells run parallel to the first nb_lignes_test lines, all from index 0. The
  // summary lines that follow have an entry in cell_of_line but no record of their own.
  for (int i = 0; i < run.nb_lignes_test; ++i) {
    const std::string& l = run.lines[static_cast<std::size_t>(i)];
    const ScanRecord& rec = run.records[static_cast<std::size_t>(i)];
    const int32_t k = run.cells[static_cast<std::size_t>(i)];
    EXPECT_EQ(run.cell_of_line[static_cast<std::size_t>(i)], k);
    EXPECT_EQ(copy_chars(l, l.size() - 3, 4), format_int(k, 4));
    // The opener counts lines from 1, hence i + 1. Only the first kept line of a group shows the
    // cell text; the later settings of that group carry 74 blanks instead.
    if (rec.opener == i + 1)
      EXPECT_EQ(copy_chars(l, 1, 75), copy_chars(cells[static_cast<std::size_t>(k - 1)], 1, 73) + "  ");
    else
      EXPECT_EQ(copy_chars(l, 1, 74), std::string(74, ' '));
    EXPECT_EQ(copy_chars(l, 76, 9), champ_groupe(rec.entry).substr(0, 9));
    triclinic_p1 = triclinic_p1 || (k == 3 && trim(rec.entry) == "P1");
    EXPECT_GE(rec.count, 10);
  }
  EXPECT_FALSE(triclinic_p1) << "P1 is left out for a triclinic cell";

  // The summary: the largest pass-1 count, then the fewest calculated lines.
  const std::size_t n = static_cast<std::size_t>(run.nb_lignes_test);
  // Index n holds the separating blank, n + 1 the title, and the best lines start at n + 2.
  // Requiring more than n + 2 lines makes sure that at least one best line exists.
  ASSERT_GT(run.lines.size(), n + 2);
  EXPECT_EQ(run.lines[n], " ");
  EXPECT_EQ(run.lines[n + 1], kBestSolutions);
  const std::vector<std::size_t> best = meilleurs_resultats(run.records, ScanRanking::CountThenCalc);
  ASSERT_EQ(run.lines.size(), n + 2 + best.size());
  for (std::size_t i = 0; i < best.size(); ++i) {
    const std::string& l = run.lines[n + 2 + i];
    const ScanRecord& rec = run.records[best[i]];
    // A best line is put together from two lines: the cell text from its group's opener and
    // everything from column 75 from its own line. A best result from a later setting, whose own
    // line starts with blanks, therefore still shows its cell.
    EXPECT_EQ(copy_chars(l, 1, 74), copy_chars(run.lines[static_cast<std::size_t>(rec.opener - 1)], 1, 74));
    EXPECT_EQ(copy_chars(l, 75, 200), copy_chars(run.lines[best[i]], 75, 200));
    EXPECT_EQ(run.cell_of_line[n + 2 + i], run.cells[best[i]]);
    // Only records with the largest count enter the summary, so each of them must reach all twelve
    // peaks.
    EXPECT_EQ(rec.count, 12);
  }
}

TEST(FoundCellsScan, EveryEndPutsTheStateBack) {
  struct Case {
    const char* name;
    std::vector<std::string> cells;
    int stop_at;
    FoundCellsEnd end;
    std::vector<std::string> errors;
    std::string last_line;
  };
  const std::string good = Found::line(1, kKnown, 1);
  const std::string bad_angle = Found::line(0, cell_of(5, 6, 7, 90, 179.5, 90), 2);
  // Both error cases put the good cell first, so the model has already been changed when the
  // failure comes and the restoring is really exercised. In the last case the bad angle stands
  // behind the empty line; the empty error list proves that it was never reached.
  const Case cases[] = {
      {"stopped at the third group", {good}, 3, FoundCellsEnd::Stopped, {}, kStoppedByUser},
      {"a line that does not read", {good, "ORTH  5.000  6.000  7.000  90.00  90.00  90.00    *"}, 0,
       FoundCellsEnd::DecodeError, {"Decoding cell error at ORTH  5.000  6.000  7.000  90.00  90.00  90.00    *"}, ""},
      {"an angle above 179", {good, bad_angle}, 0, FoundCellsEnd::CellError, {"2 Cell error at " + bad_angle}, ""},
      {"an empty line ends the cells", {good, "", bad_angle}, 0, FoundCellsEnd::Completed, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case keeps errors and model changes of one end out of the next.
    Found f;
    const State before(f.m);
    Recorder r;
    r.stop_at = c.stop_at;
    const FoundCellsRun run = test_cellules_trouvees(f.m, f.io, c.cells, FoundCellsSettings{0.05, 10}, r);
    EXPECT_EQ(run.end, c.end);
    EXPECT_EQ(State(f.m), before);
    EXPECT_EQ(f.io.errors(), c.errors);
    EXPECT_FALSE(f.io.busy);
    if (!c.last_line.empty()) {
      ASSERT_FALSE(run.lines.empty());
      EXPECT_EQ(run.lines.back(), c.last_line);
      // After a stop, the message is itself counted among the result lines and is the last of
      // them, so no summary follows.
      EXPECT_EQ(run.nb_lignes_test, static_cast<int32_t>(run.lines.size()));
    }
  }
}

TEST(FoundCellsScan, RefusedWithoutPeaksAndSkipsACellWithoutAList) {
  Found f;
  f.m.nb_pics = 0;
  Recorder r;
  EXPECT_EQ(test_cellules_trouvees(f.m, f.io, {Found::line(1, kKnown, 1)}, {0.05, 1}, r).end, FoundCellsEnd::Refused);
  EXPECT_EQ(f.io.errors(), std::vector<std::string>{kNoMeasuresLines});

  // A second fixture is needed because the first one's ports already hold the refusal message.
  Found g;
  const std::vector<std::string> cells = {Found::line(1, cell_of(90, 91, 92), 1), Found::line(0, kKnown, 2),
                                          Found::line(0, cell_of(93, 94, 95), 3)};
  // The first and third cells, with lengths of 90 and more, give lists that are too long. Two
  // cells are skipped but the message is expected once, so it is not repeated for each cell.
  const FoundCellsRun run = test_cellules_trouvees(g.m, g.io, cells, {0.05, 12}, r);
  EXPECT_EQ(run.end, FoundCellsEnd::Completed);
  EXPECT_EQ(run.skipped, 2);
  EXPECT_EQ(g.io.errors(), std::vector<std::string>{"Too many calculated reflections. Decrease the theta range"});
  ASSERT_FALSE(run.cells.empty());
  // all_of is true for an empty vector; the assertion just above keeps this check from passing on
  // nothing.
  EXPECT_TRUE(std::all_of(run.cells.begin(), run.cells.end(), [](int32_t k) { return k == 2; }));
}

TEST(FoundCellsScan, AddMovesACandidateOrInsertsANewCellOnce) {
  Model m;
  std::vector<solution> recs;
  std::vector<std::string> lines;
  for (int k = 1; k <= 3; ++k) {
    solution s;
    s.nb = k;
    s.maille = cell_of(4 + k, 5, 6);
    lines.push_back(ligne_candidat(k, 10, 20, 1, s.maille, volume_recherche(s.maille)));
    recs.push_back(s);
  }
  remplace_liste(m, recs, lines);
  // recs counts from 0 while the model's tables are used from 1, so recs[2] is the candidate with
  // nb 3. The nb links the found cell to its candidate; 0 marks a cell that has none.
  m.cellules_trouvees[1] = recs[2];  // candidate 3, the starting cell
  m.cellules_trouvees[2].nb = 0;     // a new cell
  m.cellules_trouvees[2].maille = cell_of(10, 5, 6);
  m.nb_cellules = 2;

  // Candidate 3 moves to the top and candidate 1 slides down to place 2, with the count still 3.
  // The text passed in is not used for a move, because the candidate brings its own line.
  EXPECT_EQ(ajoute_cellule_trouvee(m, 1, "ignored"), AjoutTrouvee::deplace);
  EXPECT_EQ(m.nb_solutions, 3);
  EXPECT_EQ(m.lignes_solutions[1], lines[2]);
  EXPECT_EQ(m.lignes_solutions[2], lines[0]);
  EXPECT_EQ(m.solutions[1].nb, 3);
  EXPECT_EQ(m.solutions[1].num_trouvee, 1);

  EXPECT_EQ(ajoute_cellule_trouvee(m, 2, "   0 10   20.00 2.00 new"), AjoutTrouvee::insere);
  EXPECT_EQ(m.nb_solutions, 4);
  EXPECT_EQ(m.lignes_solutions[1], "   0 10   20.00 2.00 new");
  EXPECT_EQ(m.solutions[1].maille, cell_of(10, 5, 6));
  EXPECT_EQ(m.solutions[1].num_trouvee, 2);
  // num_trouvee was set to 2 by the insertion, so the same found cell is recognised and the list
  // is not extended again.
  EXPECT_EQ(ajoute_cellule_trouvee(m, 2, "again"), AjoutTrouvee::deja_deplace);
  EXPECT_EQ(m.nb_solutions, 4);

  // A full list refuses a new cell before anything changes.
  m.cellules_trouvees[2].num_trouvee = 0;
  // The link is cleared on both sides, otherwise the call would report the cell as already moved
  // and never come to the check for a full list.
  m.solutions[1].num_trouvee = 0;
  m.nb_solutions = kMaxSolutions;
  EXPECT_THROW(ajoute_cellule_trouvee(m, 2, "full"), RuntimeError);
  EXPECT_EQ(m.nb_solutions, kMaxSolutions);
  EXPECT_EQ(m.lignes_solutions[1], "   0 10   20.00 2.00 new");
}

}  // namespace
