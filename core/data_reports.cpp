/*
 * Builds four plain-text listings of the loaded data as vectors of lines, then writes each to disk
 * and hands it to the report viewer. The header helpers at the top keep the shared labels and
 * columns identical between listings. Each public function except montre_rapport gathers its
 * complete text in memory before ecrit_et_montre touches the file, so an error while formatting
 * leaves an earlier report as it was. The model's tables are read from index 1 up to their stored
 * count.
 */
#include "core/data_reports.h"

#include <vector>

#include "core/condition_words.h"
#include "core/files.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/text_helpers.h"

namespace {

// A header line: a 14-character label followed by its value.
std::string entete(const char* label, const std::string& valeur) { return std::string(label) + valeur; }

// What both reflection listings share: number, h, k, l, d 8:4 and 2θ 8:3.
std::string ligne_reflexion(int n, int largeur_n, int largeur_hkl, const raie_calc& r) {
  return format_int(n, largeur_n) + format_int(r.h, largeur_hkl) + format_int(r.k, largeur_hkl) +
         format_int(r.l, largeur_hkl) + format_real(r.d, 8, 4) + format_real(r.theta2, 8, 3);
}

// The file lines that "raw.out" and "dif.out" share: file, sample, anode and wavelengths.
std::vector<std::string> entete_fichier(const std::string& fichier, const std::string& echantillon,
                                        const std::string& anode, reel ratio, reel lambda, reel lambda1,
                                        reel lambda2) {
  return {entete("File name    :", file_name_of(fichier)),        entete("sample ID    :", echantillon),
          entete("Anode        :", anode),                         entete("Ratio        :", format_real(ratio, 8, 2)),
          entete("Lambda       :", format_real(lambda, 8, 5)),     entete("Lambda1      :", format_real(lambda1, 8, 5)),
          entete("Lambda2      :", format_real(lambda2, 8, 5))};
}

// The inner block ends the writer's life before the viewer is asked for the path, so the report is
// closed and complete on disk when it is opened.
void ecrit_et_montre(Ports& io, const std::string& path, const std::vector<std::string>& lignes) {
  {
    TextWriter out(path);
    for (const std::string& l : lignes) out.write_line(l);
    out.close();
  }
  montre_rapport(io, path);
}

}  // namespace

void montre_rapport(Ports& io, const std::string& path) {
  if (!file_exists(path)) {
    message_erreur(io, "No results");
    return;
  }
  io.open_report(path);
}

void rapport_raw(const Model& m, Ports& io) {
  const int n = m.nb_points_profil;
  // The step is taken from the first two points alone, so an unevenly spaced profile shows its
  // first interval. The count is tested first because with fewer than two points entry 2 holds no
  // measured angle.
  const double pas = n >= 2 ? static_cast<double>(m.profil_2theta[2]) - m.profil_2theta[1] : 0.0;
  std::vector<std::string> l = entete_fichier(m.fichier_profil, m.echantillon_profil, m.profil_anode, m.profil_ratio,
                                              m.profil_lambda, m.profil_lambda1, m.profil_lambda2);
  l.insert(l.end(), {entete("Start angle  :", format_real(m.profil_2theta_debut, 8, 2)),
                     entete("Final angle  :", format_real(m.profil_2theta_fin, 8, 2)),
                     entete("Step Size    :", format_real(pas, 8, 3)), entete("Nb of points :", format_int(n, 8))});
  std::string ligne;
  for (int i = 1; i <= n; ++i) {
    // profil_int is a percentage of the span between profil_imin and profil_imax, and this undoes
    // that scaling. With a minimum of 20, a maximum of 220 and a stored 50, the printed intensity
    // is 200 * 0.01 * 50 + 20 = 120.
    const double brute = (m.profil_imax - m.profil_imin) * 0.01 * m.profil_int[i] + m.profil_imin;
    ligne += format_real(m.profil_2theta[i], 8, 3) + format_real(brute, 8, 0);
    // The second condition flushes a last, shorter row: 12 points give rows of 5, 5 and 2. An
    // empty profile never enters the loop and leaves the header alone.
    if (i % 5 == 0 || i == n) {
      l.push_back(ligne);
      ligne.clear();
    }
  }
  ecrit_et_montre(io, start_path(m, "raw.out"), l);
}

void rapport_dif(const Model& m, Ports& io) {
  std::vector<std::string> l = entete_fichier(m.fichier_pics, m.echantillon_pics, m.pics_anode, m.pics_ratio,
                                              m.pics_lambda, m.pics_lambda1, m.pics_lambda2);
  l.insert(l.end(), {"Nb of peaks  : " + format_int(m.nb_pics), "", "  N  2Theta  Intensity"});
  // Peak areas are percentages of pics_imax with no minimum to add back, unlike the profile
  // points: a stored 40 with pics_imax 2500 prints 1000.
  for (int i = 1; i <= m.nb_pics; ++i)
    l.push_back(format_int(i, 3) + format_real(m.pic_2theta[i], 8, 3) +
                format_real(m.pic_aire[i] * m.pics_imax * 0.01, 8, 0));
  ecrit_et_montre(io, start_path(m, "dif.out"), l);
}

void rapport_indx(Model& m, Ports& io) {
  std::vector<std::string> l{
      entete("File name    :", file_name_of(m.fichier_maille)),
      entete("Space Group  :", m.groupe_espace),
      entete("a            :", format_real(m.maille[1], 8, 4)),
      entete("b            :", format_real(m.maille[2], 8, 4)),
      entete("c            :", format_real(m.maille[3], 8, 4)),
      entete("alpha        :", format_real(m.maille[4], 8, 3)),
      entete("beta         :", format_real(m.maille[5], 8, 3)),
      entete("gamma        :", format_real(m.maille[6], 8, 3)),
      entete("Lambda       :", format_real(m.lambda, 8, 5)),
  };
  // This call is why the function needs a modifiable Model, while the other reports take a const
  // one.
  for (const std::string& c : ecrit_conditions_existence(m, io)) l.push_back(c);
  l.push_back(entete("Nb. of refl. :", format_int(m.nb_raies_calc, 8)));
  l.push_back("");
  l.push_back("  N  h  k  l    Dhkl  2Theta   Theta");
  for (int i = 1; i <= m.nb_raies_calc; ++i) {
    const raie_calc& r = m.raies_calc[i];
    l.push_back(ligne_reflexion(i, 3, 3, r) + format_real(r.theta2 / 2, 8, 3));
  }
  ecrit_et_montre(io, start_path(m, "indx.out"), l);
}

void rapport_indx_maille(const Model& m, Ports& io) {
  std::string cellule = "Cell  : ";
  // Entries 1 to 3 of maille are the lengths, with 4 decimals, and 4 to 6 the angles, with 3.
  for (int p = 1; p <= 6; ++p) cellule += format_real(m.maille[p], 10, p <= 3 ? 4 : 3);
  std::vector<std::string> l{
      "Lambda: " + format_real(m.lambda, 10, 5),
      cellule,
      "Group : " + m.groupe_espace,
      "   Nb   h   k   l   Dhkl   Bragg",
  };
  int n = 0;
  for (int i = 1; i <= m.nb_raies_calc; ++i) {
    const raie_calc& r = m.raies_calc[i];
    // The counter advances only for lines that are kept, so the printed numbers have no gaps and
    // can differ from the index in raies_calc. The interdite flags are read as they stand; nothing
    // here recomputes them.
    if (r.interdite == 0) l.push_back(ligne_reflexion(++n, 5, 4, r));
  }
  ecrit_et_montre(io, work_path(m, "indx.out"), l);
}
