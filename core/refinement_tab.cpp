/*
 * Runs one cell refinement from the choices made in the tab and turns its outcome into display
 * texts. lance_affinement checks the request, writes the engine's input file, calls the engine
 * and, on success, stores the results in the Model together with a snapshot of the starting cell,
 * wavelength and pairs. affinement_valide compares that snapshot with the current model and gates
 * the after-refinement table, its rms and remplace_parametres. Model arrays are read from index 1,
 * whereas the std::array flags and texts start at 0, hence the index offsets in the loops.
 * Corrections and differences are computed in 2θ; angle_montre is applied only when a text is
 * built.
 */
#include "core/files.h"
#include "core/refinement_tab.h"

#include <algorithm>
#include <cmath>

#include "core/diagram_view.h"
#include "core/errors.h"
#include "core/refinement.h"
#include "core/text.h"
#include "core/text_helpers.h"

namespace {

constexpr reel kTheta2DegToThetaRadZero = 0.0087266462619642;  // observed 2θ (°) -> θ (rad) of the zero model


// Reads the zero model stored with the kept run, not the tab's present mode_decalage, so changing
// the mode afterwards does not alter how that run's angles are corrected.
bool deplacement_affi(const Model& m) { return m.drapeau_zero_affi == 2; }

// Corrected observed 2θ of pair i of the kept run.
reel obs_corrige_affi(const Model& m, int32_t i) {
  const reel obs = m.obs_affi[i];
  return obs - correction_zero(obs, m.parametres_affi[1], deplacement_affi(m));
}

std::string texte_ecart(const std::vector<reel>& d, int32_t p) {
  const auto e = ecart_quadratique(d, p);
  return e ? format_real(*e, 8, 5) : std::string();
}

}  // namespace

reel correction_zero(reel theta2, reel zero, bool deplacement) {
  return deplacement ? std::cos(theta2 * kTheta2DegToThetaRadZero) * zero : zero;
}

ResultatLancement lance_affinement(Model& m, Ports& io, const DemandeAffinement& d) {
  const int32_t n = m.nb_indexees;
  if (n <= 0) {
    message_erreur(io, "No selected reflections!");
    return ResultatLancement::refusee;
  }
  // The engine's arrays hold kMaxReflexionsAffinement entries; this bound must come before the
  // copy loops that fill them.
  if (n > kMaxReflexionsAffinement) throw_range_error();
  double lambda = 0, zero = 0;
  if (val_real(d.texte_lambda, lambda) != 0) {
    message_erreur(io, "Error on Lambda!");
    return ResultatLancement::refusee;
  }
  if (val_real(d.texte_zero, zero) != 0) {
    message_erreur(io, "Error on Angular Shift!");
    return ResultatLancement::refusee;
  }
  // Parameter order of the tab: zero, wavelength, a, b, c, alpha, beta, gamma.
  std::array<bool, 8> drapeaux{d.zero, d.lambda, d.maille[0], d.maille[1], d.maille[2],
                               d.maille[3], d.maille[4], d.maille[5]};
  int32_t p = 0;
  for (bool f : drapeaux) p += f ? 1 : 0;
  // At least one pair more than the refined parameters is required, so that n − p stays positive
  // as the divisor of the rms: with 4 boxes ticked, 4 pairs are refused and 5 accepted.
  if (n < p + 1) {
    message_erreur(io, "Nb of selected reflections too low");
    return ResultatLancement::refusee;
  }

  EntreeAffinement e;
  e.nom_pics = file_name_of(m.fichier_pics);
  e.systeme = m.systeme;
  for (int i = 1; i <= 6; ++i) {
    e.maille[i] = m.maille[i];
    // Zero and wavelength occupy slots 0 and 1, so cell parameter i, counted from 1, has its flag
    // at i + 1: a is at 2, gamma at 7.
    e.drapeaux_maille[i] = drapeaux[i + 1] ? 1 : 0;
  }
  e.zero = zero;
  // An unticked zero is still sent with its typed value but held fixed. When ticked, mode 1
  // selects the constant shift and any other mode the displacement.
  e.drapeau_zero = !d.zero ? 0 : (m.mode_decalage == 1 ? 1 : 2);
  e.lambda = lambda;
  e.drapeau_lambda = d.lambda ? 1 : 0;
  e.nb_reflexions = n;
  for (int32_t i = 1; i <= n; ++i) {
    e.h[i] = m.ind_h[i];
    e.k[i] = m.ind_k[i];
    e.l[i] = m.ind_l[i];
    e.theta2_obs[i] = m.ind_obs[i];
  }
  ecrit_entree_affinement(work_path(m, "morvix.inp"), e);
  // Recorded before the engine runs, so the report can be located even after a run that fails.
  m.dossier_rapport_affinement = m.repertoire_courant;
  ResultatAffinement r;
  double v0 = 0, v1 = 0, sv = 0;
  int32_t err = 0;
  affinement(m, io, v0, v1, sv, err, &r);
  // Leaving here keeps the results of an earlier successful run, since the copies below have not
  // started.
  if (err != 0 || !r.valeurs_finales) return ResultatLancement::echouee;

  for (int q = 1; q <= 8; ++q) {
    m.parametres_affi[q] = r.valeurs[q];
    m.sigmas_affi[q] = r.ecarts[q];
    m.drapeaux_affi[q] = drapeaux[q - 1] ? 1 : 0;
  }
  m.nb_drapeaux = p;
  m.volumes_affi[1] = r.volume_depart;
  m.volumes_affi[2] = r.volume;
  m.volumes_affi[3] = r.sigma_volume;
  // Clearing the whole arrays removes the tail left by an earlier run with more pairs.
  m.h_affi.fill(0);
  m.k_affi.fill(0);
  m.l_affi.fill(0);
  m.angle_affi.fill(0);
  m.obs_affi.fill(0);
  for (int32_t i = 1; i <= n; ++i) {
    m.h_affi[i] = m.ind_h[i];
    m.k_affi[i] = m.ind_k[i];
    m.l_affi[i] = m.ind_l[i];
    m.obs_affi[i] = m.ind_obs[i];
    // Stored as θ, unlike the observed angles beside it; readers multiply by 2 to get back to 2θ.
    m.angle_affi[i] = r.theta2_calc[i] / 2;
  }
  // The typed wavelength is stored here, not the refined one, which waits in parametres_affi[2]
  // until remplace_parametres. lambda_affi_depart takes the same value, so the run is valid as
  // soon as it ends.
  m.lambda = lambda;
  m.affinement_fait = true;
  for (int i = 1; i <= 6; ++i) m.maille_affinee[i] = r.valeurs[i + 2];
  m.zero_applique = r.valeurs[1];
  m.affinement_retenu = true;
  m.maille_affi_depart = m.maille;
  m.lambda_affi_depart = lambda;
  m.nb_paires_affi = n;
  m.drapeau_zero_affi = e.drapeau_zero;
  // Must follow the writes of parametres_affi, obs_affi and drapeau_zero_affi, all of which
  // obs_corrige_affi reads.
  for (int32_t i = 1; i <= n; ++i) m.ind_obs_corr[i] = static_cast<single>(obs_corrige_affi(m, i));
  return ResultatLancement::reussie;
}

// Comparisons are exact and pair by pair in order, so reordering the same reflections also
// invalidates the run. ind_calc and the peak list are not compared.
bool affinement_valide(const Model& m) {
  if (!m.affinement_retenu || m.nb_indexees != m.nb_paires_affi || m.lambda != m.lambda_affi_depart ||
      !(m.maille == m.maille_affi_depart))
    return false;
  for (int32_t i = 1; i <= m.nb_paires_affi; ++i)
    if (m.ind_h[i] != m.h_affi[i] || m.ind_k[i] != m.k_affi[i] || m.ind_l[i] != m.l_affi[i] ||
        m.ind_obs[i] != m.obs_affi[i])
      return false;
  return true;
}

// Clears only the flag; the stored numbers, nb_drapeaux and affinement_fait keep their values.
void oublie_affinement(Model& m) { m.affinement_retenu = false; }

bool remplace_parametres(Model& m) {
  if (m.nb_indexees <= 0 || !affinement_valide(m)) return false;
  const reel zero = m.parametres_affi[1];
  const bool deplacement = deplacement_affi(m);
  m.lambda = m.parametres_affi[2];
  m.maille = m.maille_affinee;
  // The displacement term is evaluated at each peak's angle before the subtraction. Doing this
  // twice would shift the peaks twice; emptying the pairs below makes a second call return false.
  for (int32_t i = 1; i <= m.nb_pics; ++i) m.pic_2theta[i] -= correction_zero(m.pic_2theta[i], zero, deplacement);
  m.zero_applique = 0;
  m.nb_indexees = 0;
  oublie_affinement(m);
  return true;
}

void restaure_parametres(Model& m) {
  m.maille = m.maille_depart;
  m.zero_applique = 0;
  m.nb_indexees = 0;
  // Reloading the angles as read undoes the correction that remplace_parametres subtracted from
  // the peaks.
  for (int32_t i = 1; i <= m.nb_pics; ++i) m.pic_2theta[i] = m.pic_2theta_lu[i];
  oublie_affinement(m);
}

void recale_paires_sur_raies(Model& m) {
  for (int32_t i = 1; i <= m.nb_indexees; ++i) {
    for (int32_t j = 1; j <= m.nb_raies_calc; ++j) {
      const raie_calc& r = m.raies_calc[j];
      if (r.h == m.ind_h[i] && r.k == m.ind_k[i] && r.l == m.ind_l[i]) {
        m.ind_calc[i] = static_cast<single>(r.theta2);
        break;
      }
    }
  }
  // Needed explicitly, because affinement_valide does not look at ind_calc and would not notice
  // the change made here.
  oublie_affinement(m);
}

std::optional<reel> ecart_quadratique(const std::vector<reel>& ecarts, int32_t nb_parametres) {
  // The size is cast to a signed type before subtracting, so fewer deviations than parameters
  // gives a negative count instead of wrapping. Deviations 0.01, −0.02, 0.02 with one parameter
  // give √(0.0009 / 2) = 0.0212.
  const auto libres = static_cast<int32_t>(ecarts.size()) - nb_parametres;
  if (libres <= 0) return std::nullopt;
  reel s = 0;
  for (reel d : ecarts) s += d * d;
  return std::sqrt(s / libres);
}

TextesInitiaux textes_initiaux(const Model& m) {
  TextesInitiaux t;
  for (int i = 1; i <= 3; ++i) t.maille[i - 1] = format_real(m.maille[i], 9, 4);
  for (int i = 4; i <= 6; ++i) t.maille[i - 1] = format_real(m.maille[i], 8, 3);
  t.zero = format_real(m.zero_applique, 8, 6);
  t.lambda = format_real(m.lambda, 8, 5);
  return t;
}

TextesResultats textes_resultats(const Model& m, bool theta) {
  TextesResultats t;
  t.zero = format_real(angle_montre(m.parametres_affi[1], theta), 8, 6);
  t.sigma_zero = format_real(m.sigmas_affi[1], 8, 6);
  t.lambda = format_real(m.parametres_affi[2], 8, 5);
  t.sigma_lambda = format_real(m.sigmas_affi[2], 8, 4);
  for (int i = 1; i <= 6; ++i) {
    const bool longueur = i <= 3;
    t.maille[i - 1] = format_real(m.parametres_affi[i + 2], longueur ? 9 : 8, longueur ? 4 : 3);
    t.sigmas[i - 1] = format_real(m.sigmas_affi[i + 2], 8, longueur ? 4 : 3);
  }
  t.volume_depart = format_real(m.volumes_affi[1], 12, 2);
  t.volume = format_real(m.volumes_affi[2], 12, 2);
  t.sigma_volume = format_real(m.volumes_affi[3], 12, 4);
  return t;
}

std::array<std::string, 6> entete_grille_avant(bool theta) {
  if (theta) return {"Nb.", "h   k   l", "T Obs", "TObs-shift", "T Calc", "Diff."};
  return {"Nb.", "h   k   l", "2T Obs", "2TObs-shift", "2T Calc", "Diff."};
}

std::vector<std::array<std::string, 6>> lignes_grille_avant(Model& m, bool theta) {
  std::vector<std::array<std::string, 6>> rows;
  for (int32_t i = 1; i <= m.nb_indexees; ++i) {
    // Zero serves as the "not yet corrected" mark. The value is written back, which is why this
    // function takes a non-const model.
    if (m.ind_obs_corr[i] == 0) m.ind_obs_corr[i] = m.ind_obs[i];
    const reel obs = m.ind_obs[i], corr = m.ind_obs_corr[i], calc = m.ind_calc[i];
    rows.push_back({format_int(i, 2), format_int(m.ind_h[i], 3) + format_int(m.ind_k[i], 3) + format_int(m.ind_l[i], 3),
                    format_real(angle_montre(obs, theta), 8, 3), format_real(angle_montre(corr, theta), 8, 3),
                    format_real(angle_montre(calc, theta), 8, 3), format_real(angle_montre(corr - calc, theta), 8, 4)});
  }
  return rows;
}

// One row beyond the pairs leaves room for the headers: up to 99 pairs give 100 rows, 100 pairs
// give 101.
int32_t nb_lignes_grille_avant(const Model& m) { return std::max<int32_t>(100, m.nb_indexees + 1); }

// Takes the raw observed angles, whereas the table's last column uses the corrected ones. The
// parameter count is the one lance_affinement stored at its last success.
std::string texte_ecart_initial(const Model& m, bool theta) {
  if (m.nb_indexees <= 0) return std::string();
  std::vector<reel> d;
  for (int32_t i = 1; i <= m.nb_indexees; ++i)
    d.push_back(angle_montre(static_cast<reel>(m.ind_obs[i]) - static_cast<reel>(m.ind_calc[i]), theta));
  return texte_ecart(d, m.nb_drapeaux);
}

std::array<std::string, 5> entete_grille_apres(bool theta) {
  if (theta) return {"No.", "h k l", "TObs-shift", "TCalc", "Dif."};
  return {"No.", "h k l", "2TObs-shift", "2TCalc", "Dif."};
}

std::vector<std::array<std::string, 5>> lignes_grille_apres(const Model& m, bool theta) {
  std::vector<std::array<std::string, 5>> rows;
  if (!affinement_valide(m)) return rows;
  for (int32_t i = 1; i <= m.nb_paires_affi; ++i) {
    const reel corr = obs_corrige_affi(m, i), calc = 2 * m.angle_affi[i];
    rows.push_back({format_int(i),
                    format_int(round_half_even(m.h_affi[i]), 2) + format_int(round_half_even(m.k_affi[i]), 2) +
                        format_int(round_half_even(m.l_affi[i]), 2),
                    format_real(angle_montre(corr, theta), 8, 3), format_real(angle_montre(calc, theta), 8, 3),
                    format_real(angle_montre(corr - calc, theta), 8, 4)});
  }
  return rows;
}

int32_t nb_lignes_grille_apres(const Model& m) {
  const int32_t n = affinement_valide(m) ? m.nb_paires_affi : 0;
  // Without a valid run n is 0 and the minimum of 25 applies; 24 pairs still fit in it, 25 need 26
  // rows.
  return n + 1 >= 25 ? n + 1 : 25;
}

// Each deviation goes through angle_montre before squaring, so the rms is in the same angle units
// as the table.
std::string texte_ecart_final(const Model& m, bool theta) {
  if (!affinement_valide(m) || !m.affinement_fait) return std::string();
  std::vector<reel> d;
  for (int32_t i = 1; i <= m.nb_paires_affi; ++i)
    d.push_back(angle_montre(obs_corrige_affi(m, i) - 2 * m.angle_affi[i], theta));
  return texte_ecart(d, m.nb_drapeaux);
}

// Only the parameters left free by the lattice symmetry are set: cubic has a = b = c, tetragonal
// and hexagonal have b = a, rhombohedral has equal edges and equal angles, and monoclinic frees
// beta alone among the angles. An unknown name yields all false.
std::array<bool, 6> drapeaux_maille_systeme(const std::string& systeme) {
  //                                   a      b      c      alpha  beta   gamma
  if (systeme == "CUBI") return {true, false, false, false, false, false};
  if (systeme == "TETR" || systeme == "QUAD" || systeme == "HEXA") return {true, false, true, false, false, false};
  if (systeme == "ORTH") return {true, true, true, false, false, false};
  if (systeme == "RHOM") return {true, false, false, true, false, false};
  if (systeme == "MONO") return {true, true, true, false, true, false};
  if (systeme == "TRIC") return {true, true, true, true, true, true};
  return {};
}
