/*
 * Checks that Bruker RAW, Rietveld, CPI and Philips RD profiles load into a Model with the
 * expected angles, scaled intensities and wavelengths, and that the RAW2 and CPI writers produce
 * files those readers accept. Most tests build the file contents in memory, let a reader fill the
 * Model and check its points, which are numbered from 1. Input is refused either by returning
 * false with a message in io or by throwing a run-time error, and both must leave the points
 * loaded earlier in place. Tests of that rule seed a profile, attempt the load and compare. Round
 * trips save one Model and load the file into a second.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/data_files.h"
#include "core/profile_files.h"
#include "core/text.h"
#include "core/text_file.h"
#include "tests/files/binary_fixtures.h"
#include "tests/files/files_support.h"

namespace {

using ProfileFiles = FilesTest;

// The points are expected at 256 + h, but no earlier than 316: h = 60 gives 316, h = 100 gives
// 356, and h = 40 still gives 316 rather than 296. Giving word264 the value 2 in the h = 40 case
// must leave the first angle at exactly 10.00, with no half-step added.
TEST_F(ProfileFiles, Raw2CountsFollowTheHeaderAndTheWord264DoesNotShift) {
  struct Case {
    int16_t h;
    std::size_t data;
    int16_t word264;
  };
  for (Case c : {Case{60, 316, 1}, Case{40, 316, 2}, Case{100, 356, 1}}) {
    Model fresh;
    std::string f = raw2_file(c.h, 10.0f, 0.02f, {50, 150, 100}, "raw2 sample", "Cu", 1.54056f, 1.54439f, 0.5f,
                              c.word264);
    ASSERT_EQ(f.size(), c.data + 12);
    ASSERT_TRUE(lit_profil_bruker_raw(fresh, io, f)) << c.h;
    // This has to be an assertion, since the indexed checks below mean nothing if fewer points
    // were loaded.
    ASSERT_EQ(fresh.nb_points_profil, 3);
    EXPECT_FLOAT_EQ(fresh.profil_2theta[1], 10.00f);
    EXPECT_FLOAT_EQ(fresh.profil_2theta[2], 10.02f);
    EXPECT_FLOAT_EQ(fresh.profil_2theta[3], 10.04f);
    // Intensities are rescaled from the file's own range to 0..100 by (v - min) * 100 / (max -
    // min). With counts 50, 150 and 100 that gives 0, 100 and 50, while profil_imin and
    // profil_imax keep the raw 50 and 150.
    EXPECT_EQ(fresh.profil_int[1], 0);
    EXPECT_EQ(fresh.profil_int[2], 100);
    EXPECT_EQ(fresh.profil_int[3], 50);
    EXPECT_EQ(fresh.profil_imax, 150);
    EXPECT_EQ(fresh.profil_imin, 50);
    EXPECT_EQ(fresh.echantillon_profil, "raw2 sample (RAW2)");
    EXPECT_EQ(fresh.profil_anode, "Cu");
    // The mean weights the second line by the ratio: (1.54056 + 0.5 * 1.54439) / 1.5 = 1.541837,
    // which is within 5e-6 of 1.54184.
    EXPECT_NEAR(fresh.profil_lambda, 1.54184, 5e-6);
    EXPECT_FLOAT_EQ(fresh.profil_ratio, 0.5f);
    EXPECT_FLOAT_EQ(fresh.profil_2theta_debut, 10.0f);
    EXPECT_FLOAT_EQ(fresh.profil_2theta_fin, 10.04f);
  }
}

TEST_F(ProfileFiles, MeanWavelengthFallsBackToKalpha1) {
  struct Case {
    float l2, ratio;
    double lambda;
  };
  // Each case makes the weighted mean unusable in a different way: no second wavelength, a
  // negative ratio, a zero ratio. A ratio of -1 would even make the divisor 1 + ratio zero. The
  // first wavelength must then stand alone.
  for (Case c : {Case{0, 0.5f, 1.54056}, Case{1.54439f, -1, 1.54056}, Case{1.54439f, 0, 1.54056}}) {
    ASSERT_TRUE(lit_profil_bruker_raw(m, io, raw2_file(60, 10, 0.02f, {1, 2}, "", "Cu", 1.54056f, c.l2, c.ratio)));
    EXPECT_FLOAT_EQ(m.profil_lambda, c.lambda);
  }
}

TEST_F(ProfileFiles, RawVersion1) {
  ASSERT_TRUE(lit_profil_bruker_raw(m, io, raw_v1_file(20, 0.05f, 0, {10, 30, 20}, "v1 sample")));
  EXPECT_EQ(m.nb_points_profil, 3);
  EXPECT_FLOAT_EQ(m.profil_2theta[1], 20.0f);
  EXPECT_FLOAT_EQ(m.profil_2theta[3], 20.1f);
  EXPECT_EQ(m.echantillon_profil, "v1 sample (RAW)");
  EXPECT_EQ(m.profil_anode, "?");
  EXPECT_EQ(m.profil_ratio, 0);
  EXPECT_NEAR(m.profil_lambda, 1.54184, 5e-6);

  // The value 2048 makes the reader shift positions by half a step, so the first angle is 20 +
  // 0.05 / 2 = 20.025. The second wavelength is 0 here, which leaves 1.5406 as the wavelength.
  ASSERT_TRUE(lit_profil_bruker_raw(m, io, raw_v1_file(20, 0.05f, 2048, {10, 30}, "", 1.5406f, 0)));
  EXPECT_FLOAT_EQ(m.profil_2theta[1], 20.025f);
  EXPECT_FLOAT_EQ(m.profil_lambda, 1.5406f);
}

TEST_F(ProfileFiles, Raw1UsesTheHeaderCountWhenThereIsOne) {
  std::vector<float> counts(1200);
  for (std::size_t i = 0; i < counts.size(); ++i) counts[i] = static_cast<float>(i % 97);
  struct Case {
    int32_t count, e;
    int expected;
  };
  // A positive header count wins even when more data follows, so 1000 of the 1200 values are read.
  // A zero or negative count means reading up to the end of the file. With e = 24 the total must
  // still be 1200, so those bytes may not be taken for points.
  for (Case c : {Case{1000, 0, 1000}, Case{0, 0, 1200}, Case{0, 24, 1200}, Case{-3, 0, 1200}}) {
    Model fresh;
    std::string f = raw1_file(c.count, c.e, 5.0, 0.01, 0, counts, "sample of sixty bytes at 326", "Mo", 0.7107,
                              0.7093, 0.71359);
    ASSERT_TRUE(lit_profil_bruker_raw(fresh, io, f)) << c.count;
    EXPECT_EQ(fresh.nb_points_profil, c.expected);
    EXPECT_FLOAT_EQ(fresh.profil_2theta_debut, 5.0f);
    // The last angle follows from the number of points kept: 5 + 999 * 0.01 = 14.99 for 1000
    // points and 16.99 for 1200.
    EXPECT_FLOAT_EQ(fresh.profil_2theta_fin, static_cast<float>(5.0 + (c.expected - 1) * 0.01));
    EXPECT_EQ(fresh.echantillon_profil, "sample of sixty bytes at 326 (RAW1)");
    EXPECT_EQ(fresh.profil_anode, "Mo");
    // The mean is taken from the header, not recomputed: weighting 0.7093 and 0.71359 by 1 and 0.5
    // would give 0.71073, which this exact comparison rejects.
    EXPECT_DOUBLE_EQ(fresh.profil_lambda, 0.7107);
    EXPECT_DOUBLE_EQ(fresh.profil_lambda1, 0.7093);
    EXPECT_EQ(fresh.profil_ratio, 0);
  }
  // With the shift argument at 1 the first point moves by half a step, from 5.0 to 5.005.
  ASSERT_TRUE(lit_profil_bruker_raw(m, io, raw1_file(0, 0, 5.0, 0.01, 1, {1, 2, 3})));
  EXPECT_FLOAT_EQ(m.profil_2theta[1], 5.005f);
}

// An unknown signature is reported after the header fields have been reset. The Model therefore
// ends up with its old points but with empty names, zero wavelengths and a zero end angle.
TEST_F(ProfileFiles, BrukerUnknownMagicClearsTheHeader) {
  seed_profile();
  m.profil_lambda = m.profil_lambda1 = 1.5;
  m.profil_anode = "Cu";
  m.profil_2theta_fin = 80;
  m.echantillon_profil = "old";
  std::string f = raw2_file(60, 10, 0.02f, {1, 2});
  f[3] = '9';
  EXPECT_FALSE(lit_profil_bruker_raw(m, io, f));
  EXPECT_THAT(io.errors(), testing::ElementsAre("Unknown file type"));
  expect_profile_seeded();
  EXPECT_EQ(m.profil_lambda, 0);
  EXPECT_EQ(m.profil_lambda1, 0);
  EXPECT_EQ(m.profil_anode, "");
  EXPECT_EQ(m.profil_2theta_fin, 0);
  EXPECT_EQ(m.echantillon_profil, "");
}

// Covers both kinds of refusal. Bad values and bad counts return false with a message, while a
// file that ends too early throws. No case may touch the seeded points, so a reader must finish
// checking before it stores any.
TEST_F(ProfileFiles, BinaryRefusalsLeaveThePoints) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::string truncated = raw2_file(60, 10, 0.02f, {1, 2, 3});
  // Cutting two bytes leaves half of the last 4-byte value, so the third point cannot be read
  // whole.
  truncated.resize(truncated.size() - 2);
  std::string raw1_partial = raw1_file(0, 0, 5, 0.01, 0, {1, 2, 3});
  // With no header count the data runs to the end of the file. Two extra bytes make 14, which is
  // three values and a remainder, and the remainder must raise an error instead of being dropped.
  raw1_partial += "xy";
  Blob far_raw1{0};
  far_raw1.b = raw1_file(0, 0, 5, 0.01, 0, {1, 2});
  far_raw1.i32(968, 1 << 30);
  Blob many_raw1{0};
  // The header announces 30001 points but only two values follow. The expected message is about
  // the count, so the limit has to be tested before the data is read; otherwise the end-of-file
  // error would come first.
  many_raw1.b = raw1_file(30001, 0, 5, 0.01, 0, {1, 2});
  struct Case {
    std::string bytes;
    std::string message;
    std::string runtime;
  };
  // In the fourth case start and step are both finite, but 3e38 + 1e38 exceeds the largest float,
  // about 3.4e38. Computed angles therefore need checking as well as the values read.
  const Case cases[] = {
      {raw2_file(60, nan, 0.02f, {1, 2}), kInvalidValueInFile, ""},
      {raw2_file(60, 10, std::numeric_limits<float>::infinity(), {1, 2}), kInvalidValueInFile, ""},
      {raw2_file(60, 10, 0.02f, {1, nan}), kInvalidValueInFile, ""},
      {raw2_file(60, 3e38f, 1e38f, {1, 2, 3, 4}), kInvalidValueInFile, ""},
      {raw2_file(60, 10, 0.02f, {}), kNoPointInFile, ""},
      {many_raw1.b, kTooManyPoints, ""},
      {truncated, "", "Read beyond end of file"},
      {raw1_partial, "", "Read beyond end of file"},
      {far_raw1.b, "", "Read beyond end of file"},
      {std::string("RAW2"), "", "Read beyond end of file"},
  };
  for (const Case& c : cases) {
    seed_profile();
    io.messages.clear();
    // The helper gives back the text of the run-time error, or an empty string if none was thrown.
    // For the throwing cases the inner check on the return value is never reached.
    std::string err = runtime_error_of([&] { EXPECT_FALSE(lit_profil_bruker_raw(m, io, c.bytes)); });
    EXPECT_EQ(err, c.runtime) << c.message;
    if (!c.message.empty()) {
      EXPECT_THAT(io.errors(), testing::ElementsAre(c.message));
    }
    expect_profile_seeded();
  }
}

TEST_F(ProfileFiles, TooManyPointsIsRefusedWithItsMessage) {
  // The range 5 to 40 by 0.001 leaves room for about 35000 points, so the 30010 values below are
  // refused for their number and not for passing the end angle.
  std::string big = "\n\n\n\n5 0.001 40\n";
  for (int i = 0; i < 3001; ++i) big += "1 2 3 4 5 6 7 8 9 10\n";
  seed_profile();
  EXPECT_FALSE(lit_profil_rietveld(m, io, big));
  EXPECT_THAT(io.errors(), testing::ElementsAre(kTooManyPoints));
  expect_profile_seeded();
}

// When all counts are equal, max - min is 0 and the scaling would divide by zero. Zero intensities
// are expected instead, for a single point too.
TEST_F(ProfileFiles, FlatProfileGivesZeroIntensities) {
  ASSERT_TRUE(lit_profil_bruker_raw(m, io, raw2_file(60, 10, 0.02f, {7, 7, 7})));
  EXPECT_EQ(m.nb_points_profil, 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(m.profil_int[i], 0);
  ASSERT_TRUE(lit_profil_bruker_raw(m, io, raw2_file(60, 10, 0.02f, {7})));
  EXPECT_EQ(m.profil_int[1], 0);
}

// The first load has a much wider range than the second. If its 90000 survived as a running
// maximum, the counts 20, 60 and 40 would no longer scale to 0, 100 and 50.
TEST_F(ProfileFiles, ExtremesComeFromTheFileItself) {
  ASSERT_TRUE(lit_profil_bruker_raw(m, io, raw2_file(60, 10, 0.02f, {1000, 90000, 500})));
  ASSERT_TRUE(lit_profil_bruker_raw(m, io, raw2_file(60, 10, 0.02f, {20, 60, 40})));
  EXPECT_EQ(m.profil_imax, 60);
  EXPECT_EQ(m.profil_imin, 20);
  EXPECT_EQ(m.profil_int[1], 0);
  EXPECT_EQ(m.profil_int[2], 100);
  EXPECT_EQ(m.profil_int[3], 50);
}

const char* kRietveld =
    "SampleIdent  corundum  DataFileName cor.raw\n"
    "line two\n"
    "Alpha1=1.5406 Alpha2=1.5444 Ratio=0.5\n"
    "line four\n"
    "10.0 0.05 10.6\n"
    "1 2 3 4 5 6 7 8 9 10 11 12\n"
    "\n"
    "20\n";

TEST_F(ProfileFiles, RietveldReadsHeaderWavelengthsAndElevenNumbersALine) {
  ASSERT_TRUE(lit_profil_rietveld(m, io, kRietveld));
  EXPECT_EQ(m.echantillon_profil, "corundum");
  EXPECT_DOUBLE_EQ(m.profil_lambda1, 1.5406);
  EXPECT_DOUBLE_EQ(m.profil_lambda2, 1.5444);
  EXPECT_DOUBLE_EQ(m.profil_ratio, 0.5);
  EXPECT_NEAR(m.profil_lambda, (1.5406 + 0.5 * 1.5444) / 1.5, 1e-12);
  ASSERT_EQ(m.nb_points_profil, 12);  // 11 of the first data line, then 20
  // Angles come from start and step: 10.0 + 11 * 0.05 = 10.55. The end angle below stays at the
  // 10.6 written in the file, though no point lies there.
  EXPECT_FLOAT_EQ(m.profil_2theta[12], 10.55f);
  EXPECT_EQ(m.profil_imax, 20);
  EXPECT_EQ(m.profil_imin, 1);
  EXPECT_EQ(m.profil_int[12], 100);
  EXPECT_EQ(m.profil_2theta_debut, 10.0);
  EXPECT_EQ(m.profil_2theta_fin, 10.6);
  EXPECT_EQ(m.profil_anode, "");
}

// Each block changes one part of the header. The sample name is the text between SampleIdent and
// DataFileName, so a missing or misplaced marker gives an empty name, but the points still load.
TEST_F(ProfileFiles, RietveldHeaderVariants) {
  {
    Model fresh;
    ASSERT_TRUE(lit_profil_rietveld(fresh, io, "SampleIdent x\nl2\nAlpha1=1.5406 Alpha2=1.5444\nl4\n10 0.1 10.1\n5 6\n"));
    EXPECT_EQ(fresh.profil_ratio, 0);
    EXPECT_DOUBLE_EQ(fresh.profil_lambda, 1.5406);
    EXPECT_EQ(fresh.echantillon_profil, "");  // no DataFileName
  }
  {
    Model fresh;
    ASSERT_TRUE(lit_profil_rietveld(fresh, io, "DataFileName a SampleIdent b\nl2\nl3\nl4\n10 0.1 10.1\n5 6\n"));
    EXPECT_EQ(fresh.echantillon_profil, "");
    ASSERT_TRUE(lit_profil_rietveld(fresh, io, "SampleIdent xy DataFileName\nl2\nl3\nl4\n10 0.1 10.1\n5 6\n"));
    EXPECT_EQ(fresh.echantillon_profil, "xy");
    ASSERT_TRUE(lit_profil_rietveld(fresh, io, "SampleIdent DataFileName\nl2\nl3\nl4\n10 0.1 10.1\n5 6\n"));
    EXPECT_EQ(fresh.echantillon_profil, "");
  }
  {
    // An empty first line leaves the earlier sample name alone, whereas the next block shows that
    // a non-empty line without the markers clears it. Alpha1 without Alpha2 gives no wavelength.
    Model fresh;
    fresh.echantillon_profil = "kept";
    ASSERT_TRUE(lit_profil_rietveld(fresh, io, "\nAlpha1=1.5406\nAlpha1=1.5406\nx\n10 0.1 10.1\n5 6\n"));
    EXPECT_EQ(fresh.echantillon_profil, "kept");
    EXPECT_EQ(fresh.profil_lambda, 0);
  }
  {
    Model fresh;
    fresh.echantillon_profil = "old";
    ASSERT_TRUE(lit_profil_rietveld(fresh, io, "Some other header\nl2\nAlpha1=bad\nl4\n10 0.1 10.1\n5 6\n"));
    EXPECT_EQ(fresh.echantillon_profil, "");
    EXPECT_EQ(fresh.profil_lambda1, 0);
    EXPECT_EQ(fresh.nb_points_profil, 2);
  }
}

// The valid lines before the bad one must not be stored either: one unreadable number refuses the
// whole file, here by a message and not by an exception.
TEST_F(ProfileFiles, RietveldBadDataLineIsRefused) {
  seed_profile();
  std::string f = std::string(kRietveld) + "1 2 x\n";
  EXPECT_FALSE(lit_profil_rietveld(m, io, f));
  EXPECT_THAT(io.errors(), testing::ElementsAre("Read error!"));
  expect_profile_seeded();
}

// Builds a CPI scan with the given line ending. The sample line is the ninth, and the counts start
// after SCANDATA, spread unevenly so that three lines carry four points.
std::string cpi_text(const char* eol, const std::string& sample_line) {
  std::string s;
  for (const std::string& l : {std::string("SIETRONICS XRD SCAN"), std::string("10.00"), std::string("10.03"),
                               std::string("0.010"), std::string("Cu"), std::string("1.54056"),
                               std::string("1-1-1900"), std::string("1"), sample_line, std::string("SCANDATA"),
                               std::string("100"), std::string("300 200"), std::string("   400   ")})
    s += l + eol;
  return s;
}

TEST_F(ProfileFiles, CpiReadsAlikeWithLfAndCrLf) {
  for (const char* eol : {"\n", "\r\n"}) {
    Model fresh;
    ASSERT_TRUE(lit_profil_cpi(fresh, io, cpi_text(eol, "SampleIdent my sample ")));
    ASSERT_EQ(fresh.nb_points_profil, 4);
    EXPECT_FLOAT_EQ(fresh.profil_2theta[4], 10.03f);
    EXPECT_EQ(fresh.profil_int[1], 0);
    EXPECT_EQ(fresh.profil_int[4], 100);
    // The blank at the end of the sample line is trimmed, and with CR LF no carriage return may
    // remain in the name.
    EXPECT_EQ(fresh.echantillon_profil, "my sample");
    EXPECT_EQ(fresh.profil_anode, "Cu");
    EXPECT_DOUBLE_EQ(fresh.profil_lambda, 1.54056);
    EXPECT_DOUBLE_EQ(fresh.profil_lambda1, 1.54056);
    // The file holds a single wavelength. The second one and the ratio are supplied by the reader,
    // and profil_lambda stays at 1.54056 instead of becoming the weighted mean.
    EXPECT_DOUBLE_EQ(fresh.profil_lambda2, 1.54439);
    EXPECT_EQ(fresh.profil_ratio, 0.5);
    EXPECT_EQ(fresh.profil_2theta_debut, 10.0);
    EXPECT_EQ(fresh.profil_2theta_fin, 10.03);
  }
}

// With nb_pics above zero the second wavelength data is not filled in, so profil_lambda1 and the
// ratio stay at 0. A sample line without SampleIdent is taken whole.
TEST_F(ProfileFiles, CpiWithPeaksLoadedKeepsTheWindowButNotTheAnodeLines) {
  m.nb_pics = 2;
  ASSERT_TRUE(lit_profil_cpi(m, io, cpi_text("\n", "short")));
  EXPECT_EQ(m.echantillon_profil, "short");
  EXPECT_EQ(m.profil_2theta_debut, 10.0);
  EXPECT_EQ(m.profil_2theta_fin, 10.03);
  EXPECT_EQ(m.profil_lambda1, 0);
  EXPECT_EQ(m.profil_ratio, 0);
}

TEST_F(ProfileFiles, CpiBadNumberIsARunTimeError) {
  seed_profile();
  std::string f = cpi_text("\n", "s") + "12 abc\n";
  EXPECT_EQ(runtime_error_of([&] { lit_profil_cpi(m, io, f); }), "Invalid numeric input");
  expect_profile_seeded();
}

TEST_F(ProfileFiles, CpiWrittenReadsBack) {
  m.nb_points_profil = 4;
  // The values span exactly 0 to 100. The reader rescales to the file's own extremes, so a profile
  // with a narrower range would not come back with the same intensities.
  const float counts[] = {0, 25.5f, 100, 50};
  for (int i = 1; i <= 4; ++i) {
    m.profil_2theta[i] = static_cast<float>(15.0 + (i - 1) * 0.02);
    m.profil_int[i] = counts[i - 1];
  }
  m.profil_anode = "Cu";
  m.profil_lambda = 1.54056;
  m.titre_maille = "my title";
  m.fichier_profil_sauve = path("out.cpi");
  ASSERT_TRUE(ecrit_profil_cpi(m, io, m.fichier_profil_sauve));
  const std::vector<std::string> lines = split_text_lines(read_file_bytes(m.fichier_profil_sauve));
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[1], " 15.000");
  EXPECT_EQ(lines[3], "  0.020");
  EXPECT_EQ(lines[5], " 1.54056");
  EXPECT_EQ(lines[8], "SampleIdent my title");
  // Intensities are written as 100 times their value in a field of ten, so 25.5 becomes 2550. Ten
  // header lines come before the counts, which puts the second point at index 11.
  EXPECT_EQ(lines[11], "      2550");

  Model back;
  // Without a contents argument the reader opens the file named in fichier_profil.
  back.fichier_profil = m.fichier_profil_sauve;
  ASSERT_TRUE(lit_profil_cpi(back, io));
  ASSERT_EQ(back.nb_points_profil, 4);
  EXPECT_FLOAT_EQ(back.profil_2theta[1], 15.0f);
  EXPECT_NEAR(back.profil_2theta[2] - back.profil_2theta[1], 0.02, 1e-5);
  EXPECT_EQ(back.echantillon_profil, "my title");
  for (int i = 1; i <= 4; ++i) EXPECT_NEAR(back.profil_int[i], counts[i - 1], 1e-4);
}

TEST_F(ProfileFiles, Raw2WrittenReadsBack) {
  m.nb_points_profil = 3;
  const float counts[] = {10, 100, 0};
  for (int i = 1; i <= 3; ++i) {
    m.profil_2theta[i] = static_cast<float>(20.0 + (i - 1) * 0.05);
    m.profil_int[i] = counts[i - 1];
  }
  m.profil_lambda1 = 1.5406;
  m.profil_lambda2 = 1.5444;
  m.profil_ratio = 0.5;
  m.titre_maille = "the title";
  m.theta2_min = 18;
  m.fichier_profil_sauve = path("out.raw");
  ASSERT_TRUE(ecrit_profil_raw2(m, io, m.fichier_profil_sauve));
  const std::string bytes = read_file_bytes(m.fichier_profil_sauve);
  ASSERT_EQ(bytes.size(), 316u + 12u);
  EXPECT_EQ(bytes.substr(40, 11), "from MORVIX");

  Model back;
  back.fichier_profil = m.fichier_profil_sauve;
  ASSERT_TRUE(lit_profil_bruker_raw(back, io));
  ASSERT_EQ(back.nb_points_profil, 3);
  EXPECT_FLOAT_EQ(back.profil_2theta[1], 20.0f);
  EXPECT_FLOAT_EQ(back.profil_2theta[3], 20.1f);
  EXPECT_EQ(back.echantillon_profil, "the title (RAW2)");
  EXPECT_FLOAT_EQ(back.profil_lambda2, 1.5444f);
  EXPECT_EQ(back.profil_int[1], 10);
  EXPECT_EQ(back.profil_int[2], 100);
  // The stored values are 100 times the intensities, so the raw maximum is 10000 while the scaled
  // one is back at 100.
  EXPECT_EQ(back.profil_imax, 10000);
}

// Two points from 20° by 0.05°, intensities 1 and 2.
void two_points(Model& m) {
  m.nb_points_profil = 2;
  m.profil_2theta[1] = 20;
  m.profil_2theta[2] = 20.05f;
  m.profil_int[1] = 1;
  m.profil_int[2] = 2;
}

// Pins the header byte by byte. The float at 276 is half of theta2_min, 18 / 2 = 9, the one at 272
// is the first angle, and intensities 1 and 2 are stored from 316 as 100 and 200.
TEST_F(ProfileFiles, Raw2WriterFillsTheFixedHeaderFields) {
  two_points(m);
  m.titre_maille = "T";
  m.theta2_min = 18;
  m.fichier_profil_sauve = path("fixed.raw");
  ASSERT_TRUE(ecrit_profil_raw2(m, io, m.fichier_profil_sauve));
  const std::string b = read_file_bytes(m.fichier_profil_sauve);
  ASSERT_EQ(b.size(), 324u);
  const ByteReaderProbe r{b};
  EXPECT_EQ(b.substr(6, 3), "  T");
  EXPECT_EQ(b.substr(168, 20), pad_right(today_short_date(), 20));
  EXPECT_EQ(b.substr(188, 2), "  ");
  struct Int16 {
    std::size_t off;
    int16_t value;
  };
  for (Int16 f : {Int16{4, 1}, Int16{202, 0}, Int16{204, 0}, Int16{256, 60}, Int16{258, 2}, Int16{260, 10},
                  Int16{262, 0}})
    EXPECT_EQ(r.i16(f.off), f.value) << f.off;
  struct Float {
    std::size_t off;
    float value;
  };
  for (Float f : {Float{206, 1.39f}, Float{210, 1000.0f}, Float{264, 1.0f}, Float{272, 20.0f}, Float{276, 9.0f},
                  Float{316, 100.0f}, Float{320, 200.0f}})
    EXPECT_EQ(r.f32(f.off), f.value) << f.off;
  // Filler differs by region: zero bytes at 214 and 280, spaces at 222. The last two regions run
  // right up to 256 and 316, so a wrong length would shift what follows.
  EXPECT_EQ(b.substr(214, 8), std::string(8, '\0'));
  EXPECT_EQ(b.substr(222, 34), std::string(34, ' '));
  EXPECT_EQ(b.substr(280, 36), std::string(36, '\0'));
}

TEST_F(ProfileFiles, CpiWriterLinesEndInCrLf) {
  two_points(m);
  m.profil_anode = "Cu";
  m.profil_lambda = 1.54056;
  m.titre_maille = "T";
  m.fichier_profil_sauve = path("fixed.cpi");
  ASSERT_TRUE(ecrit_profil_cpi(m, io, m.fichier_profil_sauve));
  EXPECT_EQ(read_file_bytes(m.fichier_profil_sauve), "SIETRONICS XRD SCAN\r\n 20.000\r\n 20.050\r\n  0.050\r\nCu\r\n 1.54056\r\n" +
                                               today_short_date() +
                                               "\r\n1\r\nSampleIdent T\r\nSCANDATA\r\n       100\r\n       200\r\n");
}

// A step needs two points, so one point is refused like none, but with its own message. The
// refusal must come before the file is created.
TEST_F(ProfileFiles, FewerThanTwoPointsAreNotSaved) {
  for (int n : {0, 1}) {
    ScriptedPorts box;
    m.nb_points_profil = n;
    m.profil_2theta[1] = 30;
    m.profil_int[1] = 100;
    EXPECT_FALSE(ecrit_profil_raw2(m, box, path("one.raw")));
    EXPECT_FALSE(ecrit_profil_cpi(m, box, path("one.cpi")));
    EXPECT_FALSE(std::filesystem::exists(path("one.raw")));
    EXPECT_FALSE(std::filesystem::exists(path("one.cpi")));
    const char* text = n == 0 ? "No pattern!" : "Not enough points to save the profile";
    EXPECT_EQ(box.errors(), (std::vector<std::string>{text, text}));
  }
}

TEST_F(ProfileFiles, PhilipsRdDataStartAndIntensities) {
  struct Case {
    const char* version;
    std::size_t data;
  };
  for (Case c : {Case{"V3", 250}, Case{"V5", 810}, Case{"X1", 250}}) {
    Model fresh;
    std::string f = philips_rd_file(c.version, 5.0, 0.02, 5.04, 0, {316, 100, 0}, 3, 1.93597, 1.93991, 0.5, "rd sample");
    ASSERT_EQ(f.size(), c.data + 6);
    ASSERT_TRUE(lit_profil_philips_rd(fresh, io, f)) << c.version;
    ASSERT_EQ(fresh.nb_points_profil, 3);
    // Each stored word w stands for (0.1 * w) squared: 316 gives 31.6 * 31.6 = 998.56 and 100
    // gives 100, which scales to about 10.01.
    EXPECT_NEAR(fresh.profil_imax, 998.56, 1e-3);
    EXPECT_EQ(fresh.profil_imin, 0);
    EXPECT_NEAR(fresh.profil_int[2], 100.0 * 100 / 998.56, 1e-3);
    EXPECT_EQ(fresh.profil_anode, "Fe");
    EXPECT_EQ(fresh.echantillon_profil, "rd sample");
    EXPECT_NEAR(fresh.profil_lambda, (1.93597 + 0.5 * 1.93991) / 1.5, 1e-12);
    EXPECT_EQ(fresh.profil_2theta_debut, 5.0);
    EXPECT_EQ(fresh.profil_2theta_fin, 5.04);
  }
  // The half-step shift moves the recorded start angle along with the first point, both to 5.01.
  ASSERT_TRUE(lit_profil_philips_rd(m, io, philips_rd_file("V3", 5.0, 0.02, 5.04, 1, {1, 2})));
  EXPECT_FLOAT_EQ(m.profil_2theta[1], 5.01f);
  EXPECT_EQ(m.profil_2theta_debut, 5.01);
}

TEST_F(ProfileFiles, PhilipsRdRefusals) {
  seed_profile();
  m.profil_lambda = 1.5;
  std::string f = philips_rd_file("V3", 5.0, 0.02, 5.04, 0, {1, 2});
  f[2] = 'X';
  EXPECT_FALSE(lit_profil_philips_rd(m, io, f));
  EXPECT_THAT(io.errors(), testing::ElementsAre("It seems not to be a .RD Philips file"));
  EXPECT_EQ(m.profil_lambda, 0);
  expect_profile_seeded();
  std::string odd = philips_rd_file("V3", 5.0, 0.02, 5.04, 0, {1, 2}) + "x";
  EXPECT_EQ(runtime_error_of([&] { lit_profil_philips_rd(m, io, odd); }), "Read beyond end of file");
  // Relabelling a V3 file as V5 moves the expected data start from 250 to 810, far past its 254
  // bytes, so the read must fail.
  std::string v5_short = philips_rd_file("V3", 5.0, 0.02, 5.04, 0, {1, 2});
  v5_short[0] = 'V';
  v5_short[1] = '5';
  EXPECT_EQ(runtime_error_of([&] { lit_profil_philips_rd(m, io, v5_short); }), "Read beyond end of file");
  expect_profile_seeded();
}

}  // namespace
