#include "core/startup.h"

#include "core/files.h"
#include "core/text_helpers.h"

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

Model model_at_start() {
  Model m;
  set_start_values(m);
  return m;
}

std::optional<std::string> missing_start_file(const std::string& dir) {
  for (const char* name : kRequiredStartFiles) {
    std::string n = name;
    bool table = n.size() > 4 && n.compare(n.size() - 4, 4, ".pos") == 0;
    bool found = table ? find_file_nocase(dir, n).has_value() : file_exists(join_path(dir, n));
    if (!found) return n;
  }
  return std::nullopt;
}

void delete_start_work_files(const std::string& dir) {
  for (const char* name : kStartWorkFiles) {
    std::string path = join_path(dir, name);
    if (!file_exists(path)) continue;
    ote_lecture_seule(path);
    delete_file(path);
  }
}

bool check_start_directory(Model& m, Ports& io, const std::string& dir) {
  m.rep_travail = dir;
  m.repertoire_courant = dir;
  if (auto missing = missing_start_file(dir)) {
    message_erreur(io, "File " + *missing + " not found");
    return false;
  }
  delete_start_work_files(dir);
  return true;
}
