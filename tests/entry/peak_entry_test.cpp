// The peak list rebuilt from the rows of the entry grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "core/peak_entry.h"
#include "core/startup.h"
#include "platform/scripted_ports.h"

namespace {

using Rows = std::vector<LigneSaisie>;

// Feeds rows of typed text to acquisition_grille and checks the peak list, wavelength and ranges
// it leaves in the model. SetUp puts a list loaded from a file in place first, so a successful
// edit must replace it and a refused one must leave it, which expect_untouched verifies. The
// wavelength is converted before the rows and may therefore change even when the edit is refused.
struct Entry : ::testing::Test {
  Model m;
  ScriptedPorts io;

  // A list loaded from a file, with pairs and ranges that a refused edit must leave.
  void SetUp() override {
    m.nb_pics = 2;
    // The lists count from 1. The two angles of a peak differ by 0.1 so that mixing up the arrays
    // would be seen.
    m.pic_2theta[1] = 11.1;
    m.pic_2theta_lu[1] = 11.2;
    m.pic_2theta[2] = 22.2;
    m.pic_2theta_lu[2] = 22.3;
    m.pic_aire[1] = 40;
    m.pic_aire[2] = 100;
    m.pics_imax = 3000;
    m.fichier_pics = "/data/run.dif";
    m.nb_indexees = 2;
    m.theta2_min = m.theta2_min_initial = 5;
    m.theta2_max = m.theta2_max_initial = 60;
  }
  // Leaves out m.lambda, which a refused edit may already have changed.
  void expect_untouched() {
    EXPECT_EQ(m.nb_pics, 2);
    EXPECT_EQ(m.pic_2theta[2], 22.2);
    EXPECT_EQ(m.pic_2theta_lu[1], 11.2);
    EXPECT_EQ(m.pics_imax, 3000);
    EXPECT_EQ(m.fichier_pics, "/data/run.dif");
    EXPECT_EQ(m.nb_indexees, 2);
    EXPECT_EQ(m.theta2_min, 5);
    EXPECT_EQ(m.theta2_max_initial, 60);
  }
};

TEST_F(Entry, TypedPeaksBecomeTheListInRowOrder) {
  // A row without an angle is skipped, even with an intensity of 70. Blanks around numbers are
  // accepted, and a missing intensity counts as 100, so the third row becomes the peak 10 with
  // 100.
  const Rows rows = {{"30", "50"}, {"", "70"}, {" 10 ", ""}, {"20.5", " 12 "}, {"", ""}};
  ASSERT_TRUE(acquisition_grille(m, io, "1.5406", rows, false));
  ASSERT_EQ(m.nb_pics, 3);
  const double t[3] = {30, 10, 20.5}, a[3] = {50, 100, 12};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(m.pic_2theta[i], t[i - 1]);
    EXPECT_EQ(m.pic_2theta_lu[i], t[i - 1]);
    EXPECT_EQ(m.pic_aire[i], a[i - 1]);
  }
  EXPECT_EQ(m.lambda, 1.5406);
  EXPECT_EQ(m.pics_imax, 100);
  // The range runs from 2 below the smallest angle to 2 above the largest, 10 - 2 and 30 + 2,
  // although the list keeps the typed order.
  EXPECT_EQ(m.theta2_min, 8);
  EXPECT_EQ(m.theta2_max, 32);
  EXPECT_EQ(m.theta2_min_initial, 8);
  EXPECT_EQ(m.theta2_max_initial, 32);
  EXPECT_EQ(m.fichier_pics, "");  // detached from its file
  EXPECT_EQ(m.nb_indexees, 0);
  EXPECT_TRUE(io.messages.empty());
}

TEST_F(Entry, ThetaModeDoublesTheTypedAngles) {
  ASSERT_TRUE(acquisition_grille(m, io, "1.5406", {{"10.000", ""}}, true));
  EXPECT_EQ(m.pic_2theta[1], 20);
  // The margin is applied after doubling: 2 · 10 - 2 = 18.
  EXPECT_EQ(m.theta2_min, 18);
}

TEST_F(Entry, RefusalsLeaveTheList) {
  struct Case {
    const char* lambda;
    Rows rows;
    const char* message;
    double lambda_after;
  };
  // Row numbers in the messages count from 1 and include empty rows, so the bad text after a blank
  // row is row 3. Zero and negative zero are refused as angles. The last field is the wavelength
  // afterwards: 9 stays only where the text could not be converted.
  const Case cases[] = {
      {"", {{"10", ""}}, "Error on Lambda", 9},
      {"1.5406 ", {{"10", ""}}, "Error on Lambda", 9},  // converted as typed
      {"0", {{"10", ""}}, "Type first the wavelength", 0},
      {"1.54", {{"10", ""}, {"", ""}, {"1O", ""}}, "Error at  row,3", 1.54},
      {"1.54", {{"10", ""}, {"0", "50"}}, "Error at  row,2", 1.54},
      {"1.54", {{"10", ""}, {"-0.0", ""}}, "Error at  row,2", 1.54},
      {"1.54", {{"10", "x"}}, "Error at  row,1", 1.54},
  };
  for (const Case& c : cases) {
    // Restores the starting list for each case; the wavelength is set separately because SetUp
    // does not touch it.
    SetUp();
    m.lambda = 9;
    ScriptedPorts box;
    EXPECT_FALSE(acquisition_grille(m, box, c.lambda, c.rows, false)) << c.message;
    EXPECT_EQ(box.errors(), (std::vector<std::string>{c.message}));
    EXPECT_EQ(m.lambda, c.lambda_after) << c.message;
    expect_untouched();
  }
}

TEST_F(Entry, MoreThan500PeaksIsARangeError) {
  // The list holds 500 peaks. One more throws instead of showing a message, and the old list must
  // survive; after one row is removed the same call succeeds.
  Rows rows(501, LigneSaisie{"12.5", ""});
  EXPECT_THROW(acquisition_grille(m, io, "1.5406", rows, false), RuntimeError);
  expect_untouched();
  rows.pop_back();
  EXPECT_TRUE(acquisition_grille(m, io, "1.5406", rows, false));
  EXPECT_EQ(m.nb_pics, 500);
}

TEST_F(Entry, AnEmptyGridEmptiesTheListAndKeepsTheRanges) {
  // Twenty empty rows give no smallest or largest angle to build a range from, so the old limits
  // remain.
  ASSERT_TRUE(acquisition_grille(m, io, "1.5406", Rows(20), false));
  EXPECT_EQ(m.nb_pics, 0);
  EXPECT_EQ(m.theta2_min, 5);
  EXPECT_EQ(m.theta2_max, 60);
  EXPECT_EQ(m.theta2_min_initial, 5);
  EXPECT_EQ(m.theta2_max_initial, 60);
}

TEST_F(Entry, EraseDetachesTheList) {
  efface_pics_saisis(m);
  EXPECT_EQ(m.nb_pics, 0);
  EXPECT_EQ(m.nb_indexees, 0);
  EXPECT_EQ(m.fichier_pics, "");
}

}  // namespace
