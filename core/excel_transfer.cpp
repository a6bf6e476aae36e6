/*
 * Builds the tab-separated "Excel.txt" from two sources: the refinement report, read back as text,
 * and the pairs and volumes held in the model. affinement_pour_excel gathers the model's part and
 * checks that the report is there. fichier_excel then parses the report, composes all rows in
 * memory and opens the output last, so a report that cannot be parsed throws while the previous
 * file is still untouched.
 */
#include "core/excel_transfer.h"

#include <cmath>

#include "core/errors.h"
#include "core/files.h"
#include "core/refinement_tab.h"
#include "core/text.h"
#include "core/text_file.h"

namespace {

constexpr double kDeg2ThetaToRad = 0.008726643139636761;  // 2θ degrees -> θ radians
constexpr double kDegToRad = 0.017453316741046884;        // θ degrees -> radians
constexpr const char* kTab = "\t";
constexpr const char* kLigneEcart = "Sqrt(Sum(2Th O-C)**2)";

using Lignes = std::vector<std::string>;

// What "Excel.txt" takes from the report.
struct LuDuRapport {
  std::string titre, fichier_pics;
  std::string ecarts_initiaux[2], ecarts_finaux[2];
  double initiales[8] = {}, finales[8] = {}, sigmas[8] = {};
  bool lambda_affinee = false;
};

// Index of the first line from `from` that contains text; past the end when none.
std::size_t cherche(const Lignes& l, std::size_t from, const char* texte) {
  while (from < l.size() && !contient(l[from], texte)) ++from;
  return from;
}

const std::string& ligne_numero(const Lignes& l, std::size_t i) {
  if (i >= l.size()) throw_read_beyond_end();
  return l[i];
}

// The first n numbers of a line in free format.
void nombres(const std::string& ligne, double* out, int n) {
  // The end is tested after each read, so a line that runs out before its n-th number throws
  // instead of leaving values unset.
  TextReader r = TextReader::from_bytes(ligne);
  for (int i = 0; i < n; ++i) {
    out[i] = r.read_real();
    if (r.at_end()) throw_invalid_numeric_input();
  }
}

LuDuRapport lit_rapport(const std::string& path) {
  const Lignes l = TextReader(path).lines();
  LuDuRapport r;
  const std::size_t titre = cherche(l, 0, "MORVIX Version");
  if (titre < l.size()) r.titre = l[titre];
  // The first line made only of dashes is the landmark: the peak file's line stands two below it.
  // With the dashes at index 4 that is l[6]; in a shorter report the text stays empty.
  for (std::size_t i = 0; i < l.size(); ++i)
    if (!l[i].empty() && l[i].find_first_not_of('-') == std::string::npos) {
      if (i + 2 < l.size()) r.fichier_pics = l[i + 2];
      break;
    }

  // Initial values: the line after the column header that follows their title,
  // then the refinement keys.
  const std::size_t entete = cherche(l, cherche(l, 0, "Initial values"), "Lambda");
  // When a search fails, entete is the number of lines, so entete + 1 lies past the end and
  // ligne_numero throws rather than reading a wrong line.
  nombres(ligne_numero(l, entete + 1), r.initiales, 8);
  double cles[2] = {};
  nombres(ligne_numero(l, entete + 2), cles, 2);
  // The keys stand in the order of the values, zero first and wavelength second, so the second one
  // tells whether the wavelength was refined.
  r.lambda_affinee = cles[1] != 0;

  // Final values: their title, a row of dashes, the column header, the values
  // and the standard errors.
  const std::size_t finales = cherche(l, 0, "Final values");
  // With the title at index 40, the dashes are at 41, the header at 42, the values at 43 and the
  // standard errors at 44.
  nombres(ligne_numero(l, finales + 3), r.finales, 8);
  nombres(ligne_numero(l, finales + 4), r.sigmas, 8);

  std::vector<std::string> ecarts;
  for (const std::string& s : l)
    if (s.rfind(kLigneEcart, 0) == 0) ecarts.push_back(s);
  // The first two lines found describe the start and the last two the end. Of six lines, indices
  // 0, 1, 4 and 5 are taken; with fewer than four, all these texts stay empty.
  if (ecarts.size() >= 4) {
    r.ecarts_initiaux[0] = ecarts[0];
    r.ecarts_initiaux[1] = ecarts[1];
    r.ecarts_finaux[0] = ecarts[ecarts.size() - 2];
    r.ecarts_finaux[1] = ecarts[ecarts.size() - 1];
  }
  return r;
}

// Zero and wavelength 8:5, a, b, c 8:4, angles 8:3, each followed by a TAB.
std::string huit_valeurs(const double* v) {
  std::string s;
  for (int i = 0; i < 8; ++i) s += format_real(v[i], 8, i < 2 ? 5 : i < 5 ? 4 : 3) + kTab;
  return s;
}

// Bragg's law solved for d. With lambda 1.54 and a sine of 0.5, d is 1.54; a zero sine throws.
double d_de(double lambda, double sinus) { return checked_div(lambda, 2 * sinus); }

// One table row of a pair; the four angles in width `largeur`.
std::string ligne_paire(const PaireAffinee& p, double lambda, int largeur) {
  // theta_calc is a θ while the observed angles are 2θ, so it is doubled before the comparison:
  // 15.0 becomes 30.0.
  const double calc = 2.0 * p.theta_calc;
  std::string s = format_int(p.h, 4) + kTab + format_int(p.k, 4) + kTab + format_int(p.l, 4) + kTab;
  for (double angle : {static_cast<double>(p.obs), static_cast<double>(p.obs_corr), calc,
                       static_cast<double>(p.obs_corr) - calc})
    s += format_real(angle, largeur, 3) + kTab;
  // obs_corr is a 2θ and theta_calc a θ, so each needs its own conversion factor.
  s += format_real(d_de(lambda, std::sin(p.obs_corr * kDeg2ThetaToRad)), 9, 4) + kTab;
  s += format_real(d_de(lambda, std::sin(p.theta_calc * kDegToRad)), 9, 4) + kTab;
  return s;
}

}  // namespace

std::optional<AffinementPourExcel> affinement_pour_excel(const Model& m) {
  if (!affinement_valide(m)) return std::nullopt;
  AffinementPourExcel a;
  a.rapport = join_path(m.dossier_rapport_affinement, "morvix.out");
  if (!file_exists(a.rapport)) return std::nullopt;
  a.volume_depart = m.volumes_affi[1];
  a.volume = m.volumes_affi[2];
  a.sigma_volume = m.volumes_affi[3];
  // The model's arrays are read from index 1, so pair i becomes paires[i - 1].
  for (int32_t i = 1; i <= m.nb_paires_affi; ++i)
    a.paires.push_back({static_cast<int32_t>(m.h_affi[i]), static_cast<int32_t>(m.k_affi[i]),
                        static_cast<int32_t>(m.l_affi[i]), m.obs_affi[i], m.ind_obs_corr[i],
                        static_cast<single>(m.angle_affi[i])});
  return a;
}

std::vector<std::string> fichier_excel(const Model& m, const AffinementPourExcel& a, ListeExcel liste) {
  const LuDuRapport r = lit_rapport(a.rapport);
  const double lambda = r.lambda_affinee ? r.finales[1] : m.lambda;

  Lignes out{r.titre + kTab,
             r.fichier_pics + kTab,
             r.ecarts_initiaux[0] + kTab,
             r.ecarts_initiaux[1],
             "",
             r.ecarts_finaux[0] + kTab,
             r.ecarts_finaux[1] + kTab,
             ""};
  std::string entete = kTab;
  for (const char* c : {m.mode_decalage == 1 ? "2delta(T)" : "e/R(°)", "Lambda", "a", "b", "c", "alpha", "beta",
                        "gamma", "Vol"})
    entete += std::string(c) + kTab;
  out.push_back(entete);
  out.push_back("Initial\t" + huit_valeurs(r.initiales) + format_real(a.volume_depart, 15, 2));
  out.push_back("Final\t" + huit_valeurs(r.finales) + format_real(a.volume, 15, 2));
  out.push_back("Sigmas\t" + huit_valeurs(r.sigmas) + format_real(a.sigma_volume, 15, 4));
  out.push_back("");
  std::string table;
  for (const char* c : {"    H", "    K", "    L", "  2T(Obs)", "  2T-Zero", "  2Th(Cal)", "   Dif", "  DoCor.",
                        "  DCalc"})
    table += std::string(c) + kTab;
  out.push_back(table);
  out.push_back("");

  if (liste == ListeExcel::courte) {
    for (const PaireAffinee& p : a.paires) out.push_back(ligne_paire(p, lambda, 9));
  } else {
    // The rows follow the peaks, not the pairs. Each peak takes the first pair whose observed
    // angle is close enough, so a second pair on the same peak, or a pair that matches no peak,
    // gets no row. The tolerance is needed because the pair's angle is held in single precision.
    for (int i = 1; i <= m.nb_pics; ++i) {
      const PaireAffinee* trouvee = nullptr;
      for (const PaireAffinee& p : a.paires)
        if (std::fabs(m.pic_2theta[i] - p.obs) < 0.0001) {
          trouvee = &p;
          break;
        }
      // The three tabs skip the H, K and L columns, so that an unpaired peak's angle falls under
      // "2T(Obs)".
      out.push_back(trouvee ? ligne_paire(*trouvee, lambda, 8)
                            : std::string("\t\t\t") + format_real(m.pic_2theta[i], 8, 3) + kTab);
    }
  }

  TextWriter w(work_path(m, "Excel.txt"));
  for (const std::string& l : out) w.write_line(l);
  w.close();
  return out;
}
