/*
 * Builds a small reflection list, prepares the drawing for a chosen angular range and compares the
 * layers with pixel positions worked out separately. Preparing the drawing also flags forbidden
 * lines in the model, so tests look at both the drawing and the list. The model, view and drawing
 * live together in a scene, and a scene may be drawn again after a change. Lists in the model are
 * numbered from 1, those in the drawing from 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/diagram_layers.h"
#include "core/startup.h"

namespace {

constexpr int kW = 1020, kH = 250;

// An I-lattice cubic list (no condition lines): lines with h + k + l odd get flagged.
struct Scene {
  Model m;
  VueDiagramme v;
  DessinDiagramme d;
  Scene(double t2min, double t2max) {
    m.theta2_min = t2min;
    m.theta2_max = t2max;
    m.systeme = "CUBI";
    m.groupe_espace = "I23";
    m.reseau = "I";
    m.nb_cond = 0;
    const struct { int h, k, l; double t2; } lines[] = {
        {1, 1, 0, 2}, {1, 0, 0, 4}, {2, 0, 0, 10}, {2, 1, 1, 20}, {2, 2, 1, 25}, {2, 2, 0, 35}, {3, 1, 0, 70}};
    int n = 0;
    for (const auto& x : lines) {
      raie_calc& r = m.raies_calc[++n];
      r.h = x.h, r.k = x.k, r.l = x.l, r.theta2 = x.t2, r.d = 1 / x.t2, r.interdite = 0;
    }
    m.nb_raies_calc = static_cast<int16_t>(n);
    // Puts the separate list of forbidden lines at 3, 6 and 9 degrees.
    for (int i = 1; i <= 3; ++i) m.raies_interdites[i].theta2 = 3.0 * i;
    m.nb_raies_interdites = 3;
    v.largeur = kW;
    v.hauteur = kH;
  }
  bool draw(bool forbidden) { return prepare_dessin(m, v, forbidden, d); }
  // Column of an angle in the displayed unit, computed here from the view's definition.
  int column(double x) const {
    // The view is the range widened by 2.5 % on each side. For 8 to 30 the span is 22, the left
    // edge 7.45 and the scale 1018 / 23.1, so 10 degrees falls at 112.4, rounded to 112, plus 3:
    // column 115. With theta display both limits are halved first.
    const double s = (m.theta2_max - m.theta2_min) / (v.theta ? 2 : 1);
    const double xmin = (v.theta ? m.theta2_min / 2 : m.theta2_min) - 0.025 * s;
    return static_cast<int>(std::nearbyint((x - xmin) * (kW - 2) / (1.05 * s))) + 3;
  }
};

}  // namespace

TEST(DiagramLayers, NothingBeforeARange) {
  Scene s(0, 0);
  EXPECT_FALSE(s.draw(true));
  EXPECT_FALSE(s.d.donnees);
  EXPECT_TRUE(s.d.permises.empty());
  EXPECT_TRUE(s.d.legende_calculees.empty());
  EXPECT_EQ(s.m.raies_calc[2].interdite, 0);  // no flags either
}

TEST(DiagramLayers, AllowedLinesSkipFlaggedOnesAndStayInView) {
  Scene s(8, 30);
  ASSERT_TRUE(s.draw(false));
  EXPECT_EQ(s.m.raies_calc[2].interdite, 1);  // 1 0 0 in an I lattice
  EXPECT_EQ(s.m.raies_calc[5].interdite, 1);
  // The view runs from 7.45 to 30.55. The lines at 2, 35 and 70 lie outside it, and those at 4 and
  // 25 are flagged, which leaves 10 and 20.
  EXPECT_EQ(s.d.permises, (std::vector<int32_t>{s.column(10), s.column(20)}));
  EXPECT_TRUE(s.d.interdites.empty());
  EXPECT_EQ(s.d.y_axe, kH - 50);
  EXPECT_EQ(s.d.axe_debut, (Pixel{3, kH - 50}));
  EXPECT_EQ(s.d.legende_calculees, "Calculated reflections ");
}

TEST(DiagramLayers, ForbiddenLinesOnlyWhileShown) {
  Scene s(8, 30);
  s.draw(true);
  // Of the positions 3, 6 and 9 only the last is right of the left edge at 7.45.
  EXPECT_EQ(s.d.interdites, (std::vector<int32_t>{s.column(9)}));
  s.m.nb_raies_interdites = 0;
  s.draw(true);
  EXPECT_TRUE(s.d.interdites.empty());
}

// Below 0 the lines come again at -2θ, the forbidden ones only while shown.
TEST(DiagramLayers, MirroredLinesBelowZero) {
  Scene s(-6, 30);  // view -6.9 .. 30.9
  s.draw(false);
  // Mirrored lines come after the direct ones. -2 is in view, -4 belongs to a flagged line, and
  // -10 is already past the edge.
  EXPECT_EQ(s.d.permises, (std::vector<int32_t>{s.column(2), s.column(10), s.column(20), s.column(-2)}));
  EXPECT_TRUE(s.d.interdites.empty());
  s.draw(true);
  EXPECT_EQ(s.d.interdites, (std::vector<int32_t>{s.column(3), s.column(6), s.column(9), s.column(-3), s.column(-6)}));
}

TEST(DiagramLayers, ViewWhollyBelowZeroStillShowsTheMirroredLines) {
  Scene s(-40, -8);  // view -40.8 .. -7.2
  s.draw(true);
  // No direct line can fall here, yet the mirrored ones must still be made. -25 is left out as
  // flagged, -2 and -70 as outside the view.
  EXPECT_EQ(s.d.permises, (std::vector<int32_t>{s.column(-10), s.column(-20), s.column(-35)}));
  EXPECT_EQ(s.d.interdites, (std::vector<int32_t>{s.column(-9)}));
}

TEST(DiagramLayers, ThetaDisplayHalvesEveryAngle) {
  Scene s(8, 30);
  s.v.theta = true;
  s.m.nb_pics = 1;
  s.m.pic_2theta[1] = 24;
  s.m.pic_aire[1] = 50;
  s.draw(false);
  EXPECT_EQ(s.d.permises, (std::vector<int32_t>{s.column(5), s.column(10)}));
  ASSERT_EQ(s.d.pics.size(), 1u);
  // The peak is stored at 24 in two-theta and appears at 12.
  EXPECT_EQ(s.d.pics[0].axe.x, s.column(12));
}

TEST(DiagramLayers, ProfilePeaksPairsAndCaptions) {
  Scene s(8, 30);
  s.m.fichier_maille = "/data/cells/quartz.cry";
  s.m.fichier_profil = "/data/scans/run1.raw";
  s.m.nb_points_profil = 200;
  // The points run from 5.1 to 25, so they only partly cover the view.
  for (int i = 1; i <= 200; ++i) {
    s.m.profil_2theta[i] = static_cast<single>(5 + 0.1 * i);
    s.m.profil_int[i] = 10;
  }
  s.m.fichier_pics = "/data/peaks/run1.dif";
  s.m.nb_pics = 2;
  s.m.pic_2theta[1] = 12;
  s.m.pic_aire[1] = 50;
  s.m.pic_2theta[2] = 50;  // outside the view: drawn all the same, off the image
  s.m.pic_aire[2] = 300;
  s.m.nb_indexees = 2;
  s.m.ind_obs[1] = 10.1f;
  s.m.ind_calc[1] = 10.0f;
  s.m.ind_obs[2] = 20.2f;
  s.m.ind_calc[2] = 20.0f;
  s.m.ligne_affinement_choisie = 2;
  s.draw(false);

  EXPECT_EQ(s.d.legende_calculees, "Calculated reflections: quartz.cry");
  EXPECT_EQ(s.d.legende_profil, "Observed profile: run1.raw");
  EXPECT_EQ(s.d.legende_pics, "Measured reflections: run1.dif");
  EXPECT_EQ(s.d.profil.size(), 1020u);

  // The axis is at y = 200 and the scale is 2 pixels per unit of height. The peak of 50 rises 100
  // pixels to y = 100; the one of 300 would end at -400 and is held at 1.
  const double yscale = (kH - 50) * 0.01;
  ASSERT_EQ(s.d.pics.size(), 2u);
  EXPECT_EQ(s.d.pics[0].axe, (Pixel{s.column(12), kH - 50}));
  EXPECT_EQ(s.d.pics[0].haut, (Pixel{s.column(12), kH - 50 - static_cast<int>(std::nearbyint(50 * yscale))}));
  EXPECT_EQ(s.d.pics[1].haut.y, 1);  // raised into the image
  EXPECT_GT(s.d.pics[1].axe.x, kW);

  ASSERT_EQ(s.d.paires.size(), 2u);
  EXPECT_EQ(s.d.paires[0].numero, 1);
  EXPECT_FALSE(s.d.paires[0].choisie);
  EXPECT_TRUE(s.d.paires[1].choisie);
  // Written as a single-precision value to match what the model stores, so rounding cannot give
  // another column.
  EXPECT_EQ(s.d.paires[1].obs, (Pixel{s.column(20.2f), kH - 50}));
  EXPECT_EQ(s.d.paires[1].calc.x, s.column(20));
}

TEST(DiagramLayers, ProfileOutsideTheRangeDrawsNoProfileLayer) {
  Scene s(8, 30);
  s.m.fichier_profil = "scan.raw";
  s.m.nb_points_profil = 3;
  // The points lie at 41 to 43, beyond the right edge at 30.55. The caption depends on the file
  // name and not on visible points, so it remains.
  for (int i = 1; i <= 3; ++i) s.m.profil_2theta[i] = static_cast<single>(40 + i);
  s.draw(false);
  EXPECT_EQ(s.d.legende_profil, "Observed profile: scan.raw");
  EXPECT_TRUE(s.d.profil.empty());
}
