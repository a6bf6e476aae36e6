/*
 * Checks the text report of a pairing and the column strings of the table rows. Report fills a
 * quartz-like model by hand and points it at a scratch directory; the tests write zelkwin.txt
 * there through ecrit_raies_select or print_raies_select, then compare its bytes. Spacing and CRLF
 * line ends are part of the expected result.
 */
#include <gtest/gtest.h>

#include "core/pairing_texts.h"
#include "core/startup.h"
#include "platform/scripted_ports.h"
#include "tests/support/scratch_dir.h"

namespace {

struct Report {
  ScratchDir dir{"zelkwin_report"};
  Model m;
  ScriptedPorts io;
  Report() {
    m.repertoire_courant = dir.str();
    m.fichier_pics = dir.file("quartz.dif");
    const double cell[6] = {4.9134, 4.9134, 5.4052, 90, 90, 120};
    for (int i = 1; i <= 6; ++i) m.maille[i] = cell[i - 1];
    m.groupe_espace = "P3221";
    m.lambda = 1.54056;
    m.tolerance_angulaire = 0.15;
    m.nb_pics = 3;
    m.nb_raies_calc = 2;
    m.nb_indexees = 2;
    // Chosen so the difference column shows both signs: 20.86 - 20.85 gives 0.010 and 26.64 -
    // 26.65 gives -0.010.
    const struct { int h, k, l; float obs, calc; } pairs[] = {{1, 0, 0, 20.86f, 20.85f}, {1, 0, 1, 26.64f, 26.65f}};
    for (int i = 1; i <= 2; ++i) {
      m.ind_h[i] = static_cast<int16_t>(pairs[i - 1].h);
      m.ind_k[i] = static_cast<int16_t>(pairs[i - 1].k);
      m.ind_l[i] = static_cast<int16_t>(pairs[i - 1].l);
      m.ind_obs[i] = pairs[i - 1].obs;
      m.ind_calc[i] = pairs[i - 1].calc;
    }
  }
};

// The part written even without calculated lines. It contains solution number -1, so only tests
// that pass -1 can compare against it whole.
const char* const kHead =
    "Zelkwin: Results for quartz.dif\r\n"
    "CRYSFIRE Solution Nb  -1\r\n"
    "Cell:    4.9134    4.9134    5.4052    90.000    90.000   120.000\r\n"
    "Space group:P3221\r\n"
    "Wavelength:    1.54056\r\n"
    "Angular Tolerance:    0.150\r\n";

}  // namespace

TEST(ZelkwinReport, LayoutByteForByte) {
  Report r;
  EXPECT_TRUE(ecrit_raies_select(r.m, -1, false));
  EXPECT_EQ(r.dir.read("zelkwin.txt"), std::string(kHead) +
                                           "Nb of calculated lines:    2\r\n"
                                           "Nb of observed lines  :    3\r\n"
                                           "Nb of indexed lines   :    2\r\n"
                                           "\r\n"
                                           "  N    h   k   l    ThObs     Thcalc     Dif\r\n"
                                           "   1   1   0   0    20.860    20.850     0.010\r\n"
                                           "   2   1   0   1    26.640    26.650    -0.010\r\n");
}

TEST(ZelkwinReport, ThetaDisplayHalvesTheAnglesOnly) {
  Report r;
  // With the theta display 20.86 is written as 10.430 and the difference shrinks to 0.005, while
  // the tolerance stays at its 2-theta value of 0.150.
  ecrit_raies_select(r.m, 12, true);
  const std::string text = r.dir.read("zelkwin.txt");
  EXPECT_NE(text.find("CRYSFIRE Solution Nb  12\r\n"), std::string::npos);
  EXPECT_NE(text.find("Angular Tolerance:    0.150\r\n"), std::string::npos);
  EXPECT_NE(text.find("  N    h   k   l    ThObs     Thcalc     Dif\r\n"
                      "   1   1   0   0    10.430    10.425     0.005\r\n"),
            std::string::npos);
}

TEST(ZelkwinReport, WithoutCalculatedLinesSixLinesAndNotShown) {
  Report r;
  r.m.nb_raies_calc = 0;
  // The file is still written but ends after the heading block, and it is not shown to the user.
  print_raies_select(r.m, r.io, -1, false);
  EXPECT_EQ(r.dir.read("zelkwin.txt"), kHead);
  EXPECT_TRUE(r.io.reports.empty());
  EXPECT_TRUE(r.io.messages.empty());
}

TEST(ZelkwinReport, ShownWithCalculatedLinesEvenWithoutPairs) {
  Report r;
  r.m.nb_indexees = 0;
  print_raies_select(r.m, r.io, 1, false);
  EXPECT_EQ(r.io.reports, std::vector<std::string>{r.dir.file("zelkwin.txt")});
  const std::string text = r.dir.read("zelkwin.txt");
  // 46 is the length of the column heading, 44 characters plus CRLF, so this proves that no pair
  // row follows it.
  EXPECT_EQ(text.substr(text.size() - 46), "  N    h   k   l    ThObs     Thcalc     Dif\r\n");
}

TEST(TableRows, CalculatedMeasuredAndPairRows) {
  Report r;
  raie_calc x;
  x.h = -1, x.k = 10, x.l = 2, x.d = 3.34261, x.theta2 = 26.6431;
  EXPECT_EQ(colonnes_raie(x, false), (std::array<std::string, 3>{" -1 10  2", " 3.3426", " 26.643"}));
  // 26.6431 / 2 = 13.32155, rounded to three decimals.
  EXPECT_EQ(colonnes_raie(x, true)[2], " 13.322");
  r.m.pic_2theta[2] = 26.64;
  const auto p = colonnes_pic(r.m, 2, false);
  EXPECT_EQ(p[0], "2");
  // 114.5916 is 360 / pi, which halves the 2-theta angle and converts it to radians in one step.
  EXPECT_EQ(p[1], "  3.3434");  // 1.54056 / (2 sin(26.64 / 114.5916))
  EXPECT_EQ(p[2], "  26.640");
  EXPECT_EQ(colonnes_paire(r.m, 2, false),
            (std::array<std::string, 5>{" 2", "  1  0  1", "  26.640", "  26.650", "  -0.010"}));
}
