// The shared refinement maths against finite differences, and the tests'
// own Bragg oracle against cctbx.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "bragg_oracle.h"
#include "core/cell_refinement_math.h"

namespace crm = cell_refinement;

namespace {

// Angles are in radians here, while oracle::Cell takes degrees. None is 90, so every cosine term
// of the conversion counts and a wrong cross term shows up.
const double kTriclinic[6] = {6.1, 7.3, 8.2, oracle::rad(95.3), oracle::rad(101.7), oracle::rad(88.4)};

TEST(CellRefinementMath, ConversionTwiceGivesTheCellBack) {
  crm::Fault fault = crm::Fault::none;
  double recip[6], back[6], v = 0, vr = 0;
  // The reciprocal of a reciprocal cell is the cell itself and the two volumes multiply to one, so
  // the round trip needs no tabulated reference.
  crm::convert_cell(kTriclinic, recip, v, fault);
  crm::convert_cell(recip, back, vr, fault);
  ASSERT_EQ(fault, crm::Fault::none);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(back[i], kTriclinic[i], 1e-12) << i;
  EXPECT_NEAR(v * vr, 1.0, 1e-12);
  // The reciprocal lengths are those of the metric tensor.
  const oracle::Cell cell{6.1, 7.3, 8.2, 95.3, 101.7, 88.4};
  EXPECT_NEAR(recip[0] * recip[0], oracle::inverse_d2(cell, {1, 0, 0}), 1e-12);
  EXPECT_NEAR(recip[2] * recip[2], oracle::inverse_d2(cell, {0, 0, 1}), 1e-12);
}

TEST(CellRefinementMath, ConversionPartialsMatchFiniteDifferences) {
  crm::Fault fault = crm::Fault::none;
  double out[6], v = 0, jac[6][6];
  crm::convert_cell(kTriclinic, out, v, fault);
  // The partials take the sines of the converted angles, not of the input ones, so convert_cell
  // has to run first.
  const double sin_new[3] = {std::sin(out[3]), std::sin(out[4]), std::sin(out[5])};
  crm::conversion_partials(kTriclinic, sin_new, jac, fault);
  ASSERT_EQ(fault, crm::Fault::none);
  for (int q = 0; q < 6; ++q) {
    const double h = 1e-6;
    double plus[6], minus[6], op[6], om[6];
    // Central difference on one input at a time: jac[p][q] is the change of output p per unit of
    // input q.
    for (int i = 0; i < 6; ++i) plus[i] = minus[i] = kTriclinic[i];
    plus[q] += h;
    minus[q] -= h;
    crm::convert_cell(plus, op, v, fault);
    crm::convert_cell(minus, om, v, fault);
    for (int p = 0; p < 6; ++p) {
      const double numeric = (op[p] - om[p]) / (2 * h);
      EXPECT_NEAR(jac[p][q], numeric, 1e-6) << p << "," << q;
    }
  }
}

TEST(CellRefinementMath, BraggPartialsMatchFiniteDifferences) {
  crm::Fault fault = crm::Fault::none;
  double recip[6], v = 0;
  crm::convert_cell(kTriclinic, recip, v, fault);
  const double half_lambda = 0.7703;
  // Mixed index signs make the hk, hl and kl terms differ in sign from one reflection to the next.
  for (const oracle::Hkl r : {oracle::Hkl{1, 2, 3}, oracle::Hkl{-2, 1, 1}, oracle::Hkl{3, -1, 2}}) {
    const auto rec = crm::make_reciprocal(recip);
    const double q = crm::q_value(r.h, r.k, r.l, rec);
    double part[7];
    crm::bragg_partials(r.h, r.k, r.l, rec, q, half_lambda, part, fault);
    ASSERT_EQ(fault, crm::Fault::none);
    // Entries 0 to 5 belong to the reciprocal cell and entry 6 to the half wavelength. Only the
    // one under test is shifted; the others stay equal on both sides.
    for (int p = 0; p < 7; ++p) {
      const double h = 1e-7;
      double cp[6], cm[6];
      for (int i = 0; i < 6; ++i) cp[i] = cm[i] = recip[i];
      double lp = half_lambda, lm = half_lambda;
      if (p < 6) {
        cp[p] += h;
        cm[p] -= h;
      } else {
        lp += h;
        lm -= h;
      }
      const auto rp = crm::make_reciprocal(cp), rm = crm::make_reciprocal(cm);
      const double tp = crm::bragg_angle(crm::q_value(r.h, r.k, r.l, rp), lp, fault);
      const double tm = crm::bragg_angle(crm::q_value(r.h, r.k, r.l, rm), lm, fault);
      EXPECT_NEAR(part[p], (tp - tm) / (2 * h), 1e-6) << p;
    }
  }
}

TEST(CellRefinementMath, FaultsInsteadOfNaN) {
  crm::Fault fault = crm::Fault::none;
  // An angle of zero alone could pass for a result, so the fault is checked too. It is reset
  // before the next call, which must raise its own.
  EXPECT_EQ(crm::bragg_angle(0.0, 0.77, fault), 0.0);
  EXPECT_EQ(fault, crm::Fault::division_by_zero);
  fault = crm::Fault::none;
  crm::bragg_angle(4.0, 0.77, fault);  // (λ/2)/d above 1
  EXPECT_EQ(fault, crm::Fault::invalid);
  fault = crm::Fault::none;
  // Three angles of 150° add up to more than 360° and close no cell: 1 − 3cos² + 2cos³ is about
  // −2.55, so the volume would need the root of a negative number.
  const double flat[6] = {5, 5, 5, oracle::rad(150), oracle::rad(150), oracle::rad(150)};
  double out[6], v;
  crm::convert_cell(flat, out, v, fault);
  EXPECT_EQ(fault, crm::Fault::invalid);
}

// The oracle of these tests agrees with cctbx's d-spacings.
TEST(BraggOracle, AgreesWithCctbx) {
  const oracle::Cell cell{6.1, 7.3, 8.2, 95.3, 101.7, 88.4};
  const std::vector<oracle::Hkl> refl = {{1, 0, 0}, {0, 1, 1}, {1, -2, 3}, {-3, 1, 2}, {2, 2, -1}};
  std::ostringstream cmd;
  // The cell is typed again inside the command and must stay equal to the one above. repr prints
  // the doubles in full, which the 1e-10 comparison needs.
  cmd << "/usr/bin/python3 -c \"from cctbx import uctbx; u = uctbx.unit_cell((6.1, 7.3, 8.2, 95.3, 101.7, 88.4)); "
         "print(' '.join(repr(u.d(h)) for h in [";
  for (const auto& r : refl) cmd << "(" << r.h << "," << r.k << "," << r.l << "),";
  cmd << "]))\" 2>/dev/null";
  std::FILE* p = popen(cmd.str().c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  // The output is read to its end before pclose gives the exit status. A missing Python or cctbx
  // ends in a non-zero status and skips the test instead of failing it.
  if (pclose(p) != 0 || out.empty()) GTEST_SKIP() << "cctbx not available";
  std::istringstream in(out);
  for (const auto& r : refl) {
    double d = 0;
    in >> d;
    EXPECT_NEAR(oracle::d_spacing(cell, r), d, 1e-10);
  }
}

}  // namespace
