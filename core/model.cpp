/*
 * Gives the shared model its starting values and resolves file names against its two directories.
 * Constructing a Model runs set_start_values, which also writes the orthorhombic setting matrices,
 * so those are ready before any other code uses the model.
 */
#include "core/model.h"

#include "core/files.h"

Model::Model() { set_start_values(*this); }

// This is no full reset when called on a model in use: fields not named here, such as the peak
// count, the profile points and the candidate lists, keep their contents.
void set_start_values(Model& m) {
  m.formule.clear();
  m.tol_param = 0.005;
  m.tol_angle = 0.1;
  m.tolerance_angulaire = 0.15;
  m.affinement_fait = false;
  m.zero_applique = 0;
  m.mode_decalage = 1;  // constant zero shift
  m.theta2_min = m.theta2_max = 0;
  m.lambda = 0;
  m.pics_lambda1 = m.pics_lambda2 = m.pics_ratio = 0;
  m.profil_lambda1 = m.profil_lambda2 = m.profil_ratio = 0;
  for (int i = 1; i <= 500; ++i) m.ind_obs_corr[i] = 0;
  m.ligne_pic_choisie = -1;
  m.ligne_calc_choisie = -1;
  m.ligne_affinement_choisie = -1;
  ecrit_matrices_setting(m);
}

void ecrit_matrices_setting(Model& m) {
  static constexpr int kRows[6][3][3] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},    // abc
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},    // cab
      {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},    // bca
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},   // a-cb
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},   // ba-c
      {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};  // -cba
  // The model's tables count from 1 and kRows from 0. In setting 2, "cab", the first row is 0 0 1:
  // the new a is the old c.
  for (int s = 1; s <= 6; ++s)
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) m.matrices_setting[s](i, j) = kRows[s - 1][i - 1][j - 1];
}

std::string work_path(const Model& m, const std::string& name) { return join_path(m.repertoire_courant, name); }

std::string start_path(const Model& m, const std::string& name) { return join_path(m.rep_travail, name); }
