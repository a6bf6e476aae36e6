/*
 * Turns a typed formula into groups of symbol and count, then into a molecular weight and a number
 * of non-hydrogen atoms. decode_formule_chimique cuts the text into words and makes each word
 * either a new group or the count of the group before it. Symbols are looked up and weights summed
 * only in a second pass, because a later word can still change a count. A refusal gives no partial
 * result, only its message, which stays empty after a success.
 */
#include "core/chemical_formula.h"

#include "core/text.h"

namespace {

// Past position 57 the position is no longer the atomic number: "Hf" (72) stands at 58.
constexpr std::array<Element, kNbElements> kElements = {{
    {"H", 1.00794},     {"He", 4.0026},     {"Li", 6.941},      {"Be", 9.01218},    {"B", 10.811},
    {"C", 12.011},      {"N", 14.00674},    {"O", 15.9994},     {"F", 18.9984},     {"Ne", 20.1797},
    {"Na", 22.98977},   {"Mg", 24.305},     {"Al", 26.98154},   {"Si", 28.0855},    {"P", 30.97362},
    {"S", 32.066},      {"Cl", 35.4527},    {"Ar", 39.948},     {"K", 39.0983},     {"Ca", 40.078},
    {"Sc", 44.95591},   {"Ti", 47.88},      {"V", 50.9415},     {"Cr", 51.9961},    {"Mn", 54.93085},
    {"Fe", 55.847},     {"Co", 58.9332},    {"Ni", 58.69},      {"Cu", 63.546},     {"Zn", 65.39},
    {"Ga", 69.723},     {"Ge", 72.61},      {"As", 74.92159},   {"Se", 78.96},      {"Br", 79.904},
    {"Kr", 83.8},       {"Rb", 85.4678},    {"Sr", 87.62},      {"Y", 88.90585},    {"Zr", 91.224},
    {"Nb", 92.90638},   {"Mo", 95.94},      {"Tc", 98.91},      {"Ru", 101.07},     {"Rh", 102.9055},
    {"Pd", 106.42},     {"Ag", 107.8682},   {"Cd", 112.411},    {"In", 114.82},     {"Sn", 118.71},
    {"Sb", 121.75},     {"Te", 127.6},      {"I", 126.90447},   {"Xe", 131.29},     {"Cs", 132.90543},
    {"Ba", 137.327},    {"La", 138.9055},   {"Hf", 178.49},     {"Ta", 180.9479},   {"W", 183.85},
    {"Re", 186.207},    {"Os", 190.2},      {"Ir", 192.22},     {"Pt", 195.08},     {"Au", 196.96654},
    {"Hg", 200.59},     {"Tl", 204.3833},   {"Pb", 207.2},      {"Bi", 208.98037},  {"Po", 209},
    {"At", 210},        {"Rn", 222},        {"Fr", 223},        {"Ra", 226.025},    {"Ac", 227.028},
    {"Ce", 140.115},    {"Pr", 140.90765},  {"Nd", 144.24},     {"Pm", 145},        {"Sm", 150.36},
    {"Eu", 151.965},    {"Gd", 157.25},     {"Tb", 158.92534},  {"Dy", 162.5},      {"Ho", 164.93032},
    {"Er", 167.26},     {"Tm", 168.93421},  {"Yb", 173.04},     {"Lu", 174.967},    {"Th", 232.0381},
    {"Pa", 231.03588},  {"U", 238.0289},    {"Np", 237.048},    {"Pu", 244},        {"Am", 243},
    {"Cm", 247},        {"Bk", 247},        {"Cf", 251},        {"Es", 254},        {"Fm", 257},
    {"Md", 258},        {"No", 259},        {"Lr", 260},
}};

// The table's case: Xx for two letters, upper case otherwise.
std::string casse_table(const std::string& s) {
  if (s.size() == 2) return to_upper(s.substr(0, 1)) + to_lower(s.substr(1));
  return to_upper(s);
}

}  // namespace

const std::array<Element, kNbElements>& table_elements() { return kElements; }

int cherche_element(const std::string& symbole) {
  // The match is case-sensitive, so a typed symbol must first go through casse_table: "CU" gives
  // 0, "Cu" gives 29. Positions start at 1 to keep 0 for "absent"; the weight is then at position
  // - 1.
  for (int i = 0; i < kNbElements; ++i)
    if (symbole == kElements[static_cast<std::size_t>(i)].symbole) return i + 1;
  return 0;
}

std::optional<FormuleDecodee> decode_formule_chimique(const std::string& texte, std::string& message) {
  message.clear();
  // Cut at runs of blanks.
  std::vector<std::string> mots;
  std::string mot;
  // The added blank closes the last word; without it "C12 O6" would lose O6.
  for (char c : trim(texte) + ' ') {
    if (c != ' ') {
      mot.push_back(c);
    } else if (!mot.empty()) {
      mots.push_back(mot);
      mot.clear();
    }
  }
  if (mots.empty()) {
    message = kMessageSansFormule;
    return std::nullopt;
  }
  auto refus = [&]() -> std::optional<FormuleDecodee> {
    message = kMessageErreurFormule;
    return std::nullopt;
  };
  // Words are counted before digits join their group, so "C 12" takes two of the 20 places.
  if (static_cast<int>(mots.size()) > kMaxGroupesFormule) return refus();

  FormuleDecodee out;
  for (const std::string& w : mots) {
    GroupeFormule g;
    for (char c : w) (is_digit(c) ? g.compte : g.symbole).push_back(c);
    // The limit on digits keeps a count to 999 at most, so std::stoi below cannot overflow.
    if (g.compte.size() > kMaxChiffresCompte || g.symbole.size() > 3) return refus();
    if (g.symbole.empty()) {
      // Digits alone: the count of the group before.
      if (out.groupes.empty()) return refus();
      // Replaces the count rather than extending it: "C 12" gives C12, but "C1 2" gives C2.
      out.groupes.back().compte = g.compte;
      continue;
    }
    if (g.compte.empty()) g.compte = "1";
    g.symbole = casse_table(g.symbole);
    out.groupes.push_back(g);
  }
  for (const GroupeFormule& g : out.groupes) {
    const int e = cherche_element(g.symbole);
    if (e == 0) return refus();
    // compte has one to three digits by now. "H2 O" gives the text "H2 O1 ", the weight 2 x
    // 1.00794 + 15.9994 = 18.01528 and one heavy atom.
    const int32_t n = std::stoi(g.compte);
    out.texte += g.symbole + g.compte + " ";
    out.masse_molaire += n * kElements[static_cast<std::size_t>(e - 1)].masse;
    if (g.symbole != "H") out.nb_atome_lourd += n;
  }
  return out;
}
