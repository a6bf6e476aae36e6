/*
 * Puts the centring rule and the condition lines of a space group into words, and interprets the
 * same lines for the model's condition tables. ecrit_conditions_existence works on the lines the
 * model already holds, while affiche_conditions reads them afresh into a local table. Both set
 * m.reseau whatever follows, but call range_conditions only when no line was refused, so a failed
 * decoding leaves the tables alone.
 */
#include "core/condition_words.h"

#include "core/errors.h"
#include "core/text.h"
#include "core/text_helpers.h"

namespace {

struct CodeEnMots {
  const char* code;
  const char* texte;
};

// In the order of the condition keywords; each code is looked for in this order.
constexpr CodeEnMots kCodes[29] = {
    {"HN2", "H=2n"},       {"HN4", "H=4n"},         {"HN3", "H=3n"},       {"AH>AK", "H>K"},
    {"AH>AL", "H>L"},      {"H+KN2", "H+K=2n"},     {"-HKLN3", "-H+K+L=3n"}, {"KN2", "K=2n"},
    {"KN4", "K=4n"},       {"KN3", "K=3n"},         {"AK>AL", "K>L"},      {"AK>AH", "K>H"},
    {"K+LN2", "K+L=2n"},   {"H-KLN3", "H-K+L=3n"},  {"LN2", "L=2n"},       {"LN4", "L=4n"},
    {"LN3", "L=3n"},       {"AL>AH", "L>H"},        {"AL>AK", "L>K"},      {"L+HN2", "L+H=2n"},
    {"HK-LN3", "H+K-L=3n"}, {"HKLN2", "H+K+L=2n"},  {"H+KN4", "H+K=4n"},   {"K+LN4", "K+L=4n"},
    {"L+HN4", "L+H=4n"},   {"2H+LN4", "2H+L=4n"},   {"2K+HN4", "2K+H=4n"}, {"2L+KN4", "2L+K=4n"},
    {"LN6", "L=6n"},
};

std::string message_non_decodee(const std::string& mot) { return "Condition d'extinction " + mot + " non décodée"; }

}  // namespace

std::string decode_condition_texte(const std::string& ligne) {
  std::string r = ligne;
  // KN4 is tried before H+KN4: in "H+KN4" it follows a "+", so it is skipped and the longer code
  // later gives "H+K=4n". A text already put in cannot match a later code, as it has a small n or
  // has lost its A.
  for (const CodeEnMots& c : kCodes) {
    const std::size_t at = r.find(c.code);
    if (at == std::string::npos) continue;
    // Inside another code ("KN2" in "H+KN2") a code is left alone.
    if (at == 0 || r[at - 1] == ' ') r.replace(at, std::char_traits<char>::length(c.code), c.texte);
  }
  // Must follow the replacements, since the codes are in upper case.
  r = to_lower(r);
  std::string out;
  for (char ch : r) out += ch == ' ' ? std::string(",  ") : std::string(1, ch);
  return out;
}

char lettre_centrage(const std::string& groupe_espace, const std::string& systeme) {
  // In rhombohedral axes the cell of an R group is primitive, so no centring condition applies.
  if (systeme == "RHOM") return 'P';
  return groupe_espace.empty() ? '\0' : groupe_espace[0];
}

std::vector<std::string> conditions_reseau(char lettre, const std::string& systeme) {
  switch (lettre) {
    case 'I': return {"h+k+l=2n"};
    // The third condition follows from the other two but is listed for the reader.
    case 'F': return {"h+k=2n", "k+l=2n", "l+h=2n"};
    case 'A': return {"k+l=2n"};
    case 'B': return {"l+h=2n"};
    case 'C': return {"h+k=2n"};
    case 'R':
      if (systeme == "HEXA") return {"-h+k+l=3n"};
      return {};
    default: return {};
  }
}

ConditionsEnMots decode_conditions(const LignesConditions& texte, int32_t nb) {
  ConditionsEnMots c;
  for (int i = 1; i <= nb; ++i) {
    // Checked before lignes is written, as it has only kMaxCondLignes places. texte counts from 1,
    // lignes from 0.
    if (i > kMaxCondLignes) throw_range_error();
    const std::string ligne = trim(texte[i].str());
    // Added before the line is interpreted, so that a refused line still appears in words.
    c.mots.push_back(decode_condition_texte(ligne));
    MotInconnu inconnu;
    if (!interprete_condition(ligne, c.lignes[i - 1], inconnu)) {
      c.comprises = false;
      c.message = message_non_decodee(inconnu.texte);
      break;
    }
  }
  return c;
}

std::vector<std::string> ecrit_conditions_existence(Model& m, Ports& io) {
  m.reseau = copy_chars(m.groupe_espace, 1, 1);
  std::vector<std::string> out{"Existence conditions:"};
  for (const std::string& l : conditions_reseau(lettre_centrage(m.groupe_espace, m.systeme), m.systeme))
    out.push_back(l);
  const ConditionsEnMots c = decode_conditions(m.cond_texte, m.nb_cond);
  out.insert(out.end(), c.mots.begin(), c.mots.end());
  if (c.comprises) {
    range_conditions(m, m.cond_texte, m.nb_cond, c.lignes);
  } else {
    message_erreur(io, c.message);
  }
  return out;
}

std::vector<std::string> affiche_conditions(Model& m, Ports& io, int32_t& erreur) {
  // Holds for both early returns; only the end of the routine clears it.
  erreur = 1;
  LignesConditions texte;
  int32_t nb = 0;
  const bool lue = lit_lignes_conditions(m, io, texte, nb);

  std::vector<std::string> out;
  m.reseau = copy_chars(m.groupe_espace, 1, 1);
  if (m.reseau.str() != "P") out.push_back("Bravais lattice:");
  const char lettre = lettre_centrage(m.groupe_espace, m.systeme);
  for (const std::string& l : conditions_reseau(lettre, m.systeme)) out.push_back(l);
  if (lettre != 'P') out.push_back("  ");
  if (!lue) return out;

  ConditionsEnMots c;
  if (nb == 0) {
    out.push_back("No condition");
  } else {
    out.push_back("General position:");
    c = decode_conditions(texte, nb);
    out.insert(out.end(), c.mots.begin(), c.mots.end());
    if (!c.comprises) {
      message_erreur(io, c.message);
      return out;
    }
  }
  // Also runs when nb is 0, with c as built, so that a group without conditions replaces the
  // previous group's tables.
  range_conditions(m, texte, nb, c.lignes);
  erreur = 0;
  return out;
}
