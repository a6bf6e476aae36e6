#pragma once
// Small text helpers shared by many windows and readers.
#include <cstdint>
#include <string>

#include "core/model.h"
#include "platform/ports.h"

// The program's error box and warning box.
void message_erreur(Ports& io, const std::string& text);
void message_attention(Ports& io, const std::string& text);

// Repairs a typed number in place before it is converted: "" -> "0",
// " ." -> "0.", ". " -> ".0", "-." -> "-0.".
void corrige_nombre(std::string& text);

// Three blank-separated integers; "" gives 0 0 0. The values are read whatever
// the text holds; the result tells whether it held exactly three integers
// (or nothing).
bool lit_trois_entiers(const std::string& text, int32_t& h, int32_t& k, int32_t& l);

// Splits a line at blanks or commas into at most 11 numbers; code is the
// conversion code of the last token (0 = valid). When first_bad is given it
// receives the 1-based index of the first token that is not a number (0 = none).
using ValeursLigne = Array<reel, 11>;
void decoupe_ligne(const std::string& line, ValeursLigne& values, int32_t& count, int32_t& code,
                   int32_t* first_bad = nullptr);

// A 128-character field of blanks holding the first `length` characters of text.
void chaine_vers_champ(const std::string& text, std::string& field, int32_t length);

// Copies a text file into "dummy.tmp" of the current directory with CR LF line
// ends; ouvert is 1 once the source has been opened. Throws the standard file
// texts when the source cannot be read or the copy written.
void normalise_fichier(const Model& m, const std::string& file_name, int32_t& ouvert);
// Name of the normalised copy that the text readers read.
std::string fichier_normalise(const Model& m);

// Clears the file's read-only flag (owner write bit); nothing when it does not exist.
void ote_lecture_seule(const std::string& file_name);

// Rewrites a candidate display line into the saved-list (.zlk) column layout.
// V/V1 keeps as many decimals (2, 1 or 0) as let it fit the four columns the
// importer reads.
void ligne_solution(std::string& line);
