/*
 * Tests readers and writers of peak lists in several instrument formats, mostly on bytes or text
 * built in memory. An accepted file fills the 1-based peak arrays, scales the strongest intensity
 * to 100 and sets an angle window around the first and last peaks. The refusal tests seed a list
 * and require it to survive, whether the reader returns false or throws. A file that is readable
 * but holds no peak is different: it empties the list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/data_files.h"
#include "core/peak_files.h"
#include "core/text.h"
#include "tests/files/binary_fixtures.h"
#include "tests/files/files_support.h"

namespace {

using PeakFiles = FilesTest;

// A text line with fields placed at 1-based columns.
std::string at_columns(std::initializer_list<std::pair<std::size_t, std::string>> fields) {
  std::string line;
  for (const auto& [col, text] : fields) {
    // Blanks fill the gap up to the field, and replace then extends the line past its end. Columns
    // start at 1, since col - 1 would wrap for 0.
    if (line.size() < col - 1) line.resize(col - 1, ' ');
    line.replace(col - 1, text.size(), text);
  }
  return line;
}

std::string xfit_positions_line(const std::string& theta2) { return at_columns({{1, "  1"}, {42, theta2}}); }
// The filler at column 40 runs across column 42, so reading this line with the positions layout
// would give 1234 instead of the angle.
std::string xfit_intensity_line(const std::string& theta2, const std::string& intensity) {
  return at_columns({{1, "  1"}, {23, theta2}, {40, "0.1234"}, {57, intensity}});
}

TEST_F(PeakFiles, Dif2RecordsStartAt352UpTo96AndAfterTheHeaderBeyond) {
  struct Case {
    int16_t h;
    std::size_t start;
  };
  // Records start at 256 plus h, but not before 352: 60 and 96 both give 352, while 120 gives 376.
  for (Case c : {Case{60, 352}, Case{96, 352}, Case{120, 376}}) {
    std::string f = dif2_file(c.h, {{20.5, 50}, {35.25, 200}}, "  quartz sample\x01", "Cu", 1.54056f, 1.54439f, 0.5f);
    // Two records of 16 bytes follow the start.
    ASSERT_EQ(f.size(), c.start + 32) << c.h;
    Model fresh;
    fresh.tol_angle = 0.1;
    ASSERT_TRUE(lit_fichier_dif(fresh, io, f)) << c.h;
    EXPECT_EQ(fresh.nb_pics, 2);
    EXPECT_DOUBLE_EQ(fresh.pic_2theta[1], 20.5);
    EXPECT_DOUBLE_EQ(fresh.pic_2theta_lu[2], 35.25);
    // Intensities are scaled by the largest, so 50 out of 200 becomes 25.
    EXPECT_DOUBLE_EQ(fresh.pic_aire[1], 25);
    EXPECT_DOUBLE_EQ(fresh.pic_aire[2], 100);
    EXPECT_DOUBLE_EQ(fresh.pics_imax, 200);
    EXPECT_EQ(fresh.echantillon_pics, "quartz sample");
    EXPECT_EQ(fresh.pics_anode, "Cu");
    EXPECT_FLOAT_EQ(fresh.pics_lambda1, 1.54056f);
    EXPECT_FLOAT_EQ(fresh.pics_lambda2, 1.54439f);
    EXPECT_FLOAT_EQ(fresh.pics_ratio, 0.5f);
    EXPECT_EQ(fresh.pics_lambda, 0);
    // The window is the first peak less the tolerance, 20.5 - 0.1, up to the last peak plus it,
    // 35.25 + 0.1.
    EXPECT_DOUBLE_EQ(fresh.pics_2theta_debut, 20.4);
    EXPECT_DOUBLE_EQ(fresh.pics_2theta_fin, 35.35);
  }
  EXPECT_TRUE(io.messages.empty());
}

TEST_F(PeakFiles, DifKeepsItsRunningMaximumToItself) {
  m.intensite_max = 12345;
  ASSERT_TRUE(lit_fichier_dif(m, io, dif2_file(60, {{20, 10}})));
  // The maximum found while reading must stay local to the DIF reader. The Philips reader, by
  // contrast, does store its maximum in this field.
  EXPECT_EQ(m.intensite_max, 12345);
}

TEST_F(PeakFiles, Dif1ReadsAfterTheExtraHeader) {
  // A zero, a negative and a positive extra header size must all lead to the same two peaks.
  for (int32_t e : {0, -8, 40}) {
    Model fresh;
    fresh.tol_angle = 0.1;
    std::string f = dif1_file(e, {{12.25, 30}, {179.95, 60}}, "dif1 sample", "CoXY", 1.78897, 1.78897, 1.79285, 0.5);
    ASSERT_TRUE(lit_fichier_dif(fresh, io, f)) << e;
    EXPECT_EQ(fresh.nb_pics, 2);
    EXPECT_DOUBLE_EQ(fresh.pic_2theta[1], 12.25);
    EXPECT_DOUBLE_EQ(fresh.pic_aire[1], 50);
    EXPECT_EQ(fresh.echantillon_pics, "dif1 sample");
    // Two of the four characters passed in are kept as the anode.
    EXPECT_EQ(fresh.pics_anode, "Co");
    // This format fills pics_lambda as well, whereas a DIF2 file leaves it at 0.
    EXPECT_DOUBLE_EQ(fresh.pics_lambda, 1.78897);
    EXPECT_DOUBLE_EQ(fresh.pics_lambda2, 1.79285);
    // Binary files keep a window above 180.
    EXPECT_DOUBLE_EQ(fresh.pics_2theta_fin, 179.95 + 0.1);
  }
}

TEST_F(PeakFiles, DifUnknownMagicClearsTheHeaderAndKeepsThePeaks) {
  seed_peaks();
  // Values other than zero are needed here, or the clearing checked below could not be seen.
  m.pics_lambda = m.pics_lambda1 = m.pics_lambda2 = 1.5;
  m.pics_ratio = 0.5;
  m.pics_anode = "Cu";
  m.pics_2theta_debut = 5;
  m.pics_2theta_fin = 50;
  std::string f = dif2_file(60, {{20, 10}});
  f[3] = '3';
  EXPECT_FALSE(lit_fichier_dif(m, io, f));
  EXPECT_THAT(io.errors(), testing::ElementsAre("Unknown file type!"));
  // The seeded sample name and title survive with the peaks, so they do not belong to the header
  // fields that are cleared.
  expect_peaks_seeded();
  EXPECT_EQ(m.pics_lambda, 0);
  EXPECT_EQ(m.pics_lambda1, 0);
  EXPECT_EQ(m.pics_ratio, 0);
  EXPECT_EQ(m.pics_anode, "");
  EXPECT_EQ(m.pics_2theta_debut, 0);
  EXPECT_EQ(m.pics_2theta_fin, 0);
}

TEST_F(PeakFiles, DifRefusalsLeaveThePeakList) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    std::string bytes;
    std::string message;  // error box, or "" for a run-time error
    std::string runtime;
  };
  std::vector<PeakRecord> many(501, PeakRecord{20, 10});
  // The header announces ten records but two follow, so the reader must run off the end instead of
  // accepting a shorter list.
  std::string short_dif2 = dif2_file(60, {{20, 10}, {30, 10}}, "", "  ", 0, 0, 0, 10);
  Blob far_dif1{0};
  far_dif1.b = dif1_file(0, {{20, 10}});
  // The value 2^30 at offset 968 sends the record position far past the end of the data.
  far_dif1.i32(968, 1 << 30);
  const Case cases[] = {
      {dif2_file(60, many), kTooManyPeaks, ""},
      {dif2_file(60, {{20, 10}, {nan, 5}}), kInvalidValueInFile, ""},
      {dif2_file(60, {{20, inf}}), kInvalidValueInFile, ""},
      {dif2_file(60, {{20, 10}}, "", "  ", nan), kInvalidValueInFile, ""},
      {short_dif2, "", "Read beyond end of file"},
      {std::string("DIF2", 4), "", "Read beyond end of file"},
      {std::string("DI"), "", "Read beyond end of file"},
      {far_dif1.b, "", "Read beyond end of file"},
      {dif1_file(0, {{20, 10}}).substr(0, 1030), "", "Read beyond end of file"},
  };
  for (const Case& c : cases) {
    seed_peaks();
    io.messages.clear();
    // When the reader throws, the inner expectation is not reached and err holds the message. When
    // it returns, err must be empty and the return value false.
    std::string err = runtime_error_of([&] { EXPECT_FALSE(lit_fichier_dif(m, io, c.bytes)); });
    EXPECT_EQ(err, c.runtime) << c.message;
    if (!c.message.empty()) {
      EXPECT_THAT(io.errors(), testing::ElementsAre(c.message));
    }
    expect_peaks_seeded();
  }
}

TEST_F(PeakFiles, DifWithoutPeaksEmptiesTheListWithItsMessage) {
  seed_peaks();
  EXPECT_FALSE(lit_fichier_dif(m, io, dif2_file(60, {})));
  // This is the one outcome with an error box that does replace the list, leaving zero peaks.
  EXPECT_EQ(m.nb_pics, 0);
  EXPECT_THAT(io.errors(), testing::ElementsAre(kNoPeakInFile));
  seed_peaks();
  // A negative count of -5 is treated like zero records rather than as a damaged file.
  EXPECT_FALSE(lit_fichier_dif(m, io, dif2_file(60, {}, "", "  ", 0, 0, 0, -5)));
  EXPECT_EQ(m.nb_pics, 0);
}

TEST_F(PeakFiles, IntensitiesAllZeroOrBelowGive100) {
  // With no intensity above zero there is nothing to divide by, so the peaks and the maximum are
  // set to 100 instead.
  ASSERT_TRUE(lit_fichier_dif(m, io, dif2_file(60, {{20, 0}, {30, -4}})));
  EXPECT_EQ(m.pic_aire[1], 100);
  EXPECT_EQ(m.pic_aire[2], 100);
  EXPECT_EQ(m.pics_imax, 100);
}

TEST_F(PeakFiles, Dif2WrittenReadsBack) {
  m.nb_pics = 3;
  const double pos[] = {12.3456, 25.5, 40.125};
  const double aire[] = {10, 100, 55.5};
  for (int i = 1; i <= 3; ++i) {
    m.pic_2theta[i] = pos[i - 1];
    m.pic_aire[i] = aire[i - 1];
  }
  m.lambda = 1.5406;
  m.theta2_min = 5;
  m.fichier_pics = path("out.dif");
  ASSERT_TRUE(ecrit_fichier_dif(m, io, m.fichier_pics));
  EXPECT_THAT(io.texts(ScriptedPorts::Kind::Information),
              testing::ElementsAre("The peak positions were saved in the file " + m.fichier_pics));
  const std::string bytes = read_file_bytes(m.fichier_pics);
  // The fixed part of 352 bytes is followed by three records of 16 bytes, 400 in all.
  EXPECT_EQ(bytes.size(), 352u + 48u);
  EXPECT_EQ(bytes.substr(0, 4), "DIF2");
  EXPECT_EQ(bytes.substr(6, 184), std::string(184, ' '));

  Model back;
  back.fichier_pics = m.fichier_pics;
  back.tol_angle = 0.1;
  ASSERT_TRUE(lit_fichier_dif(back, io));
  EXPECT_EQ(back.nb_pics, 3);
  for (int i = 1; i <= 3; ++i) {
    // Positions are stored as 32-bit floats, so 12.3456 comes back as its nearest float and must
    // equal exactly that.
    EXPECT_EQ(back.pic_2theta[i], static_cast<float>(pos[i - 1]));
    // The largest area is already 100, so rescaling on reading changes nothing and the tolerance
    // covers float rounding alone.
    EXPECT_NEAR(back.pic_aire[i], aire[i - 1], 1e-5);
  }
  EXPECT_EQ(back.echantillon_pics, "");
  EXPECT_EQ(back.pics_anode, "");
  EXPECT_FLOAT_EQ(back.pics_lambda1, 1.5406f);
  // The model's single wavelength is written to both fields, with a ratio of 1.
  EXPECT_FLOAT_EQ(back.pics_lambda2, 1.5406f);
  EXPECT_EQ(back.pics_ratio, 1);
}

TEST_F(PeakFiles, Dif2WriterFillsTheFixedHeaderFields) {
  m.nb_pics = 1;
  m.pic_2theta[1] = 12.5;
  m.pic_aire[1] = 100;
  m.lambda = 1.5406;
  m.theta2_min = 7.25;
  m.fichier_pics = path("fixed.dif");
  ASSERT_TRUE(ecrit_fichier_dif(m, io, m.fichier_pics));
  const std::string b = read_file_bytes(m.fichier_pics);
  ASSERT_EQ(b.size(), 368u);
  const ByteReaderProbe r{b};
  EXPECT_EQ(r.i16(4), 1);
  // The 96 stored here is what makes the reader start its records at 352, since 256 + 96 = 352.
  EXPECT_EQ(r.i16(256), 96);
  EXPECT_EQ(r.i16(262), 1);
  EXPECT_EQ(r.f32(274), 0.0f);
  EXPECT_EQ(r.f32(278), 7.25f);
  struct Blanks {
    std::size_t off, width;
  };
  // Unused header bytes are blanks, not NULs. The last range, at 360, is the second half of the
  // first record, after its two floats for position and intensity.
  for (Blanks f : {Blanks{202, 54}, Blanks{258, 4}, Blanks{264, 10}, Blanks{282, 70}, Blanks{360, 8}})
    EXPECT_EQ(b.substr(f.off, f.width), std::string(f.width, ' ')) << f.off;
}

TEST_F(PeakFiles, XfitHeaderChoosesTheLayout) {
  struct Case {
    const char* header;
    bool positions_only;
  };
  // Finding Th2 or Code is not enough to choose the positions layout: the third header holds both
  // words and still selects the layout with intensities.
  const Case cases[] = {
      {"  No  Code   Th2   FWHM", true},
      {"Peak Th2 FWHM", true},
      {"Th2 Code Intensity", false},
      {"Peak Position Area", false},
  };
  for (const Case& c : cases) {
    Model fresh;
    fresh.tol_angle = 0.1;
    // Columns 23 and 42 hold different angles, so the value read tells which layout was used:
    // 31.25 for positions alone, 21.5 with the intensity 400 otherwise.
    std::string line = at_columns({{1, "  1"}, {23, "21.5000"}, {42, "31.2500"}, {57, "400.0"}});
    std::string file = std::string(c.header) + "\r\n" + line + "\r\n";
    ASSERT_TRUE(lit_fichier_xfit(fresh, io, file)) << c.header;
    ASSERT_EQ(fresh.nb_pics, 1);
    EXPECT_DOUBLE_EQ(fresh.pic_2theta[1], c.positions_only ? 31.25 : 21.5) << c.header;
    EXPECT_EQ(fresh.pics_imax, c.positions_only ? 100 : 400) << c.header;
  }
}

TEST_F(PeakFiles, XfitIntensityLayoutDropsZeroAndEmptyIntensities) {
  // Blank lines before the header and between records are skipped. The peaks at 15 and 20 go
  // because their intensity is zero or empty, leaving 50 and 200, hence an area of 25.
  std::string file = "\nPeak Position Intensity\n" + xfit_intensity_line("10.0000", "50.0") + "\n\n" +
                     xfit_intensity_line("15.0000", "0") + "\n" + xfit_intensity_line("20.0000", "") + "\n" +
                     xfit_intensity_line("25.0000", "200.0") + "\n";
  ASSERT_TRUE(lit_fichier_xfit(m, io, file));
  ASSERT_EQ(m.nb_pics, 2);
  EXPECT_DOUBLE_EQ(m.pic_2theta[1], 10);
  EXPECT_DOUBLE_EQ(m.pic_2theta[2], 25);
  EXPECT_DOUBLE_EQ(m.pic_aire[1], 25);
  // No tolerance is set in this test, so 9.9 relies on the model's default of 0.1.
  EXPECT_DOUBLE_EQ(m.pics_2theta_debut, 9.9);
}

TEST_F(PeakFiles, XfitBadPositionRefusesTheFile) {
  // One line has a letter after the number and the other ends before column 42. A good line
  // precedes both, so peaks must not be stored as they are read.
  for (const std::string& bad : {xfit_positions_line("31.2x"), std::string("  1   short line")}) {
    seed_peaks();
    io.messages.clear();
    std::string file = "Code Th2\n" + xfit_positions_line("30.0000") + "\n" + bad + "\n";
    EXPECT_FALSE(lit_fichier_xfit(m, io, file));
    EXPECT_THAT(io.errors(), testing::ElementsAre("Error in the .txt file"));
    expect_peaks_seeded();
  }
}

TEST_F(PeakFiles, ColumnFileTakesTheFirstNumberOfEachLine) {
  for (const char* eol : {"\n", "\r\n"}) {
    Model fresh;
    fresh.tol_angle = 0.1;
    // Lines that are empty, blank or zero are skipped, and the last one has no line end. The 100
    // after 12.5 is ignored.
    std::string file = std::string("40.0") + eol + "12.5 100" + eol + "0" + eol + eol + "   " + eol + "179.95";
    ASSERT_TRUE(lit_fichier_colonne(fresh, io, file));
    ASSERT_EQ(fresh.nb_pics, 3);
    EXPECT_DOUBLE_EQ(fresh.pic_2theta[1], 40);
    EXPECT_DOUBLE_EQ(fresh.pic_2theta[2], 12.5);
    EXPECT_DOUBLE_EQ(fresh.pic_2theta[3], 179.95);
    EXPECT_EQ(fresh.pic_aire[2], 100);
    EXPECT_EQ(fresh.pics_imax, 100);
    // File order, and a text file's window stops at 179.
    EXPECT_DOUBLE_EQ(fresh.pics_2theta_debut, 39.9);
    // 179.95 + 0.1 would be 180.05, so the limit leaves the last peak outside the window.
    EXPECT_EQ(fresh.pics_2theta_fin, 179);
  }
}

TEST_F(PeakFiles, ColumnFileRefusals) {
  seed_peaks();
  // A valid first line does not count: the error on the second must leave the old list in place.
  EXPECT_EQ(runtime_error_of([&] { lit_fichier_colonne(m, io, "12.5\nabc\n"); }), "Invalid numeric input");
  expect_peaks_seeded();

  std::string many;
  for (int i = 1; i <= 501; ++i) many += std::to_string(10 + i * 0.01) + "\n";
  EXPECT_FALSE(lit_fichier_colonne(m, io, many));
  EXPECT_THAT(io.errors(), testing::ElementsAre(kTooManyPeaks));
  expect_peaks_seeded();

  // Zeros are skipped rather than refused, so this file counts as one without peaks and empties
  // the list.
  EXPECT_FALSE(lit_fichier_colonne(m, io, "0\n\n0\n"));
  EXPECT_EQ(m.nb_pics, 0);
  EXPECT_EQ(io.errors().back(), kNoPeakInFile);
}

TEST_F(PeakFiles, ColumnFileWrittenReadsBack) {
  m.nb_pics = 3;
  m.pic_2theta[1] = 5.0;
  m.pic_2theta[2] = 123.4567;
  m.pic_2theta[3] = 1234.5;
  m.fichier_pics = path("peaks.prn");
  ASSERT_TRUE(ecrit_fichier_colonne(m, io, m.fichier_pics));
  // Positions take eight columns with three decimals, which 1234.500 fills completely. Rounding
  // turns 123.4567 into 123.457, and that is the value read back below.
  EXPECT_EQ(read_file_bytes(m.fichier_pics), "   5.000\r\n 123.457\r\n1234.500\r\n");
  Model back;
  back.fichier_pics = m.fichier_pics;
  ASSERT_TRUE(lit_fichier_colonne(back, io));
  EXPECT_EQ(back.nb_pics, 3);
  EXPECT_DOUBLE_EQ(back.pic_2theta[2], 123.457);
}

TEST_F(PeakFiles, WinfitReadsTabSeparatedLines) {
  std::string file = "Sample\tPosition\tFWHM\td\tI/I0\tArea\n"
                     "first\t10.5\t0.1\t8.4\t10\t100\n"
                     "\n"
                     "quartz\t26.64\t0.12\t3.34\t88.1\t1523\n";
  // The second field is the position and the last one the intensity, so the I/I0 column is not
  // used. The blank line between the two peaks is skipped.
  ASSERT_TRUE(lit_fichier_winfit(m, io, file));
  ASSERT_EQ(m.nb_pics, 2);
  // The names differ from line to line, and the last one read becomes the sample name.
  EXPECT_EQ(m.echantillon_pics, "quartz");
  EXPECT_DOUBLE_EQ(m.pic_2theta[2], 26.64);
  // All digits of the last number count.
  EXPECT_EQ(m.pics_imax, 1523);
  EXPECT_DOUBLE_EQ(m.pic_aire[2], 100);
}

TEST_F(PeakFiles, WinfitTakesMoreThanFiftyLines) {
  std::string file = "Sample Position\n";
  // Fields are separated by blanks here instead of tabs, and both are accepted. The last position
  // is 10 + 79 = 89.
  for (int i = 0; i < 80; ++i) file += "s " + std::to_string(10 + i) + " 0.1 3 " + std::to_string(i + 1) + "\n";
  ASSERT_TRUE(lit_fichier_winfit(m, io, file));
  EXPECT_EQ(m.nb_pics, 80);
  EXPECT_DOUBLE_EQ(m.pic_2theta[80], 89);
}

TEST_F(PeakFiles, WinfitRefusals) {
  struct Case {
    std::string file;
    std::string message;
  };
  // The first case fails on its header, the others after one good data line, so a partly read list
  // must be discarded.
  const Case cases[] = {
      {"Name Position\nq 10 0 0 5\n", "It seems not a WINFIT file!"},
      {"Sample Position\nq 10 0 0 5\nq 11 0 0 x\n", "decode error"},
      {"Sample Position\nq 10 0 0 5\nlonely\n", "decode error"},
  };
  for (const Case& c : cases) {
    seed_peaks();
    io.messages.clear();
    m.pics_2theta_fin = 50;
    EXPECT_FALSE(lit_fichier_winfit(m, io, c.file));
    EXPECT_THAT(io.errors(), testing::ElementsAre(c.message));
    expect_peaks_seeded();
    // The window was set to 50 above, so this 0 shows that header fields are reset even when the
    // file is refused.
    EXPECT_EQ(m.pics_2theta_fin, 0);
  }
}

TEST_F(PeakFiles, PhilipsDiReadsRecordsDateAndAnode) {
  // The date packs into 16 bits: 0x1CAF is 14 * 512 + 5 * 32 + 15, giving day 15, month 5 and year
  // 14.
  std::string f = philips_di_file(2, 1.78897, 1.79285, 0.5, 0x1CAF, "di sample   ", {{4000, 300}, {6000, 1200}});
  ASSERT_TRUE(lit_fichier_philips_di(m, io, f));
  ASSERT_EQ(m.nb_pics, 2);
  // Positions are stored in steps of 1/200 degree, so 4000 gives 20 and 6000 gives 30.
  EXPECT_DOUBLE_EQ(m.pic_2theta[1], 20.0);
  EXPECT_DOUBLE_EQ(m.pic_2theta[2], 30.0);
  EXPECT_DOUBLE_EQ(m.pic_aire[1], 25);
  EXPECT_EQ(m.pics_imax, 1200);
  EXPECT_EQ(m.titre_maille, "Date: 15/5/14/");
  EXPECT_EQ(m.pics_anode, "Co");
  EXPECT_EQ(m.echantillon_pics, "di sample");
  EXPECT_DOUBLE_EQ(m.pics_lambda1, 1.78897);
  EXPECT_EQ(m.pics_lambda, 0);
  EXPECT_EQ(m.intensite_max, 1200);

  // Anode code 9 has no symbol. The same model is reused, so the Co from the first file must be
  // cleared.
  std::string other = philips_di_file(9, 1, 1, 0, 0, "", {{4000, 300}});
  ASSERT_TRUE(lit_fichier_philips_di(m, io, other));
  EXPECT_EQ(m.pics_anode, "");
}

TEST_F(PeakFiles, PhilipsDiShortOrPartialFileIsARunTimeError) {
  std::string f = philips_di_file(0, 1.54, 1.54, 0.5, 0, "", {{4000, 300}});
  // The first input is cut off early, and the second has three extra bytes that begin a record it
  // cannot finish. Both must throw before the peak list changes.
  for (const std::string& bad : {f.substr(0, 200), f + "abc"}) {
    seed_peaks();
    EXPECT_EQ(runtime_error_of([&] { lit_fichier_philips_di(m, io, bad); }), "Read beyond end of file");
    expect_peaks_seeded();
  }
}

TEST_F(PeakFiles, CrysfireHeaderGivesCountWavelengthAndIntensityColumn) {
  const std::string head = "Crysfire data\r\nline 2\r\nline 3\r\n";
  const std::string data = "  100  0 0 0  10.5  7\r\n   50  0 0 0  20.5  28\r\n";
  {
    // In the fourth line, the second field is the count, the seventh the wavelength and the eighth
    // chooses the intensity column: 1 takes column 1, and 0 takes column 6. Positions are in
    // column 5. The comma inside the quoted comment must do no harm.
    ASSERT_TRUE(lit_fichier_crysfire_cdt(m, io, head + "X,2,0,0,0,0,1.54056,1,\"comment, more\"\r\n" + data));
    ASSERT_EQ(m.nb_pics, 2);
    EXPECT_DOUBLE_EQ(m.pics_lambda, 1.54056);
    EXPECT_EQ(m.pics_lambda1, 0);
    EXPECT_DOUBLE_EQ(m.pic_2theta[2], 20.5);
    EXPECT_DOUBLE_EQ(m.pic_aire[2], 50);
    EXPECT_EQ(m.pics_imax, 100);
  }
  {
    ASSERT_TRUE(lit_fichier_crysfire_cdt(m, io, head + "X,2,0,0,0,0,1.54056,0\r\n" + data));
    // Column 6 holds 7 and 28, so the first peak scales to 25.
    EXPECT_DOUBLE_EQ(m.pic_aire[1], 25);
    EXPECT_EQ(m.pics_imax, 28);
  }
  {
    // Zero intensities do not drop the peaks here as they do for XFIT: both stay, at 100.
    const std::string zeros = "  0 0 0 0 10.5 0\n 0 0 0 0 20.5 0\n";
    ASSERT_TRUE(lit_fichier_crysfire_cdt(m, io, head + "X,2,0,0,0,0,1.54056,1\n" + zeros));
    EXPECT_EQ(m.pic_aire[1], 100);
    EXPECT_EQ(m.pics_imax, 100);
  }
}

TEST_F(PeakFiles, CrysfireShortFilesAreRefused) {
  const std::string head = "a\nb\nc\n";
  const std::string cases[] = {
      head + "X,3,0,0,0,0,1.54,1\n 1 0 0 0 10\n 1 0 0 0 20\n",  // fewer lines than the count
      head + "X,2,0,0,0,0,1.54,1\n 1 0 0 0 10\n 1 0 0\n",       // a line too short
      head + "X,1,0,0,0,0,1.54,0\n 1 0 0 0 10\n",               // no intensity column 6
      "a\nb\n",
  };
  for (const std::string& c : cases) {
    seed_peaks();
    io.messages.clear();
    EXPECT_FALSE(lit_fichier_crysfire_cdt(m, io, c));
    EXPECT_THAT(io.errors(), testing::ElementsAre("Error in the .cdt file"));
    expect_peaks_seeded();
  }
  seed_peaks();
  // No data lines follow the count of 900, yet the message is the one for too many peaks, so the
  // count must be checked before the lines are read.
  EXPECT_FALSE(lit_fichier_crysfire_cdt(m, io, head + "X,900,0,0,0,0,1.54,1\n"));
  EXPECT_EQ(io.errors().back(), kTooManyPeaks);
  expect_peaks_seeded();
}

TEST_F(PeakFiles, FileReadersReadTheNamedFile) {
  m.fichier_pics = write("p.txt", "Code Th2\n" + xfit_positions_line("30.0000") + "\n");
  ASSERT_TRUE(lit_fichier_xfit(m, io));
  EXPECT_EQ(m.nb_pics, 1);
  m.fichier_pics = path("missing.dif");
  // The list is seeded again because the successful read above replaced it.
  seed_peaks();
  EXPECT_EQ(runtime_error_of([&] { lit_fichier_dif(m, io); }), "File not found");
  expect_peaks_seeded();
}

}  // namespace
