/*
 * Loads peak files and profiles so that a failed load leaves the earlier data in place. The
 * readers write straight into the model, so each load first takes a snapshot (EtatPics or
 * EtatProfil) and puts it back on a refusal or an exception. Peaks are read and accepted in one
 * call, charge_pics. A profile takes two steps: lit_profil_a_part reads it and hands it over in an
 * EtatProfil, then applique_profil installs it if its wavelength agrees, which leaves room for
 * pose_entete_profil in between.
 */
#include "core/data_loads.h"

#include "core/erase_data.h"
#include "core/errors.h"
#include "core/peak_files.h"
#include "core/profile_files.h"
#include "core/text_helpers.h"

namespace {

// The peak fields, and the profile's, from one holder to the other: the model
// and the states have them under the same names.
template <typename To, typename From>
void copie_pics(To& to, const From& from) {
  // Serves both the snapshot and its return, so a field missing here would not be rolled back
  // after a refused load.
  to.nb_pics = from.nb_pics;
  to.pic_2theta = from.pic_2theta;
  to.pic_2theta_lu = from.pic_2theta_lu;
  to.pic_aire = from.pic_aire;
  to.pics_anode = from.pics_anode;
  to.pics_lambda = from.pics_lambda;
  to.pics_lambda1 = from.pics_lambda1;
  to.pics_lambda2 = from.pics_lambda2;
  to.pics_ratio = from.pics_ratio;
  to.pics_2theta_debut = from.pics_2theta_debut;
  to.pics_2theta_fin = from.pics_2theta_fin;
  to.pics_imax = from.pics_imax;
  to.echantillon_pics = from.echantillon_pics;
  to.fichier_pics = from.fichier_pics;
  to.titre_maille = from.titre_maille;
  to.format_pics = from.format_pics;
  to.intensite_max = from.intensite_max;
}

template <typename To, typename From>
void copie_profil(To& to, const From& from) {
  to.nb_points_profil = from.nb_points_profil;
  to.profil_2theta = from.profil_2theta;
  to.profil_int = from.profil_int;
  to.profil_lambda = from.profil_lambda;
  to.profil_lambda1 = from.profil_lambda1;
  to.profil_lambda2 = from.profil_lambda2;
  to.profil_ratio = from.profil_ratio;
  to.profil_anode = from.profil_anode;
  to.profil_2theta_debut = from.profil_2theta_debut;
  to.profil_2theta_fin = from.profil_2theta_fin;
  to.profil_imax = from.profil_imax;
  to.profil_imin = from.profil_imin;
  // intensite_max is also among the peak fields, so putting back either state sets this one shared
  // value.
  to.intensite_max = from.intensite_max;
  to.intensite_min = from.intensite_min;
  to.echantillon_profil = from.echantillon_profil;
  to.fichier_profil = from.fichier_profil;
}

}  // namespace

EtatPics etat_pics(const Model& m) {
  EtatPics e;
  copie_pics(e, m);
  return e;
}

void remet_pics(Model& m, const EtatPics& e) { copie_pics(m, e); }

EtatProfil etat_profil(const Model& m) {
  EtatProfil e;
  copie_profil(e, m);
  return e;
}

void remet_profil(Model& m, const EtatProfil& e) { copie_profil(m, e); }

void pose_entete_profil(EtatProfil& e, const EnteteOnde& entete) {
  // All five values are replaced, zeros and an empty anode included.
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
      // Set before the reading, so these values stand wherever the reader sets none.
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
    // The readers get no path argument, so the name must be in the model before the call; the
    // snapshot brings the old one back.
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
  // Must come before accord_pics, which compares wavelengths and needs the one derived from the
  // doublet.
  derive_longueur_onde_pics(m);
  const Accord accord = accord_pics(m);
  if (accord == Accord::Refuse) {
    remet_pics(m, avant);
    message_erreur(io, kWavelengthsDiffer);
    return IssueChargement::Refuse;
  }
  // No refusal is possible from here on. nb_indexees, the ranges and the working wavelength are
  // not part of the snapshot, so they may change only now.
  m.format_pics = genre;
  m.nb_indexees = 0;
  if (accord == Accord::Travail) prend_longueur_onde_pics(m);
  m.theta2_min = m.pics_2theta_debut;
  m.theta2_max = m.pics_2theta_fin;
  complete_anode(m.pics_anode, m.pics_lambda, kAnodePics);
  // Only the current range is held at 0: a file starting at -2 gives theta2_min 0 but
  // theta2_min_initial -2. Without peaks the initial range keeps its earlier values.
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
  // The copy must be taken before the next line puts the old profile back. After a refusal lu is
  // left untouched.
  if (ok) lu = etat_profil(m);
  remet_profil(m, avant);
  return ok;
}

IssueChargement applique_profil(Model& m, Ports& io, const EtatProfil& lu, bool depuis_fenetre) {
  const EtatProfil avant = etat_profil(m);
  // The new profile goes into the model first because the header completion and the wavelength
  // check work on the model.
  remet_profil(m, lu);
  complete_entete_profil(m, depuis_fenetre);
  const Accord accord = accord_profil(m);
  if (accord == Accord::Refuse) {
    remet_profil(m, avant);
    message_erreur(io, kWavelengthsDiffer);
    return IssueChargement::Refuse;
  }
  // These values lie outside EtatProfil and could not be rolled back, so they are cleared only
  // after the check. Clearing comes before prend_longueur_onde_profil so as not to wipe what it
  // sets.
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
