/*
 * Converts the model's reflections, profile, peaks and indexed pairs into pixel lists for a redraw
 * of the diagram. prepare_dessin empties the previous lists, computes the view, and then fills the
 * layers using that view's scale. The reflection flags are refreshed before the two reflection
 * layers read them, so the order of these steps matters.
 */
#include "core/diagram_layers.h"

#include "core/files.h"
#include "core/forbidden_lines.h"

namespace {

// Columns of the lines of a list sorted by rising 2θ that fall in the view:
// below the view skipped, the first above it ends the pass; then, when the
// view reaches below 0, the same lines at -2θ, the other way round.
template <typename Keep>
void colonnes(const VueDiagramme& v, const Table<raie_calc, kMaxRaiesCalc>& list, int n, Keep keep,
              std::vector<int32_t>& out) {
  for (int i = 1; i <= n; ++i) {
    const raie_calc& r = list[i];
    if (!keep(r)) continue;
    const reel x = angle_affiche(v, r.theta2);
    if (x < v.dg_xmin) continue;
    if (x > v.dg_xmax) break;
    out.push_back(vers_pixel(v, x, 0).x);
  }
  if (!(v.dg_xmin < 0)) return;
  for (int i = 1; i <= n; ++i) {
    const raie_calc& r = list[i];
    if (!keep(r)) continue;
    // Negating a rising list makes it fall, so the roles of the two limits swap. In a view
    // starting at -5, lines at 3 and 8 give -3, which is added, and -8, which ends the pass.
    const reel x = -angle_affiche(v, r.theta2);
    if (x > v.dg_xmax) continue;
    if (x < v.dg_xmin) break;
    out.push_back(vers_pixel(v, x, 0).x);
  }
}

}  // namespace

bool prepare_dessin(Model& m, VueDiagramme& v, bool interdites_visibles, DessinDiagramme& out) {
  out.donnees = false;
  // Clearing precedes the early return, so a model without a range cannot leave layers from the
  // previous redraw.
  out.graduations.clear();
  out.interdites.clear();
  out.permises.clear();
  out.profil.clear();
  out.pics.clear();
  out.paires.clear();
  out.legende_calculees.clear();
  out.legende_profil.clear();
  out.legende_pics.clear();
  if (!calcule_vue(v, m)) return false;
  out.donnees = true;

  out.axe_debut = point_trace(v, v.dg_xmin, 0);
  out.axe_fin = point_trace(v, v.dg_xmax, 0);
  graduations(v, out.graduations);
  out.y_axe = vers_pixel(v, 0, 0).y;

  // Must run before the lines below: it works on the model's forbidden-line data and the interdite
  // flags that both reflection layers depend on.
  marque_raies_interdites(m);

  out.legende_calculees = m.fichier_maille.empty() ? std::string("Calculated reflections ")
                                                   : "Calculated reflections: " + file_name_of(m.fichier_maille);

  if (interdites_visibles && m.nb_raies_interdites > 0)
    colonnes(v, m.raies_interdites, m.nb_raies_interdites, [](const raie_calc&) { return true; }, out.interdites);
  colonnes(v, m.raies_calc, m.nb_raies_calc, [](const raie_calc& r) { return r.interdite != 1; }, out.permises);

  if (!m.fichier_profil.empty()) {
    out.legende_profil = "Observed profile: " + file_name_of(m.fichier_profil);
    points_profil(v, m, out.profil);
  }

  if (m.nb_pics > 0) {
    out.legende_pics = "Measured reflections: " + file_name_of(m.fichier_pics);
    for (int i = 1; i <= m.nb_pics; ++i) {
      const reel x = angle_affiche(v, m.pic_2theta[i]);
      // The first point sits on the axis; the other two go through point_trace, which stops a tall
      // peak at row 1.
      out.pics.push_back({vers_pixel(v, x, 0), point_trace(v, x, 0), point_trace(v, x, m.pic_aire[i])});
    }
  }

  for (int i = 1; i <= m.nb_indexees; ++i)
    out.paires.push_back({i, vers_pixel(v, angle_affiche(v, m.ind_obs[i]), 0),
                          vers_pixel(v, angle_affiche(v, m.ind_calc[i]), 0), i == m.ligne_affinement_choisie});
  return true;
}
