/*
 * Builds and edits the list of pairs joining an observed peak to a calculated line. Pairs come
 * from an automatic selection over the peaks, from clicks on the diagram, or from a click in the
 * measured table followed by one in the calculated table. They live in parallel ind_ tables of the
 * model, counted by nb_indexees, and the operations that add pairs finish by sorting them on the
 * observed angle. Removing or retyping a pair keeps that order without a new sort.
 */
#include "core/pairing.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/exchange_sort.h"
#include "core/forbidden_lines.h"
#include "core/text.h"
#include "core/text_helpers.h"

namespace {

// Throws instead of wrapping: an index of 40000 would otherwise be stored as -25536.
int16_t indice_16(int32_t v) {
  if (v < INT16_MIN || v > INT16_MAX) throw_range_error();
  return static_cast<int16_t>(v);
}

// Appends a pair; the capacity is checked before the count moves.
void ajoute(Model& m, const raie_calc& r, reel obs) {
  // The count moves last, so an index that throws leaves the list as long as it was, with only the
  // unused slot written.
  const int32_t n = m.nb_indexees + 1;
  if (n > kMaxIndexees) throw_range_error();
  m.ind_h[n] = indice_16(r.h);
  m.ind_k[n] = indice_16(r.k);
  m.ind_l[n] = indice_16(r.l);
  m.ind_obs[n] = static_cast<single>(obs);
  m.ind_calc[n] = static_cast<single>(r.theta2);
  m.ind_obs_corr[n] = 0;
  m.nb_indexees = n;
}

// The six columns describe one pair and must move together; a column added to the pairs has to be
// exchanged here too.
void echange_paires(Model& m, int32_t i, int32_t j) {
  std::swap(m.ind_h[i], m.ind_h[j]);
  std::swap(m.ind_k[i], m.ind_k[j]);
  std::swap(m.ind_l[i], m.ind_l[j]);
  std::swap(m.ind_obs[i], m.ind_obs[j]);
  std::swap(m.ind_calc[i], m.ind_calc[j]);
  std::swap(m.ind_obs_corr[i], m.ind_obs_corr[j]);
}

// Only the indices are compared, so two lines at the same angle with different indices count as
// different.
bool deja_appariee(const Model& m, const raie_calc& r) {
  for (int32_t i = 1; i <= m.nb_indexees; ++i)
    if (m.ind_h[i] == r.h && m.ind_k[i] == r.k && m.ind_l[i] == r.l) return true;
  return false;
}

// Only the horizontal distance counts, and a distance equal to the radius is already outside.
bool sous_clic(const VueDiagramme& v, reel theta2, int32_t px) {
  return std::abs(px - vers_pixel(v, angle_affiche(v, theta2), 0).x) < kRayonClic;
}

// Nearest peak to an angle: lower peak number on equal distances; 0 when none is nearer than 1000.
int32_t pic_le_plus_proche(const Model& m, reel angle, reel& best) {
  best = kDistanceDepart;
  int32_t found = 0;
  for (int32_t i = 1; i <= m.nb_pics; ++i) {
    const reel d = std::fabs(m.pic_2theta[i] - angle);
    if (d < best) best = d, found = i;
  }
  return found;
}

// Nearest calculated line to an angle among those `keep` takes, by the plain scan.
template <typename Keep>
int32_t raie_la_plus_proche(const Model& m, reel angle, Keep keep, reel& best) {
  // When nothing is found, best keeps the starting distance and the result is 0. The strict
  // comparison below leaves equal distances to the lower line number.
  best = kDistanceDepart;
  int32_t found = 0;
  for (int32_t j = 1; j <= m.nb_raies_calc; ++j) {
    const raie_calc& r = m.raies_calc[j];
    if (!keep(r)) continue;
    const reel d = std::fabs(angle - r.theta2);
    if (d < best) best = d, found = j;
  }
  return found;
}

bool permise(const raie_calc& r) { return r.interdite != 1; }

// The same answer as the plain scan over allowed lines, on a list in rising 2θ.
int32_t permise_la_plus_proche_triee(const Model& m, reel p, reel& best) {
  const int32_t n = m.nb_raies_calc;
  int32_t lo = 1, hi = n + 1;  // first line above p
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (m.raies_calc[mid].theta2 <= p) lo = mid + 1;
    else hi = mid;
  }
  // Forbidden lines are stepped over on both sides; reaching 0 or n + 1 means that side has no
  // allowed line.
  int32_t below = lo - 1, above = lo;
  while (below >= 1 && !permise(m.raies_calc[below])) --below;
  while (above <= n && !permise(m.raies_calc[above])) ++above;
  const reel db = below >= 1 ? std::fabs(p - m.raies_calc[below].theta2) : kDistanceDepart;
  const reel da = above <= n ? std::fabs(p - m.raies_calc[above].theta2) : kDistanceDepart;
  best = kDistanceDepart;
  // A tie between the two sides goes to the lower one, which has the lower number: with lines at
  // 19.5 and 20.5 and p = 20 the first wins, as in the plain scan.
  if (db < best && db <= da) {
    best = db;
    // Distances fall towards p: equal ones just below share the lowest number.
    for (int32_t j = below - 1; j >= 1; --j) {
      const raie_calc& r = m.raies_calc[j];
      if (!permise(r)) continue;
      if (std::fabs(p - r.theta2) != db) break;
      below = j;
    }
    return below;
  }
  // No walk is needed on this side, since the first allowed line above p already has the lowest
  // number at its distance.
  if (da < best) {
    best = da;
    return above;
  }
  return 0;
}

// The test is written as a negated <= so that an angle that is not a number also sends the caller
// to the plain scan. Lists of zero or one line count as ordered.
bool en_ordre_croissant(const Model& m) {
  for (int32_t j = 2; j <= m.nb_raies_calc; ++j)
    if (!(m.raies_calc[j - 1].theta2 <= m.raies_calc[j].theta2)) return false;
  return true;
}

}  // namespace

// The tolerance is held in 2θ, so "0.075" entered as θ becomes 0.15. Text that does not convert
// gives no value.
std::optional<reel> valeur_tolerance(const std::string& texte, bool theta) {
  double v = 0;
  if (val_real(trim(texte), v) != 0) return std::nullopt;
  return theta ? v * 2 : v;
}

// The θ form has one more decimal because of the halving: 0.001 in 2θ is 0.0005 in θ.
std::string texte_tolerance(reel tolerance, bool theta) {
  return theta ? format_real(tolerance / 2, 6, 4) : format_real(tolerance, 6, 3);
}

bool lit_tolerance_selection(Model& m, Ports& io, const std::string& texte, bool theta) {
  const std::optional<reel> t = valeur_tolerance(texte, theta);
  if (!t) {
    message_erreur(io, kToleranceError);
    return false;
  }
  // Reached only with a readable number; after an error the former tolerance stays in force.
  m.tolerance_angulaire = *t;
  return true;
}

void selectionne_raies(Model& m) {
  // The marks must be renewed before the search, because permise reads them to leave out forbidden
  // lines.
  marque_raies_interdites(m);
  // Earlier pairs are dropped here, those added by hand included.
  m.nb_indexees = 0;
  m.nb_indexees_i20 = 0;
  const reel t = m.tolerance_angulaire;
  // Tested once for the whole run, since the peaks below do not change the lines; a sorted list
  // then allows a binary search for each peak.
  const bool triee = en_ordre_croissant(m);
  for (int32_t i = 1; i <= m.nb_pics; ++i) {
    const reel p = m.pic_2theta[i];
    if (!(m.theta2_min <= p && p <= m.theta2_max)) continue;
    reel best = kDistanceDepart;
    const int32_t j = triee ? permise_la_plus_proche_triee(m, p, best) : raie_la_plus_proche(m, p, permise, best);
    // A distance equal to the tolerance is accepted. Nothing here asks whether the line is already
    // paired, so two close peaks can share one line.
    if (j == 0 || !(best <= t)) continue;
    ajoute(m, m.raies_calc[j], p);
    // This counts pairs whose peak number is 20 or less, not the first twenty pairs.
    if (i <= 20) ++m.nb_indexees_i20;
    m.ligne_pic_choisie = i;
  }
  trie_selection(m);
}

void trie_selection(Model& m) {
  bool in_order = true;
  // A list already in order is left alone, which makes it cheap to call this after a click that
  // added nothing.
  for (int32_t i = 2; i <= m.nb_indexees && in_order; ++i) in_order = !(m.ind_obs[i - 1] > m.ind_obs[i]);
  if (in_order) return;
  std::vector<single> keys(static_cast<std::size_t>(std::max(m.nb_indexees, 0)));
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = m.ind_obs[static_cast<int32_t>(i) + 1];
  tri_echange(keys, Ordre::Croissant, [&](std::size_t i, std::size_t j) {
    echange_paires(m, static_cast<int32_t>(i) + 1, static_cast<int32_t>(j) + 1);
  });
}

bool ajoute_paire(Model& m, Ports& io, const raie_calc& raie, reel obs) {
  // A full table is reported to the user here, before ajoute would throw for the same reason.
  if (m.nb_indexees >= kMaxIndexees) {
    message_erreur(io, kTooManyPairs);
    return false;
  }
  ajoute(m, raie, obs);
  return true;
}

void supprime_paire(Model& m, int32_t i) {
  if (i < 1 || i > m.nb_indexees) throw_range_error();
  // The pair is carried to the end by exchanges, which keeps the others in order: removing 2 of 4
  // exchanges 2 with 3, then 3 with 4. The last slot then leaves the list.
  for (int32_t j = i; j < m.nb_indexees; ++j) echange_paires(m, j, j + 1);
  m.ind_obs_corr[m.nb_indexees] = 0;
  --m.nb_indexees;
}

void efface_paires(Model& m) {
  // The corrections are cleared while the count still tells how many slots were in use.
  for (int32_t i = 1; i <= m.nb_indexees; ++i) m.ind_obs_corr[i] = 0;
  m.nb_indexees = 0;
}

bool retire_paire_clic(Model& m, const VueDiagramme& v, int32_t px) {
  if (v.dg_xscale == 0 || m.nb_pics <= 0 || m.nb_raies_calc <= 0) return false;
  // The first pair within reach in list order is removed, even if a later one lies closer to the
  // click.
  for (int32_t i = 1; i <= m.nb_indexees; ++i)
    if (sous_clic(v, m.ind_obs[i], px)) {
      supprime_paire(m, i);
      return true;
    }
  return false;
}

// Pixels grow downwards, so a click with py above the axis value falls among the calculated lines
// and a smaller py among the peaks. At most one pair is added per click: candidates under the
// cursor are tried in turn until one has a partner within tolerance and is not yet paired.
ResultatClic apparie_clic(Model& m, Ports& io, const VueDiagramme& v, int32_t px, int32_t py) {
  ResultatClic res;
  if (v.dg_xscale == 0 || m.nb_pics <= 0 || m.nb_raies_calc <= 0) return res;
  const reel t = m.tolerance_angulaire;
  const int32_t axe = ligne_axe(v);
  if (py > axe) {
    res.zone = ZoneClic::Raies;
    // Remembers the nearest peak of the last line tried, so the highlighted peak moves even when
    // no pair could be made. A full table returns early and skips this.
    int32_t dernier_pic = 0;
    for (int32_t j = 1; j <= m.nb_raies_calc; ++j) {
      const raie_calc& r = m.raies_calc[j];
      if (!sous_clic(v, r.theta2, px)) continue;
      reel best = 0;
      const int32_t i = pic_le_plus_proche(m, r.theta2, best);
      dernier_pic = i;
      if (i == 0 || best > t || deja_appariee(m, r)) continue;
      if (!ajoute_paire(m, io, r, m.pic_2theta[i])) return res;
      m.ligne_calc_choisie = j;
      res.ajoutee = true;
      break;
    }
    if (dernier_pic != 0) m.ligne_pic_choisie = dernier_pic;
  } else if (py < axe) {
    res.zone = ZoneClic::Pics;
    int32_t derniere_raie = 0;
    for (int32_t i = 1; i <= m.nb_pics; ++i) {
      const reel p = m.pic_2theta[i];
      if (!sous_clic(v, p, px)) continue;
      reel best = 0;
      // Forbidden lines are accepted here, unlike in the automatic selection, so a click can pair
      // a peak with one.
      const int32_t j = raie_la_plus_proche(m, p, [](const raie_calc&) { return true; }, best);
      derniere_raie = j;
      if (j == 0 || best > t || deja_appariee(m, m.raies_calc[j])) continue;
      if (!ajoute_paire(m, io, m.raies_calc[j], p)) return res;
      m.ligne_pic_choisie = i;
      res.ajoutee = true;
      break;
    }
    if (derniere_raie != 0) m.ligne_calc_choisie = derniere_raie;
  } else {
    res.zone = ZoneClic::Axe;
  }
  trie_selection(m);
  return res;
}

// First half of pairing through the tables: it stores the measured row and opens the wait that
// clic_raies_calculees closes. Another valid click before then replaces the waiting row.
ClicMesurees clic_raies_mesurees(Model& m, Ports& io, AppariementTables& t) {
  const int32_t row = t.ligne_grille4;
  if (row < 1 || row > m.nb_pics) return ClicMesurees::Rien;
  t.appariement_en_cours = true;
  t.ligne_mesuree_attente = row;
  const reel p = m.pic_2theta[row];
  for (int32_t i = 1; i <= m.nb_indexees; ++i)
    if (std::fabs(p - m.ind_obs[i]) < kEcartPicApparie) {
      io.beep();
      t.appariement_en_cours = false;
      return ClicMesurees::Doublon;
    }
  m.ligne_pic_choisie = row;
  return ClicMesurees::Attente;
}

// Second half of table pairing. The chosen line is taken whatever its distance from the peak,
// without the tolerance test of the diagram clicks. An invalid line row or a full table leaves the
// wait open, so another line can be clicked.
bool clic_raies_calculees(Model& m, Ports& io, AppariementTables& t) {
  if (!t.appariement_en_cours) return false;
  const int32_t row = t.ligne_grille5, peak = t.ligne_mesuree_attente;
  if (row < 1 || row > m.nb_raies_calc) return false;
  if (peak < 1 || peak > m.nb_pics) {  // the peak list changed under the wait
    t.appariement_en_cours = false;
    return false;
  }
  if (!ajoute_paire(m, io, m.raies_calc[row], m.pic_2theta[peak])) return false;
  m.ligne_calc_choisie = row;
  trie_selection(m);
  t.appariement_en_cours = false;
  return true;
}

Retypage modifie_indices(Model& m, Ports& io, int32_t r, const std::string& texte) {
  if (r < 1 || r > m.nb_indexees) return Retypage::Rien;
  int32_t h = 0, k = 0, l = 0;
  if (!lit_trois_entiers(trim(texte), h, k, l)) {
    message_erreur(io, kRetypedNotIndices);
    return Retypage::Refusee;
  }
  // Typing 0 0 0 is the way to delete the pair.
  if (h == 0 && k == 0 && l == 0) {
    supprime_paire(m, r);
    return Retypage::Retiree;
  }
  for (int32_t j = 1; j <= m.nb_raies_calc; ++j) {
    const raie_calc& x = m.raies_calc[j];
    if (x.h != h || x.k != k || x.l != l) continue;
    // Only the calculated angle and the indices change. The observed angle stays, so the list
    // remains sorted and the row number stays valid.
    m.ind_calc[r] = static_cast<single>(x.theta2);
    m.ind_h[r] = indice_16(h);
    m.ind_k[r] = indice_16(k);
    m.ind_l[r] = indice_16(l);
    return Retypage::Changee;
  }
  // No calculated line has these indices, and the pair is left as it was.
  io.beep();
  message_erreur(io, kRetypedNotFound);
  return Retypage::Refusee;
}
