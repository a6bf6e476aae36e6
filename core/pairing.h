#pragma once
// The pairs of observed peaks and calculated lines (nb_indexees, ind_h, ind_k,
// ind_l, ind_obs, ind_calc, with ind_obs_corr moving with its pair and 0 for a
// new one; the refinement keeps its own copy of the pairs it ran on, with
// angle_affi), kept in ascending ind_obs: the automatic pairing,
// the pairing by mouse on the diagram and from the two tables, the retyping of
// a pair's indices and the removals. The windows refill their tables and
// redraw after each call, in the order given with each routine.
#include <cstdint>
#include <optional>
#include <string>

#include "core/diagram_view.h"
#include "core/model.h"
#include "platform/ports.h"

inline constexpr reel kDistanceDepart = 1000.0;  // no line farther than this is ever the nearest
inline constexpr int32_t kRayonClic = 4;         // a line is under the click when |X - x| < 4 pixels
inline constexpr reel kEcartPicApparie = 0.01;   // a peak this close to a paired angle is already paired
inline constexpr const char* kTooManyPairs = "Too many reflections (> 1000)";
inline constexpr const char* kToleranceError = "Error (angular tolerance)";
inline constexpr const char* kRetypedNotFound = "Not possible: The reflection is out of range or is forbiden!";
inline constexpr const char* kRetypedNotIndices = "Type error!";

// A tolerance box's text as a 2θ tolerance: trimmed, converted, doubled in the
// θ display. Nothing when it is not a number.
std::optional<reel> valeur_tolerance(const std::string& texte, bool theta);
// The text a tolerance box shows: 6:3, or half the value with 4 decimals (6:4) in the θ display.
std::string texte_tolerance(reel tolerance, bool theta);
// The selection tab's box (Edit26) read before the automatic and the mouse
// pairing: tolerance_angulaire := its value, or "Error (angular tolerance)"
// and false with the tolerance and the pairs unchanged.
bool lit_tolerance_selection(Model& m, Ports& io, const std::string& texte, bool theta);

// Automatic pairing with tolerance_angulaire: flags raies_calc for the current
// group and setting, then pairs every peak of the current range with its
// nearest allowed line (lower line number on equal distances) when that lies
// within the tolerance; sets nb_indexees_i20 and ligne_pic_choisie, sorts.
// No message, and no allocation while the peaks are in order. The window: read Edit26 (lit_tolerance_selection),
// blank the pair table and the refinement grids, call this, then
// affiche_selection and dessine_diagramme. ("Automatic Selection" with no
// peaks shows "Error: No measured Bragg angle" instead.)
void selectionne_raies(Model& m);

// Exchange sort of the pairs by ascending ind_obs.
void trie_selection(Model& m);
// Appends a pair (not sorted); false after "Too many reflections (> 1000)"
// when the list is full.
bool ajoute_paire(Model& m, Ports& io, const raie_calc& raie, reel obs);
// Removes pair i (1..nb_indexees); the later pairs move up.
void supprime_paire(Model& m, int32_t i);
// Removes every pair ("Delete Selection", "Reset the selected reflections").
void efface_paires(Model& m);

// Right button on the diagram: removes the first pair whose observed line lies
// under the click. true when one was; the window then refills the pair table,
// clears the after-refinement grid and redraws.
bool retire_paire_clic(Model& m, const VueDiagramme& v, int32_t px);

enum class ZoneClic { Rien, Raies, Pics, Axe };
struct ResultatClic {
  ZoneClic zone = ZoneClic::Rien;  // Rien: no peaks, no lines or no view; nothing changed
  bool ajoutee = false;
};
// Left button on the diagram, with tolerance_angulaire read by the window
// first. Below the axis row (Raies): the first calculated line under the click
// (any flag) whose nearest peak lies within the tolerance and whose h k l are
// not yet paired is paired with that peak; ligne_calc_choisie := that line,
// ligne_pic_choisie := the nearest peak of the last line examined. Above it
// (Pics): the same from the peaks under the click with their nearest line;
// ligne_pic_choisie := that peak, ligne_calc_choisie := the nearest line of
// the last peak examined. On the axis row nothing is paired. The pairs are
// sorted in every case but Rien. The window then: Raies: efface_grille6,
// affiche_raies_calculees, affiche_raies_mesurees; Pics: affiche_raies_mesurees,
// affiche_raies_calculees, efface_grille6; then the pair table and a redraw.
ResultatClic apparie_clic(Model& m, Ports& io, const VueDiagramme& v, int32_t px, int32_t py);

// Pairing from the measured table then the calculated table (main window state).
struct AppariementTables {
  int32_t ligne_grille4 = 0;  // row last selected in the measured table
  int32_t ligne_grille5 = 0;  // row last selected in the calculated table
  int32_t ligne_mesuree_attente = 0;
  bool appariement_en_cours = false;  // cleared each time the main window becomes active
};
enum class ClicMesurees { Rien, Attente, Doublon };
// Click on the measured table at row ligne_grille4: Rien for a row without a
// peak; Doublon (beep, pairing cancelled) when a pair's ind_obs lies within
// 0.01 of that peak; else Attente with ligne_pic_choisie := the row (the
// window refills the measured table).
ClicMesurees clic_raies_mesurees(Model& m, Ports& io, AppariementTables& t);
// Click on the calculated table at row ligne_grille5 while a pairing waits:
// pairs the waiting peak with that line (any flag, no tolerance), sorts, ends
// the wait; ligne_calc_choisie := the row. false for a row without a line or
// when nothing waits (nothing changes), or after "Too many reflections (> 1000)".
// On true the window refills the calculated table, the pair table,
// grille_reflexions, and redraws.
bool clic_raies_calculees(Model& m, Ports& io, AppariementTables& t);

enum class Retypage { Rien, Retiree, Changee, Refusee };
// Column 1 of pair row r retyped: "" or 0 0 0 removes the pair (Retiree; the
// window refills the pair table and redraws); indices of a record of
// raies_calc (any flag) replace the pair's, with its 2θ as ind_calc (Changee;
// the window rewrites the row's columns 3 and 4, grille_reflexions, redraws);
// indices absent from the list: beep and the "Not possible" message; a text
// that is not three integers: "Type error!" (Refusee, the pair unchanged).
// Rien for a row without a pair.
Retypage modifie_indices(Model& m, Ports& io, int32_t r, const std::string& texte);
