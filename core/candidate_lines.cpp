/*
 * Turns fixed-column summary lines into candidate records with a display line, and turns display
 * lines back into numbers. On import the cell comes from the tail of the line, the display line is
 * built from it, and I/I20, FOM and V/V1 are then read back from that display line, so record and
 * text agree. The display reader splits at separators rather than at columns, because a wide value
 * shifts the rest of its line. The two writers at the end keep to what that reader expects.
 */
#include "core/candidate_lines.h"

#include <cmath>

#include "core/cell_geometry.h"
#include "core/text.h"
#include "core/text_helpers.h"

namespace {

// A number of a display line as a 32-bit integer (the line's texts are integers).
bool entier_de(reel v, int32_t& out) {
  // Written as a negated comparison so that NaN is refused too; a value that passes still fits 32
  // bits once rounded.
  if (!(std::fabs(v) < 2147483647.0)) return false;
  out = round_half_even(v);
  return true;
}

}  // namespace

// The pas_de_maille returns leave out untouched. After an error return out.record is only partly
// filled and out.ligne is not set.
LectureSommaire lit_ligne_sommaire(const std::string& line, int32_t numero, CandidatSommaire& out) {
  const std::string tail = copy_chars(line, 68, 52);
  ValeursLigne v;
  int32_t count = 0, code = 0, bad = 0;
  decoupe_ligne(tail, v, count, code, &bad);
  if (count < 6 || (bad != 0 && bad <= 6)) return LectureSommaire::pas_de_maille;
  Cell cell;
  for (int i = 1; i <= 6; ++i) cell[i] = v[i];
  // For example 5, 6, 7, 90, 90, 100 becomes 5, 7, 6, 90, 100, 90. Gamma 120 is left alone so that
  // a hexagonal cell is not turned.
  if (cell[4] == 90 && cell[5] == 90 && cell[6] != 90 && cell[6] != 120) {
    Cell turned = cell;
    turned[2] = cell[3];
    turned[3] = cell[2];
    turned[5] = cell[6];
    turned[6] = cell[5];
    cell = turned;
  }
  const reel volume = volume_maille(cell, kDegToRad);
  if (!(volume > 0)) return LectureSommaire::pas_de_maille;
  // This may exchange b and c in cell, so it must run before the display line and the record take
  // the cell.
  const std::string systeme = systeme_de_maille(cell, kTolAngleSommaire, kTolParamSommaire, true);

  // A blank I/I20 is written as 1, so that the line always splits into its eleven numbers.
  std::string head = copy_chars(line, 1, 10);
  if (trim(copy_chars(line, 1, 2)).empty()) head = " 1" + copy_chars(line, 3, 8);
  std::string l = format_int(numero, 4) + " " + head + " " + copy_chars(line, 24, 5);
  for (int i = 1; i <= 3; ++i) l += " " + format_real(cell[i], 6, 3);
  for (int i = 4; i <= 6; ++i) l += " " + format_real(cell[i], 6, 2);
  l += format_real_spaced(volume, 9, volume < 10000 ? 1 : 0);

  solution& r = out.record;
  r = solution{};
  r.nb = numero;
  const std::string i20 = trim(copy_chars(l, 5, 3));
  if (i20.empty()) {
    r.i20 = 1;
  } else if (val_int(i20, r.i20) != 0) {
    out.texte_i20 = i20;
    return LectureSommaire::erreur_entier;
  }
  if (val_real(trim(copy_chars(l, 9, 8)), r.fom) != 0) return LectureSommaire::erreur_lecture;
  if (val_real(trim(copy_chars(l, 16, 5)), r.v_v1) != 0) return LectureSommaire::erreur_lecture;
  // The line's own number wherever it splits as it should (the column text may be cut short).
  ValeursCandidat lu;
  // Summary columns 24-28 land in 17-21, but the read above stops at 20: "12.34" gives 12.3 there
  // and 12.34 here.
  if (lit_ligne_candidat(l, lu)) r.v_v1 = lu.v_v1;
  r.maille = cell;
  r.systeme = systeme;
  r.num_systeme = numero_systeme(systeme);
  r.num_trouvee = 0;
  r.volume = volume;
  r.ligne = l;
  out.ligne = l;
  return LectureSommaire::candidat;
}

bool lit_ligne_candidat(const std::string& line, ValeursCandidat& out) {
  ValeursLigne v;
  int32_t count = 0, code = 0, bad = 0;
  decoupe_ligne(line, v, count, code, &bad);
  const bool i20_blanc = trim(copy_chars(line, 5, 3)).empty();
  const int32_t need = i20_blanc ? 10 : 11;
  // An unreadable word after the last needed number does no harm. With a blank I/I20 the second
  // number is already the FOM, so k moves on only for numbers that are present.
  if (count < need || (bad != 0 && bad <= need)) return false;
  int k = 1;
  ValeursCandidat c;
  if (!entier_de(v[k++], c.nb)) return false;
  if (i20_blanc) {
    c.i20 = 1;
  } else if (!entier_de(v[k++], c.i20)) {
    return false;
  }
  c.fom = v[k++];
  c.v_v1 = v[k++];
  for (int i = 1; i <= 6; ++i) c.maille[i] = v[k++];
  c.volume = v[k];
  out = c;
  return true;
}

// The system fields are not set here, since the line does not hold them.
std::optional<solution> solution_de_ligne(const std::string& line) {
  ValeursCandidat v;
  if (!lit_ligne_candidat(line, v)) return std::nullopt;
  solution s;
  s.nb = v.nb;
  s.i20 = v.i20;
  s.fom = v.fom;
  s.v_v1 = v.v_v1;
  s.maille = v.maille;
  s.volume = v.volume;
  s.ligne = line;
  return s;
}

std::string suite_ligne_candidat(reel v_v1, const Cell& cell, reel volume, int decimales_volume) {
  std::string l = format_real_spaced(v_v1, 5, 2) + " ";
  for (int i = 1; i <= 3; ++i) {
    const std::string trois = format_real(cell[i], 7, 3);
    // The test is on the text, not the value, so rounding is covered: 99.9996 gives "100.000",
    // which leaves no blank, and is written as " 100.00".
    l += trois[0] == ' ' ? trois : format_real_spaced(cell[i], 7, 2);
  }
  for (int i = 4; i <= 6; ++i) l += format_real_spaced(cell[i], 7, 2);
  return l + format_real_spaced(volume, 9, decimales_volume);
}

std::string ligne_ajout_main(int32_t numero, int32_t i20, reel v_v1, const Cell& cell, reel volume) {
  return format_int(numero, 4) + format_int(i20, 3) + "  999.00" + suite_ligne_candidat(v_v1, cell, volume, 1);
}

