#pragma once
// Single cells: the program's cell file (.cry, four lines) and ICSD exports (.ics).
//
// The readers read fichier_maille and set titre_maille, systeme, groupe_espace,
// maille and maille_depart only when the whole file has read; a refusal shows
// its message, returns false and leaves them as they were. Run-time failures
// (file not found, a cell line that is not six numbers) raise RuntimeError.
#include <string>
#include <vector>

#include "core/model.h"
#include "platform/ports.h"

bool lit_maille_cry(Model& m, Ports& io);
bool lit_maille_cry(Model& m, Ports& io, const std::string& bytes);
bool lit_maille_icsd(Model& m, Ports& io);
bool lit_maille_icsd(Model& m, Ports& io, const std::string& bytes);

// The four lines of a cell file: title, system, group, the six values 10:4.
std::vector<std::string> lignes_maille_cry(const Model& m);
// Writes the cell file (CR LF line ends) and copies maille into maille_depart.
void ecrit_maille_cry(Model& m, const std::string& file_name);
