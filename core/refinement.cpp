/*
 * Refines a unit cell, a zero shift and a wavelength by least squares on observed diffraction
 * angles, from morvix.inp to the report morvix.out. affinement drives one Affinement object:
 * lit_entree reads the start values, calcul_metrique derives the reciprocal cell, and
 * moindres_carres repeats angles, derivatives and a matrix inversion until the fit stops gaining.
 * Refined values travel in a packed vector, so empaquette must follow a change of flags. The last
 * inverted matrix gives the standard errors, which also need the final cell and fresh calculated
 * angles. During the fit, diffraction angles are θ in radians and the wavelength is halved.
 */
#include "core/refinement.h"

#include <array>
#include <cmath>
#include <ctime>
#include <memory>

#include "core/cell_refinement_math.h"
#include "core/errors.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/text_helpers.h"

namespace {

namespace crm = cell_refinement;

constexpr double kDeg2ThetaToRad = 0.0087266462619642;     // 2θ degrees -> θ radians
constexpr double kRadToDeg2Theta = 114.591559;             // θ radians -> 2θ degrees, report tables
constexpr double kRadToDeg2ThetaRms = 114.59156;           // θ radians -> 2θ degrees, standard error of fit
constexpr double kRadToDeg = 57.29578;
constexpr double kDegToRad = 0.01745329237161969;          // 1 / 57.29578
constexpr double kDegToRadVolume = 0.017453316741046884;   // 1 / 57.2957
constexpr int kCyclesMax = 30;
constexpr int kNbParametres = 8;
constexpr int kZero = 7;
constexpr int kLambda = 8;

constexpr const char* kEnteteColonnes =
    "  Zero    Lambda      a       b       c      alpha  beta   gamma   volume";
constexpr const char* kEnteteTable = "    H    K    L    2Th(obs) 2Th_obs-shift 2Th(Calc)    diff.";
constexpr const char* kLibelleEcart = "Sqrt(Sum(2Th O-C)**2)/(Nref-Npar)) : ";
constexpr const char* kLibelleEcartN = "Sqrt(Sum(2Th O-C)**2)/Nref       ) : ";

// Gauss-Jordan work matrix: 101 rows of 51 columns, indexed from 0.
using MatriceGauss = std::array<std::array<double, 51>, 101>;

// The cell routines record a fault instead of throwing, so this must be called after them and
// before their results are used.
void leve(crm::Fault fault) {
  if (fault == crm::Fault::invalid) throw_invalid_float();
  if (fault == crm::Fault::division_by_zero) throw_division_by_zero();
}

void permute(double& x, double& y) {
  double t = x;
  x = y;
  y = t;
}

// Inverts the leading n x n block of a into b by Gauss-Jordan elimination with
// full pivoting; det is the product of the pivots (reset to 1 past 1e30), 0
// when no pivot is left.
void inverse_gauss(const MatriceGauss& a, int n, double& det, MatriceGauss& b) {
  // The work is done in b, which ends as the inverse, so a keeps its values.
  b = a;
  std::array<int, 51> ipiv{}, indxr{}, indxc{};
  det = 1;
  for (int i = 0; i < n; ++i) {
    double big = 0;
    int irow = -1, icol = -1;
    for (int j = 0; j < n; ++j) {
      if (ipiv[j] == 1) continue;
      for (int k = 0; k < n; ++k) {
        // ipiv marks the columns already used as pivots. The strict comparison with a start of 0
        // means a block of zeros or NaN yields no pivot; irow then stays at -1 and the matrix is
        // reported as singular.
        if (ipiv[k] == 0 && std::fabs(b[j][k]) > big) {
          big = std::fabs(b[j][k]);
          irow = j;
          icol = k;
        }
      }
    }
    if (irow < 0) {
      det = 0;
      return;
    }
    ++ipiv[icol];
    // Swapping rows brings the pivot onto the diagonal and changes the sign of the determinant.
    // The swap is noted in indxr and indxc because it leaves the columns of the inverse out of
    // order.
    if (irow != icol) {
      for (int l = 0; l < n; ++l) permute(b[irow][l], b[icol][l]);
      det = -det;
    }
    indxr[i] = irow;
    indxc[i] = icol;
    double pivot = b[icol][icol];
    det *= pivot;
    if (det > 1e30) det = 1;
    // The pivot's place is set to 1 before the division so that the inverse grows in the same
    // storage: for the 1 x 1 matrix 4, the cell becomes 1, then 1 / 4 = 0.25. Clearing b[ll][icol]
    // before the subtraction below serves the same purpose.
    b[icol][icol] = 1;
    for (int l = 0; l < n; ++l) b[icol][l] /= pivot;
    for (int ll = 0; ll < n; ++ll) {
      if (ll == icol) continue;
      double dum = b[ll][icol];
      b[ll][icol] = 0;
      for (int l = 0; l < n; ++l) b[ll][l] -= b[icol][l] * dum;
    }
  }
  // The columns are put back in the reverse order of the row swaps; undoing them forwards would
  // give a wrong order once swaps overlap.
  for (int l = n - 1; l >= 0; --l) {
    if (indxr[l] != indxc[l])
      for (int k = 0; k < n; ++k) permute(b[k][indxr[l]], b[k][indxc[l]]);
  }
}

double determinant3(const Matrix<double, 3>& b) {
  return b(1, 1) * (b(2, 2) * b(3, 3) - b(2, 3) * b(3, 2)) - b(1, 2) * (b(2, 1) * b(3, 3) - b(2, 3) * b(3, 1)) +
         b(1, 3) * (b(2, 1) * b(3, 2) - b(2, 2) * b(3, 1));
}

// Inverse of a 3 x 3 matrix by its adjugate; gives the determinant, and the
// inverse only when the determinant is not 0.
double inverse3(const Matrix<double, 3>& b, Matrix<double, 3>& inv) {
  double det = determinant3(b);
  if (det == 0) return det;
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      // The indices run cyclically, which gives the cofactor its sign without a separate factor: i
      // = j = 1 takes rows 2, 3 and columns 2, 3. Rows follow j and columns follow i, so the
      // result is already transposed.
      int r1 = j % 3 + 1, r2 = (j + 1) % 3 + 1, c1 = i % 3 + 1, c2 = (i + 1) % 3 + 1;
      inv(i, j) = (b(r1, c1) * b(r2, c2) - b(r1, c2) * b(r2, c1)) / det;
    }
  }
  return det;
}

std::string date_heure() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, "%d/%m/%Y %H:%M:%S", &tm);
  return buf;
}

// The engine's data, reset by each call.
struct Affinement {
  Model& m;
  Ports& io;

  // Slots 1 to 6 are the cell (three lengths, three angles), 7 the zero shift and 8 the
  // wavelength, here and in the arrays that follow. A flag above 0 means the parameter is refined.
  Array<int32_t, kNbParametres> drapeaux{};
  // Once calcul_metrique has run, slots 1 to 6 hold the reciprocal cell with angles in radians,
  // slot 7 a shift in θ radians and slot 8 half the wavelength.
  Array<double, kNbParametres> valeurs{};
  // ecarts belongs to the reciprocal cell that is refined, ecarts_directs to the direct cell that
  // is reported.
  Array<double, kNbParametres> ecarts{};
  Array<double, kNbParametres> ecarts_directs{};
  Array<double, kNbParametres> vecteur_affine{};
  int32_t nb_parametres = 0;
  int32_t nb_reflexions = 0;
  Array<int32_t, kMaxReflexionsAffinement> h{}, k{}, l{};
  Array<double, kMaxReflexionsAffinement> theta_obs{}, theta_calc{};
  Matrix<double, kMaxReflexionsAffinement, kNbParametres> matrice_derivees{};
  Array<double, kNbParametres> second_membre{};
  Matrix<double, kNbParametres, kNbParametres> matrice_normale{};
  // The direct cell as read, angles in degrees; affinement replaces it with the refined cell
  // before the errors and the final report are worked out.
  Array<double, 6> maille_lue{};
  Array<double, 6> maille_recip{};
  double volume_cellule = 0;
  double ecart_moyen = 0;
  double sigma_volume = 0;
  reel sigma_lambda = 0;
  int32_t nb_cycles = 0;
  double facteur = 1;
  std::string nom_pics;
  MatriceGauss gauss_a{}, gauss_b{};

  Affinement(Model& model, Ports& ports) : m(model), io(ports) {}

  const std::string& systeme() const { return m.systeme; }
  // A zero flag of 2 makes the shift proportional to cos θ, as for a displaced sample. With other
  // flags, 0 included, the value is added unchanged, so a shift that is not refined still counts.
  bool deplacement() const { return drapeaux[kZero] == 2; }
  double decalage(int i) const { return deplacement() ? std::cos(theta_obs[i]) * valeurs[kZero] : valeurs[kZero]; }

  void lit_entree(const std::string& path) {
    TextReader r(path);
    nom_pics = r.read_line();
    m.systeme = trim(r.read_line());
    std::array<double, kNbParametres> v{};
    for (int p = 0; p < kNbParametres; ++p) {
      v[p] = r.read_real();
      // Flags are stored as reals, so they are rounded; negative ones become 0, which lets the
      // later tests use either "> 0" or "== 0".
      int32_t f = round_half_even(r.read_real());
      drapeaux[p + 1] = f < 0 ? 0 : f;
      r.next_line();
    }
    for (int p = 1; p <= 6; ++p) maille_lue[p] = v[p - 1];
    valeurs[kZero] = v[6] * kDeg2ThetaToRad;
    // Half the wavelength is the factor in Bragg's law, sin θ = (λ / 2) / d: 1.5406 is kept as
    // 0.7703, and the reports double it again.
    valeurs[kLambda] = v[7] * 0.5;
    nb_reflexions = 0;
    while (!r.eof()) {
      int32_t hh = r.read_int(), kk = r.read_int(), ll = r.read_int();
      double angle = r.read_real();
      r.next_line();
      // An angle of 0 ends the list just as the end of the file does, and that line is not
      // counted.
      if (angle == 0) break;
      // The test comes before the increment, so a list of exactly kMaxReflexionsAffinement lines
      // is accepted and the next one raises the range error.
      if (nb_reflexions >= kMaxReflexionsAffinement) throw_range_error();
      ++nb_reflexions;
      h[nb_reflexions] = hh;
      k[nb_reflexions] = kk;
      l[nb_reflexions] = ll;
      theta_obs[nb_reflexions] = angle * kDeg2ThetaToRad;
    }
  }

  void calcul_metrique() {
    crm::Fault fault = crm::Fault::none;
    double direct[6], recip[6];
    for (int i = 0; i < 3; ++i) {
      direct[i] = maille_lue[i + 1];
      direct[3 + i] = maille_lue[i + 4] * kDegToRad;
    }
    crm::convert_cell(direct, recip, volume_cellule, fault);
    leve(fault);
    for (int i = 1; i <= 6; ++i) maille_recip[i] = recip[i - 1];
    Matrix<double, 3> b{}, inv{};
    // This matrix is upper triangular and serves only the singularity test: its determinant is the
    // product of the three diagonal terms. A value under 1e-5 shows a warning and the refinement
    // still goes on.
    b(1, 1) = recip[0];
    b(1, 2) = recip[1] * std::cos(recip[5]);
    b(1, 3) = recip[2] * std::cos(recip[4]);
    b(2, 2) = recip[1] * std::sin(recip[5]);
    b(2, 3) = -recip[2] * std::sin(recip[4]) * std::cos(direct[3]);
    b(3, 3) = checked_div(1.0, direct[2]);
    if (std::fabs(inverse3(b, inv)) < 1e-5) message_attention(io, "Matrice singulière");
    for (int i = 1; i <= 6; ++i) valeurs[i] = maille_recip[i];
  }

  // The same conversion works in both directions, so feeding it the reciprocal cell gives the
  // direct one. The angles come out in radians, and the caller turns them into degrees.
  void maille_directe(const Array<double, 6>& recip, Array<double, 6>& directe, double& volume) {
    crm::Fault fault = crm::Fault::none;
    double in[6], out[6], volume_recip = 0;
    for (int i = 0; i < 6; ++i) in[i] = recip[i + 1];
    crm::convert_cell(in, out, volume_recip, fault);
    leve(fault);
    for (int i = 0; i < 6; ++i) directe[i + 1] = out[i];
    volume = checked_div(1.0, volume_recip);
  }

  // With flags 1 0 0 0 0 0 1 0 the vector holds valeurs[1] then valeurs[7], and nb_parametres is
  // 2. depaquette walks the same flags, so they must not change between the two calls.
  void empaquette() {
    nb_parametres = 0;
    for (int p = 1; p <= kNbParametres; ++p)
      if (drapeaux[p] > 0) vecteur_affine[++nb_parametres] = valeurs[p];
  }

  void depaquette() {
    int j = 0;
    for (int p = 1; p <= kNbParametres; ++p)
      if (drapeaux[p] > 0) valeurs[p] = vecteur_affine[++j];
  }

  // The ties act on maille_recip alone, not on valeurs. They must be applied again each time
  // maille_recip is reloaded from valeurs, where the dependent parameters keep their former
  // numbers. Other system names leave the six values free.
  void contraintes() {
    const std::string& s = systeme();
    if (s == "CUBI" || s == "RHOM") {
      maille_recip[2] = maille_recip[1];
      maille_recip[3] = maille_recip[1];
      maille_recip[5] = maille_recip[4];
      maille_recip[6] = maille_recip[4];
    } else if (s == "HEXA" || s == "TETR") {
      maille_recip[2] = maille_recip[1];
      maille_recip[5] = maille_recip[4];
    }
  }

  crm::Reciprocal<double> reciproque_courante() const {
    double r[6];
    for (int i = 0; i < 6; ++i) r[i] = maille_recip[i + 1];
    return crm::make_reciprocal(r);
  }

  void calcul_theta() {
    contraintes();
    const auto rec = reciproque_courante();
    for (int i = 1; i <= nb_reflexions; ++i) {
      double q = crm::q_value(h[i], k[i], l[i], rec);
      if (q < 1e-7) message_attention(io, "nb de cycles : " + std::to_string(nb_cycles));
      crm::Fault fault = crm::Fault::none;
      double theta = crm::bragg_angle(q, valeurs[kLambda], fault);
      leve(fault);
      // The shift is added to the calculated angle, so theta_calc compares directly with
      // theta_obs, which is never corrected.
      theta_calc[i] = theta + decalage(i);
    }
  }

  // Builds one row of derivatives per reflection and the sums of residual times derivative, at the
  // current values. It needs maille_recip, valeurs and the flags to agree with the packed vector.
  void derivees() {
    contraintes();
    const auto rec = reciproque_courante();
    const std::string& s = systeme();
    const bool cubique = s == "CUBI" || s == "RHOM";
    const bool uniaxe = s == "HEXA" || s == "TETR";
    for (int j = 1; j <= nb_parametres; ++j) second_membre[j] = 0;
    for (int i = 1; i <= nb_reflexions; ++i) {
      double q = crm::q_value(h[i], k[i], l[i], rec);
      crm::Fault fault = crm::Fault::none;
      double theta = crm::bragg_angle(q, valeurs[kLambda], fault);
      double p[7];
      crm::bragg_partials(h[i], k[i], l[i], rec, q, valeurs[kLambda], p, fault);
      leve(fault);
      theta_calc[i] = theta + decalage(i);
      double d[kNbParametres + 1];
      for (int c = 0; c < 6; ++c) d[c + 1] = p[c];
      // The derivative by the shift follows decalage: cos θ of the observed angle for a
      // displacement, 1 for a constant shift.
      d[kZero] = deplacement() ? std::cos(theta_obs[i]) : 1.0;
      d[kLambda] = p[6];
      // A tied parameter moves with its master: its derivative goes into the master's column.
      if (cubique) {
        d[1] += d[2] + d[3];
        d[4] += d[5] + d[6];
      } else if (uniaxe) {
        d[1] += d[2];
        d[4] += d[5];
      }
      double residu = theta_obs[i] - theta_calc[i];
      int j = 0;
      for (int c = 1; c <= kNbParametres; ++c) {
        // Skipping unrefined parameters numbers the columns in the order empaquette uses, so
        // column j belongs to vecteur_affine[j].
        if (drapeaux[c] <= 0) continue;
        ++j;
        matrice_derivees(i, j) = d[c];
        second_membre[j] += residu * d[c];
      }
    }
  }

  // On success the inverse replaces matrice_normale, where erreurs_maille later finds it. When the
  // determinant is below 1e-6 in size, err is 1 and the matrix keeps its normal equations.
  void inverse_normale(int count, int& err) {
    for (int i = 0; i < count; ++i)
      for (int j = 0; j < count; ++j) gauss_a[i][j] = matrice_normale(i + 1, j + 1);
    double det = 0;
    inverse_gauss(gauss_a, count, det, gauss_b);
    if (std::fabs(det) < 1e-6) {
      err = 1;
      return;
    }
    err = 0;
    for (int i = 0; i < count; ++i)
      for (int j = 0; j < count; ++j) matrice_normale(i + 1, j + 1) = gauss_b[i][j];
  }

  double somme_residus() const {
    double s = 0;
    for (int i = 1; i <= nb_reflexions; ++i) {
      double r = theta_obs[i] - theta_calc[i];
      s += r * r;
    }
    return s;
  }

  // Gauss-Newton steps with damping. It ends when an improving step gains too little, after
  // kCyclesMax cycles, or early on a singular or badly correlated matrix. theta_calc may still
  // belong to a rejected step on return, so callers run calcul_theta again.
  void moindres_carres(int& err) {
    nb_cycles = 0;
    facteur = 1;
    err = 0;
    double r_reference = 0;
    for (int cycle = 1; cycle <= kCyclesMax; ++cycle) {
      // The state before the step is kept so that a step which worsens the fit can be taken back
      // whole; the three copies describe the same point and must be restored together.
      const auto copie_vecteur = vecteur_affine;
      const auto copie_valeurs = valeurs;
      const auto copie_recip = maille_recip;
      calcul_theta();
      derivees();
      ++nb_cycles;
      const int n = nb_parametres;
      for (int a = 1; a <= n; ++a) {
        for (int b = a; b <= n; ++b) {
          double s = 0;
          for (int i = 1; i <= nb_reflexions; ++i) s += matrice_derivees(i, a) * matrice_derivees(i, b);
          matrice_normale(a, b) = s;
          matrice_normale(b, a) = s;
        }
      }
      int singular = 0;
      inverse_normale(n, singular);
      if (singular) {
        message_attention(io, "Singular Matrix");
        err = 1;
        return;
      }
      for (int a = 1; a <= n; ++a) {
        for (int b = 1; b <= n; ++b) {
          if (a == b) continue;
          // This is the correlation between two parameters. It cannot exceed 1 in size for a sound
          // covariance matrix, so a value past 2 shows that the inversion has broken down
          // numerically.
          double c = checked_div(matrice_normale(a, b),
                                 checked_sqrt(matrice_normale(a, a) * matrice_normale(b, b)));
          if (std::fabs(c) > 2.0) {
            message_attention(io, n > 1 && drapeaux[kZero] > 0
                                          ? "Refinement cannot converge, Refine zero shift alone"
                                          : "Refinement cannot converge");
            // Unlike the singular case, this stops without an error: the values reached before
            // this step are kept and the final report is still written.
            err = 0;
            return;
          }
        }
      }
      for (int a = 1; a <= n; ++a) {
        double s = 0;
        for (int b = 1; b <= n; ++b) s += matrice_normale(a, b) * second_membre[b];
        // The inverse times the right-hand side is the full correction; facteur shortens it once a
        // step has been rejected.
        vecteur_affine[a] += facteur * s;
      }
      err = 0;
      depaquette();
      for (int p = 1; p <= 6; ++p) maille_recip[p] = valeurs[p];
      contraintes();
      calcul_theta();
      // The divisor is the number of degrees of freedom: 20 reflections and 4 parameters give 16.
      // The result is in θ radians here; erreurs_maille later replaces it with 2θ degrees.
      double r = checked_sqrt(checked_div(somme_residus(), double(nb_reflexions - nb_parametres)));
      ecart_moyen = r;
      if (cycle == 1) {
        // The first step is accepted without comparison and sets the reference for the later ones.
        r_reference = r;
      } else if (!(r < r_reference)) {
        vecteur_affine = copie_vecteur;
        valeurs = copie_valeurs;
        maille_recip = copie_recip;
        // The next cycle starts again from the restored point with a shorter step: 1, then 0.7,
        // then 0.49. The factor is not raised again after a success. An equal or NaN deviation
        // also counts as a rejection.
        facteur *= 0.7;
      } else if ((r_reference - r) / std::fabs(r_reference) <= 1e-5) {
        return;
      } else {
        r_reference = r;
      }
    }
  }

  // Must follow a moindres_carres run with the same flags, because it reads the inverse left in
  // matrice_normale, and a calcul_theta for the residuals. The variance of the fit times a
  // diagonal term gives the square of a standard error.
  void erreurs_maille() {
    double e = checked_div(somme_residus(), double(nb_reflexions - nb_parametres));
    ecart_moyen = checked_sqrt(e) * kRadToDeg2ThetaRms;
    int j = 0;
    for (int p = 1; p <= kNbParametres; ++p) {
      if (drapeaux[p] == 0) continue;
      ++j;
      ecarts[p] = checked_sqrt(e * matrice_normale(j, j));
    }
    bool cellule = false;
    for (int p = 1; p <= 6; ++p) cellule = cellule || drapeaux[p] > 0;
    if (cellule) {
      crm::Fault fault = crm::Fault::none;
      double recip[6], sin_directs[3], jac[6][6];
      for (int i = 0; i < 6; ++i) recip[i] = maille_recip[i + 1];
      // maille_lue must hold the direct cell in degrees at this point, which is why affinement
      // converts the angles first.
      for (int i = 0; i < 3; ++i) sin_directs[i] = std::sin(maille_lue[i + 4] * kDegToRad);
      crm::conversion_partials(recip, sin_directs, jac, fault);
      leve(fault);
      for (int p = 1; p <= 6; ++p) {
        if (drapeaux[p] <= 0) continue;
        double s = 0;
        // The contributions are added as absolute values, not as squares, so errors of opposite
        // sign do not cancel in the direct cell.
        for (int q = 1; q <= 6; ++q) s += std::fabs(jac[p - 1][q - 1]) * ecarts[q];
        ecarts_directs[p] = p > 3 ? s * kRadToDeg : s;
      }
    }
    if (drapeaux[kZero] > 0) ecarts_directs[kZero] = ecarts[kZero];
    if (drapeaux[kLambda] > 0) ecarts_directs[kLambda] = ecarts[kLambda];
  }

  void erreur_volume(double& sigma) {
    crm::Fault fault = crm::Fault::none;
    double cell[6], sig[6];
    for (int i = 0; i < 6; ++i) {
      cell[i] = maille_lue[i + 1];
      sig[i] = ecarts_directs[i + 1];
    }
    sigma = crm::volume_esd(cell, sig, kDegToRadVolume, fault);
    leve(fault);
  }

  // Fits the wavelength with the cell and the shift held fixed, then gives them back their flags
  // and clears its own, so the following run refines them at the new wavelength. After an error
  // the flags stay cleared, and affinement stops there.
  void affine_lambda(int& err) {
    std::array<int32_t, kZero> gardes{};
    for (int p = 1; p <= kZero; ++p) {
      gardes[p - 1] = drapeaux[p];
      drapeaux[p] = 0;
    }
    drapeaux[kLambda] = 1;
    empaquette();
    moindres_carres(err);
    if (err) return;
    calcul_theta();
    erreurs_maille();
    // Kept apart for the final report, because the next run no longer refines the wavelength.
    sigma_lambda = ecarts_directs[kLambda];
    for (int p = 1; p <= kZero; ++p) drapeaux[p] = gardes[p - 1];
    drapeaux[kLambda] = 0;
    empaquette();
  }

  // Table rows; gives the sum of the squared differences (2θ degrees).
  double ecrit_table(TextWriter& w) {
    double s = 0;
    for (int i = 1; i <= nb_reflexions; ++i) {
      // The shift is taken off both the corrected and the calculated columns, while the difference
      // uses the unshifted pair and is the same either way: 30.10 observed with a shift of 0.10 is
      // listed as 30.10, then 30.00.
      double shift = decalage(i);
      double diff = (theta_obs[i] - theta_calc[i]) * kRadToDeg2Theta;
      s += diff * diff;
      w.write_line(format_int(h[i], 5) + format_int(k[i], 5) + format_int(l[i], 5) +
                   format_real(theta_obs[i] * kRadToDeg2Theta, 11, 4) +
                   format_real((theta_obs[i] - shift) * kRadToDeg2Theta, 13, 4) +
                   format_real((theta_calc[i] - shift) * kRadToDeg2Theta, 11, 4) + format_real(diff, 11, 4));
    }
    return s;
  }

  void ecrit_debut(TextWriter& w) {
    w.write_line("MORVIX Version 3.  " + date_heure());
    w.write_line(std::string(70, '-'));
    w.write_line();
    w.write_line(nom_pics);
    w.write_line();
    w.write_line("Initial values    : (Refinement keys on 2nd line)");
    w.write_line("--------------    :");
    w.write_line(kEnteteColonnes);
    std::string v = format_real(2 * valeurs[kZero] * kRadToDeg, 8, 3) + format_real(2 * valeurs[kLambda], 8, 5);
    for (int p = 1; p <= 3; ++p) v += format_real(maille_lue[p], 9, 4);
    for (int p = 4; p <= 6; ++p) v += format_real(maille_lue[p], 7, 2);
    w.write_line(v + format_real_spaced(volume_cellule, 10, 3));
    std::string f = format_int(drapeaux[kZero], 4) + format_int(drapeaux[kLambda], 7) + " ";
    for (int p = 1; p <= 3; ++p) f += format_int(drapeaux[p], 9);
    f += "  ";
    for (int p = 4; p <= 6; ++p) f += format_int(drapeaux[p], 7);
    w.write_line(f);
    w.write_line();
    w.write_line(kEnteteTable);
    w.write_line();
    // The first table must show the starting fit, so the angles are calculated here, before a
    // refinement changes the values.
    calcul_theta();
    double s = ecrit_table(w);
    w.write_line();
    w.write_line(kLibelleEcart +
                 format_real(checked_sqrt(checked_div(s, double(nb_reflexions - nb_parametres))), 6, 4));
    w.write_line(kLibelleEcartN + format_real(checked_sqrt(checked_div(s, double(nb_reflexions))), 6, 4));
  }

  void ecrit_fin(TextWriter& w, double volume, ResultatAffinement* res) {
    w.write_line();
    if (ecarts_directs[kLambda] > 0) {
      for (const char* line : {"", "Warning", "-------", "",
                               "Refining both the wavelength and the cell dimensions at the same time",
                               "is dangerous because these parameters are strongly correlated.", "",
                               "It is advisable to refine the wavelength only with a well known sample", ""})
        w.write_line(line);
    }
    w.write_line("Final values      : (Standard errors on 2nd line)");
    w.write_line("------------");
    w.write_line(kEnteteColonnes);
    const double zero = valeurs[kZero] * kRadToDeg2Theta;
    const double lambda = 2 * valeurs[kLambda];
    std::string v = format_real(zero, 8, 3) + format_real(lambda, 8, 5);
    for (int p = 1; p <= 3; ++p) v += format_real(maille_lue[p], 9, 4);
    for (int p = 4; p <= 6; ++p) v += format_real(maille_lue[p], 7, 2);
    w.write_line(v + format_real_spaced(volume, 10, 3));
    const double sigma_zero = ecarts_directs[kZero] * kRadToDeg2Theta;
    // An error from the separate wavelength fit takes precedence over one from the joint fit; both
    // refer to half the wavelength, hence the factor 2.
    const double sigma_l = 2 * (sigma_lambda != 0 ? sigma_lambda : ecarts_directs[kLambda]);
    std::string e = format_real(sigma_zero, 8, 4) + format_real(sigma_l, 8, 5);
    for (int p = 1; p <= 3; ++p) e += format_real(ecarts_directs[p], 9, 4);
    e += " ";
    for (int p = 4; p <= 6; ++p) e += format_real(ecarts_directs[p], 7, 3);
    w.write_line(e + format_real_spaced(sigma_volume, 9, 3));
    w.write_line();
    w.write_line();
    w.write_line(kEnteteTable);
    w.write_line();
    double s = ecrit_table(w);
    w.write_line();
    // ecart_moyen is already in 2θ degrees, since erreurs_maille ran before this report.
    w.write_line(kLibelleEcart + format_real(ecart_moyen, 6, 4));
    w.write_line(kLibelleEcartN + format_real(checked_sqrt(checked_div(s, double(nb_reflexions))), 6, 4));
    if (res) {
      res->valeurs_finales = true;
      res->valeurs[1] = zero;
      res->valeurs[2] = lambda;
      res->ecarts[1] = sigma_zero;
      res->ecarts[2] = sigma_l;
      for (int p = 1; p <= 6; ++p) {
        res->valeurs[p + 2] = maille_lue[p];
        res->ecarts[p + 2] = ecarts_directs[p];
      }
      res->volume = volume;
      res->sigma_volume = sigma_volume;
      for (int i = 1; i <= nb_reflexions; ++i)
        res->theta2_calc[i] = (theta_calc[i] - decalage(i)) * kRadToDeg2Theta;
    }
  }
};

}  // namespace

// Writes the layout that lit_entree reads: two text lines, eight lines of value and flag in
// parameter order, then the reflections. No closing line is needed, as the reader also stops at
// the end of the file.
void ecrit_entree_affinement(const std::string& path, const EntreeAffinement& e) {
  TextWriter w(path);
  w.write_line(e.nom_pics);
  w.write_line(e.systeme);
  auto ligne = [&](double value, int32_t flag) { w.write_line(format_real(value, 12, 6) + format_real(flag, 8, 4)); };
  for (int p = 1; p <= 6; ++p) ligne(e.maille[p], e.drapeaux_maille[p]);
  ligne(e.zero, e.drapeau_zero);
  ligne(e.lambda, e.drapeau_lambda);
  for (int i = 1; i <= e.nb_reflexions; ++i)
    w.write_line(format_int(e.h[i], 4) + format_int(e.k[i], 4) + format_int(e.l[i], 4) +
                 format_real(e.theta2_obs[i], 10, 4));
  w.close();
}

void affinement(Model& m, Ports& io, double& volume_depart, double& volume_affine, double& sigma_volume, int32_t& err,
                ResultatAffinement* resultat) {
  err = 0;
  if (resultat) *resultat = ResultatAffinement{};
  // The object holds two matrices of 101 x 51 doubles, about 41 kB each, besides the reflection
  // tables, so it lives on the heap.
  auto a = std::make_unique<Affinement>(m, io);
  a->lit_entree(work_path(m, "morvix.inp"));
  a->calcul_metrique();
  volume_depart = a->volume_cellule;
  if (resultat) {
    resultat->volume_depart = a->volume_cellule;
    resultat->nb_reflexions = a->nb_reflexions;
  }
  a->empaquette();

  TextWriter w(work_path(m, "morvix.out"));
  a->ecrit_debut(w);
  int e = 0;
  // A wavelength flag of 1 fits the wavelength first and by itself; a larger one leaves it in the
  // packed vector, to be refined together with the rest.
  if (a->drapeaux[kLambda] == 1) a->affine_lambda(e);
  if (!e) a->moindres_carres(e);
  // On failure the report keeps its opening part, and volume_affine and sigma_volume are left as
  // the caller passed them.
  if (e) {
    w.close();
    err = 1;
    return;
  }
  a->contraintes();
  double volume = 0;
  // The order matters from here: the refined direct cell, its angles in degrees, fresh calculated
  // angles, the cell errors, then the volume error that is built from them.
  a->maille_directe(a->maille_recip, a->maille_lue, volume);
  for (int p = 4; p <= 6; ++p) a->maille_lue[p] *= kRadToDeg;
  a->calcul_theta();
  a->erreurs_maille();
  a->erreur_volume(a->sigma_volume);
  a->ecrit_fin(w, volume, resultat);
  w.close();
  volume_affine = volume;
  sigma_volume = a->sigma_volume;
}
