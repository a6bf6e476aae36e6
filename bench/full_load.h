/*
 * Builds one shared model filled to benchmark size and hands every caller the same mutable
 * reference, so a change made by one benchmark is seen by the next. The group and its conditions
 * come first, then the profile, lines and peaks; the line selection runs once those and the
 * tolerance are set.
 */
#pragma once
// A full load for the diagram benchmarks: 30000 profile points, 9998
// calculated lines, 500 peaks and 500 pairs, over 5..125 degrees 2θ.
#include <cmath>
#include <string>

#include "core/model.h"
#include "core/pairing.h"
#include "core/space_groups.h"
#include "core/startup.h"
#include "platform/scripted_ports.h"

inline Model& full_load() {
  static Model m = [] {
    Model x;
    ScriptedPorts io;
    x.rep_travail = std::string(ZELKWIN_SOURCE_DIR) + "/data";
    x.systeme = "ORTH";
    x.groupe_espace = "PNMA";
    x.reseau = "P";
    x.setting_ortho = 3;
    int32_t erreur = 0;
    lit_conditions(x, io, erreur);
    x.theta2_min = x.theta2_min_initial = 5;
    x.theta2_max = x.theta2_max_initial = 125;
    x.nb_points_profil = kMaxPointsProfil;
    for (int i = 1; i <= kMaxPointsProfil; ++i) {
      x.profil_2theta[i] = static_cast<single>(4 + 0.004 * i);
      x.profil_int[i] = static_cast<single>((i * 37) % 100);
    }
    x.fichier_profil = "scan.raw";
    x.nb_raies_calc = 9998;
    for (int i = 1; i <= 9998; ++i) {
      raie_calc& r = x.raies_calc[i];
      // 23 * 19 = 437, so no two i share an hkl: i = 9998 gives l = 22, k = 16, h = 16.
      r.h = i % 23, r.k = (i / 23) % 19, r.l = i / 437;
      r.theta2 = 5 + 0.012 * i;
      r.d = 1.54056 / (2 * std::sin(r.theta2 / 114.59159));
    }
    x.nb_pics = 500;
    x.fichier_pics = "peaks.dif";
    for (int i = 1; i <= 500; ++i) {
      x.pic_2theta[i] = 5.3 + 0.239 * i;
      x.pic_aire[i] = (i * 13) % 100;
    }
    x.tolerance_angulaire = 0.15;
    selectionne_raies(x);
    // Made-up pairs fill only the slots after those counted in nb_indexees by the selection.
    for (int i = x.nb_indexees + 1; i <= 500; ++i) {  // up to 500 pairs
      x.ind_obs[i] = static_cast<single>(5 + 0.24 * i);
      x.ind_calc[i] = x.ind_obs[i];
    }
    x.nb_indexees = 500;
    return x;
  }();
  return m;
}
