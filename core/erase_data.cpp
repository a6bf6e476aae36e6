/*
 * Empties groups of model data by setting their counts to zero; the list entries themselves are
 * left in place. The count of pairs falls both with the peaks and with the calculated lines.
 */
#include "core/erase_data.h"

void efface_entete_pics(Model& m) {
  m.pics_lambda = m.pics_lambda1 = m.pics_lambda2 = 0;
  m.pics_anode = "";
}

void efface_entete_profil(Model& m) {
  m.profil_lambda = m.profil_lambda1 = m.profil_lambda2 = 0;
  m.profil_anode = "";
}

void efface_donnees_pics(Model& m) {
  m.nb_pics = 0;
  efface_entete_pics(m);
  m.pics_ratio = 0;
  m.fichier_pics.clear();
  m.nb_indexees = 0;
}

void efface_donnees_profil(Model& m) {
  m.nb_points_profil = 0;
  efface_entete_profil(m);
  m.profil_ratio = 0;
  m.fichier_profil.clear();
}

void efface_donnees_maille(Model& m) {
  m.nb_raies_calc = 0;
  m.nb_raies_interdites = 0;
  m.nb_raies_diagramme = 0;
  m.fichier_maille.clear();
  m.nb_indexees = 0;
}

// Not the same as calling the three group functions in turn: those also zero pics_ratio and
// profil_ratio, which keep their values here.
void efface_toutes_donnees(Model& m) {
  m.nb_pics = 0;
  m.nb_points_profil = 0;
  m.nb_raies_calc = 0;
  m.nb_raies_interdites = 0;
  m.nb_raies_diagramme = 0;
  m.nb_indexees = 0;
  m.lambda = 0;
  efface_entete_pics(m);
  efface_entete_profil(m);
  m.fichier_profil.clear();
  m.fichier_pics.clear();
  m.fichier_maille.clear();
  m.theta2_min = m.theta2_max = 0;
  m.theta2_min_initial = m.theta2_max_initial = 0;
}
