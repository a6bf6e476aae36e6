/*
 * Rounds cell lengths, angles and volumes to the digits a result line prints, by formatting a
 * number and parsing it back, so that stored values agree with the displayed text. The text
 * builders and their read-back twins use the same widths and decimals, so a change to one needs
 * the same change to the other. The remaining functions compare cells, give a search code and fill
 * a record of the found-cells table.
 */
#include "core/found_cells.h"

#include <cmath>

#include "core/candidate_lines.h"
#include "core/cell_geometry.h"
#include "core/text.h"

reel valeur_ecrite(reel value, int width, int decimals) {
  return text_to_real(trim(format_real(value, width, decimals)));
}

std::string format_longueur(reel value) { return format_real(value, 7, decimales_longueur(value)); }

std::string partie_maille(const Cell& cell) {
  std::string s;
  for (int i = 1; i <= 3; ++i) s += format_longueur(cell[i]);
  for (int i = 4; i <= 6; ++i) s += format_real(cell[i], 7, 2);
  return s;
}

Cell maille_ecrite(const Cell& cell) {
  Cell out;
  for (int i = 1; i <= 3; ++i) out[i] = valeur_ecrite(cell[i], 7, decimales_longueur(cell[i]));
  for (int i = 4; i <= 6; ++i) out[i] = valeur_ecrite(cell[i], 7, 2);
  return out;
}

std::string format_volume(reel volume, int width) { return format_real(volume, width, decimales_volume(volume)); }

reel volume_ecrit(reel volume, int width) { return valeur_ecrite(volume, width, decimales_volume(volume)); }

reel volume_recherche(const Cell& cell) { return volume_maille(cell, kDegToRadRecherche); }

std::string ligne_candidat(int32_t nb, int32_t i20, reel fom, reel v_v1, const Cell& cell, reel volume) {
  return ligne_candidat_ecrite(nb, i20, fom, v_v1, cell, volume, decimales_volume(volume));
}

bool meme_maille(const Cell& a, const Cell& b, reel tol_param, reel tol_angle) {
  // The negated "less than" makes a NaN count as different, and so does a difference equal to the
  // tolerance.
  for (int i = 1; i <= 3; ++i)
    if (!(std::fabs(a[i] - b[i]) < tol_param)) return false;
  for (int i = 4; i <= 6; ++i)
    if (!(std::fabs(a[i] - b[i]) < tol_angle)) return false;
  return true;
}

int32_t code_depart(const chaine& systeme) {
  const int32_t code = numero_systeme(systeme);
  return code >= 1 && code <= 6 ? code : 7;
}

bool volume_depart_valide(reel volume) { return volume > 0 && std::isfinite(volume); }

void ajoute_numero(std::string& line, int32_t number) {
  const std::string n = format_int(number, 3);
  // Number 100 fills its three columns, so after a line ending in 5 the blank gives "5 100"
  // instead of "5100".
  if (!line.empty() && line.back() != ' ' && n[0] != ' ') line += ' ';
  line += n;
}

void ecrit_cellule_trouvee(Model& m, int32_t i, solution record, const std::string& line) {
  record.ligne = line;
  record.num_trouvee = i;
  Cell copy = record.maille;
  record.systeme = systeme_de_maille(copy, m.tol_angle, m.tol_param, false);
  record.num_systeme = numero_systeme(record.systeme);
  m.cellules_trouvees[i] = record;
}
