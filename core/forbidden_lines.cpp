/*
 * Builds the list of forbidden lines, flags the absent ones among the calculated lines, and merges
 * both lists in order of 2θ. The functions pass their results through the model, so
 * fusionne_raies_diagramme must run after both lists and their flags are up to date.
 */
#include "core/forbidden_lines.h"

#include <cmath>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/exchange_sort.h"
#include "core/reflections.h"
#include "core/space_groups.h"

bool calcule_raies_interdites(Model& m, Ports& io) {
  m.reseau = m.systeme == "RHOM" ? std::string("P") : m.groupe_espace.substr(0, 1);

  int32_t erreur = 0;
  lit_conditions(m, io, erreur);
  if (erreur != 0) return false;
  std::vector<raie_calc> records;
  if (!rassemble_reflexions(m, io, Parcours::Interdites, [](reel t2) { return std::sin(t2 / kThetaRadToTheta2Interdites); },
                            records))
    return false;

  tri_par_echange(records);

  // One record a run of d within the window of the run's first d.
  int16_t n = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i].d == 0) continue;
    raie_calc kept = records[i];
    for (std::size_t j = i + 1; j < records.size(); ++j) {
      raie_calc& o = records[j];
      if (o.d == 0) continue;
      // The window is measured from the run's first d, so a chain of close lines cannot stretch
      // it. Stopping here relies on the sort by d.
      if (!(std::fabs(o.d - records[i].d) <= kMergeDWindow)) break;
      // The last record of the run without a negative index gives the indices, while d stays that
      // of the first.
      if (o.h >= 0 && o.k >= 0 && o.l >= 0) {
        kept.h = o.h;
        kept.k = o.k;
        kept.l = o.l;
      }
      // A zero d marks the record as absorbed; both loops skip it.
      o.d = 0;
    }
    kept.interdite = 1;
    kept.theta2 = kThetaRadToTheta2Interdites * checked_asin(m.lambda / (2 * kept.d));
    m.raies_interdites[++n] = kept;
  }
  m.nb_raies_interdites = n;
  return true;
}

void marque_raies_interdites(Model& m) {
  const bool ortho = m.systeme == "ORTH";
  const IntMatrix3* setting = nullptr;
  if (ortho) {
    setting = matrice_test_setting(m);
    IntMatrix3 identity;
    for (int i = 1; i <= 3; ++i) identity(i, i) = 1;
    m.matrice_setting = setting ? *setting : identity;
  }
  const bool r_lattice = m.reseau == "R";
  for (int i = 1; i <= m.nb_raies_calc; ++i) {
    raie_calc& r = m.raies_calc[i];
    int32_t h = r.h, k = r.k, l = r.l;
    int32_t flag = teste_absence(m, setting, h, k, l);
    // The second test, with h and k exchanged, replaces the first result: 2 1 0 is tried again as
    // 1 2 0.
    if (!ortho && flag == 1 && r_lattice) {
      h = r.k, k = r.h, l = r.l;
      flag = teste_absence(m, nullptr, h, k, l);
    }
    r.interdite = flag;
  }
}

void fusionne_raies_diagramme(Model& m) {
  const int nc = m.nb_raies_calc, n = nc + m.nb_raies_interdites;
  if (n > kMaxRaiesDiagramme) throw_range_error();
  std::vector<reel> keys(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) {
    raie_calc r = i <= nc ? m.raies_calc[i] : m.raies_interdites[i - nc];
    if (i > nc) r.interdite = 1;
    m.raies_diagramme[i] = r;
    keys[static_cast<std::size_t>(i - 1)] = r.theta2;
  }
  // The sort counts positions from 0 and the model's list from 1, hence the + 1.
  tri_echange(keys, Ordre::Croissant, [&](std::size_t i, std::size_t j) {
    std::swap(m.raies_diagramme[static_cast<int>(i) + 1], m.raies_diagramme[static_cast<int>(j) + 1]);
  });
  m.nb_raies_diagramme = n;
}
