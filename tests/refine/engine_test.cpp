// The program's refinement engine, from "morvix.inp" to "morvix.out", against
// true cells with exact Bragg angles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bragg_oracle.h"
#include "core/errors.h"
#include "core/refinement.h"
#include "core/text.h"
#include "core/text_file.h"
#include "platform/scripted_ports.h"

namespace {

using ::testing::HasSubstr;

// Owns one temporary directory for the life of a test. mkdtemp rewrites the X's in place, which is
// why the template is a writable array and not a string literal. The destructor deletes the
// directory with its contents, so a report has to be read while the object lives.
struct TempDir {
  std::string path;
  TempDir() {
    char t[] = "/tmp/refine_engine_XXXXXX";
    path = mkdtemp(t);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
};

// One engine run in a directory of its own. dir is declared first, so it exists when the
// constructor hands its path to the model, and it is destroyed last. A test writes inp(), calls
// go(), then takes the results from the members and the report from out().
struct EngineRun {
  TempDir dir;
  Model m;
  ScriptedPorts io;
    double v0 = 0, v1 = 0, sv = 0;
  // Starts at a value that is neither the 0 of a completed run nor the 1 of a singular matrix, so
  // a check on err also shows that the engine set it.
  int32_t err = -1;
  ResultatAffinement r;
  EngineRun() { m.repertoire_courant = dir.path; }
  std::string inp() const { return work_path(m, "morvix.inp"); }
  std::string out() const { return work_path(m, "morvix.out"); }
  // A RuntimeError passes through uncaught: the tests of faults catch it themselves and look at
  // its text instead of err.
  void go() { affinement(m, io, v0, v1, sv, err, &r); }
  std::vector<std::string> report() const { return TextReader(out()).lines(); }
};

// One refinement case: a true cell and wavelength, the starting values and
// the flags the refinement tab would write.
struct Case {
  const char* name;
  const char* systeme;
  oracle::Cell truth;
  oracle::Cell start;
  // In the order a, b, c, alpha, beta, gamma. Tied parameters need no flag of their own: the cubic
  // case flags a, and b and c follow it.
  std::array<int, 6> flags;
  double zero_true;  // 2θ degrees
  int zero_flag;     // 0, 1 constant, 2 displacement
  int max_index;
  double tol_length;  // Å
  // 0 where the crystal system fixes the angles. The check then uses 1e-9 instead, since a
  // tolerance of 0 would demand exact equality after the trigonometry.
  double tol_angle;   // degrees
};

constexpr double kLambda = 1.5406;

// Builds the engine's input from a case. The arrays of EntreeAffinement are used from index 1,
// while the case and the reflection list count from 0, hence the shifts by one. The cell comes
// from start but the angles from truth, so the engine has a real distance to cover.
EntreeAffinement build_input(const Case& c, const std::vector<oracle::Hkl>& refl) {
  EntreeAffinement e;
  e.nom_pics = "sample.dif";
  e.systeme = c.systeme;
  const double s[6] = {c.start.a, c.start.b, c.start.c, c.start.alpha, c.start.beta, c.start.gamma};
  for (int p = 1; p <= 6; ++p) {
    e.maille[p] = s[p - 1];
    e.drapeaux_maille[p] = c.flags[p - 1];
  }
  // The zero starts at 0 whatever zero_true is; the shift is present in the observed angles alone
  // and has to be found by the fit.
  e.zero = 0;
  e.drapeau_zero = c.zero_flag;
  e.lambda = kLambda;
  e.nb_reflexions = int(refl.size());
  for (std::size_t i = 0; i < refl.size(); ++i) {
    const int n = int(i) + 1;
    e.h[n] = refl[i].h;
    e.k[n] = refl[i].k;
    e.l[n] = refl[i].l;
    e.theta2_obs[n] = oracle::observed(oracle::two_theta(c.truth, refl[i], kLambda), c.zero_true, c.zero_flag == 2);
  }
  return e;
}

// The refinement tab's read-back: the line holding "Final values", two lines
// on the values, then the standard errors, four lines, and one row a pair.
struct ReadBack {
  bool found = false;
  double values[8] = {};
  double sigmas[8] = {};
  std::vector<double> calc;
};

// Depends on the exact line order of the report, which ReportLayout pins down: with the title at
// line f, the values are at f + 3, the standard errors at f + 4 and the first reflection row at f
// + 9. Moving a line in the report breaks this reader even when the numbers are right.
ReadBack read_like_the_tab(const std::string& path, int pairs) {
  ReadBack rb;
  TextReader r(path);
  while (!r.eof()) {
    if (r.read_line().find("Final values") != std::string::npos) {
      rb.found = true;
      break;
    }
  }
  // Without the title there is nothing to position on, so the arrays stay 0 and calc stays empty.
  // The singular-matrix test relies on this result.
  if (!rb.found) return rb;
  r.read_line();
  r.read_line();
  for (double& v : rb.values) v = r.read_real();
  // Eight numbers were taken but the line holds a ninth, the volume. Going to the next line drops
  // it; otherwise it would be read as the first standard error.
  r.next_line();
  for (double& v : rb.sigmas) v = r.read_real();
  r.next_line();
  for (int i = 0; i < 4; ++i) r.read_line();
  for (int i = 0; i < pairs; ++i) {
    r.read_int();
    r.read_int();
    r.read_int();
    r.read_real();
    r.read_real();
    // The sixth number of a row is the calculated angle, after h, k, l, the observed angle and the
    // shifted one. The difference that follows is skipped with the rest of the line.
    rb.calc.push_back(r.read_real());
    r.next_line();
  }
  return rb;
}

// The same label is printed for the starting values and again for the final ones, so the first
// match is the initial rms. The label is 37 characters long, which is where the number begins. -1
// means no such line, a value no rms can take.
double initial_rms(const std::vector<std::string>& lines) {
  for (const auto& l : lines)
    if (l.rfind("Sqrt(Sum(2Th O-C)**2)/(Nref-Npar)) : ", 0) == 0) return text_to_real(trim(l.substr(37)));
  return -1;
}

// Keeps overwriting v, so the last match wins. With a single such line in the report both
// functions would return the same number, and the strict comparison between them would fail.
double final_rms(const std::vector<std::string>& lines) {
  double v = -1;
  for (const auto& l : lines)
    if (l.rfind("Sqrt(Sum(2Th O-C)**2)/(Nref-Npar)) : ", 0) == 0) v = text_to_real(trim(l.substr(37)));
  return v;
}

// Read the first entry as: true a 5.43088 Å, start 5.40, a alone flagged, a constant zero shift of
// 0.05°, indices up to 5, lengths within 2e-4 Å. Other tests take entries 0 and 1 by position, so
// new cases belong at the end.
const Case kCases[] = {
    {"cubic with a zero shift", "CUBI", {5.43088, 5.43088, 5.43088, 90, 90, 90}, {5.40, 5.40, 5.40, 90, 90, 90},
     {1, 0, 0, 0, 0, 0}, 0.05, 1, 5, 2e-4, 0},
    {"orthorhombic with the displacement model", "ORTH", {7.1, 9.3, 5.2, 90, 90, 90},
     {7.08, 9.33, 5.21, 90, 90, 90}, {1, 1, 1, 0, 0, 0}, 0.08, 2, 4, 2e-4, 0},
    {"tetragonal", "TETR", {4.0, 4.0, 6.5, 90, 90, 90}, {3.98, 3.98, 6.53, 90, 90, 90}, {1, 0, 1, 0, 0, 0}, -0.04, 1,
     4, 2e-4, 0},
    {"hexagonal", "HEXA", {3.21, 3.21, 5.21, 90, 90, 120}, {3.19, 3.19, 5.24, 90, 90, 120}, {1, 0, 1, 0, 0, 0},
     0.03, 1, 4, 2e-4, 0},
    {"rhombohedral", "RHOM", {5.0, 5.0, 5.0, 75, 75, 75}, {4.97, 4.97, 4.97, 75.4, 75.4, 75.4}, {1, 0, 0, 1, 0, 0},
     0.0, 0, 4, 2e-4, 0.005},
    {"monoclinic", "MONO", {9.5, 6.2, 11.3, 90, 104.5, 90}, {9.47, 6.22, 11.27, 90, 104.2, 90}, {1, 1, 1, 0, 1, 0},
     0.03, 1, 3, 5e-4, 0.01},
    {"triclinic", "TRIC", {6.1, 7.3, 8.2, 95.3, 101.7, 88.4}, {6.09, 7.32, 8.18, 95.1, 101.9, 88.6},
     {1, 1, 1, 1, 1, 1}, 0.02, 1, 3, 5e-4, 0.01},
};

// GoogleTest finds this overload by argument lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class EngineCases : public ::testing::TestWithParam<Case> {};

TEST_P(EngineCases, RecoversTheTrueCell) {
  const Case& c = GetParam();
  const auto refl = oracle::reflections(c.truth, kLambda, c.max_index, 8, 120, 60);
  // The triclinic case refines seven parameters, six for the cell and the zero. Thirteen
  // reflections or more leave at least 6 degrees of freedom, so the rms over n − p and the
  // standard errors are meaningful.
  ASSERT_GT(refl.size(), 12u);
  EngineRun run;
  ecrit_entree_affinement(run.inp(), build_input(c, refl));
  run.go();
  ASSERT_EQ(run.err, 0);
  EXPECT_EQ(run.m.systeme, c.systeme);
  EXPECT_TRUE(run.io.warnings().empty()) << run.io.last_message();

  // The results count from 1: zero, wavelength, three lengths, three angles. Cell parameter p of
  // this array is therefore valeurs[p + 3].
  const double truth[6] = {c.truth.a, c.truth.b, c.truth.c, c.truth.alpha, c.truth.beta, c.truth.gamma};
  for (int p = 0; p < 6; ++p)
    EXPECT_NEAR(run.r.valeurs[p + 3], truth[p], p < 3 ? c.tol_length : std::max(c.tol_angle, 1e-9)) << p;
  EXPECT_NEAR(run.r.valeurs[1], c.zero_true, 2e-3);
  // The wavelength is not flagged, and 1.5406 fits in the six decimals of the exchange file, so it
  // must come back unchanged.
  EXPECT_DOUBLE_EQ(run.r.valeurs[2], kLambda);
  // V = abc √(1 − cos²α − cos²β − cos²γ + 2 cosα cosβ cosγ). For the hexagonal case cosγ is −0.5,
  // the root is √0.75 = 0.866, and the volume is 3.21 × 3.21 × 5.21 × 0.866 = 46.49 Å³.
  const double volume = std::sqrt(1 - std::pow(std::cos(oracle::rad(c.truth.alpha)), 2) -
                                  std::pow(std::cos(oracle::rad(c.truth.beta)), 2) -
                                  std::pow(std::cos(oracle::rad(c.truth.gamma)), 2) +
                                  2 * std::cos(oracle::rad(c.truth.alpha)) * std::cos(oracle::rad(c.truth.beta)) *
                                      std::cos(oracle::rad(c.truth.gamma))) *
                        c.truth.a * c.truth.b * c.truth.c;
  EXPECT_NEAR(run.v1, volume, volume * 1e-4);
  EXPECT_GT(run.sv, 0);
  EXPECT_LT(run.sv, volume * 1e-3);

  // Every refined parameter has a small positive standard error.
  for (int p = 0; p < 6; ++p) {
    if (c.flags[p]) {
      EXPECT_GT(run.r.ecarts[p + 3], 0) << p;
      EXPECT_LT(run.r.ecarts[p + 3], 0.01) << p;
    }
  }
  if (c.zero_flag) {
    EXPECT_GT(run.r.ecarts[1], 0);
  }

  // The fit ends better than it started, at the level of the rounding of the
  // observed angles (4 decimals).
  const auto lines = run.report();
  // Rounding to 4 decimals moves an angle by at most 0.00005°, so a correct fit ends far below
  // this bound, while a wrong zero model or a missed tie would leave a larger residual.
  EXPECT_LT(final_rms(lines), 0.0005);
  EXPECT_GT(initial_rms(lines), final_rms(lines));

  // The refinement tab reads the same values back from the report.
  const ReadBack rb = read_like_the_tab(run.out(), int(refl.size()));
  ASSERT_TRUE(rb.found);
  // Half a unit of the last printed decimal for each column: 3 decimals for the zero, 5 for the
  // wavelength, 4 for lengths, 2 for angles. The factor 1.001 admits values that fall on a
  // rounding tie.
  const double rounding[8] = {5e-4, 5e-6, 5e-5, 5e-5, 5e-5, 5e-3, 5e-3, 5e-3};
  for (int p = 0; p < 8; ++p) EXPECT_NEAR(rb.values[p], run.r.valeurs[p + 1], rounding[p] * 1.001) << p;
  for (int p = 2; p < 8; ++p) EXPECT_NEAR(rb.sigmas[p], run.r.ecarts[p + 1], 5e-4) << p;
  ASSERT_EQ(rb.calc.size(), refl.size());
  for (std::size_t i = 0; i < refl.size(); ++i) {
    EXPECT_NEAR(rb.calc[i], run.r.theta2_calc[int(i) + 1], 5.001e-5);
    EXPECT_NEAR(run.r.theta2_calc[int(i) + 1], oracle::two_theta(c.truth, refl[i], kLambda), 2e-3);
  }
}

// GoogleTest accepts letters, digits and underscores in a test name, so "cubic with a zero shift"
// becomes "cubic_with_a_zero_shift". Names must stay distinct after this replacement. The cast is
// needed because isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Cells, EngineCases, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

// With ties, the derivatives of b* and c* belong to a*: a cubic pattern made
// only of 0kl reflections still refines a.
TEST(Engine, CubicFromReflectionsWithoutH) {
  const Case c = kCases[0];
  std::vector<oracle::Hkl> refl;
  for (int k = 0; k <= 5; ++k)
    for (int l = 0; l <= 5; ++l)
      if ((k || l) && oracle::two_theta(c.truth, {0, k, l}, kLambda) < 120) refl.push_back({0, k, l});
  EngineRun run;
  ecrit_entree_affinement(run.inp(), build_input(c, refl));
  run.go();
  ASSERT_EQ(run.err, 0) << run.io.last_message();
  EXPECT_NEAR(run.r.valeurs[3], c.truth.a, 2e-4);
  EXPECT_NEAR(run.r.valeurs[1], c.zero_true, 2e-3);
  // b and c follow a; only the refined a carries a standard error.
  EXPECT_NEAR(run.r.valeurs[4], run.r.valeurs[3], 1e-12);
  EXPECT_NEAR(run.r.valeurs[5], run.r.valeurs[3], 1e-12);
  EXPECT_GT(run.r.ecarts[3], 0);
  // This engine reports 0 for the tied lengths. The library differs: it repeats the standard error
  // of a for them.
  EXPECT_EQ(run.r.ecarts[4], 0);
  EXPECT_EQ(run.r.ecarts[5], 0);
}

// The tab lets b and c be ticked in a cubic cell too; they follow a anyway.
TEST(Engine, CubicWithEveryLengthTicked) {
  Case c = kCases[0];
  // If b and c became parameters of their own here, their columns would duplicate or empty that of
  // a and the matrix would be singular. A clean result without warnings shows that the ties win
  // over the flags.
  c.flags = {1, 1, 1, 0, 0, 0};
  const auto refl = oracle::reflections(c.truth, kLambda, c.max_index, 8, 120, 60);
  EngineRun run;
  ecrit_entree_affinement(run.inp(), build_input(c, refl));
  run.go();
  ASSERT_EQ(run.err, 0);
  EXPECT_NEAR(run.r.valeurs[3], c.truth.a, 2e-4);
  EXPECT_EQ(run.r.valeurs[4], run.r.valeurs[3]);
  EXPECT_NEAR(run.r.valeurs[1], c.zero_true, 2e-3);
  EXPECT_TRUE(run.io.warnings().empty());
}

TEST(Engine, WavelengthAlone) {
  const oracle::Cell cell{7.1, 9.3, 5.2, 90, 90, 90};
  const double true_lambda = 1.54056;
  const auto refl = oracle::reflections(cell, true_lambda, 4, 10, 120, 40);
  Case c{"", "ORTH", cell, cell, {0, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 0};
  EntreeAffinement e = build_input(c, refl);
  // build_input computed the angles with kLambda, so they are replaced by those of the wavelength
  // to be found. The fit then has to move from 1.5400 to 1.54056 with the cell held at its true
  // values.
  for (int i = 1; i <= e.nb_reflexions; ++i) e.theta2_obs[i] = oracle::two_theta(cell, refl[i - 1], true_lambda);
  e.lambda = 1.5400;
  e.drapeau_lambda = 1;
  EngineRun run;
  ecrit_entree_affinement(run.inp(), e);
  run.go();
  ASSERT_EQ(run.err, 0);
  EXPECT_NEAR(run.r.valeurs[2], true_lambda, 2e-6);
  EXPECT_GT(run.r.ecarts[2], 0);
  EXPECT_LT(run.r.ecarts[2], 1e-5);
  for (int p = 3; p <= 8; ++p) EXPECT_EQ(run.r.ecarts[p], 0);
  const auto lines = run.report();
  // The warning block is expected even though no cell parameter is flagged: refining the
  // wavelength is enough to print it.
  EXPECT_THAT(lines, ::testing::Contains("Warning"));
  EXPECT_THAT(lines, ::testing::Contains("Refining both the wavelength and the cell dimensions at the same time"));
  // Warning block, then the final values.
  auto w = std::find(lines.begin(), lines.end(), "Warning");
  auto f = std::find(lines.begin(), lines.end(), "Final values      : (Standard errors on 2nd line)");
  EXPECT_LT(w, f);
}

TEST(Engine, SingularDesignStopsAfterTheInitialPart) {
  // b refined but no reflection has k != 0.
  const oracle::Cell cell{7.1, 9.3, 5.2, 90, 90, 90};
  std::vector<oracle::Hkl> refl;
  for (int h = 0; h <= 4; ++h)
    for (int l = 0; l <= 4; ++l)
      if (h || l) refl.push_back({h, 0, l});
  // With k = 0 in every reflection the angles do not depend on b, so its column of derivatives is
  // all zero and the normal matrix cannot be inverted. The engine reports this through err = 1 and
  // a warning, not through an exception.
  Case c{"", "ORTH", cell, {7.08, 9.33, 5.21, 90, 90, 90}, {1, 1, 1, 0, 0, 0}, 0, 0, 0, 0, 0};
  EngineRun run;
  ecrit_entree_affinement(run.inp(), build_input(c, refl));
  run.go();
  EXPECT_EQ(run.err, 1);
  EXPECT_THAT(run.io.warnings(), ::testing::ElementsAre("Singular Matrix"));
  const auto lines = run.report();
  for (const auto& l : lines) EXPECT_THAT(l, ::testing::Not(HasSubstr("Final values")));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().rfind("Sqrt(Sum(2Th O-C)**2)/Nref       ) : ", 0), 0u);
  EXPECT_FALSE(read_like_the_tab(run.out(), 0).found);
}

TEST(Engine, NoFlagKeepsTheStartingValues) {
  const oracle::Cell cell{7.1, 9.3, 5.2, 90, 90, 90};
  const auto refl = oracle::reflections(cell, kLambda, 2, 10, 90, 5);
  // The data carry a 0.02° shift, but zero_flag is 0, so the zero must stay at 0 and the misfit is
  // simply reported.
  Case c{"", "ORTH", cell, {7.08, 9.33, 5.21, 90, 90, 90}, {0, 0, 0, 0, 0, 0}, 0.02, 0, 0, 0, 0};
  EngineRun run;
  ecrit_entree_affinement(run.inp(), build_input(c, refl));
  run.go();
  ASSERT_EQ(run.err, 0);
  EXPECT_DOUBLE_EQ(run.r.valeurs[3], 7.08);
  EXPECT_DOUBLE_EQ(run.r.valeurs[4], 9.33);
  EXPECT_DOUBLE_EQ(run.r.valeurs[5], 5.21);
  EXPECT_NEAR(run.r.valeurs[6], 90, 1e-9);
  EXPECT_EQ(run.r.valeurs[1], 0);
  for (int p = 1; p <= 8; ++p) EXPECT_EQ(run.r.ecarts[p], 0);
  EXPECT_EQ(run.sv, 0);
  const auto lines = run.report();
  // One table for the initial values and one for the final values: the run goes through to its
  // last part even with no parameter to refine.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "    H    K    L    2Th(obs) 2Th_obs-shift 2Th(Calc)    diff."), 2);
  EXPECT_TRUE(run.io.warnings().empty());
}

TEST(Engine, ReportLayout) {
  const Case& c = kCases[0];
  const auto refl = oracle::reflections(c.truth, kLambda, 3, 10, 120, 10);
  EngineRun run;
  ecrit_entree_affinement(run.inp(), build_input(c, refl));
  run.go();
  ASSERT_EQ(run.err, 0);
  const auto lines = run.report();
  ASSERT_GT(lines.size(), 30u);
  EXPECT_EQ(lines[0].rfind("MORVIX Version 3.  ", 0), 0u);
  EXPECT_EQ(lines[1], std::string(70, '-'));
  EXPECT_EQ(lines[3], "sample.dif");
  EXPECT_EQ(lines[5], "Initial values    : (Refinement keys on 2nd line)");
  EXPECT_EQ(lines[6], "--------------    :");
  EXPECT_EQ(lines[7], "  Zero    Lambda      a       b       c      alpha  beta   gamma   volume");
  EXPECT_EQ(lines[8], "   0.000 1.54060   5.4000   5.4000   5.4000  90.00  90.00  90.00   157.464");
  EXPECT_EQ(lines[9], "   1      0         1        0        0        0      0      0");
  EXPECT_EQ(lines[11], "    H    K    L    2Th(obs) 2Th_obs-shift 2Th(Calc)    diff.");
  // First row: h k l, then the observed angle and the others in their fields.
  EXPECT_EQ(lines[13].substr(0, 15), format_int(refl[0].h, 5) + format_int(refl[0].k, 5) + format_int(refl[0].l, 5));
  EXPECT_EQ(lines[13].size(), 15u + 11 + 13 + 11 + 11);
  const std::size_t f = 13 + refl.size() + 4;
  EXPECT_EQ(lines[f], "Final values      : (Standard errors on 2nd line)");
  EXPECT_EQ(lines[f + 1], "------------");
  EXPECT_EQ(lines[f + 2], lines[7]);
  // Field widths: 8 for the zero, 8 for the wavelength, three of 9 for the lengths, three of 7 for
  // the angles, 10 for the volume, 74 characters in all.
  EXPECT_EQ(lines[f + 3].size(), 8u + 8 + 27 + 21 + 10);
  EXPECT_EQ(lines[f + 4].size(), 8u + 8 + 27 + 1 + 21 + 9);
  EXPECT_EQ(lines[f + 7], lines[11]);
  EXPECT_EQ(lines.size(), f + 9 + refl.size() + 3);
}

// "2Th_obs-shift" subtracts the plain zero (flag 1) or cos θobs × zero (flag 2).
TEST(Engine, ShiftColumnFollowsTheZeroModel) {
  for (const Case* c : {&kCases[0], &kCases[1]}) {
    const auto refl = oracle::reflections(c->truth, kLambda, c->max_index, 8, 120, 60);
    EngineRun run;
    ecrit_entree_affinement(run.inp(), build_input(*c, refl));
    run.go();
    ASSERT_EQ(run.err, 0);
    const double zero = run.r.valeurs[1];
    // Guards the test itself: with a zero near 0 the shifted column would equal the observed one
    // and neither model could be told from the other.
    ASSERT_GT(std::fabs(zero), 0.01);
    const auto lines = run.report();
    const std::size_t f =
        std::find(lines.begin(), lines.end(), "Final values      : (Standard errors on 2nd line)") - lines.begin();
    for (std::size_t i = 0; i < refl.size(); ++i) {
      TextReader row = TextReader::from_bytes(lines[f + 9 + i]);
      row.read_int();
      row.read_int();
      row.read_int();
      const double obs = row.read_real(), corrected = row.read_real();
      // The factor is π/360, which turns 2θ in degrees into θ in radians. At 2θ = 60° a
      // displacement zero of 0.08 subtracts 0.08 × cos 30° = 0.0693, where the constant model
      // would subtract the full 0.08.
      const double shift = c->zero_flag == 2 ? std::cos(obs * 0.0087266462619642) * zero : zero;
      EXPECT_NEAR(corrected, obs - shift, 1.2e-4) << c->name;
    }
  }
}

TEST(Engine, ReflectionListEndsAtAZeroAngle) {
  // Two ways to end the list: a blank line, and a row whose angle is 0. The second is followed by
  // a valid row that must not be counted, so both give three reflections.
  const char* tails[] = {"\r\n", "   1   1   1    0.0000\r\n   2   2   0   47.3000\r\n"};
  for (const char* tail : tails) {
    EngineRun run;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the engine opens it.
    std::ofstream(run.inp(), std::ios::binary)
        << "si.dif\r\nCUBI\r\n  5.4300  1.0000\r\n  5.4300  0.0000\r\n  5.4300  0.0000\r\n 90.0000  0.0000\r\n"
           " 90.0000  0.0000\r\n 90.0000  0.0000\r\n  0.0000  0.0000\r\n  1.5406  0.0000\r\n"
           "   1   1   1   28.4430\r\n   2   2   0   47.3030\r\n   3   1   1   56.1220\r\n"
        << tail;
    run.go();
    ASSERT_EQ(run.err, 0);
    EXPECT_EQ(run.r.nb_reflexions, 3) << tail;
    EXPECT_NEAR(run.r.valeurs[3], 5.431, 2e-3);
  }
}

TEST(Engine, MoreThan500ReflectionsIsARangeError) {
  EngineRun run;
  {
    // One row more than the 500 the engine takes. The inner block closes the file before go()
    // reads it.
    std::ofstream f(run.inp(), std::ios::binary);
    f << "x\r\nCUBI\r\n5.43 1\r\n5.43 0\r\n5.43 0\r\n90 0\r\n90 0\r\n90 0\r\n0 0\r\n1.5406 0\r\n";
    for (int i = 0; i < 501; ++i) f << "   1   1   1   28.4430\r\n";
  }
  try {
    run.go();
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_STREQ(e.what(), "Range check error");
  }
}

TEST(Engine, MissingInputIsFileNotFound) {
  EngineRun run;
  try {
    run.go();
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_STREQ(e.what(), "File not found");
  }
}

TEST(Engine, FloatingPointFaultsRaiseTheStandardTexts) {
  struct Fault {
    oracle::Hkl hkl;
    const char* text;
    std::vector<std::string> warnings;
  };
  // For a = 5.43 the reflection 10 10 10 needs sin θ = 1.5406 × √300 / (2 × 5.43) = 2.46, which
  // has no arcsine. The index 0 0 0 passes that step with sin θ = 0 and fails later, after the
  // cycle message has been issued, hence the different warnings.
  const Fault faults[] = {
      {{10, 10, 10}, "Invalid floating point operation", {}},  // cannot diffract: arcsine above 1
      {{0, 0, 0}, "Floating point division by zero", {"nb de cycles : 0"}},
  };
  const oracle::Cell cell{5.43, 5.43, 5.43, 90, 90, 90};
  for (const auto& fault : faults) {
    auto refl = oracle::reflections(cell, kLambda, 2, 10, 120, 6);
    Case c{"", "CUBI", cell, cell, {1, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 0};
    EntreeAffinement e = build_input(c, refl);
    e.h[3] = fault.hkl.h;
    e.k[3] = fault.hkl.k;
    e.l[3] = fault.hkl.l;
    EngineRun run;
    ecrit_entree_affinement(run.inp(), e);
    try {
      run.go();
      // Records the failure without leaving the function, so the remaining checks and faults still
      // run.
      ADD_FAILURE() << "no error for " << fault.text;
    } catch (const RuntimeError& ex) {
      EXPECT_STREQ(ex.what(), fault.text);
    }
    EXPECT_EQ(run.io.warnings(), fault.warnings);
    // The report was closed with its beginning.
    const auto lines = run.report();
    EXPECT_THAT(lines, ::testing::Contains("Initial values    : (Refinement keys on 2nd line)"));
    EXPECT_THAT(lines, ::testing::Not(::testing::Contains("Final values      : (Standard errors on 2nd line)")));
  }
}

TEST(Engine, LargeCellWarnsAndKeepsTheVolumeReadable) {
  const oracle::Cell cell{50.0, 50.0, 50.0, 90, 90, 90};
  const auto refl = oracle::reflections(cell, kLambda, 5, 1, 60, 40);
  Case c{"", "CUBI", cell, {49.9, 49.9, 49.9, 90, 90, 90}, {1, 0, 0, 0, 0, 0}, 0.01, 1, 0, 0, 0};
  EngineRun run;
  ecrit_entree_affinement(run.inp(), build_input(c, refl));
  run.go();
  ASSERT_EQ(run.err, 0);
  // Here the warning does not stop the run: err is 0 and the cell is refined, unlike the singular
  // design, which ends with err = 1.
  EXPECT_EQ(run.io.warnings(), std::vector<std::string>{"Matrice singulière"});
  EXPECT_NEAR(run.r.valeurs[3], 50.0, 2e-3);
  // The volume (10 characters) stays apart from gamma on both value lines.
  const auto lines = run.report();
  int seen = 0;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] != "  Zero    Lambda      a       b       c      alpha  beta   gamma   volume") continue;
    TextReader r = TextReader::from_bytes(lines[i + 1]);
    double v[9];
    for (double& x : v) x = r.read_real();
    EXPECT_FALSE(r.at_end());
    EXPECT_NEAR(v[5], 90, 1e-9);
    EXPECT_NEAR(v[8], i < 10 ? 49.9 * 49.9 * 49.9 : run.v1, 0.001);
    ++seen;
  }
  EXPECT_EQ(seen, 2);
}

TEST(Engine, ExchangeFileCarriesSixDecimals) {
  EntreeAffinement e;
  e.nom_pics = "p.dif";
  e.systeme = "TRIC";
  // Seven decimals go in and six come out: 6.1234567 is written as 6.123457. The observed angle
  // keeps four, so 12.34567 becomes 12.3457.
  for (int p = 1; p <= 6; ++p) e.maille[p] = 5.1234567 + p;
  e.drapeaux_maille[2] = 1;
  e.zero = -0.0123456;
  e.drapeau_zero = 2;
  e.lambda = 1.5405981;
  e.nb_reflexions = 1;
  e.h[1] = -1;
  e.k[1] = 2;
  e.l[1] = 10;
  e.theta2_obs[1] = 12.34567;
  EngineRun run;
  ecrit_entree_affinement(run.inp(), e);
  const auto lines = TextReader(run.inp()).lines();
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[2], "    6.123457  0.0000");
  EXPECT_EQ(lines[3], "    7.123457  1.0000");
  EXPECT_EQ(lines[8], "   -0.012346  2.0000");
  EXPECT_EQ(lines[9], "    1.540598  0.0000");
  EXPECT_EQ(lines[10], "  -1   2  10   12.3457");
  // Checked on the raw bytes because splitting into lines hides the line endings, and the file has
  // to use CR LF.
  EXPECT_EQ(read_file_bytes(run.inp()).substr(0, 7), "p.dif\r\n");
}

}  // namespace
