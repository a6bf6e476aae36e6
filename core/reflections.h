#pragma once
// The calculated reflection list of the current cell and group over the
// initial 2-theta range, and the 2-theta tolerance estimate built on it.
#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/model.h"
#include "platform/ports.h"

inline constexpr reel kTheta2DegToThetaRad = 0.0087266583705234;
inline constexpr reel kThetaRadToTheta2Deg = 114.59159;
inline constexpr reel kEqualDWindow = 0.0001;
inline constexpr int kRecordLimit = 9999;

// Rebuilds raies_calc / nb_raies_calc from maille, systeme, groupe_espace,
// lambda and the initial range. Gives false, leaving the old list, when the
// group's conditions cannot be read; false with an empty list at the record limit.
bool calcul_reflexions(Model& m, Ports& io);

// Largest index needed along one axis: the rounded limits over the three
// probe vectors plus 2, and at least ceil(smax * length) + 1.
int32_t limite_indice(const Matrix3& b, reel smax, reel length, const int (&probes)[3][3]);

// Records in order of decreasing d by the exchange sort (equal d keep the
// order this sort gives them).
void tri_par_echange(std::vector<raie_calc>& records);

// Steps the allowed list shares with the forbidden list.

inline constexpr const char* kTooManyReflections = "Too many calculated reflections. Decrease the theta range";

// Index limits of the enumeration for a reciprocal radius smax, from matrice_b
// and the cell lengths (the sphere is covered whatever the cell's obliquity).
struct LimitesIndices {
  int32_t h = 0, k = 0, l = 0;
};
LimitesIndices limites_indices(const Model& m, reel smax);

// The setting matrix an orthorhombic reflection is tested under; none for
// "abc", for an unset setting and for the other systems.
const IntMatrix3* matrice_test_setting(const Model& m);

// test_extinction of h k l. Under a setting matrix the test sees M (h k l) and
// h k l stay as given; otherwise they come back as the test leaves them (an R
// group in hexagonal axes may exchange h and k).
int32_t teste_absence(const Model& m, const IntMatrix3* setting, int32_t& h, int32_t& k, int32_t& l);

// Squared reciprocal window of the initial range: s2min (0 for a negative
// minimum) and s2max, with sin(theta) of a 2-theta angle given by the caller.
struct FenetreS2 {
  reel smax = 0, s2min = 0, s2max = 0;
};
template <typename SinTheta>
FenetreS2 fenetre_s2(const Model& m, SinTheta&& sin_theta) {
  FenetreS2 f;
  f.smax = checked_div(2 * sin_theta(m.theta2_max_initial), m.lambda);
  if (!(m.theta2_min_initial < 0)) {
    const reel smin = checked_div(2 * sin_theta(m.theta2_min_initial), m.lambda);
    f.s2min = smin * smin;
  }
  f.s2max = f.smax * f.smax;
  return f;
}

// The record of h k l (d set, theta2 not) when its extinction test gives
// `absente` and its s² lies in the window; h k l as teste_absence leaves them.
bool candidat_reflexion(const Model& m, const IntMatrix3* setting, int32_t absente, int32_t h, int32_t k, int32_t l,
                        const FenetreS2& w, raie_calc& out);

// Which list the enumeration builds: the forbidden list runs monoclinic h
// upwards and skips every rhombohedral h = k = 0.
enum class Parcours { Permises, Interdites };

// Calls f(h, k, l) over the index box of the system, outer loop first; f gives
// false to stop. 0 0 0 is never passed. An unknown system enumerates nothing.
template <typename F>
void parcourt_indices(const std::string& sys, Parcours p, const LimitesIndices& n, F&& f) {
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
    if (p == Parcours::Permises)
      box(n.h, -n.h, -1, zero, n.k, zero, n.l);
    else
      box(-n.h, n.h, 1, zero, n.k, zero, n.l);
  } else if (sys == "TRIC") {
    box(-n.h, n.h, 1, [&](int32_t) { return -n.k; }, n.k, zero, n.l);
  }
}
// Sets d := 0 on every record equivalent to an earlier one of d within the window.
void marque_equivalentes(const Model& m, std::vector<raie_calc>& records);

// The smallest 2-theta tolerance (degrees, from 0.3 down in steps of 0.001)
// before an observed peak loses its last line, for the system of maille and
// its primitive group. Leaves the current system, group, lattice letter,
// conditions and lists as they were. No estimate when no peak lies near a
// line at the widest tolerance. Never less than 0.001.
std::optional<reel> tolerance_optimale(Model& m, Ports& io);
