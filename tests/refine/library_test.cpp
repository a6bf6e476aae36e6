// The Morvix library through its one C export, loaded with dlopen from the
// start directory, against true cells with exact Bragg angles.
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bragg_oracle.h"
#include "core/cell_refinement_math.h"
#include "core/refinement.h"
#include "core/text_file.h"
#include "platform/scripted_ports.h"
#include "refinelib/fortran_format.h"
#include "refinelib/morvix.h"

namespace {

using CalculFn = decltype(&calcul);
// The library is loaded by full path because each test changes the current directory.
const std::string kLibrary = std::string(ZELKWIN_APP_DIR) + "/libmorvix.so";
constexpr double kLambda = 1.5406;

// All ten arguments, 0-based as C sees them.
struct Call {
  // A counted string: element 0 holds the length, elements 1 to 50 one character each. It carries
  // the title in and the status text out, so the title is gone after a call.
  int16_t titre[51] = {};
  int16_t syst = 'O';
  // par, flg and esd share one order: zero, wavelength, a, b, c, alpha, beta, gamma. Cell
  // parameter p therefore sits at index 2 + p.
  float par[8] = {};
  float flg[8] = {};
  float esd[8] = {};
  // The tests use res[2], the standard error of the volume, and res[3], the final rms in 2θ.
  float res[4] = {};
  // The first zero in tt ends the reflection list, so the zero fill doubles as the terminator. On
  // input tt holds observed 2θ in degrees; after a successful call it holds calculated θ, half the
  // size.
  float hh[500] = {}, kk[500] = {}, ll[500] = {}, tt[500] = {};

  // declared lets a test state a length that differs from the text; a negative value means the
  // text's own length. Copying stops at 50 characters whatever is declared, so the array is not
  // overrun.
  void title(const std::string& t, int declared = -1) {
    titre[0] = int16_t(declared < 0 ? int(t.size()) : declared);
    for (std::size_t i = 0; i < t.size() && i < 50; ++i) titre[1 + i] = int16_t(t[i]);
  }
  std::string status() const {
    std::string s;
    for (int i = 1; i <= titre[0]; ++i) s += char(titre[i]);
    return s;
  }
};

struct RefineCase {
  const char* name;
  char letter;
  oracle::Cell truth;
  oracle::Cell start;
  std::array<float, 6> flags;
  double zero_true;  // 2θ degrees
  bool displacement;
  bool refine_zero;
  int max_index;
};

// Puts a case into the library's argument layout. Entries of tt beyond the reflections stay 0 and
// end the list, unless all 500 are used.
Call build(const RefineCase& s, const std::vector<oracle::Hkl>& refl) {
  Call c;
  c.title("Test pattern");
  c.syst = int16_t(s.letter);
  const double start[6] = {s.start.a, s.start.b, s.start.c, s.start.alpha, s.start.beta, s.start.gamma};
  c.par[0] = 0;
  c.par[1] = float(kLambda);
  for (int p = 0; p < 6; ++p) {
    c.par[2 + p] = float(start[p]);
    c.flg[2 + p] = s.flags[p];
  }
  // The zero flag carries the model too: −1 refines a sample displacement, 1 a constant shift, 0
  // keeps the zero fixed. displacement takes precedence over refine_zero.
  c.flg[0] = s.displacement ? -1.0f : (s.refine_zero ? 1.0f : 0.0f);
  for (std::size_t i = 0; i < refl.size(); ++i) {
    c.hh[i] = float(refl[i].h);
    c.kk[i] = float(refl[i].k);
    c.ll[i] = float(refl[i].l);
    c.tt[i] = float(oracle::observed(oracle::two_theta(s.truth, refl[i], kLambda), s.zero_true, s.displacement));
  }
  return c;
}

// Loads the library once a suite and gives each test an empty current directory, since the library
// writes morvix.out there. LibraryCases derives from this fixture but is a suite of its own, so
// the loading and unloading happen again for it on the same static members.
class Library : public ::testing::Test {
 protected:
  static void* handle_;
  static CalculFn calcul_;
  std::string old_dir_, dir_;

  static void SetUpTestSuite() {
    // RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a test, and
    // RTLD_LOCAL keeps the library's symbols out of the test program's global scope.
    handle_ = dlopen(kLibrary.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_) calcul_ = reinterpret_cast<CalculFn>(dlsym(handle_, "calcul"));
  }
  static void TearDownTestSuite() {
    if (handle_) dlclose(handle_);
    // Cleared so that the next suite using these members cannot pass the checks in SetUp with a
    // closed handle.
    handle_ = nullptr;
    calcul_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(handle_, nullptr) << dlerror();
    ASSERT_NE(calcul_, nullptr);
    old_dir_ = std::filesystem::current_path();
    char t[] = "/tmp/refine_lib_XXXXXX";
    dir_ = mkdtemp(t);
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  void TearDown() override {
    // Leaves the directory before it is deleted, so that the next test does not start from a
    // current directory that no longer exists.
    EXPECT_EQ(chdir(old_dir_.c_str()), 0);
    std::filesystem::remove_all(dir_);
  }
  // Every argument goes by pointer and may be overwritten in place. A test that compares with the
  // input has to copy the Call first.
  void run(Call& c) { calcul_(c.titre, &c.syst, c.par, c.flg, c.esd, c.res, c.hh, c.kk, c.ll, c.tt); }
  std::vector<std::string> report() const { return TextReader(dir_ + "/morvix.out").lines(); }
  // The report's bytes of one line, before any code-page conversion.
  std::string raw_line(int n) const {
    // n counts from 0, and the report must hold that many lines. Each step moves just past one CR
    // LF pair.
    std::string bytes = read_file_bytes(dir_ + "/morvix.out");
    std::size_t pos = 0;
    for (int i = 0; i < n; ++i) pos = bytes.find("\r\n", pos) + 2;
    return bytes.substr(pos, bytes.find("\r\n", pos) - pos);
  }
};

void* Library::handle_ = nullptr;
CalculFn Library::calcul_ = nullptr;

// Tests pick entries 0, 1 and 4 by position, so the order matters. The names go straight into the
// test names and must keep to letters, digits and underscores.
const RefineCase kRefineCases[] = {
    {"cubic_zero", 'C', {5.43088, 5.43088, 5.43088, 90, 90, 90}, {5.40, 5.40, 5.40, 90, 90, 90},
     {1, 0, 0, 0, 0, 0}, 0.05, false, true, 5},
    {"orthorhombic_displacement", 'O', {7.1, 9.3, 5.2, 90, 90, 90}, {7.08, 9.33, 5.21, 90, 90, 90},
     {1, 1, 1, 0, 0, 0}, 0.08, true, true, 4},
    {"hexagonal", 'H', {3.21, 3.21, 5.21, 90, 90, 120}, {3.19, 3.19, 5.24, 90, 90, 120}, {1, 0, 1, 0, 0, 0}, 0.03,
     false, true, 4},
    {"monoclinic", 'M', {9.5, 6.2, 11.3, 90, 104.5, 90}, {9.47, 6.22, 11.27, 90, 104.2, 90}, {1, 1, 1, 0, 1, 0},
     0.03, false, true, 3},
    {"triclinic_untied", 'T', {6.1, 7.3, 8.2, 95.3, 101.7, 88.4}, {6.09, 7.32, 8.18, 95.1, 101.9, 88.6},
     {1, 1, 1, 1, 1, 1}, 0.02, false, true, 3},
};

void PrintTo(const RefineCase& s, std::ostream* os) { *os << s.name; }

// Library already derives from Test, so the parameter is added through WithParamInterface;
// TestWithParam would bring in a second Test base.
class LibraryCases : public Library, public ::testing::WithParamInterface<RefineCase> {};

TEST_P(LibraryCases, RecoversTheTrueCell) {
  const RefineCase& s = GetParam();
  const auto refl = oracle::reflections(s.truth, kLambda, s.max_index, 8, 120, 60);
  Call c = build(s, refl);
  run(c);
  ASSERT_EQ(c.status(), "Fin normale");
  EXPECT_EQ(c.syst, int16_t(s.letter));
  const double truth[6] = {s.truth.a, s.truth.b, s.truth.c, s.truth.alpha, s.truth.beta, s.truth.gamma};
  // Wider than the tolerances of the engine tests: the arguments are single precision, which holds
  // about seven significant digits.
  for (int p = 0; p < 6; ++p) EXPECT_NEAR(c.par[2 + p], truth[p], p < 3 ? 1e-3 : 0.02) << p;
  EXPECT_NEAR(c.par[0], s.zero_true, 0.005);
  EXPECT_FLOAT_EQ(c.par[1], float(kLambda));
  for (int p = 0; p < 6; ++p) {
    if (s.flags[p] != 0) {
      EXPECT_GT(c.esd[2 + p], 0) << p;
      EXPECT_LT(c.esd[2 + p], 0.01) << p;
    }
  }
  // Each of these cases refines the zero, and none the wavelength, so the first standard error is
  // positive and the second exactly 0.
  EXPECT_GT(c.esd[0], 0);
  EXPECT_EQ(c.esd[1], 0);
  EXPECT_GT(c.res[2], 0);
  EXPECT_LT(c.res[3], 0.002);
  // tt comes back as the calculated θ without the zero term.
  for (std::size_t i = 0; i < refl.size(); ++i)
    EXPECT_NEAR(c.tt[i], oracle::two_theta(s.truth, refl[i], kLambda) / 2, 0.002) << i;

  const auto lines = report();
  ASSERT_GT(lines.size(), 25u);
  EXPECT_EQ(lines[0], std::string(52, '-'));
  EXPECT_EQ(lines[1], "Test pattern");
  EXPECT_EQ(lines[3], "Number of reflections     : " + morvix_format::fortran_i(long(refl.size()), 2));
  EXPECT_EQ(lines[6], "Initial values    : (Refinement flags on 2nd line)");
  EXPECT_EQ(lines[11], "");
  EXPECT_EQ(lines[12], "Final values      : (Standard errors on 2nd line)");
  EXPECT_EQ(lines[13], lines[7]);
  // The rms line and res[3] agree.
  EXPECT_EQ(lines.back(), "Sqrt(Sum(2Th O-C)**2)/(Nref-Npar)) = " + morvix_format::fortran_f(c.res[3], 10, 6));
  // The cycle count is a number.
  EXPECT_THAT(lines[20], ::testing::StartsWith("Number of cycles: "));
  // Asterisks would mean a number too wide for its field, so their absence shows that the count is
  // small enough to print.
  EXPECT_THAT(lines[20], ::testing::Not(::testing::HasSubstr("*")));
}

INSTANTIATE_TEST_SUITE_P(Cells, LibraryCases, ::testing::ValuesIn(kRefineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Library, TetragonalLetterBecomesQWhenAEqualsB) {
  // The starting a and b differ by 0.0005 and still count as equal. The letter T also serves
  // triclinic cells, as in the last refinement case, where 6.09 and 7.32 keep it unchanged.
  RefineCase s{"", 'T', {4.0, 4.0, 6.5, 90, 90, 90}, {3.98, 3.9805, 6.53, 90, 90, 90}, {1, 0, 1, 0, 0, 0}, 0, false, false, 4};
  const auto refl = oracle::reflections(s.truth, kLambda, 4, 8, 120, 40);
  Call c = build(s, refl);
  run(c);
  ASSERT_EQ(c.status(), "Fin normale");
  EXPECT_EQ(c.syst, int16_t('Q'));
  EXPECT_EQ(report()[4], "Refinement constraints    : A=B  ");
  EXPECT_NEAR(c.par[2], 4.0, 1e-3);
  EXPECT_EQ(c.par[3], c.par[2]);  // b* follows a*
  EXPECT_NEAR(c.par[4], 6.5, 1e-3);
  // The tied length repeats the standard error of a, where the program's engine gives 0.
  EXPECT_EQ(c.esd[3], c.esd[2]);
}

// b* and c* follow a*, so their derivatives belong to a*'s column: a cubic
// pattern of 0kl reflections alone still refines a.
TEST_F(Library, CubicFromReflectionsWithoutH) {
  const RefineCase& s = kRefineCases[0];
  std::vector<oracle::Hkl> refl;
  for (int k = 0; k <= 5; ++k)
    for (int l = 0; l <= 5; ++l)
      if ((k || l) && oracle::two_theta(s.truth, {0, k, l}, kLambda) < 120) refl.push_back({0, k, l});
  Call c = build(s, refl);
  run(c);
  ASSERT_EQ(c.status(), "Fin normale");
  EXPECT_NEAR(c.par[2], s.truth.a, 1e-3);
  EXPECT_EQ(c.par[3], c.par[2]);
  EXPECT_EQ(c.par[4], c.par[2]);
  EXPECT_NEAR(c.par[0], s.zero_true, 0.005);
}

TEST_F(Library, DisplacementHeaderAndFlag) {
  const RefineCase& s = kRefineCases[1];
  Call c = build(s, oracle::reflections(s.truth, kLambda, 4, 8, 120, 40));
  run(c);
  ASSERT_EQ(c.status(), "Fin normale");
  // The flag went in as −1 and comes back as a plain 1, so a caller that reuses the arguments for
  // a second call must set the displacement flag again.
  EXPECT_EQ(c.flg[0], 1.0f);
  const std::string header = std::string(" e/R(") + '\xF8' + ")  Lambda      a        b        c     alpha   beta  gamma";
  // Compared as bytes because the degree sign is the single byte F8, which a code-page conversion
  // would change.
  EXPECT_EQ(raw_line(7), header);
  EXPECT_EQ(raw_line(13), header);
  EXPECT_EQ(raw_line(9), "   1.    0.       1.      1.      1.       0.     0.     0.");
}

TEST_F(Library, AllEightFlaggedIsRefused) {
  const RefineCase& s = kRefineCases[4];
  Call c = build(s, oracle::reflections(s.truth, kLambda, 3, 8, 120, 40));
  for (float& f : c.flg) f = 1;
  const Call before = c;
  run(c);
  // The refusal is not visible in the status: it reads like a normal end. The message in the
  // report and the untouched parameters are what tell the two apart.
  EXPECT_EQ(c.status(), "Fin normale");
  const auto lines = report();
  ASSERT_GE(lines.size(), 13u);
  EXPECT_THAT(lines[10], ::testing::StartsWith("Volume (A**3) : "));
  EXPECT_EQ(lines[11], "");
  EXPECT_EQ(lines[12], "##### On ne peut affiner tous les parametres en meme temps");
  EXPECT_EQ(lines.size(), 13u);
  EXPECT_EQ(std::memcmp(c.par, before.par, sizeof c.par), 0);
  EXPECT_EQ(std::memcmp(c.tt, before.tt, sizeof c.tt), 0);
}

TEST_F(Library, CholeskyFailure) {
  // b refined, but no reflection has k != 0.
  const oracle::Cell cell{7.1, 9.3, 5.2, 90, 90, 90};
  std::vector<oracle::Hkl> refl;
  for (int h = 0; h <= 4; ++h)
    for (int l = 0; l <= 4; ++l)
      if (h || l) refl.push_back({h, 0, l});
  RefineCase s{"", 'O', cell, {7.08, 9.33, 5.21, 90, 90, 90}, {1, 1, 1, 0, 0, 0}, 0, false, false, 0};
  // No reflection depends on b, so its column of derivatives is zero and the Cholesky
  // decomposition fails. The report stops after the initial volume line, and the starting values
  // remain in par.
  Call c = build(s, refl);
  const Call before = c;
  run(c);
  EXPECT_EQ(c.status(), "erreur dans matinv CHOLESKI");
  EXPECT_EQ(c.titre[0], 27);
  const auto lines = report();
  EXPECT_EQ(lines.size(), 11u);
  EXPECT_THAT(lines.back(), ::testing::StartsWith("Volume (A**3) : "));
  EXPECT_EQ(std::memcmp(c.par, before.par, sizeof c.par), 0);
}

TEST_F(Library, NoZeroAngleUsesAll500) {
  const RefineCase& s = kRefineCases[4];
  const auto refl = oracle::reflections(s.truth, kLambda, 5, 8, 120, 500);
  ASSERT_EQ(refl.size(), 500u);
  Call c = build(s, refl);
  run(c);
  ASSERT_EQ(c.status(), "Fin normale");
  const auto lines = report();
  // With no zero in tt the list ends at the array size. The count 500 does not fit the
  // two-character field, which the Fortran rules fill with asterisks.
  EXPECT_EQ(lines[3], "Number of reflections     : **");
  EXPECT_NEAR(c.par[2], 6.1, 1e-3);
  for (int i = 0; i < 500; ++i) EXPECT_NEAR(c.tt[i], oracle::two_theta(s.truth, refl[i], kLambda) / 2, 0.002);
}

TEST_F(Library, StartingOnTheSolutionConverges) {
  const RefineCase s{"", 'C', {5.43088, 5.43088, 5.43088, 90, 90, 90}, {5.43088, 5.43088, 5.43088, 90, 90, 90},
               {1, 0, 0, 0, 0, 0}, 0, false, true, 5};
  Call c = build(s, oracle::reflections(s.truth, kLambda, 5, 8, 120, 40));
  run(c);
  ASSERT_EQ(c.status(), "Fin normale");
  EXPECT_NEAR(c.par[2], 5.43088, 1e-4);
  EXPECT_NEAR(c.par[0], 0, 1e-3);
  const auto lines = report();
  EXPECT_THAT(lines[20], ::testing::StartsWith("Number of cycles: "));
  // A start on the solution leaves almost nothing to improve, so rounding noise could keep a
  // convergence test from being met. A printable count shows that the loop ended early.
  EXPECT_THAT(lines[20], ::testing::Not(::testing::HasSubstr("*")));
}

// Observed angles that the library's own float model reproduces exactly: the
// residual is 0 from the start and the run counts as converged.
TEST_F(Library, ExactStartWithZeroResidualConverges) {
  namespace crm = cell_refinement;
  // Degrees in a radian, as a float. The arithmetic below has to stay in float and follow the same
  // steps: one operation in double could change the last bit and the residual would no longer be
  // exactly 0.
  const float angle = 57.29578f;
  Call c;
  c.title("exact");
  c.syst = 'C';
  c.par[1] = 1.5406f;
  for (int p = 2; p < 5; ++p) c.par[p] = 5.43f;
  for (int p = 5; p < 8; ++p) c.par[p] = 90;
  c.flg[0] = 1;
  c.flg[2] = 1;
  // The library's steps: angles to radians, reciprocal cell, ties, Bragg angle.
  float direct[6], recip[6], volume = 0;
  for (int i = 0; i < 3; ++i) {
    direct[i] = c.par[2 + i];
    direct[3 + i] = c.par[5 + i] / angle;
  }
  crm::Fault fault = crm::Fault::none;
  crm::convert_cell(direct, recip, volume, fault);
  // The cubic ties: b* and c* take the value of a* before any angle is computed.
  recip[1] = recip[2] = recip[0];
  const auto rec = crm::make_reciprocal(recip);
  const oracle::Hkl refl[] = {{1, 1, 1}, {2, 2, 0}, {3, 1, 1}, {4, 0, 0}, {3, 3, 1}, {4, 2, 2}};
  int n = 0;
  for (const auto& r : refl) {
    const float theta = crm::bragg_angle(crm::q_value(r.h, r.k, r.l, rec), c.par[1] / 2, fault);
    float t = theta * (2 * angle);
    // Multiplying by 2 × angle and dividing again need not return the same float. The loop moves t
    // to the neighbouring float, up if the quotient is too small and down otherwise, for at most
    // 64 steps, until the division gives theta exactly.
    for (int step = 0; step < 64 && t / (2 * angle) != theta; ++step)
      t = std::nextafter(t, t / (2 * angle) < theta ? 1000.0f : 0.0f);
    // Reflections with no such float are left out; one inexact angle would spoil the zero
    // residual. The check after the loop requires at least four, against two refined parameters.
    if (t / (2 * angle) != theta) continue;
    c.hh[n] = float(r.h);
    c.kk[n] = float(r.k);
    c.ll[n] = float(r.l);
    c.tt[n++] = t;
  }
  ASSERT_EQ(fault, crm::Fault::none);
  ASSERT_GE(n, 4);
  run(c);
  ASSERT_EQ(c.status(), "Fin normale");
  const auto lines = report();
  EXPECT_EQ(lines[20], "Number of cycles:  2");
  EXPECT_EQ(c.par[2], 5.43f);
  EXPECT_EQ(c.par[0], 0.0f);
  EXPECT_EQ(c.res[3], 0.0f);
}

struct Failure {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*spoil)(Call&);
  const char* status;
};

// All cases start from the orthorhombic entry. Index 20 20 20 asks for sin θ near 4. A zero in
// tt[2] leaves two reflections for four parameters. Three angles of 150° make the term under the
// volume's root 1 − 2.25 − 1.30 = −2.55.
const Failure kFailures[] = {
    {"cannot diffract", [](Call& c) { c.hh[2] = c.kk[2] = c.ll[2] = 20; }, "Invalid floating point operation"},
    {"index 000", [](Call& c) { c.hh[2] = c.kk[2] = c.ll[2] = 0; }, "Floating point division by zero"},
    {"too few reflections", [](Call& c) { c.tt[2] = 0; }, "Not enough reflections"},
    {"impossible cell", [](Call& c) { c.par[5] = c.par[6] = c.par[7] = 150; }, "Invalid floating point operation"},
    {"angle not a number", [](Call& c) { c.tt[1] = std::nanf(""); }, "Invalid floating point operation"},
    {"length not a number", [](Call& c) { c.par[3] = std::nanf(""); }, "Invalid floating point operation"},
    {"flag not a number", [](Call& c) { c.flg[4] = std::nanf(""); }, "Invalid floating point operation"},
};

TEST_F(Library, FailuresLeaveTheCallersValues) {
  const RefineCase& s = kRefineCases[1];
  for (const auto& f : kFailures) {
    Call c = build(s, oracle::reflections(s.truth, kLambda, 4, 8, 120, 40));
    f.spoil(c);
    // Taken after the spoiling, so it includes the bad value. The comparison is by bytes because a
    // NaN is not equal to itself and an ordinary comparison would fail on unchanged data.
    const Call before = c;
    run(c);
    EXPECT_EQ(c.status(), f.status) << f.name;
    EXPECT_EQ(std::memcmp(c.par, before.par, sizeof c.par), 0) << f.name;
    EXPECT_EQ(std::memcmp(c.flg, before.flg, sizeof c.flg), 0) << f.name;
    EXPECT_EQ(std::memcmp(c.tt, before.tt, sizeof c.tt), 0) << f.name;
    EXPECT_EQ(std::memcmp(c.res, before.res, sizeof c.res), 0) << f.name;
  }
}

// A failed call still replaces the report of the call before it.
TEST_F(Library, EveryFailureReplacesTheReport) {
  const RefineCase& s = kRefineCases[1];
  const std::string final_values = "Final values      : (Standard errors on 2nd line)";
  for (const auto& f : kFailures) {
    // The good call puts a final part in the same directory, so a failure that left the old file
    // alone would be caught by the search for that title.
    Call good = build(s, oracle::reflections(s.truth, kLambda, 4, 8, 120, 40));
    run(good);
    ASSERT_EQ(good.status(), "Fin normale");
    ASSERT_THAT(report(), ::testing::Contains(final_values));
    Call c = build(s, oracle::reflections(s.truth, kLambda, 4, 8, 120, 40));
    f.spoil(c);
    run(c);
    EXPECT_EQ(c.status(), f.status) << f.name;
    EXPECT_THAT(report(), ::testing::Not(::testing::Contains(final_values))) << f.name;
  }
}

TEST_F(Library, TitleAndStatusLengths) {
  const RefineCase& s = kRefineCases[0];
  Call c = build(s, oracle::reflections(s.truth, kLambda, 5, 8, 120, 40));
  c.title(std::string(50, 'x'), 60);  // a length beyond 50 is taken as 50
  run(c);
  EXPECT_EQ(c.titre[0], 11);
  EXPECT_EQ(c.status(), "Fin normale");
  // The status has 11 characters, so elements 1 to 11 are replaced and element 12 still holds the
  // twelfth character of the title.
  EXPECT_EQ(c.titre[12], 'x');  // nothing written past the status text
  EXPECT_EQ(report()[1], std::string(50, 'x'));
}

TEST_F(Library, ZeroStandardErrorIsIn2Theta) {
  const RefineCase& s = kRefineCases[0];
  Call c = build(s, oracle::reflections(s.truth, kLambda, 5, 8, 120, 40));
  run(c);
  ASSERT_EQ(c.status(), "Fin normale");
  // The standard-error line prints the zero's doubled, like the value.
  const auto lines = report();
  // Both fields are seven wide with five decimals. Comparing the printed text with esd[0] directly
  // shows that the returned value is already in 2θ and needs no further doubling.
  EXPECT_EQ(lines[15].substr(0, 7), morvix_format::fortran_f(c.esd[0], 7, 5));
  EXPECT_EQ(lines[14].substr(0, 7), morvix_format::fortran_f(c.par[0], 7, 5));
}

// On noisy data both engines give the same standard errors and rms: the
// standard error of unit weight is √(S/(n−p)) in each.
TEST_F(Library, StandardErrorsAgreeWithTheProgramsEngine) {
  const RefineCase& s = kRefineCases[1];
  const auto refl = oracle::reflections(s.truth, kLambda, 4, 8, 120, 60);
  Call c = build(s, refl);
  // The case normally uses the displacement flag; it is replaced here because the angles below
  // carry the same shift at every θ.
  c.flg[0] = 1;  // constant zero shift in both
  for (std::size_t i = 0; i < refl.size(); ++i) {
    c.tt[i] = float(oracle::two_theta(s.truth, refl[i], kLambda) + s.zero_true + 0.01 * std::sin(7.0 * double(i)));
    // The exchange file keeps four decimals. Rounding first gives both engines the same angles, so
    // that the differences left come from the engines themselves.
    c.tt[i] = float(std::round(double(c.tt[i]) * 1e4) / 1e4);
  }
  EntreeAffinement e;
  e.nom_pics = "noisy.dif";
  e.systeme = "ORTH";
  const double start[6] = {s.start.a, s.start.b, s.start.c, 90, 90, 90};
  for (int p = 1; p <= 6; ++p) {
    e.maille[p] = start[p - 1];
    e.drapeaux_maille[p] = p <= 3;
  }
  e.drapeau_zero = 1;
  e.lambda = kLambda;
  e.nb_reflexions = int(refl.size());
  for (int i = 1; i <= e.nb_reflexions; ++i) {
    e.h[i] = refl[i - 1].h;
    e.k[i] = refl[i - 1].k;
    e.l[i] = refl[i - 1].l;
    e.theta2_obs[i] = c.tt[i - 1];
  }
  // The library runs first, with its results kept in c, so they are unaffected when the program's
  // engine then writes its own report.
  run(c);
  ASSERT_EQ(c.status(), "Fin normale");

  Model m;
  m.repertoire_courant = dir_;
  ScriptedPorts io;
    ecrit_entree_affinement(work_path(m, "morvix.inp"), e);
  double v0, v1, sv;
  int32_t err;
  ResultatAffinement r;
  affinement(m, io, v0, v1, sv, err, &r);
  ASSERT_EQ(err, 0);
  for (int p = 0; p < 3; ++p) {
    EXPECT_NEAR(c.par[2 + p], r.valeurs[3 + p], 2e-4) << p;
    EXPECT_NEAR(c.esd[2 + p], r.ecarts[3 + p], 0.05 * r.ecarts[3 + p]) << p;
  }
  EXPECT_NEAR(c.esd[0], r.ecarts[1], 0.05 * r.ecarts[1]);
  EXPECT_NEAR(c.res[2], sv, 0.05 * sv);
  // The engine's final rms line (2θ, over n − p) against res[3].
  const auto lines = TextReader(work_path(m, "morvix.out")).lines();
  // The last line divides by the number of reflections alone; the one before it divides by n − p,
  // like res[3]. The number starts after the 37-character label.
  const std::string& rms_line = lines[lines.size() - 2];
  ASSERT_THAT(rms_line, ::testing::StartsWith("Sqrt(Sum(2Th O-C)**2)/(Nref-Npar)) : "));
  EXPECT_NEAR(c.res[3], std::stod(rms_line.substr(37)), 0.02 * c.res[3]);
}

// Arbitrary arguments end in one of the library's status texts, never in a crash.
TEST_F(Library, ArbitraryInputsGiveAStatus) {
  const std::set<std::string> statuses = {"Fin normale", "erreur dans matinv CHOLESKI",
                                          "Invalid floating point operation", "Floating point division by zero",
                                          "Not enough reflections"};
  // A fixed seed, so a failing trial number stands for the same generator sequence on the next
  // run.
  std::mt19937 rng(12345);
  std::uniform_real_distribution<float> unit(0, 1);
  const char letters[] = "CRQHTMOX";
  for (int trial = 0; trial < 300; ++trial) {
    Call c;
    // The declared length runs from −10 to 69, which covers the negative values that title() turns
    // into the real length, lengths past the text, and lengths beyond 50.
    c.title("random", int(rng() % 80) - 10);
    c.syst = int16_t(letters[rng() % 8]);
    c.par[0] = unit(rng) - 0.5f;
    c.par[1] = 0.5f + 2 * unit(rng);
    // Every seventh trial has three zero lengths, which no cell can have.
    for (int p = 2; p < 5; ++p) c.par[p] = trial % 7 == 0 ? 0 : 2 + 20 * unit(rng);
    for (int p = 5; p < 8; ++p) c.par[p] = 40 + 100 * unit(rng);
    for (float& f : c.flg) f = float(int(rng() % 3) - (trial % 5 == 0 ? 1 : 0));
    // From 0 to 39 reflections, so empty and underdetermined lists occur as well.
    const int n = int(rng() % 40);
    for (int i = 0; i < n; ++i) {
      c.hh[i] = float(int(rng() % 13) - 6);
      c.kk[i] = float(int(rng() % 13) - 6);
      c.ll[i] = float(int(rng() % 13) - 6);
      c.tt[i] = 5 + 150 * unit(rng);
    }
    run(c);
    ASSERT_GE(c.titre[0], 0);
    // Checked before status() reads that many characters, since a larger length would run past the
    // array.
    ASSERT_LE(c.titre[0], 50);
    EXPECT_EQ(statuses.count(c.status()), 1u) << trial << ": " << c.status();
  }
}

TEST(LibraryFile, ExportsOnlyCalcul) {
  std::FILE* p = popen(("nm -D --defined-only " + kLibrary + " 2>/dev/null").c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::set<std::string> names;
  char line[512];
  while (std::fgets(line, sizeof line, p)) {
    std::string l(line);
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
    // The symbol name is the last field of an nm line, after the address and the type letter.
    std::size_t sp = l.rfind(' ');
    if (sp != std::string::npos) names.insert(l.substr(sp + 1));
  }
  const int rc = pclose(p);
  // If nm cannot be run the set is empty for a reason unrelated to the library, so the test is
  // skipped instead of failed.
  if (rc != 0) GTEST_SKIP() << "nm not available";
  EXPECT_EQ(names, std::set<std::string>{"calcul"});
}

TEST(FortranFormat, FieldsAndAsterisks) {
  struct Case {
    double v;
    int w, d;
    const char* text;
  };
  // −0.01 with width 7 and 5 decimals needs 8 characters as "-0.01000", so the leading zero is
  // dropped. 123.456 needs 9 even without one, so the field turns to asterisks. −0.0001 with 3
  // decimals rounds to zero and prints without its sign.
  const Case cases[] = {
      {0.05, 7, 5, "0.05000"},     {-0.01, 7, 5, "-.01000"},  {123.456, 7, 5, "*******"},
      {1.5406, 9, 5, "  1.54060"}, {1, 5, 0, "   1."},      {0, 6, 0, "    0."},
      {-0.0001, 7, 3, "  0.000"},  {12345.6789, 9, 4, "*********"}, {0.5, 4, 3, ".500"},
      {90, 7, 2, "  90.00"},       {1e30, 10, 3, "**********"},
  };
  for (const auto& c : cases) EXPECT_EQ(morvix_format::fortran_f(c.v, c.w, c.d), c.text) << c.v;
  EXPECT_EQ(morvix_format::fortran_i(101, 2), "**");
  EXPECT_EQ(morvix_format::fortran_i(7, 2), " 7");
  EXPECT_EQ(morvix_format::fortran_i(-3, 3), " -3");
}

}  // namespace
