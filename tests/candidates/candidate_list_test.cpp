// The one owner of the main candidate list: records and lines move together.
#include <gtest/gtest.h>

#include "core/candidate_list.h"
#include "core/errors.h"
#include "core/refinement_tab.h"
#include "core/startup.h"
#include "platform/scripted_ports.h"
#include "tests/candidates/candidate_test_support.h"

namespace {

using candidate_test::exact_volume;

solution record(int32_t nb, double a) {
  solution r;
  r.nb = nb;
  r.i20 = 20;
  r.fom = 10.0 * nb;
  r.maille[1] = a;
  r.maille[2] = a;
  r.maille[3] = a;
  r.maille[4] = r.maille[5] = r.maille[6] = 90;
  r.systeme = "CUBI";
  r.num_systeme = 1;
  return r;
}

// The cell is taken from record so that both halves of a pair agree on a. Their FOM differs, since
// ligne_ajout_main writes 999, but expect_in_step does not compare it.
std::string line(int32_t nb, double a) {
  Cell c = record(nb, a).maille;
  return ligne_ajout_main(nb, 20, 1, c, a * a * a);
}

class List : public ::testing::Test {
 protected:
  // Candidates 1, 2, 3 with a = 4, 5, 6.
  void three() {
    remplace_liste(m, {record(1, 4), record(2, 5), record(3, 6)}, {line(1, 4), line(2, 5), line(3, 6)});
  }
  // Each record still goes with its own line, in the list's order of a.
  void expect_in_step(const std::vector<double>& a) {
    // A fatal failure here returns from the helper, not from the test, and keeps the loop from
    // reading past the list.
    ASSERT_EQ(m.nb_solutions, static_cast<int32_t>(a.size()));
    for (int32_t k = 1; k <= m.nb_solutions; ++k) {
      EXPECT_DOUBLE_EQ(m.solutions[k].maille[1], a[k - 1]) << k;
      // record leaves ligne unset, so this match shows that the list functions store the line in
      // the record themselves, up to 73 characters.
      EXPECT_EQ(m.solutions[k].ligne.str(), ligne_liste(m, k).substr(0, 73)) << k;
      ValeursCandidat v;
      ASSERT_TRUE(lit_ligne_candidat(ligne_liste(m, k), v));
      EXPECT_DOUBLE_EQ(v.maille[1], a[k - 1]) << k;
    }
  }

  Model m;
  ScriptedPorts io;
  };

TEST_F(List, InsertReplaceMoveRemoveKeepRecordsWithTheirLines) {
  EXPECT_FALSE(liste_existe(m));
  EXPECT_TRUE(lignes_liste(m).empty());
  three();
  EXPECT_EQ(m.ligne_candidat_choisie, 1);
  // Number 2 is a = 5 here; once a candidate is inserted before it, the same number stands for a =
  // 4.
  choisit_candidat(m, 2);
  insere_candidat(m, 1, record(0, 7), line(0, 7));  // the selected number stays
  expect_in_step({7, 4, 5, 6});
  EXPECT_EQ(m.ligne_candidat_choisie, 2);
  remplace_candidat(m, 3, record(9, 8), line(9, 8));
  expect_in_step({7, 4, 8, 6});
  // The arguments are the old place and the new one. The candidate a = 6 goes from 4 to 1, ahead
  // of 7, 4, 8, and then from 1 to 3, between 4 and 8.
  deplace_candidat(m, 4, 1);
  expect_in_step({6, 7, 4, 8});
  deplace_candidat(m, 1, 3);
  expect_in_step({7, 4, 6, 8});
  choisit_candidat(m, 4);
  retire_candidat(m, 2);
  expect_in_step({7, 6, 8});
  // The selected candidate a = 8 was number 4 and is number 3 now that an earlier one is gone.
  EXPECT_EQ(m.ligne_candidat_choisie, 3);
  // The search goes by nb, not by place: the candidate with nb 9 stands third. A result of 0 means
  // that no record has the number.
  EXPECT_EQ(cherche_candidat_numero(m, 9), 3);
  EXPECT_EQ(cherche_candidat_numero(m, 5), 0);
  EXPECT_THROW(remplace_candidat(m, 4, record(1, 1), line(1, 1)), RuntimeError);
  EXPECT_THROW(insere_candidat(m, 5, record(1, 1), line(1, 1)), RuntimeError);
}

TEST_F(List, SortTransferMovesRecordsWithTheirLines) {
  three();
  solution first = m.solutions[3], second = m.solutions[1];
  first.ligne = line(3, 6);
  second.ligne = line(1, 4);
  const std::string header = std::string(kEnteteCandidats) + "  Check Calc";
  remplace_lignes(m, header, {first, second}, {line(3, 6) + "   18  240", line(1, 4) + "   15  230"});
  EXPECT_EQ(m.nb_solutions, 2);
  EXPECT_EQ(lignes_liste(m), (std::vector<std::string>{header, line(3, 6) + "   18  240", line(1, 4) + "   15  230"}));
  EXPECT_DOUBLE_EQ(m.solutions[1].maille[1], 6);  // each record goes with its line
  EXPECT_DOUBLE_EQ(m.solutions[2].maille[1], 4);
  EXPECT_EQ(m.solutions[1].ligne.str(), line(3, 6));  // its own line, without the sort's numbers
  EXPECT_EQ(m.ligne_candidat_choisie, 1);
  // The list is down to two candidates, so three are refused although records and lines agree in
  // number. The next call fails because one record cannot go with two lines.
  EXPECT_THROW(remplace_lignes(m, header, {first, first, first}, {line(1, 4), line(1, 4), line(1, 4)}), RuntimeError);
  EXPECT_THROW(remplace_lignes(m, header, {first}, {line(1, 4), line(1, 4)}), RuntimeError);
  EXPECT_EQ(m.nb_solutions, 2);
}

TEST_F(List, FullListRefusesBeforeAnythingChanges) {
  std::vector<solution> records(kMaxSolutions, record(1, 4));
  std::vector<std::string> lines(kMaxSolutions, line(1, 4));
  remplace_liste(m, records, lines);
  EXPECT_THROW(insere_candidat(m, 1, record(2, 5), line(2, 5)), RuntimeError);
  EXPECT_THROW(ajoute_maille_liste(m, io), RuntimeError);
  EXPECT_EQ(m.nb_solutions, kMaxSolutions);
  EXPECT_DOUBLE_EQ(m.solutions[1].maille[1], 4);
  // One more than kMaxSolutions, with records and lines still equal in number, so that the size is
  // the reason for the refusal.
  records.push_back(record(2, 5));
  lines.push_back(line(2, 5));
  EXPECT_THROW(remplace_liste(m, records, lines), RuntimeError);
  EXPECT_EQ(m.nb_solutions, kMaxSolutions);
}

TEST_F(List, PickingACandidateMakesItTheCurrentCell) {
  three();
  m.affinement_retenu = true;
  EXPECT_FALSE(prend_candidat(m, 0));  // the header
  EXPECT_FALSE(prend_candidat(m, -1));
  EXPECT_TRUE(m.affinement_retenu);
  ASSERT_TRUE(prend_candidat(m, 2));
  // A successful pick copies the cell to both maille and maille_depart and clears
  // affinement_retenu, which the refused picks above left set.
  EXPECT_DOUBLE_EQ(m.maille[1], 5);
  EXPECT_DOUBLE_EQ(m.maille_depart[3], 5);
  EXPECT_EQ(m.systeme, "CUBI");
  EXPECT_EQ(m.ligne_candidat_choisie, 2);
  EXPECT_FALSE(m.affinement_retenu);
}

TEST_F(List, AddToListStartsAListAndComparesVolumesWithLineOne) {
  const Cell first = record(0, 5.432).maille;
  m.maille = first;
  m.systeme = "CUBI";
  m.nb_indexees_i20 = 14;
  ASSERT_TRUE(ajoute_maille_liste(m, io));
  const double v1 = exact_volume({5.432, 5.432, 5.432, 90, 90, 90});
  ASSERT_EQ(nb_lignes_liste(m), 2);
  EXPECT_EQ(ligne_liste(m, 0), kEnteteCandidats);
  EXPECT_EQ(ligne_liste(m, 1).substr(0, 21), "   1 14  999.00 1.00 ");
  EXPECT_EQ(m.solutions[1].fom, 999);
  EXPECT_EQ(m.solutions[1].v_v1, 1);
  EXPECT_EQ(m.solutions[1].i20, 14);
  EXPECT_EQ(m.solutions[1].num_trouvee, 0);
  EXPECT_NEAR(m.solutions[1].volume, v1, v1 * 2e-6);
  EXPECT_EQ(m.ligne_candidat_choisie, 1);

  m.maille[1] = m.maille[2] = m.maille[3] = 2 * 5.432;  // eight times the volume
  ASSERT_TRUE(ajoute_maille_liste(m, io));
  ValeursCandidat v;
  ASSERT_TRUE(lit_ligne_candidat(ligne_liste(m, 2), v));
  EXPECT_EQ(v.nb, 2);
  EXPECT_NEAR(v.v_v1, 8, 0.005);  // against line 1's volume as written, 1 decimal
  EXPECT_NEAR(m.solutions[2].v_v1, 8, 0.002);
  EXPECT_EQ(m.ligne_candidat_choisie, 2);

  m.maille[4] = m.maille[5] = m.maille[6] = 130;  // no volume
  EXPECT_FALSE(ajoute_maille_liste(m, io));
  // A cell without volume is reported by a message and a false return, where a full list throws.
  EXPECT_EQ(io.errors(), std::vector<std::string>{"Cell parameters error!"});
  EXPECT_EQ(m.nb_solutions, 2);
}

TEST_F(List, CancelKeepsTheHeaderSoLaterAdditionsNumberFromOne) {
  three();
  m.fichier_sommaire = "/tmp/x.sum";
  vide_liste(m);
  EXPECT_EQ(lignes_liste(m), std::vector<std::string>{kEnteteCandidats});
  EXPECT_TRUE(m.fichier_sommaire.empty());
  EXPECT_EQ(m.ligne_candidat_choisie, -1);
  m.maille = record(0, 4).maille;
  ASSERT_TRUE(ajoute_maille_liste(m, io));
  EXPECT_EQ(nb_lignes_liste(m), 2);
  EXPECT_EQ(ligne_liste(m, 1).substr(0, 4), "   1");
}

TEST_F(List, RereadSelectionIsKeptWithinTheList) {
  three();
  // A number past the end falls back to the last candidate, here 7 to 3. Zero, the header, is
  // kept, and with no candidates the selection becomes -1.
  choisit_candidat(m, 7);
  EXPECT_EQ(m.ligne_candidat_choisie, 3);
  choisit_candidat(m, 0);
  EXPECT_EQ(m.ligne_candidat_choisie, 0);
  remplace_liste(m, {}, {});
  choisit_candidat(m, 2);
  EXPECT_EQ(m.ligne_candidat_choisie, -1);
}

}  // namespace
