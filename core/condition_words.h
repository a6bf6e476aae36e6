#pragma once
// The existence conditions of the current space group in words: the lattice
// centring and the condition lines of its table, for the "indx.out" report and
// the existence-conditions window. One decoder serves both.
#include <cstdint>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/space_groups.h"
#include "platform/ports.h"

// A condition line in words: every condition keyword standing at the start of
// the line or after a blank becomes its text ("LN2" -> "L=2n"), the line is put
// in lower case and each blank becomes a comma and two blanks:
// "H=0 K=0 LN2" -> "h=0,  k=0,  l=2n". Domain keywords pass unchanged.
std::string decode_condition_texte(const std::string& ligne);

// The letter whose centring applies: the first letter of the group, "P" for a
// cell in rhombohedral axes ('\0' for an empty group).
char lettre_centrage(const std::string& groupe_espace, const std::string& systeme);
// The centring conditions of a letter in words: I one line, F three, A, B, C
// one, R "-h+k+l=3n" in hexagonal axes only; none for P and any other letter.
std::vector<std::string> conditions_reseau(char lettre, const std::string& systeme);

// Condition lines taken in order, each decoded into words and interpreted.
// Decoding stops after the first line that is not understood: its words are
// kept, `comprises` is false and `message` holds
// "Condition d'extinction <keyword> non décodée".
struct ConditionsEnMots {
  std::vector<std::string> mots;
  bool comprises = true;
  std::string message;
  ConditionLine lignes[kMaxCondLignes];
};
// More than six lines, or more than five domain keywords, is a range error.
ConditionsEnMots decode_conditions(const LignesConditions& texte, int32_t nb);

// The existence-condition block of "indx.out": "Existence conditions:", the
// centring lines, then the condition lines of the tables in words. Sets
// reseau and derives nb_dom, cond_dom and cond_type again from cond_texte;
// after a line that is not understood it shows the message once, ends the
// block there and leaves those tables as they were.
std::vector<std::string> ecrit_conditions_existence(Model& m, Ports& io);

// The lines of the existence-conditions window for the current group, its
// conditions read afresh from the table: "Bravais lattice:" (groups other than
// P), the centring lines and a line of two blanks, then "No condition", or
// "General position:" and the condition lines in words. Sets reseau; when every
// line is understood the read lines become the condition tables. A group that
// cannot be read (not in the table, or a keyword not understood) shows its
// message once, ends the lines there and leaves the condition tables as they
// were; erreur is then 1, else 0.
std::vector<std::string> affiche_conditions(Model& m, Ports& io, int32_t& erreur);
