/*
 * Checks the list of forbidden lines, the forbidden flags set on a calculated list, and the merge
 * of both lists into the diagram list. Generator prepares a model for one case, and the reference
 * absences come from gemmi; where gemmi is not available the comparison is skipped. Flagging needs
 * a calculated list first and the conditions of the wanted group read afterwards, which flag_for
 * does in that order. Record lists are read from index 1 up to their count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/forbidden_lines.h"
#include "core/reflections.h"
#include "core/space_groups.h"
#include "core/startup.h"
#include "platform/scripted_ports.h"
#include "tests/refine/bragg_oracle.h"
#include "tests/support/gemmi_oracle.h"

namespace {

constexpr double kLambda = 1.54056;

// group goes to the code under test and gemmi_number to the reference, so the two must name the
// same space group. The limits are 2-theta in degrees.
struct Case {
  const char* system;
  const char* group;
  int gemmi_number;
  oracle::Cell cell;
  double t2min, t2max;
  int setting = 1;
};

struct Generator {
  Model m;
  ScriptedPorts io;
  explicit Generator(const Case& s) {
    m.rep_travail = std::string(ZELKWIN_SOURCE_DIR) + "/data";
    m.systeme = s.system;
    m.groupe_espace = s.group;
    const double p[6] = {s.cell.a, s.cell.b, s.cell.c, s.cell.alpha, s.cell.beta, s.cell.gamma};
    for (int i = 1; i <= 6; ++i) m.maille[i] = p[i - 1];
    m.lambda = kLambda;
    m.theta2_min_initial = s.t2min;
    m.theta2_max_initial = s.t2max;
    m.setting_ortho = s.setting;
  }
  // Looks for these exact indices; an equivalent reflection does not count.
  bool has(int h, int k, int l) const {
    for (int i = 1; i <= m.nb_raies_interdites; ++i) {
      const raie_calc& r = m.raies_interdites[i];
      if (r.h == h && r.k == k && r.l == l) return true;
    }
    return false;
  }
};

// The indices the setting's extinction test sees.
Hkl3 in_setting(const Model& m, int setting, const Hkl3& v) {
  // check_flags passes 0 to compare the indices untransformed. Rows that give no setting keep the
  // default 1 and go through matrix 1.
  if (setting < 1) return v;
  const IntMatrix3& s = m.matrices_setting[setting];
  Hkl3 r{};
  for (int i = 0; i < 3; ++i) r[i] = s(i + 1, 1) * v[0] + s(i + 1, 2) * v[1] + s(i + 1, 3) * v[2];
  return r;
}

// The forbidden d values of the range from the whole sphere of reflections and
// gemmi's absences, one a run of d within 0.0001 of the run's first.
std::optional<std::vector<double>> expected_ds(const Case& s, const Model& m) {
  // smax is 1/d at the upper limit. An index cannot exceed its cell edge times 1/d, so the longest
  // edge bounds all three. For a = 4 and 100 degrees, 0.9945 x 4 = 3.98 rounds up to 4, and the
  // extra 1 makes the box 5.
  const double smax = 2 * std::sin(oracle::rad(s.t2max / 2)) / kLambda;
  const int box = static_cast<int>(std::ceil(smax * std::max({s.cell.a, s.cell.b, s.cell.c}))) + 1;
  std::vector<Hkl3> hkl, tested;
  std::vector<double> ds;
  for (int h = -box; h <= box; ++h)
    for (int k = -box; k <= box; ++k)
      for (int l = -box; l <= box; ++l) {
        if (!h && !k && !l) continue;
        const double t2 = oracle::two_theta(s.cell, {h, k, l}, kLambda);
        // The NaN test is needed because both comparisons are false for NaN, which would let a
        // reflection without an angle through.
        if (std::isnan(t2) || t2 > s.t2max || t2 < std::max(0.0, s.t2min)) continue;
        hkl.push_back({h, k, l});
        // tested and ds grow together, so the absence at index i belongs to the d at index i.
        tested.push_back(in_setting(m, s.setting, {h, k, l}));
        ds.push_back(oracle::d_spacing(s.cell, {h, k, l}));
      }
  const auto absent = absences_gemmi(s.gemmi_number, tested);
  if (!absent) return std::nullopt;
  std::vector<double> kept;
  for (std::size_t i = 0; i < ds.size(); ++i)
    if ((*absent)[i]) kept.push_back(ds[i]);
  std::sort(kept.rbegin(), kept.rend());
  std::vector<double> runs;
  for (std::size_t i = 0; i < kept.size();) {
    runs.push_back(kept[i]);
    // The distance is taken from the first member of the run, not from the previous one: 4.00000,
    // 3.99993 and 3.99986 give two entries, since the last lies 0.00014 from the first.
    std::size_t j = i + 1;
    while (j < kept.size() && kept[i] - kept[j] <= kMergeDWindow) ++j;
    i = j;
  }
  return runs;
}

void check_against_gemmi(const Case& s) {
  Generator r(s);
  ASSERT_TRUE(calcule_raies_interdites(r.m, r.io));
  const auto expected = expected_ds(s, r.m);
  // The skip returns from this helper only; a calling loop goes on with its next case.
  if (!expected) GTEST_SKIP() << "gemmi not available";
  const Model& m = r.m;
  // The sizes must agree before the loop, which indexes expected by record number.
  ASSERT_EQ(m.nb_raies_interdites, static_cast<int>(expected->size()));
  std::vector<Hkl3> listed;
  for (int i = 1; i <= m.nb_raies_interdites; ++i) {
    const raie_calc& x = m.raies_interdites[i];
    const double d = oracle::d_spacing(s.cell, {x.h, x.k, x.l});
    EXPECT_EQ(x.interdite, 1);
    EXPECT_NEAR(x.d, d, 3e-5 * d) << x.h << " " << x.k << " " << x.l;
    // The d above is checked against the record's own indices; this ties the record to its place
    // in the reference list, so a missing line paired with an extra one is noticed.
    EXPECT_NEAR(x.d, (*expected)[static_cast<std::size_t>(i - 1)], 3e-5 * d);
    EXPECT_NEAR(x.theta2, oracle::two_theta(s.cell, {x.h, x.k, x.l}, kLambda), 2e-3);
    if (i > 1) {
      EXPECT_LT(x.d, m.raies_interdites[i - 1].d);
    }
    listed.push_back(in_setting(m, s.setting, {x.h, x.k, x.l}));
  }
  // The indices kept for a merged line must themselves be absent, not merely share their d with an
  // absent reflection.
  const auto absent = absences_gemmi(s.gemmi_number, listed);
  ASSERT_TRUE(absent);
  for (std::size_t i = 0; i < listed.size(); ++i) EXPECT_TRUE((*absent)[i]) << "record " << i + 1;
}

}  // namespace

TEST(RaiesInterdites, AgreeWithGemmi) {
  // The rows mix absences from centring, screw axes and glide planes. The P213 row starts at 10
  // degrees so that the lower limit takes part too.
  const Case cases[] = {
      {"CUBI", "I23", 197, {4, 4, 4, 90, 90, 90}, 0, 100},
      {"CUBI", "P213", 198, {5.1, 5.1, 5.1, 90, 90, 90}, 10, 95},
      {"TETR", "I41/AMD", 141, {6.1, 6.1, 9.3, 90, 90, 90}, 0, 80},
      {"MONO", "P21/C", 14, {9.1, 10.3, 11.7, 90, 104, 90}, 0, 50},
      {"ORTH", "PNMA", 62, {5, 6.3, 7.7, 90, 90, 90}, 0, 90},
  };
  for (const Case& s : cases) {
    SCOPED_TRACE(s.group);
    check_against_gemmi(s);
  }
}

// The orthorhombic test sees M (h k l) of the chosen setting; the records keep h k l.
TEST(RaiesInterdites, OrthorhombicSettingsAgreeWithGemmi) {
  for (int setting = 1; setting <= 6; ++setting) {
    SCOPED_TRACE(setting);
    check_against_gemmi({"ORTH", "PNMA", 62, {5, 6.3, 7.7, 90, 90, 90}, 0, 90, setting});
  }
}

TEST(RaiesInterdites, ICentredCubic) {
  Generator r({"CUBI", "I23", 197, {4, 4, 4, 90, 90, 90}, 0, 60});
  // A leftover count: a new forbidden list must set the diagram count back to 0, as checked below.
  r.m.nb_raies_diagramme = 7;
  ASSERT_TRUE(calcule_raies_interdites(r.m, r.io));
  const raie_calc& first = r.m.raies_interdites[1];
  EXPECT_NEAR(first.d, 4, 1e-4);
  // The six reflections of this form share d = 4 and leave one record; the test accepts either of
  // these two as its indices.
  EXPECT_TRUE((first.h == 1 && first.k == 0 && first.l == 0) || (first.h == 0 && first.k == 0 && first.l == 1));
  EXPECT_FALSE(r.m.nb_raies_interdites > 1 && std::fabs(r.m.raies_interdites[2].d - 4) < 1e-3);  // merged
  EXPECT_TRUE(r.has(1, 1, 1));
  EXPECT_FALSE(r.has(0, 1, 1));
  EXPECT_FALSE(r.has(1, 1, 0));
  EXPECT_EQ(r.m.reseau, "I");
  EXPECT_EQ(r.m.nb_raies_diagramme, 0);
  EXPECT_TRUE(r.io.messages.empty());
}

TEST(RaiesInterdites, PrimitiveGroupWithoutConditionsForbidsNothing) {
  Generator r({"CUBI", "P23", 195, {4, 4, 4, 90, 90, 90}, 0, 100});
  ASSERT_TRUE(calcule_raies_interdites(r.m, r.io));
  EXPECT_EQ(r.m.nb_raies_interdites, 0);
}

// A negative initial minimum counts as 0: the 1 0 0 line stays.
TEST(RaiesInterdites, NegativeMinimumActsAsZero) {
  Generator r({"CUBI", "I23", 197, {4, 4, 4, 90, 90, 90}, -25, 60});
  ASSERT_TRUE(calcule_raies_interdites(r.m, r.io));
  EXPECT_NEAR(r.m.raies_interdites[1].d, 4, 1e-4);
}

TEST(RaiesInterdites, InvertedRangeGivesAnEmptyList) {
  Generator r({"CUBI", "I23", 197, {4, 4, 4, 90, 90, 90}, 60, 20});
  // An inverted range is an empty result, not an error, so the call still returns true.
  ASSERT_TRUE(calcule_raies_interdites(r.m, r.io));
  EXPECT_EQ(r.m.nb_raies_interdites, 0);
}

// Lines of one d merge whatever their indices; the record keeps the member with all indices >= 0.
TEST(RaiesInterdites, MergedRecordKeepsNonNegativeIndices) {
  // With beta at 90, 1 0 1 and -1 0 1 have the same d without being equivalent in the monoclinic
  // system, so it is the d window that merges them. Both are forbidden, because h 0 l needs an
  // even l here.
  Generator r({"MONO", "P21/C", 14, {5, 6, 7, 90, 90, 90}, 0, 40});
  ASSERT_TRUE(calcule_raies_interdites(r.m, r.io));
  EXPECT_TRUE(r.has(1, 0, 1));
  EXPECT_FALSE(r.has(-1, 0, 1));
  for (int i = 2; i <= r.m.nb_raies_interdites; ++i)
    EXPECT_GT(r.m.raies_interdites[i - 1].d - r.m.raies_interdites[i].d, kMergeDWindow);
}

TEST(RaiesInterdites, RhombohedralSystemTestsAsPrimitive) {
  // On rhombohedral axes the cell is primitive, so the R of the group name must not bring in the
  // condition of the hexagonal axes.
  Generator r({"RHOM", "R3", 146, {5.1, 5.1, 5.1, 75, 75, 75}, 0, 80});
  ASSERT_TRUE(calcule_raies_interdites(r.m, r.io));
  EXPECT_EQ(r.m.reseau, "P");
  EXPECT_EQ(r.m.nb_raies_interdites, 0);
}

TEST(RaiesInterdites, UnknownGroupKeepsThePreviousList) {
  Generator r({"CUBI", "I23", 197, {4, 4, 4, 90, 90, 90}, 0, 60});
  ASSERT_TRUE(calcule_raies_interdites(r.m, r.io));
  const int before = r.m.nb_raies_interdites;
  // The failed group lookup must leave the earlier list in place, unlike the record limit below,
  // which empties it.
  r.m.groupe_espace = "P99";
  EXPECT_FALSE(calcule_raies_interdites(r.m, r.io));
  EXPECT_EQ(r.m.nb_raies_interdites, before);
  EXPECT_EQ(r.io.last_message(), "Space group not found!");
}

TEST(RaiesInterdites, RecordLimitEmptiesTheList) {
  Generator r({"ORTH", "I222", 23, {30, 32, 35, 90, 90, 90}, 0, 179});
  // Set beforehand so that the check below shows the failure path clearing it.
  r.io.busy = true;
  EXPECT_FALSE(calcule_raies_interdites(r.m, r.io));
  EXPECT_EQ(r.m.nb_raies_interdites, 0);
  EXPECT_FALSE(r.io.busy);
  EXPECT_EQ(r.io.errors(), std::vector<std::string>{kTooManyReflections});
}

namespace {

// The calculated list of a primitive group, then flagged for `group`.
void flag_for(Generator& r, const char* group) {
  // The list is calculated under the primitive group so that it still holds the reflections the
  // new group forbids.
  ASSERT_TRUE(calcul_reflexions(r.m, r.io));
  r.m.groupe_espace = group;
  // The calculation left the lattice letter of the first group, so the new one is put in before
  // flagging.
  r.m.reseau = std::string(group).substr(0, 1);
  int32_t erreur = 0;
  lit_conditions(r.m, r.io, erreur);
  ASSERT_EQ(erreur, 0);
}

void check_flags(const Generator& r, int gemmi_number, int setting) {
  std::vector<Hkl3> tested;
  for (int i = 1; i <= r.m.nb_raies_calc; ++i) {
    const raie_calc& x = r.m.raies_calc[i];
    tested.push_back(in_setting(r.m, setting, {x.h, x.k, x.l}));
  }
  const auto absent = absences_gemmi(gemmi_number, tested);
  if (!absent) GTEST_SKIP() << "gemmi not available";
  int flagged = 0;
  for (int i = 1; i <= r.m.nb_raies_calc; ++i) {
    EXPECT_EQ(r.m.raies_calc[i].interdite, (*absent)[static_cast<std::size_t>(i - 1)] ? 1 : 0) << i;
    flagged += r.m.raies_calc[i].interdite;
  }
  // Guards against a comparison in which nothing is forbidden and zeros merely match zeros.
  EXPECT_GT(flagged, 0);
}

}  // namespace

TEST(MarqueRaiesInterdites, FlagsTheListForTheCurrentGroup) {
  Generator r({"CUBI", "P23", 195, {5.1, 5.1, 5.1, 90, 90, 90}, 0, 100});
  flag_for(r, "I213");
  // A second run of the same case serves as the reference for the indices.
  Generator copy({"CUBI", "P23", 195, {5.1, 5.1, 5.1, 90, 90, 90}, 0, 100});
  ASSERT_TRUE(calcul_reflexions(copy.m, copy.io));
  marque_raies_interdites(r.m);
  check_flags(r, 199, 0);
  for (int i = 1; i <= r.m.nb_raies_calc; ++i) {  // indices never change
    EXPECT_EQ(r.m.raies_calc[i].h, copy.m.raies_calc[i].h);
    EXPECT_EQ(r.m.raies_calc[i].l, copy.m.raies_calc[i].l);
  }
}

TEST(MarqueRaiesInterdites, OrthorhombicFlagsFollowTheSetting) {
  for (int setting = 1; setting <= 6; ++setting) {
    SCOPED_TRACE(setting);
    Generator r({"ORTH", "P222", 16, {5, 6.3, 7.7, 90, 90, 90}, 0, 90, 1});
    flag_for(r, "PNMA");
    // The list was made under setting 1 and the setting changes only now, so the flags must follow
    // the value present at the time of the call.
    r.m.setting_ortho = setting;
    marque_raies_interdites(r.m);
    EXPECT_EQ(r.m.matrice_setting, r.m.matrices_setting[setting]);
    check_flags(r, 62, setting);
  }
}

// Without a chosen setting the orthorhombic flags are those of "abc".
TEST(MarqueRaiesInterdites, UnsetSettingActsAsAbc) {
  Generator r({"ORTH", "P222", 16, {5, 6.3, 7.7, 90, 90, 90}, 0, 90, 0});
  flag_for(r, "PNMA");
  marque_raies_interdites(r.m);
  EXPECT_EQ(r.m.matrice_setting, r.m.matrices_setting[1]);
  check_flags(r, 62, 0);
}

TEST(FusionneRaiesDiagramme, MergesByRisingAngleAndMarksForbiddenCopies) {
  Model m;
  // Calculated lines lie at 13, 16 up to 40 and forbidden ones at 12.5, 14, 15.5 up to 41. No
  // angle is in both lists. The remainder of theta2 - 10 by 3 is 0 for the first and 1 or 2.5 for
  // the second, exact in binary, so it tells below where a merged line came from.
  for (int i = 1; i <= 10; ++i) m.raies_calc[i].theta2 = 10 + 3 * i;
  for (int i = 1; i <= 20; ++i) m.raies_interdites[i].theta2 = 11 + 1.5 * i;
  m.nb_raies_calc = 10;
  m.nb_raies_interdites = 20;
  fusionne_raies_diagramme(m);
  ASSERT_EQ(m.nb_raies_diagramme, 30);
  int forbidden = 0;
  for (int i = 1; i <= 30; ++i) {
    if (i > 1) {
      EXPECT_LE(m.raies_diagramme[i - 1].theta2, m.raies_diagramme[i].theta2);
    }
    const bool from_forbidden = std::fmod(m.raies_diagramme[i].theta2 - 10, 3) != 0;
    EXPECT_EQ(m.raies_diagramme[i].interdite, from_forbidden ? 1 : 0) << i;
    forbidden += m.raies_diagramme[i].interdite;
  }
  EXPECT_EQ(forbidden, 20);
  EXPECT_EQ(m.raies_interdites[1].interdite, 0);  // the forbidden list itself is not touched
}

TEST(FusionneRaiesDiagramme, CapacityIsCheckedBeforeTheCountMoves) {
  Model m;
  m.nb_raies_calc = 10000;
  // 10000 + 10001 is one more than the diagram list takes. The throw must come before the count is
  // written, so the 5 stays; 20000 lines then fit exactly.
  m.nb_raies_interdites = 10001;
  m.nb_raies_diagramme = 5;
  EXPECT_THROW(fusionne_raies_diagramme(m), RuntimeError);
  EXPECT_EQ(m.nb_raies_diagramme, 5);
  m.nb_raies_interdites = 10000;
  fusionne_raies_diagramme(m);
  EXPECT_EQ(m.nb_raies_diagramme, 20000);
}
