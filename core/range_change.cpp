/*
 * Applies a new wavelength and 2θ window to the loaded data. change_domaine turns the typed text
 * into numbers, has the files read again through the readers it was given, checks that the window
 * still holds data, then lets coupe_profil and coupe_pics drop what falls outside. Those two take
 * the window from the model, so both limits must be stored before they run. A copy of the model,
 * taken once the wavelength is stored, undoes a failed re-read or a refused window.
 */
#include "core/range_change.h"

#include <algorithm>

#include "core/loading.h"
#include "core/peak_files.h"
#include "core/profile_files.h"
#include "core/text.h"
#include "core/text_helpers.h"

namespace {

bool dans(reel angle, reel lo, reel hi) { return angle >= lo && angle <= hi; }

// The wavelength group of the profile, which a file without a wavelength
// would clear on a re-read.
struct LongueursOnde {
  reel lambda, lambda1, lambda2, ratio;
  std::string anode;
};

// The reader's result is not looked at: after a refusal the old points are still there, and a
// wavelength it cleared comes back here. The five values return as one group, so that a wavelength
// found in the file is not mixed with older lines or an older ratio.
void relit_profil(Model& m, Ports& io, LecteurFichier lecteur) {
  const LongueursOnde avant{m.profil_lambda, m.profil_lambda1, m.profil_lambda2, m.profil_ratio, m.profil_anode};
  lecteur(m, io);
  if (m.profil_lambda == 0 && avant.lambda != 0) {
    m.profil_lambda = avant.lambda;
    m.profil_lambda1 = avant.lambda1;
    m.profil_lambda2 = avant.lambda2;
    m.profil_ratio = avant.ratio;
    m.profil_anode = avant.anode;
  }
}

// Whether one of the first n angles lies in lo .. hi.
template <typename Angles>
bool un_dans(const Angles& angles, int n, reel lo, reel hi) {
  for (int i = 1; i <= n; ++i)
    if (dans(angles[i], lo, hi)) return true;
  return false;
}

void coupe_profil(Model& m) {
  int n = 0;
  single plus_fort = 0;
  for (int i = 1; i <= m.nb_points_profil; ++i) {
    if (!dans(m.profil_2theta[i], m.theta2_min, m.theta2_max)) continue;
    // n never passes i, so moving the kept points down within the same arrays cannot overwrite one
    // still to be looked at.
    ++n;
    m.profil_2theta[n] = m.profil_2theta[i];
    m.profil_int[n] = m.profil_int[i];
    plus_fort = std::max(plus_fort, m.profil_int[n]);
  }
  m.nb_points_profil = n;
  if (plus_fort <= 0) return;  // nothing to scale
  const double echelle = 100.0 / plus_fort;
  for (int i = 1; i <= n; ++i) m.profil_int[i] = static_cast<single>(m.profil_int[i] * echelle);
  // With a strongest kept point of 50, extremes of 10 and 210 become 10 and 110: the point now at
  // 100 still stands for 110 counts.
  m.profil_imax = m.profil_imin + (m.profil_imax - m.profil_imin) * plus_fort / 100.0;
  m.intensite_max = static_cast<single>(m.profil_imax);
}

void coupe_pics(Model& m) {
  int n = 0;
  for (int i = 1; i <= m.nb_pics; ++i) {
    if (!dans(m.pic_2theta[i], m.theta2_min, m.theta2_max)) continue;
    ++n;
    m.pic_2theta[n] = m.pic_2theta[i];
    m.pic_2theta_lu[n] = m.pic_2theta_lu[i];
    m.pic_aire[n] = m.pic_aire[i];
  }
  m.nb_pics = n;
  m.nb_indexees = 0;
}

}  // namespace

LecteurFichier relecteur_profil(const std::string& fichier) {
  if (fichier.empty()) return nullptr;
  switch (genre_fichier_profil(to_lower(fichier), 0)) {
    case 1: return lit_profil_bruker_raw;
    case 2: return lit_profil_rietveld;
    case 3: return lit_profil_cpi;
    case 4: return lit_profil_philips_rd;
    default: return nullptr;
  }
}

LecteurFichier relecteur_pics(const std::string& fichier) {
  if (fichier.empty()) return nullptr;
  switch (genre_fichier_pics(to_lower(fichier), 0)) {
    case 1: return lit_fichier_dif;
    case 2: return lit_fichier_xfit;
    case 3: return lit_fichier_winfit;
    case 4: return lit_fichier_philips_di;
    default: return nullptr;
  }
}

ResultatChangement change_domaine(Model& m, Ports& io, const ChangementDomaine& c) {
  double lambda = 0;
  if (val_real(c.lambda, lambda) != 0) {
    message_erreur(io, "Error at lambda");
    return ResultatChangement::erreur_lambda;
  }
  m.lambda = lambda;
  if (lambda == 0) return ResultatChangement::lambda_nulle;

  double lo = 0, hi = 0;
  if (val_real(c.theta_min, lo) != 0) {
    message_erreur(io, "Error at Theta Min.");
    return ResultatChangement::refuse;
  }
  if (val_real(c.theta_max, hi) != 0) {
    message_erreur(io, "Error at Theta Max.");
    return ResultatChangement::refuse;
  }
  if (c.mode_theta) {
    lo *= 2;
    hi *= 2;
  }
  // The negated test refuses equal limits and NaN as well as reversed ones.
  if (!(lo < hi)) {
    message_erreur(io, "Theta range error");
    return ResultatChangement::refuse;
  }

  // The files are read again before the range is checked against what they
  // hold; a refusal, or a reader that throws, puts the data back.
  const Model avant = m;
  try {
    if (m.nb_points_profil > 0 && c.relit_profil) relit_profil(m, io, c.relit_profil);
    if (m.nb_pics > 0 && !m.fichier_pics.empty() && c.relit_pics) c.relit_pics(m, io);
  } catch (...) {
    m = avant;
    throw;
  }
  // The counts are those found after the re-read. A set that is empty by then is skipped, so a
  // model with peaks but no profile is judged on its peaks alone.
  if ((m.nb_points_profil > 0 && !un_dans(m.profil_2theta, m.nb_points_profil, lo, hi)) ||
      (m.nb_pics > 0 && !un_dans(m.pic_2theta, m.nb_pics, lo, hi))) {
    m = avant;
    message_erreur(io, "Theta range error");
    return ResultatChangement::refuse;
  }

  m.theta2_min = m.theta2_min_initial = lo;
  m.theta2_max = m.theta2_max_initial = hi;
  if (m.nb_points_profil > 0) coupe_profil(m);
  if (m.nb_pics > 0) coupe_pics(m);
  return ResultatChangement::fait;
}
