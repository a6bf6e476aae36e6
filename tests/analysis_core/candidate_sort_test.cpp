/*
 * Checks the sorting, filtering and transfer of a list of candidate cells. A List fixture supplies
 * a model and its text lines, drapeaux_systemes turns a system filter into keep flags, and the
 * sort functions use these flags to return an order of 1-based candidate numbers with the lines to
 * show, header first. The transfer test passes such a result on to liste_transferee. The remaining
 * tests cover the typed count, the size checks and the restoring of the current cell from a saved
 * copy.
 */
#include "core/candidate_sort.h"

#include <gtest/gtest.h>

#include "core/current_selection.h"
#include "core/errors.h"
#include "core/text.h"

namespace {

struct Candidate {
  const char* systeme;
  reel fom;
  int32_t i20;
};

// A list of candidates 1..n whose lines carry their number; num_systeme is left
// at 0, as for cells moved from the found cells.
struct List {
  // Records and lines share one index: the header takes lines[0], so lines[i] belongs to
  // m.solutions[i] for i from 1.
  Model m;
  std::vector<std::string> lines;
  explicit List(const std::vector<Candidate>& cs) {
    lines.push_back(" Nb I/I20  FOM   V/V1    a      b      c   alpha   beta   gamma    Vol.");
    for (std::size_t k = 0; k < cs.size(); ++k) {
      const int i = static_cast<int>(k) + 1;
      solution& s = m.solutions[i];
      s.nb = i;
      s.systeme = cs[k].systeme;
      s.fom = cs[k].fom;
      s.i20 = cs[k].i20;
      s.ligne = format_int(i, 4) + format_int(cs[k].i20, 3) + format_real(cs[k].fom, 8, 2) + " line";
      lines.push_back(s.ligne.str());
    }
    m.nb_solutions = static_cast<int32_t>(cs.size());
  }
};

// Candidates 2, 3 and 7 tie at a FOM of 30 and candidates 1, 4, 6, 9 and 10 tie at I/I20 = 20, so
// both sorts have to show what they do with equal keys.
const std::vector<Candidate> kTen = {
    {"CUBI", 10, 20}, {"ORTH", 30, 18}, {"CUBI", 30, 19}, {"MONO", 5, 20}, {"TRIC", 50, 17},
    {"CUBI", 20, 20}, {"HEXA", 30, 16}, {"TETR", 1, 15},  {"CUBI", 8, 20},  {"RHOM", 40, 20},
};

FiltreSystemes only(std::initializer_list<int> systems) {
  FiltreSystemes f;
  // The general switch is off so that the ticks decide. They are indexed by system number, for
  // instance 1 for CUBI, 3 for ORTH and 7 for TRIC.
  f.tous = false;
  for (int s : systems) f.coches[static_cast<std::size_t>(s)] = true;
  return f;
}

}  // namespace

TEST(CandidateSort, ListOrderWithTheSystemFilter) {
  List l(kTen);
  const auto keep = drapeaux_systemes(l.m, 10, only({1}));
  const ResultatTri r = trie_par_cle(CritereTri::crysfire, l.lines, 10, {}, keep);
  EXPECT_EQ(r.ordre, (std::vector<int32_t>{1, 3, 6, 9}));
  ASSERT_EQ(r.lignes.size(), 5u);
  EXPECT_EQ(r.lignes[0], l.lines[0]);
  // Position 2 of the result is the second kept candidate, number 3, because the header fills
  // position 0.
  EXPECT_EQ(r.lignes[2], l.lines[3]);

  // "All", and two systems; only the first N take part.
  EXPECT_EQ(trie_par_cle(CritereTri::crysfire, l.lines, 4, {}, drapeaux_systemes(l.m, 4, FiltreSystemes{})).ordre,
            (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(trie_par_cle(CritereTri::crysfire, l.lines, 10, {}, drapeaux_systemes(l.m, 10, only({3, 7}))).ordre,
            (std::vector<int32_t>{2, 5}));
}

TEST(CandidateSort, KeysDescendWithTiesInListOrder) {
  List l(kTen);
  const auto all = drapeaux_systemes(l.m, 10, FiltreSystemes{});
  const ResultatTri fom = trie_par_cle(CritereTri::fom, l.lines, 10, cles_des_candidats(l.m, CritereTri::fom, 10), all);
  EXPECT_EQ(fom.ordre, (std::vector<int32_t>{5, 10, 2, 3, 7, 6, 1, 9, 4, 8}));
  EXPECT_EQ(fom.lignes[1], l.lines[5]);
  const ResultatTri i20 = trie_par_cle(CritereTri::i20, l.lines, 10, cles_des_candidats(l.m, CritereTri::i20, 10), all);
  EXPECT_EQ(i20.ordre, (std::vector<int32_t>{1, 4, 6, 9, 10, 3, 2, 5, 7, 8}));
  // The first 5 only, the cubic ones among them.
  const ResultatTri few = trie_par_cle(CritereTri::fom, l.lines, 5, cles_des_candidats(l.m, CritereTri::fom, 5),
                                       drapeaux_systemes(l.m, 5, only({1})));
  // Candidates 6 and 9 are cubic too but lie beyond the first 5, which leaves 3 (FOM 30) before 1
  // (FOM 10).
  EXPECT_EQ(few.ordre, (std::vector<int32_t>{3, 1}));
}

TEST(CandidateSort, PairingCountDescendsThenCalcAscends) {
  List l(kTen);
  // Indexed by candidate number, entry 0 being a filler. Candidate 5 has the highest count, 9, but
  // its system is filtered out, so it must neither be asked nor appear.
  const CompteAppariement counts[11] = {{}, {5, 40}, {7, 90}, {7, 30}, {5, 20}, {9, 100},
                                        {7, 30}, {2, 10}, {5, 40}, {1, 1}, {7, 60}};
  std::vector<int32_t> asked;
  const auto keep = drapeaux_systemes(l.m, 10, only({1, 3, 4, 5}));
  const ResultatTri r = trie_par_appariement(l.m, 10, keep, [&](int32_t i) -> std::optional<CompteAppariement> {
    asked.push_back(i);
    return counts[i];
  });
  EXPECT_EQ(asked, (std::vector<int32_t>{1, 2, 3, 6, 7, 9, 10}));  // kept candidates only, in order
  EXPECT_FALSE(r.abandonne);
  // Four kept candidates have count 7: 3 and 6 with 30, 10 with 60, 2 with 90. The lower second
  // number goes first, and the tie between 3 and 6 keeps list order.
  EXPECT_EQ(r.ordre, (std::vector<int32_t>{3, 6, 10, 2, 1, 7, 9}));
  ASSERT_EQ(r.lignes.size(), 8u);
  EXPECT_EQ(r.lignes[0], kEnteteTriAppariement);
  EXPECT_EQ(r.lignes[1], l.m.solutions[3].ligne.str() + "    7   30");
  EXPECT_EQ(r.lignes[7], l.m.solutions[9].ligne.str() + "    1    1");
}

TEST(CandidateSort, StoppedPairingCountSortsNothing) {
  List l(kTen);
  int calls = 0;
  const ResultatTri r = trie_par_appariement(l.m, 10, drapeaux_systemes(l.m, 10, FiltreSystemes{}),
                                             [&](int32_t i) -> std::optional<CompteAppariement> {
                                               ++calls;
                                               // An empty result is the stop signal. It comes at
                                               // candidate 4, so a total of four calls shows that
                                               // the other six are not asked.
                                               if (i == 4) return std::nullopt;
                                               return CompteAppariement{i, i};
                                             });
  EXPECT_TRUE(r.abandonne);
  EXPECT_EQ(calls, 4);
  EXPECT_TRUE(r.ordre.empty());
  EXPECT_TRUE(r.lignes.empty());
}

// The transfer moves records with their lines.
TEST(CandidateSort, TransferKeepsRecordsWithTheirLines) {
  List l(kTen);
  const ResultatTri r = trie_par_cle(CritereTri::fom, l.lines, 10, cles_des_candidats(l.m, CritereTri::fom, 10),
                                     drapeaux_systemes(l.m, 10, FiltreSystemes{}));
  const ListeTransferee t = liste_transferee(l.m, r, 3);
  ASSERT_EQ(t.candidats.size(), 3u);
  ASSERT_EQ(t.lignes.size(), 4u);
  EXPECT_EQ(t.lignes[0], l.lines[0]);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(t.candidats[static_cast<std::size_t>(k - 1)].ligne.str(), t.lignes[static_cast<std::size_t>(k)]);
    EXPECT_EQ(t.candidats[static_cast<std::size_t>(k - 1)].nb, r.ordre[static_cast<std::size_t>(k - 1)]);
  }
  // Asking for 11 when 10 were sorted is an error, not a shorter list.
  EXPECT_THROW(liste_transferee(l.m, r, 11), RuntimeError);
}

TEST(CandidateSort, FirstNRules) {
  // A number above the available count is cut down to it. Zero, a negative number and an empty
  // text give no value, whereas text that is not an integer throws.
  EXPECT_EQ(premiers_n("10", 6), 6);
  EXPECT_EQ(premiers_n(" 3", 6), 3);
  EXPECT_FALSE(premiers_n("0", 6));
  EXPECT_FALSE(premiers_n("-2", 6));
  EXPECT_FALSE(premiers_n("", 6));
  EXPECT_FALSE(premiers_n("4", 0));  // nothing sorted yet
  try {
    premiers_n("4a", 6);
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_STREQ(e.what(), "'4a' is not a valid integer value");
  }
}

TEST(CandidateSort, SizesAreChecked) {
  List l(kTen);
  EXPECT_THROW(drapeaux_systemes(l.m, 11, FiltreSystemes{}), RuntimeError);
  EXPECT_THROW(trie_par_cle(CritereTri::crysfire, l.lines, 11, {}, std::vector<bool>(11, true)), RuntimeError);
  Model m;
  EXPECT_FALSE(comptage_possible(m));
  m.nb_pics = 3;
  EXPECT_FALSE(comptage_possible(m));
  m.lambda = 1.54056;
  EXPECT_TRUE(comptage_possible(m));
}

// A stopped pairing count puts the current candidate back from a copy.
TEST(CandidateSort, CurrentCellIsPutBackAfterAStop) {
  auto set = [](Model& m, reel a, const char* sys, const char* group, int16_t lines, reel d) {
    m.maille[1] = a;
    m.systeme = sys;
    m.groupe_espace = group;
    m.reseau = std::string(group, 1);
    m.nb_raies_calc = lines;
    m.raies_calc[1].d = d;
    m.nb_cond = lines + 1;
  };
  Model m, want;
  set(m, 5.43, "CUBI", "FM3M", 2, 3.1);
  set(want, 5.43, "CUBI", "FM3M", 2, 3.1);
  // Set apart because the helper fills just one calculated line, while the saved cell has two.
  m.raies_calc[2].d = want.raies_calc[2].d = 1.9;
  // The copy must be taken before the next call of set overwrites the model.
  const SelectionCourante saved(m);
  set(m, 7, "TRIC", "P1", 1, 9);
  saved.restaure(m);
  EXPECT_EQ(m.maille, want.maille);
  EXPECT_EQ(m.systeme, want.systeme);
  EXPECT_EQ(m.groupe_espace, want.groupe_espace);
  EXPECT_EQ(m.reseau, want.reseau);
  EXPECT_EQ(m.nb_raies_calc, 2);
  EXPECT_EQ(m.raies_calc[1].d, 3.1);
  EXPECT_EQ(m.raies_calc[2].d, 1.9);
  EXPECT_EQ(m.nb_cond, 3);
}
