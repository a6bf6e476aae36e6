// Saved profiles and peak lists read back by our own readers.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/peak_files.h"
#include "core/profile_files.h"
#include "tests/files/binary_fixtures.h"
#include "tests/files/files_support.h"

namespace {

using Saves = FilesTest;

// One unit in the last place of a 4-byte angle.
double ulp(float x) { return std::nextafter(std::fabs(x), INFINITY) - std::fabs(x); }

// A continuous scan as a diffractometer writes it: 2374 points from 5° by
// 0.0155922°, λ 1.54184 Å with Kα1 1.54056 and Kα2 1.54439 (RAW1).
std::string continuous_scan() {
  // The counts run from 200 to 1199 in a scattered order, so a shifted or swapped point shows up.
  // The header count is 0, which makes the reader take values up to the end of the file.
  std::vector<float> counts;
  for (int i = 0; i < 2374; ++i) counts.push_back(200.0f + static_cast<float>((i * 37) % 1000));
  return raw1_file(0, 0, 5.0, 0.0155922, 0, counts, "scan", "Cu", 1.54184, 1.54056, 1.54439);
}

// CPI counts are whole numbers: 100 × the 0..100 intensity, so 0.005 of it.
void expect_same_profile(const Model& saved, const Model& back, double lambda_tolerance,
                         double intensity_tolerance = 1e-4) {
  // The sizes must agree before the loop indexes both models. A failed assertion leaves only this
  // helper, so the calling test carries on.
  ASSERT_EQ(back.nb_points_profil, saved.nb_points_profil);
  for (int i = 1; i <= saved.nb_points_profil; ++i) {
    // One unit in the last place is about 4e-6° near 42°, where this scan ends. Placing points
    // with the step rounded to 0.016 would put the last one almost 1° too far.
    ASSERT_LE(std::fabs(back.profil_2theta[i] - saved.profil_2theta[i]), ulp(saved.profil_2theta[i])) << i;
    ASSERT_NEAR(back.profil_int[i], saved.profil_int[i], intensity_tolerance) << i;
  }
  EXPECT_NEAR(back.profil_lambda, saved.profil_lambda, lambda_tolerance);
}

TEST_F(Saves, ContinuousScanComesBackFromRaw2AndCpi) {
  ASSERT_TRUE(lit_profil_bruker_raw(m, io, continuous_scan()));
  ASSERT_EQ(m.nb_points_profil, 2374);
  ASSERT_EQ(m.profil_lambda, 1.54184);
  ASSERT_EQ(m.profil_ratio, 0);

  // The loaded ratio is 0, yet RAW2 readers rebuild the mean from two lines and a ratio. The
  // writer has to derive one, 0.00128 / 0.00255 = 0.50196; a plain 0.5 would give 1.541837,
  // outside the 1e-6 allowed below.
  ASSERT_TRUE(ecrit_profil_raw2(m, io, path("saved.raw")));
  Model raw;
  raw.fichier_profil = path("saved.raw");
  ASSERT_TRUE(lit_profil_bruker_raw(raw, io));
  expect_same_profile(m, raw, 1e-6);
  EXPECT_EQ(raw.profil_anode, "Cu");
  EXPECT_FLOAT_EQ(raw.profil_lambda1, 1.54056f);
  EXPECT_FLOAT_EQ(raw.profil_lambda2, 1.54439f);
  // The ratio that puts the mean of the two lines on 1.54184.
  EXPECT_NEAR(raw.profil_ratio, (1.54184 - 1.54056) / (1.54439 - 1.54184), 1e-5);

  ASSERT_TRUE(ecrit_profil_cpi(m, io, path("saved.cpi")));
  Model cpi;
  cpi.fichier_profil = path("saved.cpi");
  ASSERT_TRUE(lit_profil_cpi(cpi, io));
  // The wavelength tolerance is 0 because 1.54184 fits in the five decimals CPI stores.
  expect_same_profile(m, cpi, 0, 0.0051);
  EXPECT_TRUE(io.messages.empty());
}

TEST_F(Saves, Raw2KeepsTheWavelengthWhateverTheLinesGiven) {
  struct Case {
    double lambda, l1, l2;
  };
  // No lines; the mean of the lines; a wavelength outside the doublet; Kα2 only.
  for (Case c : {Case{1.5406, 0, 0}, Case{1.54184, 1.54056, 1.54439}, Case{1.6, 1.54056, 1.54439},
                 Case{1.7902, 0, 1.7902}}) {
    Model saved;
    saved.nb_points_profil = 3;
    for (int i = 1; i <= 3; ++i) {
      saved.profil_2theta[i] = static_cast<float>(10 + 0.02 * i);
      // Intensities 0, 50 and 100 fill the whole scale, so rescaling on load changes nothing.
      saved.profil_int[i] = static_cast<float>(50 * (i - 1));
    }
    // No positive ratio of 1.54056 and 1.54439 can average to 1.6, so in that case the lines given
    // cannot be kept as they are. Only the resulting wavelength is checked, not how the writer
    // stores it.
    saved.profil_lambda = c.lambda;
    saved.profil_lambda1 = c.l1;
    saved.profil_lambda2 = c.l2;
    ASSERT_TRUE(ecrit_profil_raw2(saved, io, path("w.raw")));
    Model back;
    back.fichier_profil = path("w.raw");
    ASSERT_TRUE(lit_profil_bruker_raw(back, io));
    expect_same_profile(saved, back, 1e-6);
  }
}

TEST_F(Saves, NoPeakIsNoSave) {
  m.nb_pics = 0;
  EXPECT_FALSE(ecrit_fichier_dif(m, io, path("p.dif")));
  EXPECT_FALSE(ecrit_fichier_colonne(m, io, path("p.prn")));
  EXPECT_FALSE(std::filesystem::exists(path("p.dif")));
  EXPECT_FALSE(std::filesystem::exists(path("p.prn")));
  const std::string none = "No measured reflection angles!";
  EXPECT_EQ(io.errors(), (std::vector<std::string>{none, none}));
}

TEST_F(Saves, PeaksGoToTheNameGivenAndComeBack) {
  m.nb_pics = 2;
  m.pic_2theta[1] = 12.345;
  m.pic_2theta[2] = 23.456;
  m.pic_aire[1] = 100;
  m.pic_aire[2] = 40;
  m.lambda = 1.5406;
  // A different name is set here to show that the path argument decides where the peaks go, and
  // that saving leaves fichier_pics unchanged.
  m.fichier_pics = "elsewhere.dif";
  ASSERT_TRUE(ecrit_fichier_dif(m, io, path("p.dif")));
  EXPECT_EQ(io.last_message(), "The peak positions were saved in the file " + path("p.dif"));
  Model back;
  back.fichier_pics = path("p.dif");
  ASSERT_TRUE(lit_fichier_dif(back, io));
  ASSERT_EQ(back.nb_pics, 2);
  EXPECT_FLOAT_EQ(static_cast<float>(back.pic_2theta[2]), 23.456f);
  EXPECT_NEAR(back.pic_aire[2], 40, 1e-4);
  EXPECT_EQ(m.fichier_pics, "elsewhere.dif");
}

}  // namespace
