// The refinement tab's launch, kept run, "Replace" and tables, against an
// independent least-squares fit of the same pairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "bragg_oracle.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/refinement_tab.h"
#include "core/startup.h"
#include "core/text.h"
#include "platform/scripted_ports.h"
#include "tests/support/scratch_dir.h"

namespace {

constexpr double kLambda = 1.5406;
// The start lies 0.01 Å and 0.1° away from the truth: far enough for the fit to have work to do,
// near enough for Gauss-Newton steps to converge.
const oracle::Cell kTruth{10.1, 8.9, 12.3, 90, 105.1, 90};
const oracle::Cell kStart{10.09, 8.91, 12.29, 90, 105.0, 90};

struct Pair {
  oracle::Hkl hkl;
  double obs;  // 2θ, degrees
};

// Pairs of the true cell observed with a zero term and a fixed scatter of a
// few hundredths of a degree, ascending observed angle.
std::vector<Pair> pairs_of(const oracle::Cell& cell, double zero, bool displacement, double hi = 60) {
  std::vector<Pair> out;
  // The scatter is a sine of the running number, at most 0.01° in size, so each run sees the same
  // data. It also keeps the residual of the fit above the floor that expect_matches asks for.
  int n = 0;
  for (const oracle::Hkl& r : oracle::reflections(cell, kLambda, 3, 8, hi, 40))
    out.push_back({r, oracle::observed(oracle::two_theta(cell, r, kLambda), zero, displacement) +
                          0.01 * std::sin(1.7 * ++n)});
  std::sort(out.begin(), out.end(), [](const Pair& x, const Pair& y) { return x.obs < y.obs; });
  return out;
}

// What the engine receives: each angle as a 4-byte float written 10:4.
double as_sent(double obs) { return text_to_real(format_real(static_cast<float>(obs), 10, 4)); }

// Independent Gauss-Newton fit of a, b, c, beta and (optionally) the zero,
// with numerical derivatives of the exact Bragg angle.
struct Fit {
  std::array<double, 5> x;  // a, b, c, beta, zero
  double rms_tab = 0;       // √(S / (n − p)) over the pairs as the tab holds them
};

// Monoclinic: alpha and gamma stay at 90 and beta is in degrees. The zero x[4] is no part of the
// cell and is added in model().
oracle::Cell cell_of(const std::array<double, 5>& x) { return {x[0], x[1], x[2], 90, x[3], 90}; }

// The zero enters in full as a constant shift, or times cos θ for a displaced sample. θ comes from
// the observed angle, not the calculated one, so the factor stays the same while the cell is
// varied for the derivatives.
double model(const std::array<double, 5>& x, const Pair& p, double obs, bool displacement) {
  const double g = displacement ? std::cos(oracle::rad(obs / 2)) : 1.0;
  return oracle::two_theta(cell_of(x), p.hkl, kLambda) + g * x[4];
}

// With refine_zero false only the first four values move and x[4] keeps what the caller passed,
// which still shifts each calculated angle. The 30 rounds run without a convergence test, so x has
// to start near the solution.
Fit independent_fit(const std::vector<Pair>& pairs, std::array<double, 5> x, bool displacement, bool refine_zero) {
  const int np = refine_zero ? 5 : 4;
  for (int iter = 0; iter < 30; ++iter) {
    // Normal equations JᵀJ · step = Jᵀr, built from nothing in each round because the derivatives
    // change with x.
    double n_mat[5][5] = {}, rhs[5] = {};
    for (const Pair& p : pairs) {
      const double obs = as_sent(p.obs);
      const double r = obs - model(x, p, obs, displacement);
      double d[5];
      for (int j = 0; j < np; ++j) {
        auto up = x, down = x;
        const double h = 1e-6;
        up[j] += h;
        down[j] -= h;
        d[j] = (model(up, p, obs, displacement) - model(down, p, obs, displacement)) / (2 * h);
      }
      for (int i = 0; i < np; ++i) {
        rhs[i] += d[i] * r;
        for (int j = 0; j < np; ++j) n_mat[i][j] += d[i] * d[j];
      }
    }
    // No rows are swapped, so each pivot has to be non-zero. That holds while the pairs determine
    // all np parameters; h00 reflections alone would leave b and c with zero columns.
    for (int c = 0; c < np; ++c) {  // Gaussian elimination
      for (int r = c + 1; r < np; ++r) {
        const double f = n_mat[r][c] / n_mat[c][c];
        for (int k = c; k < np; ++k) n_mat[r][k] -= f * n_mat[c][k];
        rhs[r] -= f * rhs[c];
      }
    }
    double step[5] = {};
    // Solved from the last parameter up, since each row needs the steps of the parameters after
    // it.
    for (int r = np - 1; r >= 0; --r) {
      double s = rhs[r];
      for (int k = r + 1; k < np; ++k) s -= n_mat[r][k] * step[k];
      step[r] = s / n_mat[r][r];
    }
    for (int j = 0; j < np; ++j) x[j] += step[j];
  }
  Fit f{x};
  double s = 0;
  for (const Pair& p : pairs) {
    // The fit used the angles rounded to four decimals, but the tab compares with its own
    // single-precision values. The residual is therefore taken on the unrounded floats, or the two
    // figures could differ in the last digits.
    const double obs = static_cast<float>(p.obs);
    const double r = obs - model(x, p, obs, displacement);
    s += r * r;
  }
  // Only refined parameters count in p: 5 with the zero, 4 when it is held. More pairs than that
  // are needed for a finite value.
  f.rms_tab = std::sqrt(s / (static_cast<double>(pairs.size()) - np));
  return f;
}

// Each test gets its own model, scripted dialogs and scratch folder. Both working folders point at
// that folder, so the absence of morvix.inp there shows that a launch stopped before writing it.
class Tab : public ::testing::Test {
 protected:
  Tab() {
    m.repertoire_courant = dir.str();
    m.rep_travail = dir.str();
    m.fichier_pics = "/data/sample.dif";
    m.lambda = kLambda;
    m.systeme = "MONO";
    const double s[6] = {kStart.a, kStart.b, kStart.c, kStart.alpha, kStart.beta, kStart.gamma};
    // The model's arrays count from 1. maille_depart holds the same cell, as the one that
    // restaure_parametres goes back to.
    for (int i = 1; i <= 6; ++i) m.maille[i] = m.maille_depart[i] = s[i - 1];
    demande.texte_lambda = "1.54060";
    demande.texte_zero = "0";
    demande.zero = true;
    // In the order a, b, c, alpha, beta, gamma: four cell values are refined, and the zero makes
    // five parameters. The tests on the number of pairs rely on that five.
    demande.maille = {true, true, true, false, true, false};
  }

  // The peaks and their pairs (calculated angles of the starting cell).
  void load(const std::vector<Pair>& pairs) {
    // Pair i belongs to peak i, with as many pairs as peaks. The tests use this when they compare
    // pic_2theta[i] with pairs[i - 1].
    m.nb_pics = static_cast<int32_t>(pairs.size());
    m.nb_indexees = m.nb_pics;
    for (int32_t i = 1; i <= m.nb_pics; ++i) {
      const Pair& p = pairs[static_cast<std::size_t>(i - 1)];
      // The angle is stored twice, as the current one that Replace corrects and as the one read,
      // from which Restore takes it back. Both are doubles, while ind_obs below is single
      // precision.
      m.pic_2theta[i] = m.pic_2theta_lu[i] = p.obs;
      m.ind_h[i] = static_cast<int16_t>(p.hkl.h);
      m.ind_k[i] = static_cast<int16_t>(p.hkl.k);
      m.ind_l[i] = static_cast<int16_t>(p.hkl.l);
      m.ind_obs[i] = static_cast<single>(p.obs);
      m.ind_calc[i] = static_cast<single>(oracle::two_theta(kStart, p.hkl, kLambda));
      // Zero marks a corrected angle that has not been worked out yet.
      m.ind_obs_corr[i] = 0;
    }
  }

  // The refined model against the independent fit, and the corrected angles.
  void expect_matches(const Fit& fit, bool displacement) {
    // The engine's own degree constants move an angle by about 1e-6.
    EXPECT_NEAR(m.maille_affinee[1], fit.x[0], 1e-6);
    EXPECT_NEAR(m.maille_affinee[2], fit.x[1], 1e-6);
    EXPECT_NEAR(m.maille_affinee[3], fit.x[2], 1e-6);
    EXPECT_NEAR(m.maille_affinee[5], fit.x[3], 5e-6);
    EXPECT_NEAR(m.maille_affinee[4], 90, 1e-6);
    // parametres_affi[1] is the zero and parametres_affi[2] the wavelength. zero_applique is what
    // Replace will take off the peaks, and after a run it equals the zero.
    EXPECT_NEAR(m.parametres_affi[1], fit.x[4], 1e-6);
    EXPECT_NEAR(m.zero_applique, fit.x[4], 1e-6);
    for (int32_t i = 1; i <= m.nb_indexees; ++i) {
      const double obs = m.ind_obs[i];
      const double g = displacement ? std::cos(oracle::rad(obs / 2)) : 1.0;
      // Measured against the tab's own zero, so this checks the correction and not the fit. Near
      // 60° single precision has steps of about 4e-6, which the tolerance has to leave room for.
      EXPECT_NEAR(m.ind_obs_corr[i], obs - g * m.parametres_affi[1], 1e-5) << i;
    }
    // Guards the next two checks: the rms has to be at least 200 times their tolerance, or a wrong
    // value near zero could pass.
    ASSERT_GT(fit.rms_tab, 0.003);
    EXPECT_NEAR(text_to_real(texte_ecart_final(m, false)), fit.rms_tab, 1.5e-5);
    EXPECT_NEAR(text_to_real(texte_ecart_final(m, true)), fit.rms_tab / 2, 1.5e-5);
    const auto rows = lignes_grille_apres(m, false);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(m.nb_indexees));
    EXPECT_EQ(rows[0][0], "1");
  }

  ScratchDir dir{"zelkwin_tab"};
  Model m;
  ScriptedPorts io;
    DemandeAffinement demande;
};

TEST_F(Tab, ConstantZeroShiftMatchesAnIndependentFitAndReplaceAppliesItOnce) {
  const double zero = 0.04;
  const auto pairs = pairs_of(kTruth, zero, false);
  load(pairs);
  ASSERT_EQ(lance_affinement(m, io, demande), ResultatLancement::reussie) << io.last_message();
  const Fit fit = independent_fit(pairs, {kStart.a, kStart.b, kStart.c, kStart.beta, 0}, false, true);
  EXPECT_NEAR(fit.x[4], zero, 0.005);  // within what the scatter allows
  EXPECT_NEAR(fit.x[0], kTruth.a, 2e-3);
  expect_matches(fit, false);
  EXPECT_NE(file_exists(join_path(m.dossier_rapport_affinement, "morvix.out")), false);

  // θ display halves the refined zero, not its standard error.
  const TextesResultats t2 = textes_resultats(m, false), t1 = textes_resultats(m, true);
  EXPECT_EQ(t2.zero, format_real(m.parametres_affi[1], 8, 6));
  EXPECT_EQ(t1.zero, format_real(m.parametres_affi[1] / 2, 8, 6));
  EXPECT_EQ(t1.sigma_zero, t2.sigma_zero);
  // These texts count from 0 and the model from 1, so entry 4 is beta, number 5 of the cell.
  EXPECT_EQ(t2.maille[4], format_real(m.maille_affinee[5], 8, 3));

  ASSERT_TRUE(remplace_parametres(m));
  // Exact equality, because Replace takes the refined doubles themselves. Going through the
  // displayed texts would lose digits and fail here.
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(m.maille[i], m.maille_affinee[i]);
  EXPECT_EQ(m.lambda, m.parametres_affi[2]);
  EXPECT_EQ(m.nb_indexees, 0);
  EXPECT_EQ(m.zero_applique, 0);
  EXPECT_EQ(textes_initiaux(m).zero, "0.000000");
  for (int32_t i = 1; i <= m.nb_pics; ++i) EXPECT_NEAR(m.pic_2theta[i], pairs[i - 1].obs - fit.x[4], 1e-6);

  // A second Replace does nothing.
  const Model after = m;
  // A repeated correction would take the zero off the peaks twice, 0.08 instead of 0.04. The copy
  // shows that the peaks and the cell stay as they are.
  EXPECT_FALSE(remplace_parametres(m));
  for (int32_t i = 1; i <= m.nb_pics; ++i) EXPECT_EQ(m.pic_2theta[i], after.pic_2theta[i]);
  EXPECT_EQ(m.maille, after.maille);

  // Paired again on the corrected peaks and run with the zero as now shown: no zero is left to apply.
  for (int32_t i = 1; i <= m.nb_pics; ++i) m.ind_obs[i] = static_cast<single>(m.pic_2theta[i]);
  // Takes the place of a new pairing: Replace set the count to zero, and the indices given by
  // load() are used again.
  m.nb_indexees = m.nb_pics;
  demande.texte_zero = textes_initiaux(m).zero;
  demande.zero = false;
  ASSERT_EQ(lance_affinement(m, io, demande), ResultatLancement::reussie);
  EXPECT_NEAR(m.parametres_affi[1], 0, 1e-6);
  ASSERT_TRUE(remplace_parametres(m));
  for (int32_t i = 1; i <= m.nb_pics; ++i) EXPECT_NEAR(m.pic_2theta[i], after.pic_2theta[i], 1e-6);
}

TEST_F(Tab, SampleDisplacementMatchesAnIndependentFit) {
  // Mode 2 is sample displacement: the correction of a peak is the zero times cos θ.
  m.mode_decalage = 2;
  const double zero = 0.05;
  const auto pairs = pairs_of(kTruth, zero, true);
  load(pairs);
  ASSERT_EQ(lance_affinement(m, io, demande), ResultatLancement::reussie) << io.last_message();
  EXPECT_NE(dir.read("morvix.inp").find("2.0000"), std::string::npos);  // the zero's flag, doubled
  const Fit fit = independent_fit(pairs, {kStart.a, kStart.b, kStart.c, kStart.beta, 0}, true, true);
  EXPECT_NEAR(fit.x[4], zero, 0.01);
  expect_matches(fit, true);

  ASSERT_TRUE(remplace_parametres(m));
  for (int32_t i = 1; i <= m.nb_pics; ++i) {
    const double p = pairs[i - 1].obs;
    // The factor takes 2θ in degrees straight to θ in radians. For 2θ = 40 it gives 0.349, whose
    // cosine is 0.940, so a zero of 0.05 takes 0.047 off the peak.
    EXPECT_NEAR(m.pic_2theta[i], p - std::cos(p * 0.0087266462619642) * fit.x[4], 1e-6);
  }
  restaure_parametres(m);
  // Exact again: the angles have to come from the stored readings. Adding the correction back
  // could leave rounding errors.
  for (int32_t i = 1; i <= m.nb_pics; ++i) EXPECT_EQ(m.pic_2theta[i], pairs[i - 1].obs);
  EXPECT_EQ(m.maille, m.maille_depart);
  EXPECT_NE(m.lambda, 0);  // the wavelength stays
}

// With the zero fixed the engine takes it as a constant shift, whatever the mode.
TEST_F(Tab, FixedZeroInDisplacementModeCorrectsAsTheEngineDid) {
  m.mode_decalage = 2;
  const auto pairs = pairs_of(kTruth, 0.03, false);
  load(pairs);
  demande.zero = false;
  demande.texte_zero = "0.03";
  ASSERT_EQ(lance_affinement(m, io, demande), ResultatLancement::reussie);
  // The fixed 0.03 is passed as the fifth value and held there, and the independent fit uses a
  // constant shift although the mode is 2.
  const Fit fit = independent_fit(pairs, {kStart.a, kStart.b, kStart.c, kStart.beta, 0.03}, false, false);
  expect_matches(fit, false);
  ASSERT_TRUE(remplace_parametres(m));
  // A cosine correction would fail clearly: at 2θ = 60 it would take off 0.026 instead of 0.03,
  // some 4000 times the tolerance.
  for (int32_t i = 1; i <= m.nb_pics; ++i) EXPECT_NEAR(m.pic_2theta[i], pairs[i - 1].obs - 0.03, 1e-6);
}

TEST_F(Tab, ANewPairingCellOrWavelengthDropsTheRun) {
  load(pairs_of(kTruth, 0.04, false));
  ASSERT_EQ(lance_affinement(m, io, demande), ResultatLancement::reussie);
  ASSERT_TRUE(affinement_valide(m));

  // The kept run is tied to the pairs, wavelength and cell it started from. Each is changed alone
  // and put back before the next, so that each refusal has a single cause.
  m.ind_obs[3] += 0.01f;  // paired again, differently
  EXPECT_FALSE(remplace_parametres(m));
  EXPECT_TRUE(lignes_grille_apres(m, false).empty());
  EXPECT_EQ(texte_ecart_final(m, false), "");
  m.ind_obs[3] -= 0.01f;
  m.lambda = 1.54;
  EXPECT_FALSE(affinement_valide(m));
  // Put back from the wavelength that the run recorded at its start, which is the value the
  // validity check needs to find again.
  m.lambda = m.lambda_affi_depart;
  m.maille[1] += 0.001;
  EXPECT_FALSE(affinement_valide(m));
  m.maille[1] -= 0.001;
  ASSERT_TRUE(affinement_valide(m));
  // Here each input still equals that of the run, so comparing values could not reveal a new
  // pairing. The run has to be dropped explicitly.
  oublie_affinement(m);  // the same pairs found again by a new pairing
  const Model before = m;
  EXPECT_FALSE(remplace_parametres(m));
  EXPECT_EQ(m.maille, before.maille);
  EXPECT_EQ(m.nb_indexees, before.nb_indexees);
}

TEST_F(Tab, ASingularRunChangesNothing) {
  std::vector<Pair> axial;
  // h00 angles do not depend on b or c, so their derivatives vanish and the matrix has no inverse.
  // Six pairs for five parameters still pass the count check, which lets the failure come from the
  // engine.
  for (int h = 1; h <= 6; ++h) {
    const oracle::Hkl r{h, 0, 0};
    axial.push_back({r, oracle::two_theta(kTruth, r, kLambda)});
  }
  load(axial);
  // Unlike the model's wavelength, so the comparison below shows that a failed run does not leave
  // the typed value behind.
  demande.texte_lambda = "1.6";
  const Model before = m;
  EXPECT_EQ(lance_affinement(m, io, demande), ResultatLancement::echouee);
  EXPECT_EQ(io.warnings(), std::vector<std::string>{"Singular Matrix"});
  EXPECT_EQ(m.lambda, before.lambda);
  EXPECT_EQ(m.maille, before.maille);
  EXPECT_FALSE(m.affinement_fait);
  EXPECT_FALSE(m.affinement_retenu);
  EXPECT_EQ(m.parametres_affi, before.parametres_affi);
  EXPECT_EQ(m.nb_drapeaux, before.nb_drapeaux);
  for (int32_t i = 1; i <= m.nb_indexees; ++i) EXPECT_EQ(m.ind_obs_corr[i], before.ind_obs_corr[i]);
  EXPECT_FALSE(remplace_parametres(m));
}

TEST_F(Tab, ChecksRefuseBeforeTheExchangeFileIsWritten) {
  struct Case {
    const char* name;
    int32_t pairs;
    const char* lambda;
    const char* zero;
    const char* message;
  };
  // The last case sets the limit: a, b, c, beta and the zero are five parameters, and five pairs
  // are refused because the count has to be greater, not equal.
  const Case cases[] = {
      {"no pairs", 0, "1.5406", "0", "No selected reflections!"},
      {"comma in lambda", 10, "1,5406", "0", "Error on Lambda!"},
      {"blank after lambda", 10, "1.5406 ", "0", "Error on Lambda!"},
      {"word as zero", 10, "1.5406", "zero", "Error on Angular Shift!"},
      {"as many pairs as parameters", 5, "1.5406", "0", "Nb of selected reflections too low"},
  };
  const auto pairs = pairs_of(kTruth, 0.04, false);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    load(std::vector<Pair>(pairs.begin(), pairs.begin() + k.pairs));
    // Messages pile up across cases. Cleared here, the list must hold just the one error of this
    // case.
    io.messages.clear();
    demande.texte_lambda = k.lambda;
    demande.texte_zero = k.zero;
    EXPECT_EQ(lance_affinement(m, io, demande), ResultatLancement::refusee);
    EXPECT_EQ(io.errors(), std::vector<std::string>{k.message});
    EXPECT_FALSE(file_exists(dir.file("morvix.inp")));
  }
  // Six pairs for five parameters run.
  load(std::vector<Pair>(pairs.begin(), pairs.begin() + 6));
  demande.texte_lambda = "1.5406";
  demande.texte_zero = "0";
  // Only the count check is at stake. With a single pair to spare the fit itself may succeed or
  // fail, so the test does not ask for success.
  EXPECT_NE(lance_affinement(m, io, demande), ResultatLancement::refusee);
}

TEST_F(Tab, MoreThanFiveHundredPairsIsARangeErrorBeforeAnyChange) {
  auto pairs = pairs_of(kTruth, 0.04, false);
  m.nb_indexees = 501;
  for (int32_t i = 1; i <= 501; ++i) {
    // The available pairs are repeated in turn to reach 501. Only h and the observed angle are
    // filled, as the launch has to stop on the count before the rest matters.
    const Pair& p = pairs[static_cast<std::size_t>(i) % pairs.size()];
    m.ind_h[i] = static_cast<int16_t>(p.hkl.h);
    m.ind_obs[i] = static_cast<single>(p.obs);
  }
  // Differs from the model's wavelength, so the last check proves that the error came before the
  // typed value was taken over.
  demande.texte_lambda = "1.6";
  EXPECT_THROW(lance_affinement(m, io, demande), RuntimeError);
  EXPECT_FALSE(file_exists(dir.file("morvix.inp")));
  EXPECT_EQ(m.lambda, kLambda);
}

TEST_F(Tab, NewWavelengthGivesEachPairItsFirstReflection) {
  load(pairs_of(kTruth, 0.04, false));
  m.nb_indexees = 2;
  m.ind_h[1] = 1, m.ind_k[1] = 0, m.ind_l[1] = 0;
  m.ind_h[2] = 9, m.ind_k[2] = 9, m.ind_l[2] = 9;
  m.ind_calc[2] = 77.5f;
  m.nb_raies_calc = 3;
  m.raies_calc[1] = raie_calc{0, 1, 0, 0, 8.9, 9.93};
  m.raies_calc[2] = raie_calc{1, 0, 0, 0, 9.7, 9.11};
  m.raies_calc[3] = raie_calc{1, 0, 0, 0, 9.7, 9.99};
  // Set by hand to see it cleared: a run made with the old calculated angles no longer fits the
  // pairs.
  m.affinement_retenu = true;
  recale_paires_sur_raies(m);
  EXPECT_FLOAT_EQ(m.ind_calc[1], 9.11f);
  EXPECT_FLOAT_EQ(m.ind_calc[2], 77.5f);  // no such reflection: kept
  EXPECT_FALSE(m.affinement_retenu);
}

TEST_F(Tab, BeforeTableAndItsRms) {
  load(pairs_of(kTruth, 0.04, false));
  m.nb_indexees = 3;
  m.ind_obs_corr[2] = 20.5f;
  const auto rows = lignes_grille_avant(m, false);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(m.ind_obs_corr[1], m.ind_obs[1]);  // an empty corrected angle takes the observed one
  EXPECT_EQ(m.ind_obs_corr[2], 20.5f);
  EXPECT_EQ(rows[1][0], " 2");
  EXPECT_EQ(rows[1][3], "  20.500");
  // The difference uses the corrected angle, 20.5, whereas the rms further down is taken on the
  // observed angles.
  EXPECT_EQ(rows[1][5], format_real(20.5 - m.ind_calc[2], 8, 4));
  EXPECT_EQ(lignes_grille_avant(m, true)[1][3], "  10.250");
  EXPECT_EQ(entete_grille_avant(true)[2], "T Obs");

  // √(Σ(obs − calc)² / (n − p)) with p the parameters of the last run.
  double s = 0;
  for (int i = 1; i <= 3; ++i) s += std::pow(double(m.ind_obs[i]) - double(m.ind_calc[i]), 2);
  // No run has been made, so p is still 0 and the sum is divided by 3. With one parameter it is
  // divided by 2, and with three nothing is left to divide by and the text stays empty.
  EXPECT_EQ(texte_ecart_initial(m, false), format_real(std::sqrt(s / 3), 8, 5));
  m.nb_drapeaux = 1;
  EXPECT_EQ(texte_ecart_initial(m, false), format_real(std::sqrt(s / 2), 8, 5));
  EXPECT_EQ(texte_ecart_initial(m, true), format_real(std::sqrt(s / 2) / 2, 8, 5));
  m.nb_drapeaux = 3;
  EXPECT_EQ(texte_ecart_initial(m, false), "");
  EXPECT_EQ(nb_lignes_grille_avant(m), 100);
  m.nb_indexees = 0;
  EXPECT_EQ(texte_ecart_initial(m, false), "");
}

}  // namespace
