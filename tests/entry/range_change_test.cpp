// "Change": a new wavelength and range, the files read again and clipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "core/peak_files.h"
#include "core/profile_files.h"
#include "core/range_change.h"
#include "core/startup.h"
#include "platform/scripted_ports.h"
#include "tests/files/binary_fixtures.h"
#include "tests/support/scratch_dir.h"

namespace {

// Calls change_domaine with limits typed as text and checks what remains of the profile and the
// peaks. Data that has a file and a matching reader is read again before clipping, so a range can
// widen after an earlier cut; otherwise the lists in memory are clipped. The wavelength is stored
// first, while the limits and lists change only if the whole request succeeds. The helper `change`
// fills in the request, and raw_count turns scaled intensities back into counts.
struct Change : ::testing::Test {
  ScratchDir dir{"zelkwin_change"};
  Model m;
  ScriptedPorts io;

  void SetUp() override { m.repertoire_courant = dir.str(); }

  // Eleven points from 10° to 20° in steps of 1°, raw counts 100 + 10 i² (i = 0 .. 10).
  void profile_in_memory() {
    m.nb_points_profil = 11;
    m.profil_imin = 100;
    m.profil_imax = 1100;
    for (int i = 1; i <= 11; ++i) {
      m.profil_2theta[i] = static_cast<float>(9 + i);
      // Intensities are stored on a scale of 0 to 100. For i = 3 this gives 10 · 4 · 100 / 1000 =
      // 4, which stands for 100 + 1000 · 0.04 = 140 raw counts.
      m.profil_int[i] = static_cast<float>(10.0 * (i - 1) * (i - 1) * 100 / 1000);
    }
  }
  // Undoes the scaling with the current minimum and maximum, so the result can be compared before
  // and after a change that rescales the profile.
  double raw_count(int i) const { return m.profil_imin + (m.profil_imax - m.profil_imin) * 0.01 * m.profil_int[i]; }

  // The wavelength is fixed and valid here; tests of bad wavelengths build the request themselves.
  // With no readers given, the data is clipped in memory.
  ResultatChangement change(const std::string& lo, const std::string& hi, LecteurFichier profil = nullptr,
                         LecteurFichier pics = nullptr, bool theta = false) {
    ChangementDomaine c;
    c.lambda = "1.5406";
    c.theta_min = lo;
    c.theta_max = hi;
    c.mode_theta = theta;
    c.relit_profil = profil;
    c.relit_pics = pics;
    return change_domaine(m, io, c);
  }
};

TEST_F(Change, TheProfileKeepsItsPointsInsideWithTheirRawCounts) {
  profile_in_memory();
  m.nb_indexees = 3;
  ASSERT_EQ(change("12.5", "17"), ResultatChangement::fait);
  EXPECT_EQ(m.theta2_min, 12.5);
  EXPECT_EQ(m.theta2_max, 17);
  EXPECT_EQ(m.theta2_min_initial, 12.5);
  EXPECT_EQ(m.theta2_max_initial, 17);
  EXPECT_EQ(m.lambda, 1.5406);
  ASSERT_EQ(m.nb_points_profil, 5);  // 13 .. 17
  EXPECT_EQ(m.profil_2theta[1], 13);
  EXPECT_EQ(m.profil_2theta[5], 17);
  // The strongest remaining point is scaled to 100 again, so the stored minimum and maximum must
  // change with it.
  EXPECT_FLOAT_EQ(m.profil_int[5], 100);
  // The first point kept, 13°, was the fourth: 100 + 10 · 3² = 190 counts. The last, 17°, has 100
  // + 10 · 7² = 590.
  for (int i = 1; i <= 5; ++i) EXPECT_NEAR(raw_count(i), 100 + 10.0 * (i + 2) * (i + 2), 1e-3) << i;
  EXPECT_EQ(m.nb_indexees, 3);  // no peaks were clipped
}

TEST_F(Change, AFlatRangeIsKeptAsItIs) {
  profile_in_memory();
  // Only the point at 10° is inside. Its minimum and maximum are equal, so rescaling would divide
  // by zero; the old scale is kept.
  ASSERT_EQ(change("9", "10.5"), ResultatChangement::fait);
  ASSERT_EQ(m.nb_points_profil, 1);
  EXPECT_EQ(m.profil_int[1], 0);
  EXPECT_EQ(m.profil_imax, 1100);
}

TEST_F(Change, ThetaModeDoublesTheLimits) {
  profile_in_memory();
  ASSERT_EQ(change("6", "7.5", nullptr, nullptr, true), ResultatChangement::fait);
  EXPECT_EQ(m.theta2_min, 12);
  EXPECT_EQ(m.theta2_max, 15);
  // Both limits are included: 12, 13, 14 and 15.
  EXPECT_EQ(m.nb_points_profil, 4);
}

TEST_F(Change, BadBoxesAndEmptyRangesChangeNothingButTheWavelength) {
  struct Case {
    const char* lambda;
    const char* lo;
    const char* hi;
    ResultatChangement resultat;
    const char* message;
  };
  // The limits must be in rising order, and each list that has data must keep at least one entry.
  // The range 10 to 11 holds two profile points but neither peak (14 and 19), so it is refused as
  // a whole. A null message means that no error box appears.
  const Case cases[] = {
      {"1.5406 ", "12", "15", ResultatChangement::erreur_lambda, "Error at lambda"},
      {"0", "12", "15", ResultatChangement::lambda_nulle, nullptr},
      {"1.5406", "a", "15", ResultatChangement::refuse, "Error at Theta Min."},
      {"1.5406", "12", "", ResultatChangement::refuse, "Error at Theta Max."},
      {"1.5406", "15", "15", ResultatChangement::refuse, "Theta range error"},
      {"1.5406", "16", "12", ResultatChangement::refuse, "Theta range error"},
      {"1.5406", "20.5", "30", ResultatChangement::refuse, "Theta range error"},  // no point inside
      {"1.5406", "10", "11", ResultatChangement::refuse, "Theta range error"},    // no peak inside
  };
  for (const Case& c : cases) {
    // SetUp sets only the folder, so the data, wavelength and limits are put back by hand for each
    // case.
    SetUp();
    profile_in_memory();
    m.nb_pics = 2;
    m.pic_2theta[1] = 14;
    m.pic_2theta[2] = 19;
    m.lambda = 2.0;
    m.theta2_min = m.theta2_min_initial = 10;
    m.theta2_max = m.theta2_max_initial = 20;
    ScriptedPorts box;
    ChangementDomaine ch;
    ch.lambda = c.lambda;
    ch.theta_min = c.lo;
    ch.theta_max = c.hi;
    EXPECT_EQ(change_domaine(m, box, ch), c.resultat) << c.lo << " " << c.hi;
    EXPECT_EQ(box.errors(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    // Unreadable text keeps the old 2.0, a typed zero is stored as zero, and a valid wavelength
    // stays even when the limits are refused.
    const double lambda = c.resultat == ResultatChangement::erreur_lambda  ? 2.0
                          : c.resultat == ResultatChangement::lambda_nulle ? 0.0
                                                                           : 1.5406;
    EXPECT_EQ(m.lambda, lambda);
    EXPECT_EQ(m.theta2_min, 10);
    EXPECT_EQ(m.theta2_max_initial, 20);
    EXPECT_EQ(m.nb_points_profil, 11);
    EXPECT_EQ(m.nb_pics, 2);
  }
}

TEST_F(Change, AnUnsortedPeakFileIsReadAgainAndFilteredWhole) {
  // A header length of 96 is the last for which the records start at 352.
  m.fichier_pics = dir.write("unsorted.dif", dif2_file(96, {{30, 10}, {10, 20}, {50, 30}, {20, 40}, {34, 50}}));
  ASSERT_TRUE(lit_fichier_dif(m, io));
  // A first change clipped the list; the second brings the file back.
  ASSERT_EQ(change("25", "40", nullptr, lit_fichier_dif), ResultatChangement::fait);
  ASSERT_EQ(m.nb_pics, 2);
  // A range beyond every peak of the file is refused with the list as it was.
  EXPECT_EQ(change("60", "70", nullptr, lit_fichier_dif), ResultatChangement::refuse);
  EXPECT_EQ(m.nb_pics, 2);
  EXPECT_EQ(m.theta2_min, 25);
  m.nb_indexees = 1;
  ASSERT_EQ(change("5", "35", nullptr, lit_fichier_dif), ResultatChangement::fait);
  ASSERT_EQ(m.nb_pics, 4);
  // The order is that of the file, with only 50 removed. The peaks 10 and 20, cut by the first
  // change, can return only from the file.
  const double kept[4] = {30, 10, 20, 34};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(m.pic_2theta[i], kept[i - 1]);
    EXPECT_EQ(m.pic_2theta_lu[i], kept[i - 1]);
  }
  // The peak at 34 has the largest intensity in the file, 50, so it becomes 100.
  EXPECT_NEAR(m.pic_aire[4], 100, 1e-9);
  EXPECT_EQ(m.nb_indexees, 0);
}

TEST_F(Change, TypedPeaksAreClippedInMemory) {
  const double typed[4] = {40, 12, 25, 8};
  m.nb_pics = 4;
  for (int i = 1; i <= 4; ++i) {
    // The two angles of a peak differ slightly, so the checks below show that the angle as read
    // and the area move together with their own peak.
    m.pic_2theta[i] = typed[i - 1] - 0.01;
    m.pic_2theta_lu[i] = typed[i - 1];
    m.pic_aire[i] = 10.0 * i;
  }
  ASSERT_EQ(change("10", "30", nullptr, lit_fichier_dif), ResultatChangement::fait);  // no file: not read
  ASSERT_EQ(m.nb_pics, 2);
  EXPECT_EQ(m.pic_2theta_lu[1], 12);
  // The areas stay at 20 and 30; peaks clipped in memory are not rescaled to 100 here.
  EXPECT_EQ(m.pic_aire[1], 20);
  EXPECT_EQ(m.pic_2theta_lu[2], 25);
  EXPECT_EQ(m.pic_aire[2], 30);
}

TEST_F(Change, AReReadProfileKeepsAWavelengthCompletedByHand) {
  std::string cpi = "SIETRONICS XRD SCAN\r\n10\r\n14\r\n1\r\nXx\r\n0\r\ndate\r\n1\r\nSampleIdent s\r\nSCANDATA\r\n";
  // Five counts for 10° to 14° in steps of 1°. The header above them gives 0 as the wavelength.
  for (int c : {100, 300, 200, 500, 400}) cpi += std::to_string(c) + "\r\n";
  m.fichier_profil = dir.write("scan.cpi", cpi);
  ASSERT_TRUE(lit_profil_cpi(m, io));
  ASSERT_EQ(m.profil_lambda, 0);
  m.profil_lambda = 1.5406;  // from "Lambda missing"
  m.profil_anode = "Xx";
  m.profil_ratio = 1;
  // With only two points left in memory, the three found after the change prove that the file was
  // read again.
  m.nb_points_profil = 2;  // clipped by an earlier change
  ASSERT_EQ(change("11", "13", lit_profil_cpi), ResultatChangement::fait);
  // Reading the file again yields no wavelength, so the one completed by hand must be carried over
  // with its ratio.
  EXPECT_EQ(m.profil_lambda, 1.5406);
  EXPECT_EQ(m.profil_ratio, 1);
  ASSERT_EQ(m.nb_points_profil, 3);
  EXPECT_EQ(m.profil_2theta[1], 11);
  EXPECT_FLOAT_EQ(m.profil_int[3], 100);  // 200 of 100 .. 500, the strongest kept
  EXPECT_NEAR(raw_count(3), 500, 1e-3);
  EXPECT_NEAR(raw_count(1), 300, 1e-3);
}

TEST_F(Change, AFileThatCannotBeReadLeavesTheData) {
  profile_in_memory();
  m.fichier_profil = dir.file("gone.cpi");
  m.lambda = 2;
  try {
    change("12", "15", lit_profil_cpi);
    ADD_FAILURE();
  } catch (const RuntimeError& e) {
    EXPECT_STREQ(e.what(), kFileNotFound);
  }
  EXPECT_EQ(m.nb_points_profil, 11);
  // The limits keep their starting value of zero: the exception leaves before they are stored, but
  // after the wavelength.
  EXPECT_EQ(m.theta2_max, 0);
  EXPECT_EQ(m.lambda, 1.5406);
}

}  // namespace
