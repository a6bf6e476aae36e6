/*
 * Keeps a copy of the current cell, group and reflection list, so that work on another cell can
 * overwrite them in the model and restaure can put them back. restaure leaves the copy unchanged,
 * so it can be applied more than once.
 */
#include "core/current_selection.h"

SelectionCourante::SelectionCourante(const Model& m)
    : maille_(m.maille),
      maille_depart_(m.maille_depart),
      maille_reciproque_(m.maille_reciproque),
      tenseur_metrique_(m.tenseur_metrique),
      matrice_b_(m.matrice_b),
      matrice_bg_(m.matrice_bg),
      systeme_(m.systeme),
      groupe_(m.groupe_espace),
      reseau_(m.reseau),
      cond_texte_(m.cond_texte),
      nb_cond_(m.nb_cond),
      nb_dom_(m.nb_dom),
      cond_dom_(m.cond_dom),
      cond_type_(m.cond_type),
      nb_raies_calc_(m.nb_raies_calc),
      nb_raies_interdites_(m.nb_raies_interdites),
      nb_raies_diagramme_(m.nb_raies_diagramme) {
  for (int i = 1; i <= m.nb_raies_calc; ++i) raies_.push_back(m.raies_calc[i]);
}

void SelectionCourante::restaure(Model& m, bool avec_maille) const {
  if (avec_maille) {
    m.maille = maille_;
    m.maille_depart = maille_depart_;
    m.maille_reciproque = maille_reciproque_;
    m.tenseur_metrique = tenseur_metrique_;
    m.matrice_b = matrice_b_;
    m.matrice_bg = matrice_bg_;
  }
  m.systeme = systeme_;
  m.groupe_espace = groupe_;
  m.reseau = reseau_;
  m.cond_texte = cond_texte_;
  m.nb_cond = nb_cond_;
  m.nb_dom = nb_dom_;
  m.cond_dom = cond_dom_;
  m.cond_type = cond_type_;
  // raies_ counts from 0, raies_calc from 1. Entries above the saved count are not rewritten; the
  // restored nb_raies_calc leaves them out.
  for (std::size_t i = 0; i < raies_.size(); ++i) m.raies_calc[static_cast<int>(i) + 1] = raies_[i];
  m.nb_raies_calc = nb_raies_calc_;
  m.nb_raies_interdites = nb_raies_interdites_;
  m.nb_raies_diagramme = nb_raies_diagramme_;
}
