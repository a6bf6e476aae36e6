/*
 * Formats calculated lines, peaks and pairs as table cells, and writes and opens the
 * indexed-reflections report. The builders only read the model: angles are stored as 2θ and go
 * through angle_montre at the moment of formatting, so the theta flag never changes the data.
 * ecrit_raies_select builds the file, and its result decides whether print_raies_select goes on to
 * open it.
 */
#include "core/pairing_texts.h"

#include <cmath>
#include <filesystem>

#include "core/diagram_view.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/text_helpers.h"

std::string texte_hkl(int32_t h, int32_t k, int32_t l) { return format_int(h, 3) + format_int(k, 3) + format_int(l, 3); }

std::array<std::string, 3> colonnes_raie(const raie_calc& r, bool theta) {
  return {texte_hkl(r.h, r.k, r.l), format_real(r.d, 7, 4), format_real(angle_montre(r.theta2, theta), 7, 3)};
}

std::array<std::string, 3> colonnes_pic(const Model& m, int32_t i, bool theta) {
  const reel p = m.pic_2theta[i];
  // The divisor turns 2θ in degrees into θ in radians (2 × 180 / π), so d comes from the stored
  // angle and is the same in both displays. With lambda 1.5 and a peak at 60, the sine is 0.5 and
  // d is 1.5.
  const reel d = checked_div(m.lambda, 2 * std::sin(p / kThetaRadToTheta2Pics));
  return {format_int(i), format_real(d, 8, 4), format_real(angle_montre(p, theta), 8, 3)};
}

std::array<std::string, 5> colonnes_paire(const Model& m, int32_t i, bool theta) {
  const reel obs = m.ind_obs[i], calc = m.ind_calc[i];
  // The difference is taken on the stored 2θ and halved afterwards: 30.10 against 30.06 shows
  // 0.040, or 0.020 in the θ display. It is positive when the peak lies above the line.
  return {format_int(i, 2), texte_hkl(m.ind_h[i], m.ind_k[i], m.ind_l[i]), format_real(angle_montre(obs, theta), 8, 3),
          format_real(angle_montre(calc, theta), 8, 3), format_real(angle_montre(obs - calc, theta), 8, 3)};
}

bool ecrit_raies_select(const Model& m, int32_t ligne_candidat, bool theta) {
  TextWriter w(work_path(m, "zelkwin.txt"));
  w.write_line("Zelkwin: Results for " + file_name_of(m.fichier_pics));
  w.write_line("CRYSFIRE Solution Nb " + format_int(ligne_candidat, 3));
  std::string cell = "Cell:";
  for (int i = 1; i <= 6; ++i) cell += format_real(m.maille[i], 10, i <= 3 ? 4 : 3);
  w.write_line(cell);
  w.write_line("Space group:" + m.groupe_espace);
  w.write_line("Wavelength: " + format_real(m.lambda, 10, 5));
  w.write_line("Angular Tolerance: " + format_real(m.tolerance_angulaire, 8, 3));
  const bool montre = m.nb_raies_calc > 0;
  if (montre) {
    w.write_line("Nb of calculated lines: " + format_int(m.nb_raies_calc, 4));
    w.write_line("Nb of observed lines  : " + format_int(m.nb_pics, 4));
    w.write_line("Nb of indexed lines   : " + format_int(m.nb_indexees, 4));
    w.write_line();
    w.write_line("  N    h   k   l    ThObs     Thcalc     Dif");
    for (int32_t i = 1; i <= m.nb_indexees; ++i) {
      const reel obs = m.ind_obs[i], calc = m.ind_calc[i];
      w.write_line(format_int(i, 4) + format_int(m.ind_h[i], 4) + format_int(m.ind_k[i], 4) +
                   format_int(m.ind_l[i], 4) + format_real(angle_montre(obs, theta), 10, 3) +
                   format_real(angle_montre(calc, theta), 10, 3) + format_real(angle_montre(obs - calc, theta), 10, 3));
    }
  }
  // Closed before the caller hands the path to the viewer, and also when only the heading was
  // written.
  w.close();
  return montre;
}

void print_raies_select(const Model& m, Ports& io, int32_t ligne_candidat, bool theta) {
  if (!ecrit_raies_select(m, ligne_candidat, theta)) return;
  const std::string path = work_path(m, "zelkwin.txt");
  if (file_exists(path))
    io.open_report(std::filesystem::absolute(path).string());
  else
    message_erreur(io, kNoResults);
}
