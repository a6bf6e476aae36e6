/*
 * Turns a chemical formula, a cell volume and a range of density or Z into a table of possible Z
 * values. Typed text is checked and decoded into DonneesDensite, which carries the bounds, weight
 * and atom count between calls; the cell lists are parsed separately into lines with an optional
 * volume. calcule_densite joins the two: it decodes first, because table_densite then reads the
 * weight and bounds from that shared structure. The remaining functions save and reload the
 * formula with its ranges and write the finished table as a report.
 */
#include "core/density.h"

#include <algorithm>
#include <cmath>

#include "core/candidate_lines.h"
#include "core/errors.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/text_helpers.h"

namespace {

void refuse(Ports& io, const std::string& message) {
  message_erreur(io, message);
  io.beep();
}

// The two numbers after the first 9 characters of a formula-file line.
template <typename T, typename Read>
void lit_deux_nombres(const std::string& ligne, T& x, T& y, Read read) {
  // Copying starts at character 10, counted from 1, because the labels "D range: " and "Z range: "
  // are both nine characters long. A change to either label in ecrit_fichier_formule must be
  // matched here.
  TextReader r = TextReader::from_bytes(copy_chars(ligne, 10, ligne.size()));
  x = read(r);
  y = read(r);
  if (r.at_end()) throw_invalid_numeric_input();
}

}  // namespace

bool lit_bornes_densite(Ports& io, const TextesBornes& textes, BornesDensite& bornes, ControleDensite& refusee) {
  static const char* const kMessages[4] = {"Read error  (Min d)", "Read error (Max d)", "Read error  (Min Z)",
                                           "Read error (Max Z)"};
  static const ControleDensite kBoites[4] = {ControleDensite::d_min, ControleDensite::d_max, ControleDensite::z_min,
                                             ControleDensite::z_max};
  double d[2] = {0, 0};
  int32_t z[2] = {0, 0};
  for (int i = 0; i < 4; ++i) {
    const std::string t = trim(textes[static_cast<std::size_t>(i)]);
    // A conversion result of 0 means success. An empty box skips the conversion and leaves the 0
    // set above. Boxes 0 and 1 fill d, and boxes 2 and 3 fill z[0] and z[1].
    const bool ok = t.empty() || (i < 2 ? val_real(t, d[i]) == 0 : val_int(t, z[i - 2]) == 0);
    if (!ok) {
      message_erreur(io, kMessages[i]);
      refusee = kBoites[i];
      return false;
    }
  }
  bornes.d_min = d[0];
  bornes.d_max = d[1];
  // Only the upper side is limited here; a negative Z passes through and is raised to 1 later by
  // bornes_z.
  bornes.z_min = std::min(z[0], kZMaxDensite);
  bornes.z_max = std::min(z[1], kZMaxDensite);
  return true;
}

std::optional<FormuleLue> decode_formule(Ports& io, const SaisieDensite& saisie, DonneesDensite& donnees,
                                         ControleDensite& focus) {
  focus = ControleDensite::aucun;
  if (saisie.mode == ModeDensite::aucun) {
    io.beep();
    message_erreur(io, "Select the range mode");
    focus = ControleDensite::mode;
    return std::nullopt;
  }
  if (trim(saisie.formule).empty()) {
    refuse(io, kMessageSansFormule);
    return std::nullopt;
  }
  BornesDensite b;
  if (!lit_bornes_densite(io, saisie.bornes, b, focus)) return std::nullopt;
  if (b.d_min == 0 && b.d_max == 0 && b.z_min == 0 && b.z_max == 0) {
    refuse(io, "no range selected");
    return std::nullopt;
  }
  // An empty maximum counts as 0, so a minimum of 2 with no maximum is refused here. Both ranges
  // are checked whichever mode is selected.
  if (b.d_min > b.d_max) {
    refuse(io, "Range error in density");
    return std::nullopt;
  }
  if (b.z_min > b.z_max) {
    refuse(io, "Range error in Z");
    return std::nullopt;
  }
  // Stored before the formula is decoded, so a formula that is then refused still leaves the new
  // bounds in place while the previous weight and atom count remain.
  donnees.bornes = b;

  std::string message;
  const auto f = decode_formule_chimique(saisie.formule, message);
  if (!f) {
    refuse(io, message);
    return std::nullopt;
  }
  double v = 0;
  if (val_real(trim(saisie.vol_atome), v) == 0) donnees.vol_atome = v;
  FormuleLue out;
  out.texte = f->texte;
  out.masse_molaire = f->masse_molaire;
  out.nb_atome_lourd = f->nb_atome_lourd;
  // Uses donnees.vol_atome rather than the text just read, so a kept earlier volume counts too.
  // Ten non-hydrogen atoms at 18 give 180.
  out.volume_molecule = round_half_even(f->nb_atome_lourd * donnees.vol_atome);
  donnees.masse_molaire = f->masse_molaire;
  donnees.nb_atome_lourd = f->nb_atome_lourd;
  return out;
}

std::optional<int32_t> change_vol_atome(Ports& io, const std::string& texte, DonneesDensite& donnees) {
  // An atom count of 0 stands for "no formula decoded yet", so the call ends without a message.
  if (donnees.nb_atome_lourd == 0) return std::nullopt;
  double v = 0;
  if (val_real(trim(texte), v) != 0) {
    message_erreur(io, "Estimated atom. vol. error");
    return std::nullopt;
  }
  const int32_t volume = round_half_even(donnees.nb_atome_lourd * v);
  donnees.vol_atome = v;
  return volume;
}

std::vector<CelluleDensite> cellules_candidats(const std::vector<std::string>& lignes) {
  std::vector<CelluleDensite> out;
  for (const std::string& l : lignes) {
    CelluleDensite c{trim(l), std::nullopt};
    ValeursCandidat v;
    if (lit_ligne_candidat(l, v)) c.volume = v.volume;
    out.push_back(c);
  }
  return out;
}

std::vector<CelluleDensite> cellules_trouvees(const std::vector<std::string>& lignes) {
  std::vector<CelluleDensite> out;
  for (const std::string& l : lignes) {
    // The cut comes before the search for the last word, so text beyond the volume column cannot
    // be taken for the volume.
    CelluleDensite c{copy_chars(l, 1, kLongueurLigneTrouvee), std::nullopt};
    const std::string t = trim_right(c.ligne);
    const std::size_t blanc = t.rfind(' ');
    double v = 0;
    // A word that does not convert leaves the volume empty but keeps the cell, so that
    // table_densite can list its line and report its position.
    if (val_real(blanc == std::string::npos ? t : t.substr(blanc + 1), v) == 0) c.volume = v;
    out.push_back(c);
  }
  return out;
}

std::string entete_table_densite(bool candidats) {
  return candidats ? "NbI/I20  FOM   V/V1    a      b      c   alpha   beta   gamma    Vol.       Z   d     "
                     "T.Atom.vol.   Ratio"
                   : "Syst.   a      b      c    alpha  beta   gamma     V          Z   d     T.Atom.vol.   Ratio";
}

double densite(double masse_molaire, int32_t z, double volume) {
  // The factor 10 joins the units: one Å³ is 1e-24 cm³ and Avogadro's number is written without
  // its 1e23, which leaves 0.1 in the divisor. A weight of 58.44 with Z = 4 in 179.4 Å³ gives
  // 2337.6 / 1079.99, about 2.16 g/cm³.
  return 10 * masse_molaire * z / (kAvogadroDensite * volume);
}

BornesZ bornes_z(ModeDensite mode, const DonneesDensite& d, double volume) {
  BornesZ z;
  if (mode == ModeDensite::densite) {
    // Capped before rounding: a tiny weight must not overflow the count.
    auto z_de = [&](double dens) {
      return round_half_even(std::clamp(kAvogadroDensite * dens * volume / (10 * d.masse_molaire), 0.0,
                                        static_cast<double>(kZMaxDensite)));
    };
    // Rounding may move a bound inward, so the range is widened by one on both sides and
    // table_densite drops the rows whose density falls outside. For a weight of 100, a volume of
    // 500 and densities 1.0 to 2.5, the counts 3.01 and 7.525 round to 3 and 8, giving 2 to 9; the
    // rows that remain are Z = 4 to 7.
    z.min = z_de(d.bornes.d_min) - 1;
    z.max = z_de(d.bornes.d_max) + 1;
  } else {
    z.min = d.bornes.z_min;
    z.max = d.bornes.z_max;
  }
  // Z starts at 1 because a cell with no formula unit has no meaningful density. Typed bounds of 0
  // and 4 therefore become 1 and 4.
  z.min = std::clamp(z.min, 1, kZMaxDensite);
  z.max = std::clamp(z.max, 1, kZMaxDensite);
  return z;
}

TableDensite table_densite(Ports& io, ModeDensite mode, const DonneesDensite& d,
                           const std::vector<CelluleDensite>& cellules, bool candidats) {
  TableDensite out;
  const std::string retrait(candidats ? kRetraitCandidats : kRetraitTrouvees, ' ');
  for (std::size_t i = 0; i < cellules.size(); ++i) {
    const CelluleDensite& c = cellules[i];
    out.lignes.push_back(c.ligne);
    // Written as a negated comparison so that a volume that is not a number fails too. The cell's
    // line is already in the table at this point, so the refused cell is the last one listed.
    if (!c.volume || !(std::fabs(*c.volume) >= kVolumeMinDensite)) {
      refuse(io, "Volume error at " + std::to_string(i + 1) + " cell: ");
      return out;
    }
    if (mode == ModeDensite::aucun) {
      refuse(io, "Range error");
      return out;
    }
    const double v = *c.volume;
    const BornesZ z = bornes_z(mode, d, v);
    for (int32_t n = z.min; n <= z.max; ++n) {
      const double dens = densite(d.masse_molaire, n, v);
      if (mode == ModeDensite::densite) {
        if (dens < d.bornes.d_min) continue;
        // With a positive weight and volume the density rises with n, so once it passes the
        // maximum no later Z can qualify. Below the minimum the loop has to go on.
        if (dens > d.bornes.d_max) break;
      }
      // Estimated volume filled by the non-hydrogen atoms of n formula units; the last column
      // divides it by the cell volume. Ten atoms at 18 with Z = 4 make 720, a ratio of 0.72 in a
      // cell of 1000.
      const double total = d.nb_atome_lourd * d.vol_atome * n;
      out.lignes.push_back(retrait + format_int(n, 2) + format_real(dens, 6, 2) + format_real(total, 12, 2) +
                           format_real(total / v, 10, 2));
    }
  }
  out.complete = true;
  return out;
}

std::optional<CalculDensite> calcule_densite(Ports& io, const SaisieDensite& saisie, DonneesDensite& donnees,
                                             const std::vector<CelluleDensite>& cellules, bool candidats,
                                             ControleDensite& focus) {
  const auto f = decode_formule(io, saisie, donnees, focus);
  if (!f) return std::nullopt;
  // The weight is a divisor in bornes_z, so it must be positive before the table is built. The
  // negated form also refuses a value that is not a number.
  if (!(donnees.masse_molaire > 0)) {
    refuse(io, "Molecular weight error");
    return std::nullopt;
  }
  return CalculDensite{*f, table_densite(io, saisie.mode, donnees, cellules, candidats)};
}

void ecrit_fichier_formule(const std::string& path, const std::string& formule, const BornesDensite& b) {
  TextWriter w(path);
  w.write_line(formule);
  w.write_line("D range: " + format_real(b.d_min, 6, 2) + format_real(b.d_max, 6, 2));
  w.write_line("Z range: " + format_int(b.z_min, 3) + format_int(b.z_max, 3));
  w.close();
}

FichierFormule lit_fichier_formule(const std::string& path) {
  TextReader r(path);
  std::string lignes[3];
  for (std::string& l : lignes) {
    // Tested before each of the three reads, so a file cut short throws instead of yielding empty
    // lines.
    if (r.eof()) throw_read_beyond_end();
    l = r.read_line();
  }
  FichierFormule out;
  out.formule = lignes[0];
  lit_deux_nombres(lignes[1], out.bornes.d_min, out.bornes.d_max, [](TextReader& t) { return t.read_real(); });
  lit_deux_nombres(lignes[2], out.bornes.z_min, out.bornes.z_max, [](TextReader& t) { return t.read_int(); });
  return out;
}

// With ModeDensite::aucun neither range line is written and the empty line follows the formula
// directly.
void ecrit_rapport_densite(const std::string& path, const std::string& formule, ModeDensite mode,
                           const BornesDensite& b, const std::string& entete,
                           const std::vector<std::string>& lignes) {
  TextWriter w(path);
  w.write_line("ZELKWIN  " + today_short_date());
  w.write_line("Density results for " + formule);
  if (mode == ModeDensite::densite)
    w.write_line("Min. d=" + format_real(b.d_min, 6, 2) + "  Max. d=" + format_real(b.d_max, 6, 2));
  else if (mode == ModeDensite::z)
    w.write_line("Min. Z=" + format_int(b.z_min, 2) + "      Max. Z=" + format_int(b.z_max, 2));
  w.write_line();
  w.write_line(entete);
  for (const std::string& l : lignes) w.write_line(l);
  w.close();
}
