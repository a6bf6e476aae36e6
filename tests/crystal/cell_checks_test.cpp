/*
 * Checks which models refus_calcul turns down and with what message, and which angles
 * maille_possible lets through. Each row of the refusal table changes a fresh valid model and
 * expects one exact message. One row breaks both the wavelength and the cell, which fixes that the
 * wavelength is tested first.
 */
#include <gtest/gtest.h>

#include "core/cell_checks.h"
#include "core/startup.h"

namespace {

Model valid() {
  Model m;
  const double cell[6] = {5, 6, 7, 90, 100, 90};
  for (int i = 1; i <= 6; ++i) m.maille[i] = cell[i - 1];
  m.lambda = 1.54056;
  m.systeme = "MONO";
  m.groupe_espace = "P21/C";
  m.theta2_min = m.theta2_min_initial = 5;
  m.theta2_max = m.theta2_max_initial = 60;
  return m;
}

}  // namespace

TEST(RefusCalcul, RefusalsInTheirOrder) {
  // The unchanged model has to pass, otherwise the refusals below could come from the base instead
  // of the row's change.
  EXPECT_FALSE(refus_calcul(valid()));
  struct Case {
    const char* what;
    void (*change)(Model&);
    const char* message;
  };
  // Three angles of 120 add up to 360 and flatten the cell; 100, 100 and 170 add up to 370. Both
  // are refused although each angle alone lies between 0 and 180.
  const Case cases[] = {
      {"lambda 0", [](Model& m) { m.lambda = 0; }, "The wavelength =0"},
      {"lambda < 0", [](Model& m) { m.lambda = -1.5; }, "The wavelength =0"},
      {"lambda 0 before the cell", [](Model& m) { m.lambda = 0, m.maille[1] = 0; }, "The wavelength =0"},
      {"a = 0", [](Model& m) { m.maille[1] = 0; }, "Cell parameters error!"},
      {"c < 0", [](Model& m) { m.maille[3] = -7; }, "Cell parameters error!"},
      {"alpha 0", [](Model& m) { m.maille[4] = 0; }, "Cell parameters error!"},
      {"beta 180", [](Model& m) { m.maille[5] = 180; }, "Cell parameters error!"},
      {"gamma 200", [](Model& m) { m.maille[6] = 200; }, "Cell parameters error!"},
      {"three angles of 120", [](Model& m) { m.maille[4] = m.maille[5] = m.maille[6] = 120; }, "Cell parameters error!"},
      {"angles 100 100 170", [](Model& m) { m.maille[4] = 100, m.maille[5] = 100, m.maille[6] = 170; },
       "Cell parameters error!"},
      {"no system", [](Model& m) { m.systeme.clear(); }, "No system!"},
      {"no group", [](Model& m) { m.groupe_espace.clear(); }, "No space group!"},
      {"equal initial limits", [](Model& m) { m.theta2_min_initial = m.theta2_max_initial; }, "Theta range error"},
      {"equal typed limits", [](Model& m) { m.theta2_min = m.theta2_max = 30; }, "Theta range error"},
      {"reversed typed limits", [](Model& m) { m.theta2_min = 50, m.theta2_max = 20; }, "Theta range error"},
  };
  for (const Case& c : cases) {
    Model m = valid();
    c.change(m);
    const auto refusal = refus_calcul(m);
    // Stops here on an empty result, which the next line would dereference.
    ASSERT_TRUE(refusal) << c.what;
    EXPECT_EQ(*refusal, c.message) << c.what;
  }
}

TEST(MaillePossible, RhombohedralAnglesBelow120Pass) {
  Model m = valid();
  for (int i = 4; i <= 6; ++i) m.maille[i] = 60;
  EXPECT_TRUE(maille_possible(m.maille));
  // 3 x 119.9 = 359.7, still under 360.
  for (int i = 4; i <= 6; ++i) m.maille[i] = 119.9;
  EXPECT_TRUE(maille_possible(m.maille));
}
