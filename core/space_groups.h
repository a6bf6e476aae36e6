#pragma once
// The space-group tables (*.pos, one a crystal system) and the extinction and
// equivalence tests built on the condition tables of the current group.
#include <cstdint>
#include <string>
#include <vector>

#include "core/model.h"
#include "platform/ports.h"

// The 18 domain keywords and the 29 condition keywords, in the order of their codes.
extern const char* const kDomainKeywords[18];
extern const char* const kConditionKeywords[29];

// Path of the table of a crystal system in the start directory, found without
// regard to case, the lower-case name first ("QUAD" uses the tetragonal table).
// When no such file exists, the upper-case name, so that opening it gives the
// standard text.
std::string fichier_table(const Model& m, const std::string& systeme);

// The tables are read once and kept, by path, for the whole process: a file is
// read again when its size, its modification or change time or its inode
// differs from the kept one's, and every read of a missing or unreadable file
// throws its standard text. The group lists and the condition readers share them.

// Every line that follows an empty line, trimmed, in file order (an empty
// item where an empty line follows an empty line). Throws when unreadable.
std::vector<std::string> groupes_de_table(const std::string& path);
// The group list of a system, read from its table.
std::vector<std::string> groupes_du_systeme(const Model& m, const std::string& systeme);
// Drops every kept table (the next use reads the files again).
void forget_space_group_tables();

// One interpreted condition line.
struct ConditionLine {
  int32_t nb_dom = 0;
  int32_t dom[kMaxDomaines] = {};
  int32_t type = 0;
};

// The keyword of a condition line that is in neither keyword list: a domain
// token, or the rest of the line taken as the condition keyword.
struct MotInconnu {
  std::string texte;
  bool domaine = false;
};

// Interprets one condition line; on failure gives false and the keyword not
// understood. More than five domain keywords is a range error.
bool interprete_condition(const std::string& line, ConditionLine& out, MotInconnu& inconnu);
// The same, the failure given as the reader's message ("Unknown condition:...").
bool interprete_condition(const std::string& line, ConditionLine& out, std::string& message);

// The condition lines of a group as its table holds them.
using LignesConditions = Table<chaine_n<40>, kMaxCondTexte>;

// Finds groupe_espace in the table of systeme and gives its condition lines
// (each cut to 40 characters). "NO EXT." becomes the first group of the table,
// with no line. False after "Space group not found!". A missing table or a bad
// count line throws; more than ten lines is a range error.
bool lit_lignes_conditions(Model& m, Ports& io, LignesConditions& texte, int32_t& nb);

// Makes nb interpreted lines the condition tables of the current group.
// More than six lines is a range error.
void range_conditions(Model& m, const LignesConditions& texte, int32_t nb, const ConditionLine* lignes);

// The condition tables of the current group, taken and put back whole.
struct ConditionTables {
  Table<chaine_n<40>, kMaxCondTexte> cond_texte;
  int32_t nb_cond = 0;
  Table<int32_t, kMaxCondLignes> nb_dom;
  Matrix<int32_t, kMaxCondLignes, kMaxDomaines> cond_dom;
  Table<int32_t, kMaxCondLignes> cond_type;
};
ConditionTables tables_conditions(const Model& m);
void remet_conditions(Model& m, const ConditionTables& t);

// Reads the entry of groupe_espace from the table of systeme into the
// condition tables. erreur 0 = read; 1 = failed after its message, leaving the
// condition tables as they were. A missing table or a bad count line throws.
void lit_conditions(Model& m, Ports& io, int32_t& erreur);

// absente := 1 when a line of the condition tables makes h k l absent.
void test_conditions(const Model& m, int32_t h, int32_t k, int32_t l, int32_t& absente);
// absente := 1 when h k l is absent by the lattice letter and the conditions.
// For an R group in hexagonal axes a reverse-setting reflection comes back with
// h and k exchanged.
void test_extinction(const Model& m, int32_t& h, int32_t& k, int32_t& l, int32_t& absente);
// equivalente := 1 when the reflections are equal under Friedel's law or the
// Laue operations of systeme.
void test_equivalence(const Model& m, int32_t h1, int32_t k1, int32_t l1, int32_t h2, int32_t k2, int32_t l2,
                      int32_t& equivalente);
