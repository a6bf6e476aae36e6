#pragma once
// The candidate lines: the summary-file line (Crysfire summaries, the solution
// files of its programs and saved .zlk lists share one column layout), the
// display line of the candidate lists and its header, and the readers that
// take values back from them. Plain functions; the list itself is kept by
// core/candidate_list.h.
//
// Summary line (columns from 1): I/I20 in 1-2 (blank reads as 1), FOM in 4-10,
// V/V1 in 24-27, and the cell as the first six numbers of columns 68-119.
//
// Imported display line: number 4 wide, a blank, summary columns 1-10, a
// blank, summary columns 24-28, then a, b, c each as a blank and 6:3, the
// angles each as a blank and 6:2, the volume 9:1 (9:0 from 10000 Å³). A wide
// value widens its field and shifts the rest of the line.
#include <optional>
#include <string>

#include "core/model.h"

inline constexpr const char* kEnteteCandidats =
    " Nb I/I20  FOM   V/V1    a      b      c   alpha   beta   gamma    Vol.";

// Tolerances with which the import recognises the crystal systems; the import
// leaves tol_angle and tol_param at these values.
inline constexpr reel kTolAngleSommaire = 0.3;
inline constexpr reel kTolParamSommaire = 0.002;

enum class LectureSommaire {
  candidat,        // the line gives a candidate
  pas_de_maille,   // no cell in columns 68-119 (titles, blank or short lines, words): skipped
  erreur_lecture,  // FOM or V/V1 is not a number ("Read error")
  erreur_entier,   // I/I20 is neither blank nor an integer
};

struct CandidatSommaire {
  solution record;    // nb, i20, fom, maille, systeme, num_systeme, v_v1, volume, ligne; num_trouvee 0
  std::string ligne;  // the whole display line (record.ligne keeps its first 73 characters)
  std::string texte_i20;  // the I/I20 text that did not read, for its message
};

// Reads one summary line as candidate `numero`. A c-unique monoclinic cell
// (alpha = beta = 90 exactly, gamma neither 90 nor 120) is turned b-unique,
// (a, b, c, alpha, beta, gamma) -> (a, c, b, alpha, gamma, beta); the system
// is recognised with the import's tolerances, and a tetragonal cell given
// with a = c comes back with b and c exchanged. A cell without a positive
// volume gives no candidate.
LectureSommaire lit_ligne_sommaire(const std::string& line, int32_t numero, CandidatSommaire& out);

// The eleven numbers of a display line.
struct ValeursCandidat {
  int32_t nb = 0;
  int32_t i20 = 0;
  reel fom = 0;
  reel v_v1 = 0;
  Cell maille;
  reel volume = 0;
};

// Reads a display line of any of the candidate lists: number, I/I20, FOM,
// V/V1, a, b, c, alpha, beta, gamma, volume, split at blanks or commas.
// Columns 5-7 blank mean I/I20 1 (the line then holds ten numbers). Numbers
// after the eleventh (the sort's count and Calc) are ignored. False when a
// number is missing or does not read.
bool lit_ligne_candidat(const std::string& line, ValeursCandidat& out);
// The record a display line gives: its eleven numbers and the line itself;
// nothing when the line does not read.
std::optional<solution> solution_de_ligne(const std::string& line);

// Columns 16 on of a candidate line written by the program: V/V1 5:2, a
// blank, a, b, c 7:3 (7:2 once three decimals would reach 100 Å), the angles
// 7:2, the volume 9 wide with the decimals given. Every number keeps a blank
// before it, so the line always splits into its eleven numbers.
std::string suite_ligne_candidat(reel v_v1, const Cell& cell, reel volume, int decimales_volume);

// The line of a cell added by hand: number 4 wide, I/I20 3 wide, "  999.00",
// then suite_ligne_candidat with the volume 9:1.
std::string ligne_ajout_main(int32_t numero, int32_t i20, reel v_v1, const Cell& cell, reel volume);

