// "raw.out", "dif.out" and both "indx.out" byte for byte, the numbers written
// by printf from values known beforehand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/data_reports.h"
#include "core/space_groups.h"
#include "core/startup.h"
#include "platform/scripted_ports.h"
#include "tests/refine/bragg_oracle.h"
#include "tests/support/scratch_dir.h"

namespace {

// Whole numbers go through this helper as doubles too, with formats such as "%3.0f". The buffer
// holds 63 characters and longer text would be cut.
std::string f(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

std::string crlf(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

// The start and the current directory are separate folders, so a test can tell from the place of a
// file which of the two a report was written to.
struct Reports : ::testing::Test {
  ScratchDir start{"zelkwin_start"};
  ScratchDir current{"zelkwin_current"};
  Model m;
  ScriptedPorts io;
  void SetUp() override {
    m.rep_travail = start.str();
    m.repertoire_courant = current.str();
  }
};

// The model holds intensities as percentages between the lowest and the highest count, while the
// report must print counts. The test therefore stores scaled values and expects the counts it
// began with.
TEST_F(Reports, RawOutListsTheProfileWithItsRawCounts) {
  // Twelve points from 10° by 0.02°, raw counts 200 .. 5200.
  const double raw[12] = {200, 450, 1200, 5200, 3000, 700, 250, 260, 4100, 980, 333, 201};
  m.fichier_profil = "/data/run 1/scan.raw";
  m.echantillon_profil = "corundum (RAW2)";
  m.profil_anode = "Cu";
  m.profil_ratio = 0.5;
  m.profil_lambda = 1.541838;
  m.profil_lambda1 = 1.54056;
  m.profil_lambda2 = 1.54439;
  m.profil_2theta_debut = 10;
  m.profil_2theta_fin = 10.22;
  m.profil_imin = 200;
  m.profil_imax = 5200;
  m.nb_points_profil = 12;
  for (int i = 1; i <= 12; ++i) {
    m.profil_2theta[i] = static_cast<float>(10 + 0.02 * (i - 1));
    // This is the scaling the report has to undo. A count of 450 is stored as (450 - 200) * 100 /
    // 5000 = 5, and 5 * 5000 / 100 + 200 gives 450 again. The arrays in the model are filled from
    // index 1, the local one from 0.
    m.profil_int[i] = static_cast<float>((raw[i - 1] - 200) * 100 / 5000);
  }
  rapport_raw(m, io);

  std::vector<std::string> expected = {
      "File name    :scan.raw",     "sample ID    :corundum (RAW2)", "Anode        :Cu",
      "Ratio        :    0.50",     "Lambda       : 1.54184",        "Lambda1      : 1.54056",
      "Lambda2      : 1.54439",     "Start angle  :   10.00",        "Final angle  :   10.22",
      "Step Size    :   0.020",     "Nb of points :      12",
  };
  std::string line;
  for (int i = 0; i < 12; ++i) {
    line += f("%8.3f", 10 + 0.02 * i) + f("%8.0f", raw[i]);
    // A line holds five points and the last one whatever remains. Twelve points break after i = 4,
    // 9 and 11, which makes three lines below the eleven header lines.
    if (i % 5 == 4 || i == 11) {
      expected.push_back(line);
      line.clear();
    }
  }
  ASSERT_EQ(expected.size(), 14u);  // 5 + 5 + 2 points
  EXPECT_EQ(start.read("raw.out"), crlf(expected));
  // The ports record the path of each report shown, so this checks that the file was displayed
  // once, and from the start directory.
  EXPECT_EQ(io.reports, (std::vector<std::string>{start.file("raw.out")}));
}

// With one point there is no second angle to take a step from. If the report used the next array
// element it would print 99 - 25 = 74, so the old value in place 2 exposes that mistake.
TEST_F(Reports, RawOutOfASinglePointPrintsAStepOfZero) {
  m.nb_points_profil = 1;
  m.profil_2theta[1] = 25;
  m.profil_2theta[2] = 99;  // stale
  rapport_raw(m, io);
  EXPECT_NE(start.read("raw.out").find("\r\nStep Size    :   0.000\r\nNb of points :       1\r\n  25.000"),
            std::string::npos);
}

// Peak areas are percentages of pics_imax. With a maximum of 3000 the factor is 30, so an area of
// 12.5 must be printed as 375. No minimum is added here, unlike in the profile report.
TEST_F(Reports, DifOutPrintsTheRawIntensities) {
  m.fichier_pics = "/x/y/run.dif";
  m.echantillon_pics = "quartz";
  m.pics_anode = "Co";
  m.pics_ratio = 0.5;
  m.pics_lambda = 1.7902;
  m.pics_lambda1 = 1.78897;
  m.pics_lambda2 = 1.79285;
  m.pics_imax = 3000;
  m.nb_pics = 3;
  const double t[3] = {20.8612, 26.6395, 50.1401}, a[3] = {100, 50, 12.5};
  for (int i = 1; i <= 3; ++i) {
    m.pic_2theta[i] = t[i - 1];
    m.pic_aire[i] = a[i - 1];
  }
  rapport_dif(m, io);
  std::vector<std::string> expected = {
      "File name    :run.dif", "sample ID    :quartz",  "Anode        :Co",      "Ratio        :    0.50",
      "Lambda       : 1.79020", "Lambda1      : 1.78897", "Lambda2      : 1.79285", "Nb of peaks  : 3",
      "",                       "  N  2Theta  Intensity",
  };
  for (int i = 0; i < 3; ++i)
    expected.push_back(f("%3.0f", i + 1) + f("%8.3f", t[i]) + f("%8.0f", a[i] * 30));
  EXPECT_EQ(start.read("dif.out"), crlf(expected));
  EXPECT_NE(expected.back().find("375"), std::string::npos);
}

// A cubic I cell a = 4 Å at λ 1.5406 Å with the reflections 110, 200, 211.
struct Cubic : Reports {
  // These values must agree with the ones put into m.maille below: the oracle takes its cell from
  // here, while the reports print the one in the model.
  const oracle::Cell cell{4, 4, 4, 90, 90, 90};
  const oracle::Hkl hkl[3] = {{1, 1, 0}, {2, 0, 0}, {2, 1, 1}};
  void SetUp() override {
    // The base part has to run first, because it sets the directory in which lit_conditions looks
    // for cubi.pos.
    Reports::SetUp();
    start.write("cubi.pos", "\r\nIA-3\r\n2\r\nK=0 HN2\r\nH=0 L=0 KN2\r\n");
    m.systeme = "CUBI";
    m.groupe_espace = "IA-3";
    int32_t erreur = -1;
    // Reading the file here fills the condition texts that the report later puts into words. A
    // failure stops the setup, since the tests would then compare against empty tables.
    lit_conditions(m, io, erreur);
    ASSERT_EQ(erreur, 0);
    m.fichier_maille = "/cells/cubic.cry";
    m.lambda = 1.5406;
    for (int p = 1; p <= 3; ++p) m.maille[p] = 4;
    for (int p = 4; p <= 6; ++p) m.maille[p] = 90;
    m.nb_raies_calc = 3;
    for (int i = 1; i <= 3; ++i) {
      raie_calc r;
      r.h = hkl[i - 1].h;
      r.k = hkl[i - 1].k;
      r.l = hkl[i - 1].l;
      r.d = oracle::d_spacing(cell, hkl[i - 1]);
      r.theta2 = oracle::two_theta(cell, hkl[i - 1], 1.5406);
      // Reflection 2, the 200, is marked as forbidden. The full list keeps it and the list of
      // allowed reflections leaves it out, which is the difference the two tests rely on.
      r.interdite = i == 2 ? 1 : 0;
      m.raies_calc[i] = r;
    }
  }
};

TEST_F(Cubic, IndxOutListsTheCellTheConditionsInWordsAndTheReflections) {
  m.reseau = "P";
  m.cond_type[1] = 0;
  rapport_indx(m, io);
  std::vector<std::string> expected = {
      "File name    :cubic.cry", "Space Group  :IA-3",   "a            :  4.0000", "b            :  4.0000",
      "c            :  4.0000",  "alpha        :  90.000", "beta         :  90.000", "gamma        :  90.000",
      "Lambda       : 1.54060",  "Existence conditions:",  "h+k+l=2n",               "k=0,  h=2n",
      "h=0,  l=0,  k=2n",        "Nb. of refl. :       3", "",
      "  N  h  k  l    Dhkl  2Theta   Theta",
  };
  for (int i = 0; i < 3; ++i) {
    // The expected values come from the cubic formula, not from the oracle that filled the model.
    // For 110, d = 4 / sqrt(2) = 2.8284, which gives a 2Theta of about 31.61 degrees and half of
    // that in the last column.
    const double d = 4 / std::sqrt(hkl[i].h * hkl[i].h + hkl[i].k * hkl[i].k + hkl[i].l * hkl[i].l);
    const double t2 = 2 * std::asin(1.5406 / (2 * d)) * 180 / M_PI;
    char buf[80];
    std::snprintf(buf, sizeof buf, "%3d%3d%3d%3d%8.4f%8.3f%8.3f", i + 1, hkl[i].h, hkl[i].k, hkl[i].l, d, t2, t2 / 2);
    expected.push_back(buf);
  }
  EXPECT_EQ(start.read("indx.out"), crlf(expected));
  EXPECT_EQ(m.reseau, "I");
  EXPECT_EQ(m.cond_type[1], 1);  // HN2, derived again
  EXPECT_EQ(io.reports, (std::vector<std::string>{start.file("indx.out")}));
  EXPECT_TRUE(io.errors().empty());
}

TEST_F(Cubic, CellTabIndxOutListsTheAllowedReflectionsInTheCurrentDirectory) {
  // The different angle shows that the cell line prints beta in its own place. It does not change
  // the rows, because the stored distances and angles are printed without being computed again.
  m.maille[5] = 95.5;
  rapport_indx_maille(m, io);
  std::vector<std::string> expected = {
      "Lambda:    1.54060",
      "Cell  :     4.0000    4.0000    4.0000    90.000    95.500    90.000",
      "Group : IA-3",
      "   Nb   h   k   l   Dhkl   Bragg",
  };
  int n = 0;
  // Index 1 is the forbidden 200 and is skipped. The running number counts printed rows only, so
  // 211 gets number 2 and not 3.
  for (int i : {0, 2}) {
    const double d = 4 / std::sqrt(hkl[i].h * hkl[i].h + hkl[i].k * hkl[i].k + hkl[i].l * hkl[i].l);
    char buf[80];
    std::snprintf(buf, sizeof buf, "%5d%4d%4d%4d%8.4f%8.3f", ++n, hkl[i].h, hkl[i].k, hkl[i].l, d,
                  2 * std::asin(1.5406 / (2 * d)) * 180 / M_PI);
    expected.push_back(buf);
  }
  EXPECT_EQ(current.read("indx.out"), crlf(expected));
  EXPECT_EQ(io.reports, (std::vector<std::string>{current.file("indx.out")}));
  // Both reports are called indx.out, so this makes sure that the one for the current directory
  // does not also land in the start directory.
  EXPECT_FALSE(std::filesystem::exists(start.file("indx.out")));
}

// A path without a file gives one error message and no display request, so the list of shown
// reports stays empty.
TEST_F(Reports, AMissingReportIsNoResults) {
  montre_rapport(io, start.file("gone.out"));
  EXPECT_EQ(io.errors(), (std::vector<std::string>{"No results"}));
  EXPECT_TRUE(io.reports.empty());
}

}  // namespace
