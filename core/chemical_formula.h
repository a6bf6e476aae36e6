#pragma once
// Chemical formulas: the table of 103 elements with their atomic weights, and
// the decoding of a typed formula such as "C12 h19  Cu F12 n2 O6" into its
// groups, its molecular weight and its number of non-hydrogen atoms.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Element {
  const char* symbole;
  double masse;  // atomic weight
};

inline constexpr int kNbElements = 103;
inline constexpr int kMaxGroupesFormule = 20;
inline constexpr std::size_t kMaxChiffresCompte = 3;

inline constexpr const char* kMessageSansFormule = "No formula";
inline constexpr const char* kMessageErreurFormule = "Formula error";

// Atomic numbers 1-57, 72-89, 58-71, 90-103, in this order.
const std::array<Element, kNbElements>& table_elements();
// 1-based position of the symbol in the table (exact match), 0 when absent.
int cherche_element(const std::string& symbole);

// One group: an element symbol in the table's case and its count as typed.
struct GroupeFormule {
  std::string symbole;
  std::string compte;
};

struct FormuleDecodee {
  std::vector<GroupeFormule> groupes;
  std::string texte;            // symbol + count + one blank for every group
  double masse_molaire = 0;     // sum of count x atomic weight
  int32_t nb_atome_lourd = 0;   // sum of the counts of the groups other than H
};

// Groups are cut at blanks; the digits of a group form its count (1 when it
// has none), its other characters the symbol; a group of digits alone sets the
// count of the group before it. Two-letter symbols are read as Xx, others in
// upper case. Refusals, with their message: blanks only, "No formula"; a symbol
// not in the table, a count of more than 3 digits, more than 20 groups or a
// leading group of digits alone, "Formula error".
std::optional<FormuleDecodee> decode_formule_chimique(const std::string& texte, std::string& message);
