/*
 * Exercises how measured peaks are paired with calculated lines: automatically by
 * selectionne_raies, by mouse clicks on the diagram, by clicks in two tables and by retyping the
 * indices of a pair. Most tests build a small Model through Pairs, run one operation and read the
 * ind_ arrays, where one index, counted from 1, describes one pair. The random test holds
 * selectionne_raies against by_definition, a brute-force search. Mouse tests fix the angle range
 * before they take a VueDiagramme, because click columns are worked out from that view.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "core/forbidden_lines.h"
#include "core/pairing.h"
#include "core/reflections.h"
#include "core/space_groups.h"
#include "core/startup.h"
#include "platform/scripted_ports.h"

namespace {

// Lines and peaks by hand, in a P lattice without conditions (every line allowed
// unless its indices are made absent by an I lattice, see `centre`).
struct Pairs {
  Model m;
  ScriptedPorts io;
  // The angles and tolerances in several tests are multiples of 1/16, like this 0.25, so binary
  // floating point holds them exactly and a tie or a distance equal to the tolerance is a true
  // equality.
  Pairs() {
    m.systeme = "CUBI";
    m.groupe_espace = "P23";
    m.reseau = "P";
    m.nb_cond = 0;
    m.theta2_min = 0;
    m.theta2_max = 100;
    m.tolerance_angulaire = 0.25;
  }
  // The count is raised before it is used, so the first line gets number 1 and slot 0 stays
  // unused. The d here is no Bragg spacing, just a value that falls as the angle grows.
  void line(int h, int k, int l, double t2) {
    raie_calc& r = m.raies_calc[++m.nb_raies_calc];
    r.h = h, r.k = k, r.l = l, r.theta2 = t2, r.d = 1 / t2;
  }
  void peak(double t2) {
    ++m.nb_pics;
    m.pic_2theta[m.nb_pics] = m.pic_2theta_lu[m.nb_pics] = t2;
    m.pic_aire[m.nb_pics] = 100;
  }
  void centre() { m.reseau = "I"; }  // h + k + l odd becomes forbidden
  // A pair stores indices and not a line number, so the number is found again by comparing h, k
  // and l. The first match wins, which means a test using this must give its lines distinct
  // indices; 0 means no line matches.
  int line_of(int i) const {
    for (int j = 1; j <= m.nb_raies_calc; ++j)
      if (m.raies_calc[j].h == m.ind_h[i] && m.raies_calc[j].k == m.ind_k[i] && m.raies_calc[j].l == m.ind_l[i])
        return j;
    return 0;
  }
};

// The pairs as the plain definition gives them: for each peak in range the
// nearest allowed line, lower number on ties, within the tolerance; then sorted.
struct Expected {
  single obs;
  int line;
};
// Reads the interdite flags but does not set them, so it must run after selectionne_raies has
// marked the lines of the same model. The strict comparison with best keeps the lower line number
// on a tie.
std::vector<Expected> by_definition(const Model& m) {
  std::vector<Expected> out;
  for (int i = 1; i <= m.nb_pics; ++i) {
    const double p = m.pic_2theta[i];
    if (p < m.theta2_min || p > m.theta2_max) continue;
    double best = 1000;
    int found = 0;
    for (int j = 1; j <= m.nb_raies_calc; ++j) {
      if (m.raies_calc[j].interdite == 1) continue;
      const double d = std::fabs(p - m.raies_calc[j].theta2);
      if (d < best) best = d, found = j;
    }
    if (found && best <= m.tolerance_angulaire)
      out.push_back({static_cast<single>(p), found});
  }
  // A stable sort leaves peaks of equal angle in peak order, so the expected list has one defined
  // order even with duplicates.
  std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.obs < b.obs; });
  return out;
}

VueDiagramme view_of(const Model& m) {
  VueDiagramme v;
  v.largeur = 1020;
  v.hauteur = 250;
  calcule_vue(v, m);
  return v;
}

// Turns an angle into its pixel column through the view itself, so the clicks follow the scale
// instead of relying on fixed positions.
int column(const VueDiagramme& v, double t2) { return vers_pixel(v, t2, 0).x; }

}  // namespace

TEST(SelectionneRaies, NearestAllowedLineWithinTolerance) {
  Pairs s;
  s.line(1, 0, 0, 20.0);
  s.line(1, 1, 0, 20.5);
  s.line(1, 1, 1, 30.0);
  s.line(2, 0, 0, 40.0);
  s.peak(20.25);   // halfway: the lower line number
  s.peak(30.25);   // exactly at the tolerance: paired
  s.peak(40.375);  // beyond it
  s.peak(20.5);    // two peaks may take the same line... this one its own
  s.peak(20.4);
  selectionne_raies(s.m);
  ASSERT_EQ(s.m.nb_indexees, 4);
  EXPECT_EQ(s.line_of(1), 1);  // 20.25 -> 1 0 0
  EXPECT_FLOAT_EQ(s.m.ind_obs[1], 20.25f);
  EXPECT_FLOAT_EQ(s.m.ind_calc[1], 20.0f);
  EXPECT_EQ(s.line_of(2), 2);
  EXPECT_EQ(s.line_of(3), 2);
  EXPECT_FLOAT_EQ(s.m.ind_obs[4], 30.25f);
  EXPECT_EQ(s.m.nb_indexees_i20, 4);
  EXPECT_EQ(s.m.ligne_pic_choisie, 5);
}

TEST(SelectionneRaies, OnlyPeaksOfTheCurrentRange) {
  Pairs s;
  s.line(1, 0, 0, 20.0);
  s.line(1, 1, 0, 30.0);
  s.line(1, 1, 1, 40.0);
  s.peak(20.0);
  s.peak(30.1);
  s.peak(40.0);
  s.m.theta2_min = 20.0;
  s.m.theta2_max = 30.0;
  selectionne_raies(s.m);
  ASSERT_EQ(s.m.nb_indexees, 1);  // 20.0 at the limit; 30.1 beyond it though its line is near
  // Only the range changes before the second run. The count of 3 shows that the list is rebuilt,
  // not added to.
  s.m.theta2_max = 40.0;
  selectionne_raies(s.m);
  EXPECT_EQ(s.m.nb_indexees, 3);
}

TEST(SelectionneRaies, FlaggedLinesAreNeverPaired) {
  Pairs s;
  s.line(1, 0, 0, 20.0);
  s.line(1, 1, 0, 20.2);
  s.peak(20.05);
  s.centre();
  selectionne_raies(s.m);
  ASSERT_EQ(s.m.nb_indexees, 1);
  EXPECT_EQ(s.line_of(1), 2);
  EXPECT_EQ(s.m.raies_calc[1].interdite, 1);

  Pairs none;
  none.peak(20);
  // A leftover count must be cleared even when there are no lines to pair.
  none.m.nb_indexees = 3;
  selectionne_raies(none.m);
  EXPECT_EQ(none.m.nb_indexees, 0);
}

// The group's flags are set before the pairing: a list computed for P222 pairs
// as P212121 once the group changes, without a new calculation.
TEST(SelectionneRaies, FlagsOfTheCurrentGroupAndSetting) {
  Model m;
  ScriptedPorts io;
  m.rep_travail = std::string(ZELKWIN_SOURCE_DIR) + "/data";
  m.systeme = "ORTH";
  m.groupe_espace = "P222";
  m.maille[1] = 5, m.maille[2] = 6.3, m.maille[3] = 7.7;
  m.maille[4] = m.maille[5] = m.maille[6] = 90;
  m.lambda = 1.54056;
  m.theta2_max_initial = m.theta2_max = 60;
  m.setting_ortho = 1;
  ASSERT_TRUE(calcul_reflexions(m, io));
  int j100 = 0;
  for (int j = 1; j <= m.nb_raies_calc; ++j)
    if (m.raies_calc[j].h == 1 && m.raies_calc[j].k == 0 && m.raies_calc[j].l == 0) j100 = j;
  ASSERT_GT(j100, 0);
  m.nb_pics = 1;
  // The peak sits exactly on the 1 0 0 line, so it stays unpaired later only if that line is
  // flagged; the small tolerance keeps other lines out of reach.
  m.pic_2theta[1] = m.raies_calc[j100].theta2;
  m.tolerance_angulaire = 0.01;
  selectionne_raies(m);
  EXPECT_EQ(m.nb_indexees, 1);

  m.groupe_espace = "P212121";
  int32_t erreur = 0;
  // The conditions of the new group must be read before pairing again, as the flags are derived
  // from them. The line list itself is not recalculated.
  lit_conditions(m, io, erreur);
  ASSERT_EQ(erreur, 0);
  selectionne_raies(m);
  EXPECT_EQ(m.nb_indexees, 0);  // h00: h odd is absent
  m.setting_ortho = 2;           // "cab": 1 0 0 becomes 0 1 0, absent as well
  selectionne_raies(m);
  EXPECT_EQ(m.nb_indexees, 0);
  EXPECT_EQ(m.matrice_setting, m.matrices_setting[2]);
}

TEST(SelectionneRaies, AgreesWithThePlainDefinitionOnRandomLists) {
  std::mt19937 rng(11);
  for (int trial = 0; trial < 200; ++trial) {
    Pairs s;
    const int n = static_cast<int>(rng() % 60);
    double t = 10;
    for (int j = 0; j < n; ++j) {
      // Steps run from 0 to 0.375, so neighbouring lines can share an angle and test the tie rule.
      // With n = 0 the list stays empty.
      t += (rng() % 4) * 0.125;  // equal angles happen
      s.line(static_cast<int>(rng() % 3), static_cast<int>(rng() % 3), static_cast<int>(rng() % 3) + 1, t);
    }
    if (trial % 3 == 0) s.centre();
    if (trial % 5 == 0 && n > 1) std::swap(s.m.raies_calc[1], s.m.raies_calc[n]);  // an unsorted list
    // Peaks spread from 10 to 13.9375, so some can fall outside the 11 to 13 range set below, and
    // a tolerance of 0 leaves only exact hits.
    for (int i = 0; i < 40; ++i) s.peak(10 + (rng() % 64) * 0.0625);
    s.m.theta2_min = 11;
    s.m.theta2_max = 13;
    s.m.tolerance_angulaire = (rng() % 4) * 0.0625;
    selectionne_raies(s.m);
    const auto expected = by_definition(s.m);
    ASSERT_EQ(s.m.nb_indexees, static_cast<int>(expected.size())) << trial;
    for (int i = 1; i <= s.m.nb_indexees; ++i) {
      const raie_calc& r = s.m.raies_calc[expected[i - 1].line];
      EXPECT_EQ(s.m.ind_obs[i], expected[i - 1].obs) << trial;
      EXPECT_EQ(s.m.ind_calc[i], static_cast<single>(r.theta2)) << trial;
      // Indices are single digits here, so packing them into one decimal number compares all three
      // at once.
      EXPECT_EQ(s.m.ind_h[i] * 100 + s.m.ind_k[i] * 10 + s.m.ind_l[i], r.h * 100 + r.k * 10 + r.l) << trial;
    }
  }
}

TEST(SelectionneRaies, I20CountsPeaksOneToTwenty) {
  Pairs s;
  for (int i = 0; i < 30; ++i) s.line(i + 1, 0, 0, 10 + i);
  // Peak i + 1 lies on a line when i is odd and 0.5 from the nearest when i is even, beyond the
  // 0.25 tolerance. Peaks 2, 4 to 30 give 15 pairs, of which 10 are among the first twenty peaks.
  for (int i = 0; i < 30; ++i) s.peak(i % 2 ? 10 + i : 10.5 + i);  // odd-numbered peaks miss
  selectionne_raies(s.m);
  EXPECT_EQ(s.m.nb_indexees, 15);
  EXPECT_EQ(s.m.nb_indexees_i20, 10);
}

TEST(Tolerance, BoxTextsInBothDisplays) {
  // The flag selects the theta display: the typed value is doubled on reading and halved on
  // writing, so the model always holds the 2-theta tolerance.
  EXPECT_EQ(valeur_tolerance("0.075", true), 0.15);
  EXPECT_EQ(valeur_tolerance(" 0.15 ", false), 0.15);
  EXPECT_FALSE(valeur_tolerance("0.1x", false));
  EXPECT_FALSE(valeur_tolerance("", false));
  EXPECT_EQ(texte_tolerance(0.155, true), "0.0775");
  EXPECT_EQ(texte_tolerance(0.15, false), " 0.150");

  Pairs s;
  EXPECT_TRUE(lit_tolerance_selection(s.m, s.io, "0.075", true));
  EXPECT_EQ(s.m.tolerance_angulaire, 0.15);
  EXPECT_FALSE(lit_tolerance_selection(s.m, s.io, "abc", false));
  EXPECT_EQ(s.m.tolerance_angulaire, 0.15);
  EXPECT_EQ(s.io.errors(), std::vector<std::string>{"Error (angular tolerance)"});
}

// The corrected angle of a pair travels with it and starts at 0.
TEST(PairList, CorrectedAngleMovesWithItsPair) {
  Pairs s;
  raie_calc r;
  for (double obs : {30.0, 10.0, 20.0}) {
    // h repeats the observed angle as a tag, so a sort that moved one array without the others
    // would show up.
    r.h = static_cast<int>(obs);
    r.theta2 = obs + 0.01;
    ASSERT_TRUE(ajoute_paire(s.m, s.io, r, obs));
    EXPECT_EQ(s.m.ind_obs_corr[s.m.nb_indexees], 0);
    s.m.ind_obs_corr[s.m.nb_indexees] = static_cast<single>(obs - 0.5);
  }
  trie_selection(s.m);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(s.m.ind_obs[i], 10.0f * i);
    EXPECT_EQ(s.m.ind_h[i], 10 * i);
    EXPECT_EQ(s.m.ind_obs_corr[i], static_cast<single>(10.0 * i - 0.5));
  }
  supprime_paire(s.m, 1);
  ASSERT_EQ(s.m.nb_indexees, 2);
  EXPECT_EQ(s.m.ind_obs_corr[1], 19.5f);
  r.theta2 = 40;
  ajoute_paire(s.m, s.io, r, 40);
  // Slot 3 held 29.5 before the removal, so adding a pair has to reset the corrected angle and not
  // inherit the old one.
  EXPECT_EQ(s.m.ind_obs_corr[3], 0);
  efface_paires(s.m);
  EXPECT_EQ(s.m.nb_indexees, 0);
  EXPECT_EQ(s.m.ind_obs_corr[1], 0);
}

TEST(PairList, FullListRefusesAManualPair) {
  Pairs s;
  raie_calc r;
  for (int i = 0; i < kMaxIndexees; ++i) ASSERT_TRUE(ajoute_paire(s.m, s.io, r, i));
  EXPECT_FALSE(ajoute_paire(s.m, s.io, r, 1));
  EXPECT_EQ(s.m.nb_indexees, kMaxIndexees);
  EXPECT_EQ(s.io.errors(), std::vector<std::string>{"Too many reflections (> 1000)"});
}

TEST(MousePairing, RightButtonRemovesTheFirstPairUnderTheClick) {
  Pairs s;
  s.line(1, 0, 0, 20.0);
  s.line(1, 1, 0, 20.004);
  s.line(1, 1, 1, 20.5);
  s.peak(20.0);
  s.peak(20.004);
  s.peak(20.5);
  // Small enough that peaks 0.004 apart each take their own line.
  s.m.tolerance_angulaire = 0.001;
  selectionne_raies(s.m);
  ASSERT_EQ(s.m.nb_indexees, 3);
  s.m.theta2_min = 19;
  s.m.theta2_max = 21;  // about 2 pixels between the first two pairs
  const VueDiagramme v = view_of(s.m);
  EXPECT_FALSE(retire_paire_clic(s.m, v, column(v, 20.25)));
  // This column is nearer to the second pair, yet the first is still within reach and is the one
  // removed. The checks at 20.5 bound the reach: 3 pixels off hits, 4 misses.
  EXPECT_TRUE(retire_paire_clic(s.m, v, column(v, 20.004) + 1));
  ASSERT_EQ(s.m.nb_indexees, 2);
  EXPECT_FLOAT_EQ(s.m.ind_obs[1], 20.004f);  // the first pair under the click went
  EXPECT_FALSE(retire_paire_clic(s.m, v, column(v, 20.5) + 4));
  EXPECT_TRUE(retire_paire_clic(s.m, v, column(v, 20.5) - 3));
  EXPECT_EQ(s.m.nb_indexees, 1);
}

TEST(MousePairing, BelowTheAxisPairsALineWithItsNearestPeak) {
  Pairs s;
  s.line(1, 0, 0, 20.0);
  s.line(1, 1, 0, 30.0);
  s.peak(20.1);
  s.peak(29.9);
  s.centre();  // 1 0 0 is flagged, and still pairs by mouse
  const VueDiagramme v = view_of(s.m);
  marque_raies_interdites(s.m);
  const ResultatClic r = apparie_clic(s.m, s.io, v, column(v, 20.0) - 2, 240);
  EXPECT_EQ(r.zone, ZoneClic::Raies);
  ASSERT_TRUE(r.ajoutee);
  EXPECT_EQ(s.m.nb_indexees, 1);
  EXPECT_FLOAT_EQ(s.m.ind_obs[1], 20.1f);
  EXPECT_EQ(s.m.ligne_calc_choisie, 1);
  EXPECT_EQ(s.m.ligne_pic_choisie, 1);
  // The same line again: refused silently.
  EXPECT_FALSE(apparie_clic(s.m, s.io, v, column(v, 20.0), 240).ajoutee);
  EXPECT_EQ(s.m.nb_indexees, 1);
  EXPECT_TRUE(s.io.messages.empty());
  // Its nearest peak beyond the tolerance: nothing, but the peak is shown.
  s.m.tolerance_angulaire = 0.05;
  // Cleared so that the 2 expected below can come only from this click. Peak 29.9 is 0.1 from the
  // line, over the 0.05 tolerance.
  s.m.ligne_pic_choisie = -1;
  EXPECT_FALSE(apparie_clic(s.m, s.io, v, column(v, 30.0), 240).ajoutee);
  EXPECT_EQ(s.m.ligne_pic_choisie, 2);
}

TEST(MousePairing, AboveTheAxisPairsAPeakAndOnItNothing) {
  Pairs s;
  s.line(1, 0, 0, 20.0);
  s.line(1, 1, 0, 20.3);
  s.peak(20.2);
  s.peak(50.0);
  const VueDiagramme v = view_of(s.m);
  EXPECT_EQ(apparie_clic(s.m, s.io, v, column(v, 20.2), 200).zone, ZoneClic::Axe);
  EXPECT_EQ(s.m.nb_indexees, 0);
  const ResultatClic r = apparie_clic(s.m, s.io, v, column(v, 20.2), 50);
  EXPECT_EQ(r.zone, ZoneClic::Pics);
  ASSERT_TRUE(r.ajoutee);
  EXPECT_FLOAT_EQ(s.m.ind_calc[1], 20.3f);
  EXPECT_EQ(s.m.ligne_pic_choisie, 1);
  EXPECT_EQ(s.m.ligne_calc_choisie, 2);
  // One peak may pair with several lines, one line only once.
  EXPECT_FALSE(apparie_clic(s.m, s.io, v, column(v, 20.2), 50).ajoutee);
}

TEST(MousePairing, NothingWithoutPeaksLinesOrView) {
  Pairs s;
  s.line(1, 0, 0, 20.0);
  VueDiagramme v = view_of(s.m);
  EXPECT_EQ(apparie_clic(s.m, s.io, v, column(v, 20), 50).zone, ZoneClic::Rien);
  s.peak(20);
  // A zero scale cannot turn a column back into an angle, so the click is ignored although a peak
  // and a line now exist.
  v.dg_xscale = 0;
  EXPECT_EQ(apparie_clic(s.m, s.io, v, 100, 50).zone, ZoneClic::Rien);
}

TEST(TablePairing, MeasuredThenCalculatedRow) {
  Pairs s;
  s.line(1, 0, 0, 20.0);
  s.line(1, 1, 0, 30.0);
  s.peak(25.0);
  s.peak(29.0);
  // Carries the waiting state from the click on a measured row to the click on a calculated row;
  // the order matters, and a calculated row clicked first does nothing.
  AppariementTables t;
  t.ligne_grille5 = 2;
  EXPECT_FALSE(clic_raies_calculees(s.m, s.io, t));  // nothing waits
  t.ligne_grille4 = 3;
  EXPECT_EQ(clic_raies_mesurees(s.m, s.io, t), ClicMesurees::Rien);  // no peak on that row
  t.ligne_grille4 = 2;
  EXPECT_EQ(clic_raies_mesurees(s.m, s.io, t), ClicMesurees::Attente);
  EXPECT_EQ(s.m.ligne_pic_choisie, 2);
  t.ligne_grille5 = 3;
  EXPECT_FALSE(clic_raies_calculees(s.m, s.io, t));  // no line on that row: still waiting
  EXPECT_TRUE(t.appariement_en_cours);
  t.ligne_grille5 = 1;  // any line, no tolerance
  ASSERT_TRUE(clic_raies_calculees(s.m, s.io, t));
  EXPECT_FALSE(t.appariement_en_cours);
  EXPECT_EQ(s.m.ligne_calc_choisie, 1);
  EXPECT_FLOAT_EQ(s.m.ind_obs[1], 29.0f);
  EXPECT_FLOAT_EQ(s.m.ind_calc[1], 20.0f);

  s.m.pic_2theta[1] = 29.005;  // within 0.01 of a paired angle
  t.ligne_grille4 = 1;
  EXPECT_EQ(clic_raies_mesurees(s.m, s.io, t), ClicMesurees::Doublon);
  EXPECT_EQ(s.io.beeps, 1);
  EXPECT_FALSE(t.appariement_en_cours);
}

TEST(Retyping, RemovesChangesOrRefuses) {
  Pairs s;
  s.line(1, 0, 0, 20.0);
  s.line(1, 1, 0, 30.0);
  s.line(-1, 1, 0, 31.0);
  s.peak(20.1);
  s.peak(30.1);
  s.peak(40.0);
  s.m.tolerance_angulaire = 0.2;
  selectionne_raies(s.m);
  ASSERT_EQ(s.m.nb_indexees, 2);

  EXPECT_EQ(modifie_indices(s.m, s.io, 3, "1 0 0"), Retypage::Rien);  // the empty row under the pairs
  EXPECT_EQ(modifie_indices(s.m, s.io, 1, " -1  1 0 "), Retypage::Changee);
  EXPECT_EQ(s.m.ind_h[1], -1);
  EXPECT_FLOAT_EQ(s.m.ind_calc[1], 31.0f);
  EXPECT_FLOAT_EQ(s.m.ind_obs[1], 20.1f);

  for (const char* bad : {"1 1", "1 1 x", "1 1 0 2", "a"}) {
    EXPECT_EQ(modifie_indices(s.m, s.io, 1, bad), Retypage::Refusee) << bad;
    EXPECT_EQ(s.io.last_message(), "Type error!");
  }
  // Well-formed indices that match no line. The single beep counted below also shows that the
  // malformed texts before it made none.
  EXPECT_EQ(modifie_indices(s.m, s.io, 1, "2 0 0"), Retypage::Refusee);
  EXPECT_EQ(s.io.last_message(), "Not possible: The reflection is out of range or is forbiden!");
  EXPECT_EQ(s.io.beeps, 1);
  EXPECT_EQ(s.m.ind_h[1], -1);

  EXPECT_EQ(modifie_indices(s.m, s.io, 1, "0 0 0"), Retypage::Retiree);
  // The first removal moved the other pair up to row 1, so this empties the list.
  EXPECT_EQ(modifie_indices(s.m, s.io, 1, ""), Retypage::Retiree);
  EXPECT_EQ(s.m.nb_indexees, 0);
}
