/*
 * Lists the calculated diffraction lines of the current cell and space group and, from that list,
 * estimates a 2-theta tolerance for the observed peaks. calcul_reflexions drives the work:
 * rassemble_reflexions walks an index box and keeps what passes the extinction test and the s²
 * window, then the records are sorted by decreasing d, given their 2-theta and thinned of
 * equivalents. The thinning relies on that sort, and d = 0 marks a dropped record.
 * tolerance_optimale runs the same calculation under a primitive group and restores the selection
 * on leaving. The model's matrices, cell lengths and line lists are indexed from 1.
 */
#include "core/reflections.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/cell_geometry.h"
#include "core/current_selection.h"
#include "core/errors.h"
#include "core/exchange_sort.h"
#include "core/space_groups.h"
#include "core/text.h"
#include "core/text_helpers.h"

namespace {

// Length of the vector b·v. The matrix is indexed from 1 but v from 0, hence the shifted
// subscripts.
reel length_of(const Matrix3& b, const int (&v)[3]) {
  reel s = 0;
  for (int i = 1; i <= 3; ++i) {
    const reel c = b(i, 1) * v[0] + b(i, 2) * v[1] + b(i, 3) * v[2];
    s += c * c;
  }
  return std::sqrt(s);
}

constexpr int kProbesH[3][3] = {{1, 0, 0}, {1, 0, 1}, {1, 1, 0}};
constexpr int kProbesK[3][3] = {{0, 1, 0}, {0, 1, 1}, {1, 1, 0}};
constexpr int kProbesL[3][3] = {{0, 0, 1}, {0, 1, 1}, {1, 0, 1}};
constexpr int kProbeAll[3] = {1, 1, 1};

}  // namespace

int32_t limite_indice(const Matrix3& b, reel smax, reel length, const int (&probes)[3][3]) {
  // With smax = 0.5 and a probe of length 0.1 the quotient is 5, so best is at least 7 once the
  // margin of 2 is added. The probes sample just a few directions, which is why a second bound
  // from the cell length follows.
  int32_t best = round_half_even(checked_div(smax, length_of(b, kProbeAll)));
  for (const auto& v : probes) best = std::max(best, round_half_even(checked_div(smax, length_of(b, v))));
  best += 2;
  // Oblique cells: |h| <= a * |s| holds for every reflection inside the sphere.
  const int32_t floor_limit = static_cast<int32_t>(std::ceil(smax * std::fabs(length))) + 1;
  return std::max(best, floor_limit);
}

void tri_par_echange(std::vector<raie_calc>& r) {
  std::vector<reel> d(r.size());
  for (std::size_t i = 0; i < r.size(); ++i) d[i] = r[i].d;
  // The sort works on a copy of the d values; the callback repeats each exchange on the whole
  // records, so h, k and l stay with their d.
  tri_echange(d, Ordre::Decroissant, [&](std::size_t i, std::size_t j) { std::swap(r[i], r[j]); });
}

const IntMatrix3* matrice_test_setting(const Model& m) {
  if (m.systeme != "ORTH" || m.setting_ortho < 2 || m.setting_ortho > 6) return nullptr;
  // An all-zero matrix counts as not set. The pointer returned refers into m, so it must not
  // outlive the model.
  const IntMatrix3& s = m.matrices_setting[m.setting_ortho];
  return s == IntMatrix3{} ? nullptr : &s;
}

int32_t teste_absence(const Model& m, const IntMatrix3* setting, int32_t& h, int32_t& k, int32_t& l) {
  int32_t absente = 1;
  if (setting) {
    const IntMatrix3& s = *setting;
    int32_t th = s(1, 1) * h + s(1, 2) * k + s(1, 3) * l;
    int32_t tk = s(2, 1) * h + s(2, 2) * k + s(2, 3) * l;
    int32_t tl = s(3, 1) * h + s(3, 2) * k + s(3, 3) * l;
    // The test works on the transformed copies, so whatever it does to th, tk and tl is dropped
    // and the caller's h k l stay as they were.
    test_extinction(m, th, tk, tl, absente);
  } else {
    test_extinction(m, h, k, l, absente);
  }
  return absente;
}

namespace {

// Index limits of the enumeration for a reciprocal radius smax, from matrice_b
// and the cell lengths (the sphere is covered whatever the cell's obliquity).
struct LimitesIndices {
  int32_t h = 0, k = 0, l = 0;
};
LimitesIndices limites_indices(const Model& m, reel smax) {
  const reel slim = std::fabs(smax);
  return {limite_indice(m.matrice_b, slim, m.maille[1], kProbesH), limite_indice(m.matrice_b, slim, m.maille[2], kProbesK),
          limite_indice(m.matrice_b, slim, m.maille[3], kProbesL)};
}

// Squared reciprocal window of the initial range: s2min (0 for a negative
// minimum) and s2max, with sin(theta) of a 2-theta angle given by the caller.
struct FenetreS2 {
  reel smax = 0, s2min = 0, s2max = 0;
};
template <typename SinTheta>
FenetreS2 fenetre_s2(const Model& m, SinTheta&& sin_theta) {
  FenetreS2 f;
  // s = 2 sin(theta) / lambda equals 1 / d. With lambda = 1.5 and a maximum 2-theta of 60 degrees,
  // the sine is 0.5, smax is 0.667 and s2max 0.444, so lines down to d = 1.5 are kept.
  f.smax = checked_div(2 * sin_theta(m.theta2_max_initial), m.lambda);
  if (!(m.theta2_min_initial < 0)) {
    const reel smin = checked_div(2 * sin_theta(m.theta2_min_initial), m.lambda);
    f.s2min = smin * smin;
  }
  f.s2max = f.smax * f.smax;
  return f;
}

// Calls f(h, k, l) over the index box of the system, outer loop first; f gives
// false to stop. 0 0 0 is never passed. An unknown system enumerates nothing.
template <typename F>
void parcourt_indices(const std::string& sys, Parcours p, const LimitesIndices& n, F&& f) {
  // k_from and l_from give the lower bounds of the inner loops, so a system can tie k to h or l to
  // k. The sign of hstep picks the end test of the h loop.
  auto box = [&](int32_t h0, int32_t h1, int32_t hstep, auto k_from, int32_t k1, auto l_from, int32_t l1) {
    for (int32_t h = h0; hstep > 0 ? h <= h1 : h >= h1; h += hstep)
      for (int32_t k = k_from(h); k <= k1; ++k)
        for (int32_t l = l_from(h, k); l <= l1; ++l) {
          if (h == 0 && k == 0 && l == 0) continue;
          if (!f(h, k, l)) return false;
        }
    return true;
  };
  auto zero = [](auto...) { return int32_t{0}; };
  if (sys == "CUBI") {
    // l starts at k, but h is not tied to them, so some permutations still pass: both 0 0 1 and 1
    // 0 0 are enumerated. marque_equivalentes thins such pairs in the allowed list.
    box(0, n.h, 1, zero, n.k, [](int32_t, int32_t k) { return k; }, n.l);
  } else if (sys == "TETR" || sys == "ORTH") {
    box(0, n.h, 1, zero, n.k, zero, n.l);
  } else if (sys == "HEXA") {
    box(0, n.h, 1, [](int32_t h) { return h; }, n.k, zero, n.l);
  } else if (sys == "RHOM") {
    for (int32_t h = 0; h <= n.h; ++h)
      for (int32_t k = h; k <= n.h; ++k) {
        if (p == Parcours::Interdites && h == 0 && k == 0) continue;
        for (int32_t l = -n.h; l <= n.h; ++l) {
          if (h == 0 && k == 0 && l == 0) continue;
          if (!f(h, k, l)) return;
        }
      }
  } else if (sys == "MONO") {
    // Both directions cover the same indices. The direction decides in which order records of
    // equal d enter the list, and so can decide which of two equivalents comes first.
    if (p == Parcours::Permises)
      box(n.h, -n.h, -1, zero, n.k, zero, n.l);
    else
      box(-n.h, n.h, 1, zero, n.k, zero, n.l);
  } else if (sys == "TRIC") {
    // h k l and -h -k -l have the same d, so l >= 0 is enough. In the plane l = 0 both members of
    // a pair are still enumerated.
    box(-n.h, n.h, 1, [&](int32_t) { return -n.k; }, n.k, zero, n.l);
  }
}


bool candidat_reflexion(const Model& m, const IntMatrix3* setting, int32_t absente, int32_t h, int32_t k, int32_t l,
                        const FenetreS2& w, raie_calc& out) {
  // h, k and l are by-value parameters: if the test exchanges indices, the enumeration loops are
  // not disturbed, while d and the stored record below use the exchanged ones. The test must
  // therefore come first.
  if ((teste_absence(m, setting, h, k, l) != 0) != (absente != 0)) return false;
  const Matrix3& b = m.matrice_b;
  const reel x = b(1, 1) * h + b(1, 2) * k + b(1, 3) * l;
  const reel y = b(2, 1) * h + b(2, 2) * k + b(2, 3) * l;
  const reel z = b(3, 1) * h + b(3, 2) * k + b(3, 3) * l;
  const reel q = x * x + y * y + z * z;
  // q is 1 / d² and both ends of the window are included. Written as a negated range, the
  // condition also rejects a q that is not a number.
  if (!(w.s2min <= q && q <= w.s2max)) return false;
  out = raie_calc{};
  out.h = h;
  out.k = k;
  out.l = l;
  out.d = 1 / std::sqrt(q);
  return true;
}

}  // namespace

bool rassemble_reflexions(Model& m, Ports& io, Parcours p, reel (*sin_theta)(reel), std::vector<raie_calc>& records) {
  // Must run first: the index box and every q computed below depend on matrice_b.
  calcul_reciproque(m);
  const FenetreS2 w = fenetre_s2(m, sin_theta);
  const LimitesIndices box = limites_indices(m, w.smax);

  m.nb_raies_interdites = 0;
  m.nb_raies_diagramme = 0;
  if (p == Parcours::Permises) m.nb_raies_calc = 0;

  const IntMatrix3* setting = matrice_test_setting(m);
  const int32_t absente = p == Parcours::Interdites ? 1 : 0;
  records.clear();
  bool too_many = false;
  parcourt_indices(m.systeme, p, box, [&](int32_t h, int32_t k, int32_t l) {
    raie_calc r;
    if (!candidat_reflexion(m, setting, absente, h, k, l, w, r)) return true;
    // The record that would be the 9999th stops the enumeration, so at most 9998 are ever stored.
    // The callback's true means "go on", also for a rejected candidate.
    if (static_cast<int>(records.size()) + 1 >= kRecordLimit) {
      too_many = true;
      return false;
    }
    records.push_back(r);
    return true;
  });
  if (too_many) {
    message_erreur(io, kTooManyReflections);
    io.set_busy(false);
    return false;
  }
  return true;
}

// Compares each record with the later ones and clears d on the later of two equivalents, so the
// first of a set survives. The list must already be in decreasing d. For d = 3.00005, 3.00000 and
// 2.99980, the first two differ by 0.00005 and go to test_equivalence; the third is 0.00025 away
// and ends the inner loop.
void marque_equivalentes(const Model& m, std::vector<raie_calc>& r) {
  const std::size_t n = r.size();
  // A dropped record (d = 0) can still match a live one only if some d lies inside the window of 0.
  bool tiny = false;
  for (const auto& x : r) tiny = tiny || (x.d != 0 && std::fabs(x.d) < kEqualDWindow);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const bool dropped = r[i].d == 0;
    if (dropped && !tiny) continue;
    for (std::size_t j = i + 1; j < n; ++j) {
      if (r[j].d == 0) continue;
      // The list is in decreasing d: once a live record is a window below, so are all later ones.
      if (!dropped && r[i].d - r[j].d >= kEqualDWindow) break;
      if (std::fabs(r[i].d - r[j].d) < kEqualDWindow) {
        int32_t eq = 0;
        test_equivalence(m, r[i].h, r[i].k, r[i].l, r[j].h, r[j].k, r[j].l, eq);
        if (eq == 1) r[j].d = 0;
      }
    }
  }
}

bool calcul_reflexions(Model& m, Ports& io) {
  const std::string& groupe = m.groupe_espace;
  // The lattice letter is set before the conditions are read. For HEXA it is P whatever the
  // group's name begins with; otherwise it is the first character of the name.
  m.reseau = m.systeme == "HEXA" ? std::string("P") : groupe.substr(0, 1);

  int32_t erreur = 0;
  lit_conditions(m, io, erreur);
  if (erreur != 0) return false;
  std::vector<raie_calc> records;
  if (!rassemble_reflexions(m, io, Parcours::Permises, [](reel t2) { return std::sin(t2 * kTheta2DegToThetaRad); },
                            records))
    return false;

  tri_par_echange(records);
  // Has to precede marque_equivalentes, which sets d to 0 on some records and would make this a
  // division by zero. With lambda = 1.5 and d = 1.5, asin(0.5) = 0.5236 rad gives a 2-theta of 60
  // degrees.
  for (auto& r : records) r.theta2 = checked_asin(m.lambda / (2 * r.d)) * kThetaRadToTheta2Deg;
  marque_equivalentes(m, records);

  int16_t n = 0;
  for (const auto& r : records) {
    if (r.d == 0) continue;
    // Survivors are packed from index 1. The record limit keeps n well within int16_t.
    m.raies_calc[++n] = r;
  }
  m.nb_raies_calc = n;
  return true;
}

namespace {

// Puts back what the estimate changes on its way.
class SavedSelection {
 public:
  explicit SavedSelection(Model& m) : m_(m), saved_(m) {}
  // The destructor does the restoring, so the early returns of tolerance_optimale are covered too.
  // Copying is disabled because a copy would restore a second time.
  ~SavedSelection() { saved_.restaure(m_, false); }
  SavedSelection(const SavedSelection&) = delete;
  SavedSelection& operator=(const SavedSelection&) = delete;

 private:
  Model& m_;
  SelectionCourante saved_;
};

}  // namespace

const char* groupe_primitif(const std::string& sys) {
  if (sys == "CUBI") return "P23";
  if (sys == "TETR") return "P4";
  if (sys == "ORTH") return "P222";
  if (sys == "HEXA") return "P6";
  if (sys == "RHOM") return "R3";
  if (sys == "MONO") return "P2";
  return "P1";
}

std::optional<reel> tolerance_optimale(Model& m, Ports& io) {
  SavedSelection saved(m);
  // Comes before the group is chosen, since groupe_primitif picks it from m.systeme.
  cherche_systeme(m);
  m.groupe_espace = groupe_primitif(m.systeme);
  m.reseau = "P";
  if (!calcul_reflexions(m, io)) return std::nullopt;

  // Distance of each peak to its nearest allowed line: count(t) is the number of peaks within t.
  std::vector<reel> nearest;
  for (int p = 1; p <= m.nb_pics; ++p) {
    // -1 means no line seen yet. If it is still there after the loop, the peak has no distance and
    // is left out of the count.
    reel best = -1;
    for (int r = 1; r <= m.nb_raies_calc; ++r) {
      if (m.raies_calc[r].interdite == 1) continue;
      const reel diff = std::fabs(m.pic_2theta[p] - m.raies_calc[r].theta2);
      if (best < 0 || diff < best) best = diff;
    }
    if (best >= 0) nearest.push_back(best);
  }
  auto count = [&](reel t) {
    return std::count_if(nearest.begin(), nearest.end(), [t](reel d) { return d <= t; });
  };

  reel t = 0.3 - 0.001 * 1;
  auto previous = count(t);
  if (previous == 0) return std::nullopt;
  // Narrows t until a peak falls out, then goes back one step. For distances 0.0205 and 0.1005,
  // the count is 2 down to t = 0.101 and 1 at t = 0.100, so the loop breaks there and the result
  // is 0.101. Peaks already farther than 0.299 from any line do not influence it.
  for (int i = 2; i <= 1000; ++i) {
    t = 0.3 - 0.001 * i;
    const auto c = count(t);
    if (c < previous) break;
    previous = c;
  }
  t = t + 0.001;
  // When every counted peak lies exactly on a line, the count drops only as t passes 0, and the
  // step back may leave t near 0; the floor of 0.001 applies then.
  return std::max<reel>(t, 0.001);
}

bool propose_tolerance(Model& m, Ports& io, const std::optional<reel>& t) {
  if (!t) {
    message_erreur(io, kNoEstimate);
    return false;
  }
  io.beep();
  io.beep();
  if (!io.confirm("The best estimated angular tolerance is " + format_real(*t, 6, 3) +
                  ". Do you want to replace the old value?"))
    return false;
  m.tolerance_angulaire = *t;
  return true;
}
