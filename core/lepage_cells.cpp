/*
 * Prepares the input for an external lattice search, runs it through files in a chosen folder and
 * filters its listing into found cells. lepage_depart comes first, because its system, volume and
 * input text feed the later steps. listing_lepage then returns the listing bytes, calling the
 * library only when the remembered origin no longer matches, and filtre_lepage works on the parsed
 * form of such a listing. Its result goes both to lepage_remise, which fills the model's
 * found-cell table, and to the report writer.
 */
#include "core/lepage_cells.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "core/cell_geometry.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/text_helpers.h"
#include "core/truecell.h"

std::string refus_systeme_lepage(const chaine& systeme_depart, const SystemChoice& systems) {
  const int32_t depart = numero_systeme(systeme_depart);
  if (systems.all || depart < 1 || depart > 6) return {};
  int32_t last = 0;
  // Only systems numbered from the starting one upwards are tested, and the highest refused one is
  // named. From system 3 with items 4 and 6 checked, 4 is allowed and 6 sets last, so the text
  // names system 6.
  for (int32_t j = depart; j <= 6; ++j) {
    if (!systems.items[j]) continue;
    const bool allowed = (depart == 3 && (j == 4 || j == 5)) || (depart == 4 && j == 5);
    if (!allowed) last = j;
  }
  if (last == 0) return {};
  return "No sense. " + nom_systeme(depart) + " cell cannot search for a " + nom_systeme(last) + " cell";
}

std::string texte_entree_lepage(const Cell& maille, const chaine& systeme, bool super_cells) {
  std::string s = "CELL ";
  for (int i = 1; i <= 6; ++i) s += format_real(maille[i], 10, 4);
  s += systeme == "HEXA" ? " R" : " P";
  s += "\r\n";
  s += super_cells ? "SUPER 4\r\n" : "SUB 4\r\n";
  s += "CALC\r\nQUIT\r\n";
  return s;
}

int32_t systeme_metrique(Cell& cell, reel tol_param, reel tol_angle, chaine& systeme) {
  const SystemeCellule s = systeme_maille(cell, tol_param, tol_angle);
  systeme = s.systeme;
  // Angles that matched only within tolerance become exact, for example 89.98 becomes 90 in an
  // orthogonal cell; in case 5 the second and third angles take the value of the first. The switch
  // leaves the lengths alone.
  switch (s.code) {
    case 1:
    case 2:
    case 3:
      cell[4] = cell[5] = cell[6] = 90;
      break;
    case 4:
      cell[4] = cell[5] = 90;
      cell[6] = 120;
      break;
    case 5:
      cell[5] = cell[6] = cell[4];
      break;
    case 6:
      cell[4] = cell[6] = 90;
      break;
    default:
      break;
  }
  return s.code;
}

LepageStart lepage_depart(const Model& m, const solution& depart, const LepageOptions& options) {
  LepageStart s;
  Cell copy = depart.maille;
  s.systeme = systeme_de_maille(copy, m.tol_angle, m.tol_param, false);
  s.code_depart = code_depart(s.systeme);
  s.refusal = refus_systeme_lepage(s.systeme, options.systems);
  // A refusal or a bad volume returns early with entree still empty, so callers must look at
  // refusal and erreur before using the input text.
  if (!s.refusal.empty()) return s;
  s.volume_depart = volume_recherche(depart.maille);
  if (!volume_depart_valide(s.volume_depart)) {
    s.erreur = kCellParametersError;
    return s;
  }
  s.entree = texte_entree_lepage(depart.maille, s.systeme, options.super_cells);
  return s;
}

bool lepage_appel_necessaire(const LepageOrigin& origin, const std::string& entree, const std::string& dossier) {
  if (!origin.known || origin.entree != entree || origin.dossier != dossier) return true;
  const std::string path = join_path(dossier, "lepage.lis");
  // Comparing the bytes, and not just the file's presence, forces a new call when something else
  // has rewritten the listing.
  return !file_exists(path) || read_file_bytes(path) != origin.listing;
}

void appelle_dans_dossier(const std::string& dossier, LepageEntryPoint entry) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path before = fs::current_path(ec);
  if (ec) throw_io_error(ec.value());
  if (!dossier.empty()) {
    fs::current_path(dossier, ec);
    if (ec) throw_io_error(ec.value());
  }
  // The current directory belongs to the whole process, so relative paths elsewhere are affected
  // until this destructor runs. It ignores a failure because throwing while another exception
  // unwinds would end the program.
  struct Restore {
    const fs::path& to;
    ~Restore() {
      std::error_code e;
      fs::current_path(to, e);
    }
  } restore{before};
  entry();
}

std::string listing_lepage(const std::string& dossier, const std::string& entree, LepageEntryPoint entry,
                           LepageOrigin& origin) {
  const std::string lis = join_path(dossier, "lepage.lis");
  if (!lepage_appel_necessaire(origin, entree, dossier)) return origin.listing;
  // Forgetting the origin first means that a failure in any step below leaves known false, and the
  // next request calls the library again.
  origin = LepageOrigin{};
  const std::string inp = join_path(dossier, "lepage.inp");
  // With the old listing gone, a call that writes nothing ends in a read error instead of
  // returning the previous result.
  delete_file(lis);
  delete_file(inp);
  write_file_bytes(inp, entree);
  appelle_dans_dossier(dossier, entry);
  std::string bytes = read_file_bytes(lis);
  origin = LepageOrigin{true, entree, dossier, bytes};
  return bytes;
}

namespace {

}  // namespace

LepageResult filtre_lepage(const Model& m, const LepageListing& listing, const LepageStart& start,
                           const solution& depart, int32_t depart_position, const std::vector<solution>& candidats,
                           const LepageOptions& options) {
  LepageResult res;
  res.memo = listing.memo;
  std::vector<Cell> repetitions{depart.maille};
  for (const LepageListedCell& lc : listing.cells) {
    Cell c = lc.maille;
    chaine systeme = lc.systeme_trouve;
    // The exact 120 has to be set before the volume is computed from the angles.
    if (systeme == "HEXA") c[6] = 120;
    const reel v = volume_recherche(c);
    reel shown = v;
    if (systeme == "RHOM") {  // hexagonal axes to rhombohedral ones
      // With a = c = 3, x is 2, the new length is 3 * 2 / 3 = 2 and the angle is 2 * asin(0.75),
      // about 97.18 degrees; the factor both doubles and converts to degrees. x is at least the
      // square root of 3, so the asin argument stays below 0.867. The volume is divided by three
      // because the hexagonal cell of such a lattice holds three rhombohedral ones.
      const reel x = std::sqrt((c[3] / c[1]) * (c[3] / c[1]) + 3);
      const reel a = c[1] * x * (1.0 / 3.0);
      const reel angle = checked_asin(3 / (2 * x)) * kRhomboedreVersDegres;
      c[1] = c[2] = c[3] = a;
      c[4] = c[5] = c[6] = angle;
      shown = v * (1.0 / 3.0);
    }
    // Uses the converted volume, so the limit applies to the cell that is shown. lepage_depart has
    // already refused a zero or non-finite divisor.
    const reel ratio = shown / start.volume_depart;
    if (ratio > options.max_v_vo) continue;
    // Replaces the listing's system by the one found from the metric, which is what the system
    // filter and the printed line use.
    const int32_t code = systeme_metrique(c, m.tol_param, m.tol_angle, systeme);
    if (code == 7 || !options.systems.searched(code)) continue;
    // The first kept cell bypasses this test; later ones are compared with the starting cell and
    // with each cell kept so far.
    if (!options.repeat_identical && !res.trouvees.empty()) {
      bool repeat = false;
      for (const Cell& r : repetitions) repeat = repeat || meme_maille(c, r, m.tol_param, m.tol_angle);
      if (repeat) continue;
    }
    // The first matching candidate wins. If the start is candidate 3, a cell matching 3 first is
    // dropped, but one that already matches candidate 2 is kept with match 2.
    int32_t match = 0;
    for (std::size_t k = 0; k < candidats.size() && match == 0; ++k)
      if (meme_maille(c, candidats[k].maille, m.tol_param_crysfire, m.tol_angle_crysfire))
        match = static_cast<int32_t>(k) + 1;
    if (match != 0 && match == depart_position) continue;

    LepageFound f;
    f.systeme = systeme;
    f.code = code;
    f.maille = c;
    f.volume = shown;
    f.v_v0 = ratio;
    f.matrice = lc.matrix_text;
    f.candidat = match;
    const solution& from = match > 0 ? candidats[static_cast<std::size_t>(match - 1)] : depart;
    // Zero marks a cell without a candidate: ajoute_cellule_trouvee then inserts it instead of
    // moving an existing line. Its I/I20, FOM and V/V1 come from the starting candidate.
    f.remise.nb = match > 0 ? from.nb : 0;
    f.remise.i20 = from.i20;
    f.remise.fom = valeur_ecrite(from.fom, 8, 2);
    f.remise.v_v1 = valeur_ecrite(from.v_v1, 5, 2);
    f.remise.maille = maille_ecrite(c);
    f.remise.volume = volume_ecrit(shown, 9);
    f.ligne = pad_right(systeme, 4) + partie_maille(c) + format_volume(shown, 8) +
              format_real(ratio, 6, ratio >= 10000 ? 1 : 2) + " " + lc.matrix_text;
    if (match > 0) f.ligne += format_int(from.nb, 2);
    f.ligne_remise = ligne_candidat(f.remise.nb, from.i20, from.fom, from.v_v1, c, shown);
    res.lignes.push_back(f.ligne);
    res.trouvees.push_back(f);
    repetitions.push_back(c);
  }
  if (res.trouvees.empty()) res.lignes.push_back(kNoCell);
  return res;
}

std::vector<std::string> lepage_remise(Model& m, const LepageResult& result, const solution& depart) {
  std::vector<std::string> lines{depart.ligne};
  ecrit_cellule_trouvee(m, 1, depart, depart.ligne);
  int32_t i = 1;
  for (const LepageFound& f : result.trouvees) {
    // Record 1 is the starting candidate, so the first found cell becomes record 2. Testing before
    // the increment keeps i within the table, and surplus cells are dropped from both the lines
    // and the records.
    if (i >= kMaxCellulesTrouvees) break;
    ++i;
    lines.push_back(f.ligne_remise);
    ecrit_cellule_trouvee(m, i, f.remise, f.ligne_remise);
  }
  m.nb_cellules = i;
  m.i20_depart = depart.i20;
  m.fom_depart = depart.fom;
  return lines;
}

void ecrit_rapport_lepage(const Model& m, const LepageResult& result) {
  const std::string path = work_path(m, "lepage.tmp");
  // A read-only report left from before would otherwise block the rewrite.
  ote_lecture_seule(path);
  TextWriter w(path);
  w.write_line("Initial cell");
  // Writes the input and reduced cells and leaves out the primitive one between them; the size
  // test covers a listing with a shorter head.
  for (std::size_t i : {std::size_t{0}, std::size_t{2}})
    if (i < result.memo.size()) w.write_line(result.memo[i]);
  w.write_line("");
  w.write_line("Found cell(s)");
  w.write_line(kEnteteCellulesTrouvees);
  for (const LepageFound& f : result.trouvees) w.write_line(f.ligne);
  w.close();
}
