/*
 * Settles what a freshly read peak or profile file means for the shared model. A missing
 * wavelength or anode is filled in first, then the wavelength is compared with that of the other
 * data, and the verdict tells the caller whether to copy the file's values into the working set.
 * Zero stands for "not given" in the wavelength fields throughout, so the filling in has to come
 * before the comparison.
 */
#include "core/loading.h"

#include <cmath>
#include <utility>
#include <vector>

#include "core/exchange_sort.h"
#include "core/files.h"
#include "core/profile_files.h"
#include "core/text.h"

// Rounding near a limit gives 0, and callers choose their side of it: a difference of 0.01 against
// 0.01 is accepted by accord, which refuses only on 1, but names no anode, which needs -1.
int compare_a_limite(reel difference, reel limite) {
  if (difference > limite + kMargeLimite) return 1;
  if (difference < limite - kMargeLimite) return -1;
  return 0;
}

int32_t genre_fichier_pics(const std::string& path, int32_t code_menu) {
  struct Genre {
    const char* extension;
    int32_t code;
  };
  static constexpr Genre kGenres[] = {{".dif", 1}, {".DIF", 1}, {".txt", 2}, {".TXT", 2}, {".dat", 3}, {".DAT", 3},
                                      {".di", 4},  {".DI", 4},  {".PRN", 5}, {".prn", 5}, {".cdt", 6}, {".CDT", 6}};
  const std::string ext = extension_of(path);
  for (const Genre& g : kGenres)
    if (ext == g.extension) return g.code;
  return code_menu;
}

int32_t genre_fichier_profil(const std::string& path, int32_t code_menu) {
  const std::string ext = extension_of(path);
  if (ext == ".raw") return 1;
  if (ext == ".dat") return 2;
  if (ext == ".cpi") return 3;
  if (ext == ".rd") return 4;
  return code_menu;
}

bool est_fichier_icsd(const std::string& path) { return extension_of(path) == ".ics"; }

// For 1.5406 and a tolerance of 0.005, Cu is 0.0012 away and is returned. The closest two means,
// Co and Fe, lie about 0.146 apart, so with the tolerances of the header one anode at most can
// match and the table order does not matter.
std::string anode_de_longueur_onde(reel lambda, reel tolerance) {
  if (lambda > 0)
    for (const Anode& a : kAnodes)
      if (compare_a_limite(std::fabs(a.moyenne - lambda), tolerance) < 0) return a.symbole;
  return "?";
}

void complete_anode(chaine_n<2>& anode, reel lambda, reel tolerance) {
  // Trimming comes first so that a name made of blanks counts as empty and is looked up from the
  // wavelength.
  anode = trim(anode.str());
  if (anode.empty() || anode == "?") anode = anode_de_longueur_onde(lambda, tolerance);
}

// A wavelength already present is kept. With both lines known the first is taken as it is, with no
// weighted mean; with neither, the value stays 0.
void derive_longueur_onde_pics(Model& m) {
  if (m.pics_lambda != 0) return;
  if (m.pics_lambda1 != 0)
    m.pics_lambda = m.pics_lambda1;
  else if (m.pics_lambda2 != 0)
    m.pics_lambda = m.pics_lambda2;
}

namespace {

Accord accord(reel a, reel b) {
  return compare_a_limite(std::fabs(a - b), kAccordLongueursOnde) > 0 ? Accord::Refuse : Accord::Accepte;
}

}  // namespace

// Call it once pics_lambda is filled in: a value still 0 would be compared like a wavelength and
// refused against, say, 1.5418.
Accord accord_pics(const Model& m) {
  if (m.profil_lambda == 0) return Accord::Travail;
  return accord(m.profil_lambda, m.pics_lambda);
}

Accord accord_profil(const Model& m) {
  if (m.nb_pics == 0 || m.pics_lambda == 0) return Accord::Travail;
  return accord(m.profil_lambda, m.pics_lambda);
}

// The angle ranges stay as they are, unlike with the profile's set.
void prend_longueur_onde_pics(Model& m) {
  m.lambda = m.pics_lambda;
  m.lambda1 = m.pics_lambda1;
  m.lambda2 = m.pics_lambda2;
  m.ratio = m.pics_ratio;
}

void prend_longueur_onde_profil(Model& m) {
  m.lambda = m.profil_lambda;
  m.lambda1 = m.profil_lambda1;
  m.lambda2 = m.profil_lambda2;
  m.ratio = m.profil_ratio;
  m.theta2_min = m.theta2_min_initial = m.profil_2theta_debut;
  m.theta2_max = m.theta2_max_initial = m.profil_2theta_fin;
}

void complete_entete_profil(Model& m, bool depuis_fenetre) {
  // This runs first because the mean below needs the lines, and naming the anode needs the mean.
  if (m.profil_lambda1 == 0 || (m.profil_lambda2 == 0 && !m.profil_anode.empty()))
    pose_raies_anode_profil(m, m.profil_anode);
  // Mean weighted by the intensity ratio: 1.54056 and 1.54439 with ratio 0.5 give 2.312755 / 1.5 =
  // 1.54184. A ratio of 0 gives the first line alone.
  if (depuis_fenetre && m.profil_lambda == 0 && m.profil_lambda1 > 0)
    m.profil_lambda = (m.profil_lambda1 + m.profil_ratio * m.profil_lambda2) / (1 + m.profil_ratio);
  complete_anode(m.profil_anode, m.profil_lambda, kAnodeProfil);
  if (m.profil_ratio == 0 && !m.profil_anode.empty()) m.profil_ratio = 0.5;
}

void trie_pics(Model& m) {
  std::vector<reel> keys(static_cast<std::size_t>(std::max(m.nb_pics, 0)));
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = m.pic_2theta[static_cast<int>(i) + 1];
  // The sort works on a zero-based copy of the angles; the callback repeats each exchange on the
  // one-based tables, so a peak keeps its own read position and area.
  tri_echange(keys, Ordre::Croissant, [&](std::size_t i, std::size_t j) {
    const int a = static_cast<int>(i) + 1, b = static_cast<int>(j) + 1;
    std::swap(m.pic_2theta[a], m.pic_2theta[b]);
    std::swap(m.pic_2theta_lu[a], m.pic_2theta_lu[b]);
    std::swap(m.pic_aire[a], m.pic_aire[b]);
  });
}
