#pragma once
// The refinement tab without its window: the launch of the engine from the
// selected pairs, the last successful run kept in the model, "Replace" and
// "Restore", and the texts of the result boxes, the two reflection tables and
// their rms boxes.
//
// The last run is kept from the moment it ends with final values (the
// parameters, esds and volumes at the engine's precision, the refined pairs
// and what the run started from). It is used only while the model still
// holds the cell, the wavelength and the pairs the run started from, and it
// is dropped by oublie_affinement: every routine that changes the pairs, the
// cell or the wavelength calls it (picking a candidate does; the window's
// efface_grille6, which every such change runs, is the place for the others).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/model.h"
#include "platform/ports.h"

// What the launch reads from the tab's boxes.
struct DemandeAffinement {
  std::string texte_lambda;       // Edit34, converted as typed
  std::string texte_zero;         // Edit29, converted as typed
  bool zero = false;              // CheckBox7
  bool lambda = false;            // CheckBox8
  std::array<bool, 6> maille{};   // CheckBox1..CheckBox6: a, b, c, alpha, beta, gamma
};

enum class ResultatLancement {
  refusee,  // a check failed; its message is shown; nothing changed
  echouee,  // the engine stopped (its warning shown); nothing changed
  reussie,  // the run is kept: parametres_affi..., maille_affinee, zero_applique, ind_obs_corr
};

// "lance_affinement": the checks in order ("No selected reflections!", more
// than 500 pairs: the range error before anything changes, "Error on
// Lambda!", "Error on Angular Shift!", "Nb of selected reflections too low"
// unless there are more pairs than refined parameters), then "morvix.inp" and
// the engine in the current directory. Only a run with final values changes
// the model: the typed wavelength becomes lambda, the tab's data and the kept
// run are written, zero_applique := the refined zero, and each pair's
// corrected angle is its observed angle less the zero with the model the
// engine was given (as a sample displacement only when the zero was refined
// in that mode). A floating-point failure of the engine throws, changing
// nothing either. The window shows the report buttons whatever the outcome and,
// after a success, fills both tables and the result boxes.
ResultatLancement lance_affinement(Model& m, Ports& io, const DemandeAffinement& demande);

// The kept run applies to the model as it is now.
bool affinement_valide(const Model& m);
void oublie_affinement(Model& m);

// The 2θ correction of an observed 2θ for a zero shift (2θ degrees): the zero
// itself, or cos θ times it for a sample displacement.
reel correction_zero(reel theta2, reel zero, bool deplacement);

// "remplace_parametres": with a valid kept run, the refined cell and
// wavelength become maille and lambda, every peak is corrected once for the
// refined zero (with the run's model), the pairs are emptied, zero_applique
// is 0 (the zero now lies in the peaks) and the run is forgotten. False, with
// nothing changed, without pairs or a valid run. After true the window writes
// the wavelength into edit7 and runs affiche_maille, affiche_initiales,
// verifie_calcul and the refresh sequence of the tab.
bool remplace_parametres(Model& m);
// "restaure_parametres": maille := maille_depart, zero_applique := 0, the
// peaks as read, no pairs, the run forgotten; the wavelength stays.
void restaure_parametres(Model& m);
// After a change of wavelength and the new calculated list: each pair takes
// the 2θ of the first calculated reflection with its h, k, l (a pair without
// one keeps its own); the run is forgotten.
void recale_paires_sur_raies(Model& m);

// √(Σd² / (n − p)) over the n deviations; nothing when n − p is 0 or less.
std::optional<reel> ecart_quadratique(const std::vector<reel>& ecarts, int32_t nb_parametres);

// Texts of the boxes, as shown. `theta` is the θ display (angles halved).
struct TextesInitiaux {
  std::array<std::string, 6> maille;  // Edit8..Edit13: 9:4, angles 8:3
  std::string zero;                   // Edit29: zero_applique 8:6, always 2θ
  std::string lambda;                 // Edit34: 8:5
};
TextesInitiaux textes_initiaux(const Model& m);

// After a successful run ("affiche_resultats", rms boxes apart).
struct TextesResultats {
  std::string zero, sigma_zero;                  // Edit32 8:6 (halved in θ), Edit33 8:6 (never halved)
  std::string lambda, sigma_lambda;              // Edit35 8:5, Edit36 8:4
  std::array<std::string, 6> maille, sigmas;     // Edit14..19 9:4 / 8:3, Edit20..25 8:4 / 8:3
  std::string volume_depart, volume, sigma_volume;  // Edit44 12:2, Edit45 12:2, Edit46 12:4
};
TextesResultats textes_resultats(const Model& m, bool theta);

// "Before refinement" (StringGrid8): headers, and one row per pair: number,
// h k l, observed, corrected observed, calculated, corrected minus
// calculated. A pair whose corrected angle is still 0 first takes its
// observed angle. The grid has nb_lignes_grille_avant rows.
std::array<std::string, 6> entete_grille_avant(bool theta);
std::vector<std::array<std::string, 6>> lignes_grille_avant(Model& m, bool theta);
int32_t nb_lignes_grille_avant(const Model& m);
// "edit40": √(Σ(obs − calc)² / (n − nb_drapeaux)) 8:5, "" without pairs or when n ≤ nb_drapeaux.
std::string texte_ecart_initial(const Model& m, bool theta);

// "After refinement" (StringGrid6) from the kept run: number, h k l,
// corrected observed, calculated, difference; no row without a valid run.
std::array<std::string, 5> entete_grille_apres(bool theta);
std::vector<std::array<std::string, 5>> lignes_grille_apres(const Model& m, bool theta);
int32_t nb_lignes_grille_apres(const Model& m);
// "edit41": √(S / (n − p)) of the kept run 8:5, "" without a valid run.
std::string texte_ecart_final(const Model& m, bool theta);

// The cell parameters a crystal system refines by default (the "To refine"
// boxes a..gamma enabled and ticked when a system is chosen); the others
// are unticked and disabled, the zero and wavelength boxes unticked and enabled.
std::array<bool, 6> drapeaux_maille_systeme(const std::string& systeme);
