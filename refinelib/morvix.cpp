// The Morvix refinement library: one export, calcul. Everything is kept in
// 4-byte floats in static state; nothing of the program is linked.
#include "refinelib/morvix.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/cell_refinement_math.h"
#include "refinelib/fortran_format.h"

namespace {

namespace crm = cell_refinement;
using morvix_format::fortran_f;
using morvix_format::fortran_i;

constexpr int kMaxReflexions = 500;
constexpr int kMaxCycles = 100;
constexpr int kMaxRelances = 1000;  // guard; each restart shrinks the step by 0.7
constexpr int kLongueurTitre = 50;
// Scales the rms of each cycle, while unit conversions use g.angle with its further digits. The
// two are not interchangeable if results must stay the same to the last digit.
constexpr float kRmsDegres = 57.2957f;
constexpr float kDegToRadVolume = 1.0f / 57.2957f;

constexpr const char* kFinNormale = "Fin normale";
constexpr const char* kErreurCholeski = "erreur dans matinv CHOLESKI";
constexpr const char* kOperationInvalide = "Invalid floating point operation";
constexpr const char* kDivisionParZero = "Floating point division by zero";
constexpr const char* kTropPeuDeReflexions = "Not enough reflections";
constexpr const char* kErreurRapport = "Cannot write morvix.out";

// choleski means a normal matrix that could not be inverted, fault an arithmetic error noted in
// g.fault; only ok leaves a usable result in g.x.
enum class Outcome { ok, choleski, fault };

// The library's state, reused by every call (arrays indexed from 1).
struct Etat {
  float angle = 57.29578f;  // degrees per radian
  char titre[kLongueurTitre + 1] = {};
  int mode_zero = 1;   // 1 constant shift, 2 displacement
  int code_liens = 3;  // 1 b*=c*=a*, 2 b*=a*, 3 none
  float p[9] = {};     // zero (θ rad), λ/2, then the cell (reciprocal during the refinement)
  float flags[9] = {};
  // Number of nonzero flags; x holds just those parameters, packed in the order of p.
  int npar = 0;
  float x[9] = {};
  int nref = 0;
  int h[kMaxReflexions + 1] = {}, k[kMaxReflexions + 1] = {}, l[kMaxReflexions + 1] = {};
  float w[kMaxReflexions + 1] = {};
  float y[kMaxReflexions + 1] = {};
  float calc[kMaxReflexions + 1] = {};                // θc' (degrees) kept for tt
  // Columns 1 to npar hold the derivatives, npar + 1 the right-hand side and npar + 2 the
  // calculated θ. With ten columns indexed from 0, npar may be at most 7. After moindres the
  // diagonal holds that of the inverse matrix.
  float a[kMaxReflexions + 1][10] = {};               // design work array
  float derivees[9][kMaxReflexions + 1] = {};         // all eight columns of fonc
  float volume = 0;
  char statut[101] = {};
  crm::Fault fault = crm::Fault::none;
  // Driver.
  float facteur = 1;
  int limite = kMaxCycles;
  float r[kMaxCycles + 1] = {};
  float plus_bas = 0;
  float meilleur_x[9] = {};
  // Packed triangle: 8 parameters need 8 × 9 / 2 = 36 elements, plus the unused element 0.
  float c[37] = {};
  float meilleure_inverse[37] = {};
  float depart[9] = {};
  int cycles = 0;
};

// Every step below reads and writes this one object, so two calls of calcul must not overlap.
Etat g;

// Packed upper triangle, 1-based: element (i, j), i <= j.
int indice(int i, int j, int n) {
  // Swapping makes both halves of the symmetric matrix reach the same element. For n = 3 the order
  // is (1,1), (1,2), (1,3), (2,2), (2,3), (3,3), so (2,2) gives 2 + (4 × 1) / 2 = 4.
  if (i > j) std::swap(i, j);
  return j + ((2 * n - i) * (i - 1)) / 2;
}

// Puts the refined values back into their places in g.p; fixed parameters keep what they had. Tied
// lengths are not updated here, so liens must follow.
void depaquette(const float* x) {
  int j = 0;
  for (int q = 1; q <= 8; ++q)
    if (g.flags[q] != 0) g.p[q] = x[++j];
}

// Copies a* to the lengths tied to it. It works on the reciprocal cell, and must run before the
// reciprocal quantities are built from g.p.
void liens() {
  if (g.code_liens == 1 || g.code_liens == 2) g.p[4] = g.p[3];
  if (g.code_liens == 1) g.p[5] = g.p[3];
}

crm::Reciprocal<float> reciproque_courante() { return crm::make_reciprocal(&g.p[3]); }

// Calculated θ (radians, zero term included) of reflection i.
float theta_modele(int i, const crm::Reciprocal<float>& rec, float& q) {
  // The zero term is added as it is or, for a displacement, multiplied by the cosine of the
  // observed θ. As that angle does not change during the run, the derivative for the zero term is
  // simply 1 or this cosine.
  q = crm::q_value(g.h[i], g.k[i], g.l[i], rec);
  float theta = crm::bragg_angle(q, g.p[2], g.fault);
  return theta + (g.mode_zero == 1 ? g.p[1] : std::cos(g.y[i]) * g.p[1]);
}

// The model: design array for the current x.
void fonc() {
  // Unpacking, ties and reciprocal quantities must come in this order, as each uses the result of
  // the one before.
  depaquette(g.x);
  liens();
  const auto rec = reciproque_courante();
  const int n = g.npar;
  for (int i = 1; i <= g.nref; ++i) {
    float q = 0;
    float theta = theta_modele(i, rec, q);
    float part[7];
    crm::bragg_partials(g.h[i], g.k[i], g.l[i], rec, q, g.p[2], part, g.fault);
    // Also catches a fault raised by theta_modele just above; the design array is then incomplete,
    // and moindres stops before using it.
    if (g.fault != crm::Fault::none) return;
    g.derivees[1][i] = g.mode_zero == 1 ? 1.0f : std::cos(g.y[i]);
    g.derivees[2][i] = part[6];
    for (int c = 0; c < 6; ++c) g.derivees[3 + c][i] = part[c];
    // A tied length moves with a*: its derivative goes into the a* column.
    if (g.code_liens == 1) g.derivees[3][i] += g.derivees[4][i] + g.derivees[5][i];
    if (g.code_liens == 2) g.derivees[3][i] += g.derivees[4][i];
    g.a[i][n + 2] = theta;
    // Takes the columns of the flagged parameters in the same order as depaquette, so column j
    // belongs to x[j].
    int j = 0;
    for (int q2 = 1; q2 <= 8; ++q2)
      if (g.flags[q2] != 0) g.a[i][++j] = g.derivees[q2][i];
  }
}

// Packed Cholesky inversion of the symmetric matrix c of order n, in place.
void matinv(float* c, int n, int& ier) {
  // With no parameter flagged there is no matrix, and the run ends as a failed inversion.
  if (n < 1) {
    ier = 1;
    return;
  }
  if (n == 1) {
    // A single element needs no factorization. A bad division is reported through g.fault rather
    // than ier, which is why moindres tests both.
    c[1] = crm::checked_div(1.0f, c[1], g.fault);
    ier = 0;
    return;
  }
  // First pass: replaces the matrix by the upper factor U with UᵀU equal to it. Products are
  // summed in double and rounded to float only when stored.
  for (int k = 1; k <= n; ++k) {
    for (int j = k; j <= n; ++j) {
      double t = c[indice(k, j, n)];
      for (int l = 1; l < k; ++l) t -= double(c[indice(l, k, n)]) * double(c[indice(l, j, n)]);
      if (j == k) {
        // Written as a negation so that a NaN pivot fails too. ier becomes the packed position of
        // the pivot, which is never 0, and c is left half transformed.
        if (!(t > 0)) {
          ier = indice(k, k, n);
          return;
        }
        c[indice(k, k, n)] = float(std::sqrt(t));
      } else {
        c[indice(k, j, n)] = float(t / c[indice(k, k, n)]);
      }
    }
  }
  // Second pass: inverts U in place, column by column. j must rise, because each sum still needs
  // the old elements of column i from row j down.
  for (int i = 1; i <= n; ++i) {
    c[indice(i, i, n)] = 1.0f / c[indice(i, i, n)];
    for (int j = 1; j < i; ++j) {
      double t = 0;
      for (int l = j; l < i; ++l) t += double(c[indice(j, l, n)]) * double(c[indice(l, i, n)]);
      c[indice(j, i, n)] = float(-t * c[indice(i, i, n)]);
    }
  }
  // Third pass: multiplies the inverse of U by its transpose. Each element uses only columns from
  // j on and rows not yet overwritten, so no second array is needed.
  for (int i = 1; i <= n; ++i) {
    for (int j = i; j <= n; ++j) {
      double t = 0;
      for (int l = j; l <= n; ++l) t += double(c[indice(i, l, n)]) * double(c[indice(j, l, n)]);
      c[indice(i, j, n)] = float(t);
    }
  }
  ier = 0;
}

// The least-squares driver: restarts from the starting vector with a smaller
// step whenever the rms grows by more than 2 %.
Outcome moindres(void (*modele)()) {
  // Each cycle evaluates the model at x, forms and inverts the normal matrix, notes the rms, then
  // moves x by the inverse times the right-hand side, shortened by facteur. The rms at cycle k
  // thus belongs to x before that cycle's step.
  const int n = g.npar;
  for (int i = 1; i <= n; ++i) g.depart[i] = g.x[i];
  g.facteur = 1;
  g.limite = kMaxCycles;
  for (int relance = 0;; ++relance) {
    g.plus_bas = 100000;
    for (int i = 1; i <= n; ++i) g.x[i] = g.depart[i];
    bool relancer = false;
    // Keeps the value 101 if no cycle converges.
    g.cycles = kMaxCycles + 1;
    for (int k = 1; k <= g.limite; ++k) {
      modele();
      if (g.fault != crm::Fault::none) return Outcome::fault;
      for (int j = 1; j <= n; ++j) {
        float b = 0;
        for (int i = 1; i <= g.nref; ++i) b += (g.y[i] - g.a[i][n + 2]) * g.a[i][j] * g.w[i];
        // Column n + 1 is free of derivatives and calculated angles, so the sums can share the
        // array with the design rows still being read.
        g.a[j][n + 1] = b;
      }
      for (int i = 1; i <= n; ++i) {
        for (int j = i; j <= n; ++j) {
          float s = 0;
          for (int r = 1; r <= g.nref; ++r) s += g.a[r][i] * g.a[r][j] * g.w[r];
          g.c[indice(i, j, n)] = s;
        }
      }
      int ier = 0;
      matinv(g.c, n, ier);
      if (g.fault != crm::Fault::none) return Outcome::fault;
      if (ier != 0) return Outcome::choleski;
      float s = 0;
      for (int i = 1; i <= g.nref; ++i) {
        float d = (g.y[i] - g.a[i][n + 2]) * kRmsDegres;
        s += d * d;
      }
      // calcul_interne lets only runs with more reflections than parameters get here, so the
      // divisor is at least 1.
      g.r[k] = std::sqrt(s) / float(g.nref - n);
      // The vector and its inverse matrix are saved together, so the standard errors belong to the
      // values returned even when a later cycle is worse.
      if (g.r[k] < g.plus_bas) {
        g.plus_bas = g.r[k];
        for (int i = 1; i <= n; ++i) g.meilleur_x[i] = g.x[i];
        for (int i = 1; i <= n * (n + 1) / 2; ++i) g.meilleure_inverse[i] = g.c[i];
      }
      if (k >= 2) {
        // From 0.100 to 0.103 passes the limit of 0.102, so the run starts again with 0.7 of the
        // step. After the last permitted restart growth no longer interrupts the cycles.
        if (g.r[k] > 1.02f * g.r[k - 1] && relance < kMaxRelances) {
          g.facteur *= 0.7f;
          relancer = true;
          break;
        }
        // Stops when the rms changes by at most 1 % of its present value: from 0.100 to 0.0995 the
        // change of 0.0005 is below 0.000995. A rise that small ends the run as well.
        if (std::fabs(g.r[k] - g.r[k - 1]) <= 0.01f * g.r[k]) {
          g.cycles = k;
          break;
        }
      }
      // No step after the last cycle, since nothing would evaluate the new vector.
      if (k < g.limite) {
        float dx[9] = {};
        for (int i = 1; i <= n; ++i) {
          float t = 0;
          for (int j = 1; j <= n; ++j) t += g.c[indice(i, j, n)] * g.a[j][n + 1];
          dx[i] = g.facteur * t;
        }
        for (int i = 1; i <= n; ++i) g.x[i] += dx[i];
      }
    }
    if (!relancer) break;
  }
  // Hands over the best cycle, not the last one. The diagonal goes into the design array, where
  // calcul_interne reads it for the standard errors.
  for (int i = 1; i <= n; ++i) {
    g.a[i][i] = g.meilleure_inverse[indice(i, i, n)];
    g.x[i] = g.meilleur_x[i];
  }
  return Outcome::ok;
}

// Final calculated angles and the standard error of unit weight.
float residus() {
  // Expects g.p to hold the final reciprocal cell in radians. The angles go to column npar + 2, to
  // the right of the diagonal elements still needed for the standard errors.
  liens();
  const auto rec = reciproque_courante();
  float s = 0;
  for (int i = 1; i <= g.nref; ++i) {
    float q = 0;
    g.a[i][g.npar + 2] = theta_modele(i, rec, q);
    float d = g.a[i][g.npar + 2] - g.y[i];
    s += d * d;
  }
  return crm::checked_sqrt(s / float(g.nref - g.npar), g.fault);
}

// t = Σ over the six cell parameters of (der[q] × sigma[3 + q])².
void somme_carres(const float* der, const float* sigma, float& t) {
  t = 0;
  for (int q = 0; q < 6; ++q) {
    float v = der[q] * sigma[3 + q];
    t += v * v;
  }
}

// Direct <-> reciprocal on cell[3..8] (radians); mode 1 also converts sigma[3..8].
void reciproque(float* cell, float* sigma, float& volume, int mode) {
  float in[6], out[6];
  for (int i = 0; i < 6; ++i) in[i] = cell[3 + i];
  crm::convert_cell(in, out, volume, g.fault);
  // The cell is left unchanged on a fault, as the results are copied back only at the end.
  if (g.fault != crm::Fault::none) return;
  if (mode == 1) {
    float sin_new[3], jac[6][6];
    for (int i = 0; i < 3; ++i) sin_new[i] = std::sin(out[3 + i]);
    crm::conversion_partials(in, sin_new, jac, g.fault);
    // Each new error depends on all six old ones, so none may be overwritten until the last is
    // computed. Errors add as squares, without correlations between the parameters.
    float nouveaux[6];
    for (int p = 0; p < 6; ++p) {
      float t = 0;
      somme_carres(jac[p], sigma, t);
      nouveaux[p] = std::sqrt(t);
    }
    for (int p = 0; p < 6; ++p) sigma[3 + p] = nouveaux[p];
  }
  for (int i = 0; i < 6; ++i) cell[3 + i] = out[i];
}

// Reads the direct cell from g.p with angles in degrees, as are their errors in esd; it must
// therefore follow the conversion back from radians.
float sigvol(const float* esd) {
  float cell[6], sig[6];
  for (int i = 0; i < 6; ++i) {
    cell[i] = g.p[3 + i];
    sig[i] = esd[3 + i];
  }
  return crm::volume_esd(cell, sig, kDegToRadVolume, g.fault);
}

// The report file.
class Rapport {
 public:
  bool ouvre() {
    // Replaces an earlier report in the current directory. Binary mode keeps the CR LF written by
    // ligne unchanged.
    f_ = std::fopen("morvix.out", "wb");
    ok_ = f_ != nullptr;
    return ok_;
  }
  void ligne(const std::string& s = std::string()) {
    if (!f_) return;
    if (std::fwrite(s.data(), 1, s.size(), f_) != s.size() || std::fwrite("\r\n", 1, 2, f_) != 2) ok_ = false;
  }
  // A failed write stays remembered in ok_ until here, so one test at the end covers all lines.
  // Closing twice does no harm, and the destructor closes the file on early returns.
  bool ferme() {
    if (f_) {
      if (std::fflush(f_) != 0 || std::ferror(f_)) ok_ = false;
      if (std::fclose(f_) != 0) ok_ = false;
      f_ = nullptr;
    }
    return ok_;
  }
  ~Rapport() { ferme(); }

 private:
  std::FILE* f_ = nullptr;
  bool ok_ = false;
};

std::string entete_colonnes() {
  const std::string suite = "  Lambda      a        b        c     alpha   beta  gamma";
  if (g.mode_zero == 1) return "   Zero" + suite;
  return std::string(" e/R(") + '\xF8' + ")" + suite;
}

// Values or standard errors in the widths of the value lines (zero printed doubled).
std::string ligne_valeurs(const float* v) {
  // g.p[1] holds half the caller's zero, so 0.01 prints as 0.02000. A doubled value of -0.02 needs
  // 8 places and loses its leading zero to fit 7: -.02000.
  std::string s = fortran_f(2 * v[1], 7, 5) + fortran_f(v[2], 9, 5);
  for (int q = 3; q <= 5; ++q) s += fortran_f(v[q], 9, 4);
  for (int q = 6; q <= 8; ++q) s += fortran_f(v[q], 7, 2);
  return s;
}

void statut(const char* texte) {
  std::strncpy(g.statut, texte, sizeof g.statut - 1);
  g.statut[sizeof g.statut - 1] = '\0';
}

const char* texte_faute() {
  return g.fault == crm::Fault::division_by_zero ? kDivisionParZero : kOperationInvalide;
}

bool fini(float v) { return std::isfinite(v); }

// The refinement proper; the caller's arrays are written only on a normal end
// (the substitutions in syst and flg also after a failed inversion).
void calcul_interne(int16_t* titre, int16_t* syst, float* par, float* flg, float* esd, float* res, float* hh,
                    float* kk, float* ll, float* tt) {
  g.fault = crm::Fault::none;
  g.angle = 57.29578f;
  int16_t lettre = *syst;
  // With a and b this close the cell is refined with one common length; the caller gets the new
  // letter back through rend_lettres.
  if (lettre == 'T' && std::fabs(par[2] - par[3]) < 0.001f) lettre = 'Q';

  Rapport rapport;
  if (!rapport.ouvre()) {
    statut(kErreurRapport);
    return;
  }
  for (int q = 0; q < 8; ++q) {
    if (!fini(par[q]) || !fini(flg[q])) {
      statut(kOperationInvalide);
      return;
    }
  }
  int n = titre[0];
  if (n < 0) n = 0;
  if (n > kLongueurTitre) n = kLongueurTitre;
  std::memset(g.titre, ' ', kLongueurTitre);
  g.titre[kLongueurTitre] = '\0';
  for (int i = 0; i < n; ++i) {
    int code = titre[1 + i];
    g.titre[i] = code >= 0 && code <= 255 ? char(code) : '?';
  }

  g.nref = kMaxReflexions;
  for (int i = 1; i <= kMaxReflexions; ++i) {
    // The first zero angle ends the list; without one all 500 places are read.
    if (tt[i - 1] == 0) {
      g.nref = i - 1;
      break;
    }
    // The negated comparisons also reject NaN, and the bound keeps the conversion to int defined.
    // Fractions are cut off: 2.9 becomes 2.
    if (!fini(tt[i - 1]) || !(std::fabs(hh[i - 1]) < 1e4f) || !(std::fabs(kk[i - 1]) < 1e4f) ||
        !(std::fabs(ll[i - 1]) < 1e4f)) {
      statut(kOperationInvalide);
      return;
    }
    g.h[i] = int(hh[i - 1]);
    g.k[i] = int(kk[i - 1]);
    g.l[i] = int(ll[i - 1]);
    g.w[i] = 1;
    // The caller gives 2θ in degrees and y holds θ in radians: 60 becomes about 0.5236.
    g.y[i] = tt[i - 1] / (2 * g.angle);
  }

  float flags[9];
  for (int q = 1; q <= 8; ++q) {
    g.p[q] = par[q - 1];
    flags[q] = flg[q - 1];
  }
  g.p[1] /= 2;
  g.mode_zero = 1;
  // A first flag of -1 asks for a displacement instead of a constant shift. From here on it is an
  // ordinary flag of 1, which is also what the caller gets back.
  if (flags[1] == -1) {
    g.mode_zero = 2;
    flags[1] = 1;
  }
  switch (lettre) {
    case 'C':
    case 'R':
      g.code_liens = 1;
      break;
    case 'Q':
    case 'H':
      g.code_liens = 2;
      break;
    default:
      g.code_liens = 3;
  }
  for (int q = 1; q <= 8; ++q) g.flags[q] = flags[q];

  const std::string tirets(52, '-');
  rapport.ligne(tirets);
  rapport.ligne(std::string(g.titre, std::size_t(n)));
  rapport.ligne(tirets);
  rapport.ligne("Number of reflections     : " + fortran_i(g.nref, 2));
  rapport.ligne(std::string("Refinement constraints    : ") +
                (g.code_liens == 1 ? "A=B=C" : g.code_liens == 2 ? "A=B  " : "NO   "));
  rapport.ligne();
  rapport.ligne("Initial values    : (Refinement flags on 2nd line)");
  rapport.ligne(entete_colonnes());
  rapport.ligne(ligne_valeurs(g.p));
  static constexpr int kLargeursDrapeaux[8] = {5, 6, 9, 8, 8, 9, 7, 7};
  std::string drapeaux;
  for (int q = 1; q <= 8; ++q) drapeaux += fortran_f(g.flags[q], kLargeursDrapeaux[q - 1], 0);
  rapport.ligne(drapeaux);

  // From here g.p is in working units: radians, half the wavelength and, after reciproque, the
  // reciprocal cell. The initial values had to be printed first.
  g.p[1] /= g.angle;
  g.p[2] /= 2;
  for (int q = 6; q <= 8; ++q) g.p[q] /= g.angle;
  reciproque(g.p, nullptr, g.volume, 0);
  if (g.fault != crm::Fault::none) {
    statut(texte_faute());
    return;
  }
  const float volume_depart = g.volume;
  rapport.ligne("Volume (A**3) : " + fortran_f(volume_depart, 15, 3));

  // Must follow the conversion, so that x starts from reciprocal values.
  g.npar = 0;
  for (int q = 1; q <= 8; ++q)
    if (g.flags[q] != 0) g.x[++g.npar] = g.p[q];
  // The substitutions the caller sees once the run is under way.
  auto rend_lettres = [&] {
    *syst = lettre;
    for (int q = 0; q < 8; ++q) flg[q] = flags[q + 1];
  };
  // Refining all eight would need a column beyond the design array. The run still counts as a
  // normal end, but only the initial volume and the substitutions are returned.
  if (g.npar == 8) {
    rapport.ligne();
    rapport.ligne("##### On ne peut affiner tous les parametres en meme temps");
    if (!rapport.ferme()) {
      statut(kErreurRapport);
      return;
    }
    rend_lettres();
    res[0] = volume_depart;
    statut(kFinNormale);
    return;
  }
  // The difference nref - npar divides every rms and standard error below, so it must be positive.
  if (g.nref <= g.npar) {
    statut(kTropPeuDeReflexions);
    return;
  }

  Outcome outcome = moindres(fonc);
  if (outcome == Outcome::choleski) {
    rapport.ferme();
    rend_lettres();
    statut(kErreurCholeski);
    return;
  }
  if (outcome == Outcome::fault) {
    statut(texte_faute());
    return;
  }

  float sigma[9] = {};
  depaquette(g.x);
  liens();
  const float s = residus();
  int j = 0;
  for (int q = 1; q <= 8; ++q) {
    // A fixed parameter keeps an error of 0. Counting j only for flagged ones matches the packing
    // of x and of the inverse matrix.
    if (g.flags[q] == 0) continue;
    ++j;
    sigma[q] = crm::checked_sqrt(g.a[j][j], g.fault) * s;
  }
  // Tied lengths have no column of their own, yet the conversion to the direct cell needs their
  // errors.
  if (g.code_liens == 1 || g.code_liens == 2) sigma[4] = sigma[3];
  if (g.code_liens == 1) sigma[5] = sigma[3];
  // Works in radians, hence before the conversion to degrees. g.volume now comes from the
  // reciprocal cell, so its inverse is the direct volume.
  reciproque(g.p, sigma, g.volume, 1);
  const float volume = crm::checked_div(1.0f, g.volume, g.fault);
  if (g.fault != crm::Fault::none) {
    statut(texte_faute());
    return;
  }

  g.p[1] *= g.angle;
  sigma[1] *= g.angle;
  g.p[2] *= 2;
  sigma[2] *= 2;
  for (int q = 6; q <= 8; ++q) {
    g.p[q] *= g.angle;
    sigma[q] *= g.angle;
  }
  rapport.ligne();
  rapport.ligne("Final values      : (Standard errors on 2nd line)");
  rapport.ligne(entete_colonnes());
  rapport.ligne(ligne_valeurs(g.p));
  rapport.ligne(ligne_valeurs(sigma));
  rapport.ligne();
  rapport.ligne("Volume (A**3)  : " + fortran_f(volume, 15, 3));
  const float sigma_volume = sigvol(sigma);
  rapport.ligne("Standard error :  " + fortran_f(sigma_volume, 15, 4));
  rapport.ligne();
  rapport.ligne("Number of cycles: " + fortran_i(g.cycles, 2));
  rapport.ligne();
  rapport.ligne("    H    K    L   2Th(obs)   2Th-Zero    2Th(Calc)     diff.");
  rapport.ligne();
  float s1 = 0, s2 = 0;
  for (int i = 1; i <= g.nref; ++i) {
    const float to = g.y[i] * g.angle;
    const float terme = g.mode_zero == 1 ? g.p[1] : std::cos(g.y[i]) * g.p[1];
    const float to2 = to - terme;
    // The same zero term is taken from both angles, so the difference is the plain observed minus
    // calculated θ. The columns print twice these values, as 2θ.
    const float tc2 = g.a[i][g.npar + 2] * g.angle - terme;
    const float d = to2 - tc2;
    s1 += d * d;
    s2 += (2 * d) * (2 * d);
    g.calc[i] = tc2;
    std::string row = "  " + fortran_i(g.h[i], 3) + "  " + fortran_i(g.k[i], 3) + "  " + fortran_i(g.l[i], 3) + "  ";
    for (float v : {2 * to, 2 * to2, 2 * tc2, 2 * d}) row += fortran_f(v, 7, 3) + "     ";
    rapport.ligne(row);
  }
  const float rms1 = std::sqrt(s1 / float(g.nref - g.npar));
  const float rms2 = std::sqrt(s2 / float(g.nref - g.npar));
  rapport.ligne();
  rapport.ligne("Sqrt(Sum(Th O-C)**2)/(Nref-Npar)) = " + fortran_f(rms1, 10, 6));
  rapport.ligne();
  rapport.ligne("Sqrt(Sum(2Th O-C)**2)/(Nref-Npar)) = " + fortran_f(rms2, 10, 6));
  if (g.fault != crm::Fault::none) {
    statut(texte_faute());
    return;
  }
  // The last test before anything is returned: one value that is not finite leaves the caller's
  // arrays as they were.
  bool finis = fini(volume_depart) && fini(volume) && fini(sigma_volume) && fini(rms2);
  for (int q = 1; q <= 8; ++q) finis = finis && fini(g.p[q]) && fini(sigma[q]);
  if (!finis) {
    statut(kOperationInvalide);
    return;
  }
  // Closed before the results are copied, so a report that could not be written leaves the
  // caller's numbers unchanged.
  if (!rapport.ferme()) {
    statut(kErreurRapport);
    return;
  }

  rend_lettres();
  par[0] = 2 * g.p[1];
  esd[0] = 2 * sigma[1];
  for (int q = 2; q <= 8; ++q) {
    par[q - 1] = g.p[q];
    esd[q - 1] = sigma[q];
  }
  res[0] = volume_depart;
  res[1] = volume;
  res[2] = sigma_volume;
  res[3] = rms2;
  // tt came in as 2θ and goes back as calculated θ in degrees, without the zero term; places after
  // the last reflection are not touched.
  for (int i = 1; i <= g.nref; ++i) tt[i - 1] = g.calc[i];
  statut(kFinNormale);
}

void rend_statut(int16_t* titre) {
  // The status replaces the caller's title in the same form: the length first, then one character
  // code per element, at most 50.
  int n = int(std::strlen(g.statut));
  while (n > 0 && g.statut[n - 1] == ' ') --n;
  if (n > kLongueurTitre) n = kLongueurTitre;
  titre[0] = int16_t(n);
  for (int i = 0; i < n; ++i) titre[1 + i] = int16_t(static_cast<unsigned char>(g.statut[i]));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void calcul(int16_t* titre, int16_t* syst, float* par, float* flg,
                                                              float* esd, float* res, float* hh, float* kk,
                                                              float* ll, float* tt) {
  // Without titre there is nowhere to put a status, so the call does nothing.
  if (!titre) return;
  try {
    if (!syst || !par || !flg || !esd || !res || !hh || !kk || !ll || !tt)
      statut("Invalid argument");
    else
      calcul_interne(titre, syst, par, flg, esd, res, hh, kk, ll, tt);
  } catch (...) {
    // No exception may leave through the C interface; the caller learns of it from the status
    // alone.
    statut("Internal error");
  }
  rend_statut(titre);
}
