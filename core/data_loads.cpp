#include "core/data_loads.h"

#include "core/erase_data.h"
#include "core/errors.h"
#include "core/peak_files.h"
#include "core/profile_files.h"
#include "core/text_helpers.h"

EtatPics etat_pics(const Model& m) {
  EtatPics e;
  e.nb_pics = m.nb_pics;
  e.pic_2theta = m.pic_2theta;
  e.pic_2theta_lu = m.pic_2theta_lu;
  e.pic_aire = m.pic_aire;
  e.pics_anode = m.pics_anode;
  e.pics_lambda = m.pics_lambda;
  e.pics_lambda1 = m.pics_lambda1;
  e.pics_lambda2 = m.pics_lambda2;
  e.pics_ratio = m.pics_ratio;
  e.pics_2theta_debut = m.pics_2theta_debut;
  e.pics_2theta_fin = m.pics_2theta_fin;
  e.pics_imax = m.pics_imax;
  e.echantillon_pics = m.echantillon_pics;
  e.fichier_pics = m.fichier_pics;
  e.titre_maille = m.titre_maille;
  e.format_pics = m.format_pics;
  e.intensite_max = m.intensite_max;
  return e;
}

void remet_pics(Model& m, const EtatPics& e) {
  m.nb_pics = e.nb_pics;
  m.pic_2theta = e.pic_2theta;
  m.pic_2theta_lu = e.pic_2theta_lu;
  m.pic_aire = e.pic_aire;
  m.pics_anode = e.pics_anode;
  m.pics_lambda = e.pics_lambda;
  m.pics_lambda1 = e.pics_lambda1;
  m.pics_lambda2 = e.pics_lambda2;
  m.pics_ratio = e.pics_ratio;
  m.pics_2theta_debut = e.pics_2theta_debut;
  m.pics_2theta_fin = e.pics_2theta_fin;
  m.pics_imax = e.pics_imax;
  m.echantillon_pics = e.echantillon_pics;
  m.fichier_pics = e.fichier_pics;
  m.titre_maille = e.titre_maille;
  m.format_pics = e.format_pics;
  m.intensite_max = e.intensite_max;
}

EtatProfil etat_profil(const Model& m) {
  EtatProfil e;
  e.nb_points_profil = m.nb_points_profil;
  e.profil_2theta = m.profil_2theta;
  e.profil_int = m.profil_int;
  e.profil_lambda = m.profil_lambda;
  e.profil_lambda1 = m.profil_lambda1;
  e.profil_lambda2 = m.profil_lambda2;
  e.profil_ratio = m.profil_ratio;
  e.profil_anode = m.profil_anode;
  e.profil_2theta_debut = m.profil_2theta_debut;
  e.profil_2theta_fin = m.profil_2theta_fin;
  e.profil_imax = m.profil_imax;
  e.profil_imin = m.profil_imin;
  e.intensite_max = m.intensite_max;
  e.intensite_min = m.intensite_min;
  e.echantillon_profil = m.echantillon_profil;
  e.fichier_profil = m.fichier_profil;
  return e;
}

void remet_profil(Model& m, const EtatProfil& e) {
  m.nb_points_profil = e.nb_points_profil;
  m.profil_2theta = e.profil_2theta;
  m.profil_int = e.profil_int;
  m.profil_lambda = e.profil_lambda;
  m.profil_lambda1 = e.profil_lambda1;
  m.profil_lambda2 = e.profil_lambda2;
  m.profil_ratio = e.profil_ratio;
  m.profil_anode = e.profil_anode;
  m.profil_2theta_debut = e.profil_2theta_debut;
  m.profil_2theta_fin = e.profil_2theta_fin;
  m.profil_imax = e.profil_imax;
  m.profil_imin = e.profil_imin;
  m.intensite_max = e.intensite_max;
  m.intensite_min = e.intensite_min;
  m.echantillon_profil = e.echantillon_profil;
  m.fichier_profil = e.fichier_profil;
}

void pose_entete_profil(EtatProfil& e, const EnteteOnde& entete) {
  e.profil_lambda = entete.lambda;
  e.profil_lambda1 = entete.lambda1;
  e.profil_lambda2 = entete.lambda2;
  e.profil_ratio = entete.ratio;
  e.profil_anode = entete.anode;
}

bool lit_pics_du_genre(Model& m, Ports& io, int32_t genre) {
  switch (genre) {
    case 1: return lit_fichier_dif(m, io);
    case 2: return lit_fichier_xfit(m, io);
    case 3: return lit_fichier_winfit(m, io);
    case 4: return lit_fichier_philips_di(m, io);
    case 5:
    case 7: return lit_fichier_colonne(m, io);
    case 6: return lit_fichier_crysfire_cdt(m, io);
    default: throw_range_error();
  }
}

bool lit_profil_du_genre(Model& m, Ports& io, int32_t genre) {
  switch (genre) {
    case 1: return lit_profil_bruker_raw(m, io);
    case 2: return lit_profil_rietveld(m, io);
    case 3: return lit_profil_cpi(m, io);
    case 4: return lit_profil_philips_rd(m, io);
    default: throw_range_error();
  }
}

namespace {

// The header a peak kind starts its reading from.
void entete_avant_lecture(Model& m, int32_t genre, const EnteteOnde& entete) {
  switch (genre) {
    case 1:
    case 4:
      efface_entete_pics(m);
      m.pics_ratio = 0;
      break;
    case 6:  // the file gives the wavelength alone
      m.pics_ratio = 0;
      m.pics_anode = "";
      break;
    default:
      m.pics_lambda = entete.lambda;
      m.pics_lambda1 = entete.lambda1;
      m.pics_lambda2 = entete.lambda2;
      m.pics_ratio = entete.ratio;
      m.pics_anode = entete.anode;
  }
}

}  // namespace

IssueChargement charge_pics(Model& m, Ports& io, const std::string& chemin, int32_t genre, const EnteteOnde& entete) {
  const EtatPics avant = etat_pics(m);
  bool lu = false;
  try {
    m.fichier_pics = chemin;
    entete_avant_lecture(m, genre, entete);
    lu = lit_pics_du_genre(m, io, genre);
  } catch (...) {
    remet_pics(m, avant);
    throw;
  }
  if (!lu) {
    remet_pics(m, avant);
    return IssueChargement::Refuse;
  }
  derive_longueur_onde_pics(m);
  const Accord accord = accord_pics(m);
  if (accord == Accord::Refuse) {
    remet_pics(m, avant);
    message_erreur(io, kWavelengthsDiffer);
    return IssueChargement::Refuse;
  }
  m.format_pics = genre;
  m.nb_indexees = 0;
  if (accord == Accord::Travail) prend_longueur_onde_pics(m);
  m.theta2_min = m.pics_2theta_debut;
  m.theta2_max = m.pics_2theta_fin;
  complete_anode(m.pics_anode, m.pics_lambda, kAnodePics);
  if (m.theta2_min < 0) m.theta2_min = 0;
  if (m.nb_pics > 0) {
    m.theta2_min_initial = m.pics_2theta_debut;
    m.theta2_max_initial = m.pics_2theta_fin;
  }
  return accord == Accord::Travail ? IssueChargement::Travail : IssueChargement::Accepte;
}

bool lit_profil_a_part(Model& m, Ports& io, const std::string& chemin, int32_t genre, EtatProfil& lu) {
  const EtatProfil avant = etat_profil(m);
  bool ok = false;
  try {
    m.fichier_profil = chemin;
    ok = lit_profil_du_genre(m, io, genre);
  } catch (...) {
    remet_profil(m, avant);
    throw;
  }
  if (ok) lu = etat_profil(m);
  remet_profil(m, avant);
  return ok;
}

IssueChargement applique_profil(Model& m, Ports& io, const EtatProfil& lu, bool depuis_fenetre) {
  const EtatProfil avant = etat_profil(m);
  remet_profil(m, lu);
  complete_entete_profil(m, depuis_fenetre);
  const Accord accord = accord_profil(m);
  if (accord == Accord::Refuse) {
    remet_profil(m, avant);
    message_erreur(io, kWavelengthsDiffer);
    return IssueChargement::Refuse;
  }
  if (m.nb_pics == 0) {
    m.lambda = 0;
    m.theta2_min = m.theta2_max = 0;
    m.theta2_min_initial = m.theta2_max_initial = 0;
  }
  if (accord == Accord::Travail) {
    prend_longueur_onde_profil(m);
    return IssueChargement::Travail;
  }
  return IssueChargement::Accepte;
}
