/*
 * Judges a Model once a reader has run: the counts first, then the array entries they bound, then
 * the scalars. fuzz_reader traps when the answer is false.
 */
#pragma once
// What every reader must leave in the model, whatever its input: counts within
// their capacities, no non-finite value, profile intensities within 0..100.
#include <cmath>

#include "core/model.h"

inline bool model_invariants_hold(const Model& m) {
  // Must come before the loops: ok guards them, so a count beyond its capacity ends the check
  // before an array is indexed out of range.
  bool ok = m.nb_pics >= 0 && m.nb_pics <= kMaxPics && m.nb_points_profil >= 0 &&
            m.nb_points_profil <= kMaxPointsProfil;
  for (int i = 1; ok && i <= m.nb_pics; ++i)
    ok = std::isfinite(m.pic_2theta[i]) && std::isfinite(m.pic_2theta_lu[i]) && std::isfinite(m.pic_aire[i]);
  // Intensities need no isfinite, since NaN and infinity fail the range test; 100.001 leaves a
  // little room above 100.
  for (int i = 1; ok && i <= m.nb_points_profil; ++i)
    ok = std::isfinite(m.profil_2theta[i]) && m.profil_int[i] >= 0 && m.profil_int[i] <= 100.001f;
  for (int i = 1; ok && i <= 6; ++i) ok = std::isfinite(m.maille[i]);
  return ok && std::isfinite(m.pics_imax) && std::isfinite(m.profil_imax) && std::isfinite(m.profil_imin) &&
         std::isfinite(m.pics_lambda) && std::isfinite(m.pics_lambda1) && std::isfinite(m.pics_lambda2) &&
         std::isfinite(m.pics_ratio) && std::isfinite(m.profil_lambda) && std::isfinite(m.profil_lambda1) &&
         std::isfinite(m.profil_lambda2) && std::isfinite(m.profil_ratio) && std::isfinite(m.pics_2theta_debut) &&
         std::isfinite(m.pics_2theta_fin) && std::isfinite(m.profil_2theta_debut) &&
         std::isfinite(m.profil_2theta_fin);
}
