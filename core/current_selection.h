#pragma once
// A copy of the current cell and of everything that computing the reflections
// of another cell overwrites (system, group, lattice letter, the group's
// conditions, the reflection list and the list counts), to put back later.
#include <vector>

#include "core/model.h"

class SelectionCourante {
 public:
  explicit SelectionCourante(const Model& m);
  // Without avec_maille, the cells and their matrices stay as they are now.
  void restaure(Model& m, bool avec_maille = true) const;

 private:
  Cell maille_, maille_depart_, maille_reciproque_;
  Matrix3 tenseur_metrique_, matrice_b_, matrice_bg_;
  chaine systeme_, groupe_;
  chaine_n<1> reseau_;
  Table<chaine_n<40>, kMaxCondTexte> cond_texte_;
  int32_t nb_cond_;
  Table<int32_t, kMaxCondLignes> nb_dom_;
  Matrix<int32_t, kMaxCondLignes, kMaxDomaines> cond_dom_;
  Table<int32_t, kMaxCondLignes> cond_type_;
  std::vector<raie_calc> raies_;
  int16_t nb_raies_calc_, nb_raies_interdites_;
  int32_t nb_raies_diagramme_;
};
