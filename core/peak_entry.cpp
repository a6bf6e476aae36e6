/*
 * Converts typed rows into the model's peak list in two passes: the texts are first parsed into a
 * local vector, then copied to the model once none of them has failed. Rebuilding and erasing both
 * drop the pairs, which hold angles of the former peaks.
 */
#include "core/peak_entry.h"

#include <algorithm>

#include "core/errors.h"
#include "core/text.h"
#include "core/text_helpers.h"

namespace {

struct PicSaisi {
  reel theta2;
  reel aire;
};

}  // namespace

bool acquisition_grille(Model& m, Ports& io, const std::string& texte_lambda, const std::vector<LigneSaisie>& lignes,
                        bool mode_theta) {
  double lambda = 0;
  if (val_real(texte_lambda, lambda) != 0) {
    message_erreur(io, "Error on Lambda");
    return false;
  }
  // Stored before the rows are read, so a later row error leaves the new wavelength in place
  // beside the old peaks.
  m.lambda = lambda;
  if (lambda == 0) {
    message_erreur(io, "Type first the wavelength");
    return false;
  }

  std::vector<PicSaisi> pics;
  for (std::size_t r = 0; r < lignes.size(); ++r) {
    const std::string angle = trim(lignes[r].angle);
    if (angle.empty()) continue;
    // Skipped rows keep their number: with row 2 empty, a bad row 3 is reported as 3.
    const std::string erreur = "Error at  row," + std::to_string(r + 1);
    double valeur = 0;
    if (val_real(angle, valeur) != 0 || valeur == 0) {
      message_erreur(io, erreur);
      return false;
    }
    std::string aire = trim(lignes[r].aire);
    if (aire.empty()) aire = "100";
    double intensite = 0;
    if (val_real(aire, intensite) != 0) {
      message_erreur(io, erreur);
      return false;
    }
    if (pics.size() >= static_cast<std::size_t>(kMaxPics)) throw_range_error();
    pics.push_back({mode_theta ? 2 * valeur : valeur, intensite});
  }

  const int n = static_cast<int>(pics.size());
  for (int i = 1; i <= n; ++i) {
    m.pic_2theta[i] = m.pic_2theta_lu[i] = pics[static_cast<std::size_t>(i - 1)].theta2;
    m.pic_aire[i] = pics[static_cast<std::size_t>(i - 1)].aire;
  }
  m.nb_pics = n;
  m.pics_imax = 100;
  m.fichier_pics.clear();
  m.nb_indexees = 0;
  if (n > 0) {
    reel lo = 190, hi = 0;
    for (const PicSaisi& p : pics) {
      lo = std::min(lo, p.theta2);
      hi = std::max(hi, p.theta2);
    }
    // Typed angles 20 and 45.5 give the range 18 to 47.5.
    m.theta2_min = m.theta2_min_initial = lo - 2;
    m.theta2_max = m.theta2_max_initial = hi + 2;
  }
  return true;
}

void efface_pics_saisis(Model& m) {
  m.nb_pics = 0;
  m.nb_indexees = 0;
  m.fichier_pics.clear();
}
