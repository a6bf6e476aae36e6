#pragma once
// Import of a candidate file into the main candidate list: a Crysfire summary
// (.sum), the solution file of one of its programs (.dvm, .fjm, .itm, .klm,
// .lsm, .lzm, .tpm, .trm) or a saved list (.zlk), all read by the same
// column rules (core/candidate_lines.h).
#include <functional>
#include <string>
#include <vector>

#include "core/candidate_lines.h"
#include "core/model.h"
#include "platform/ports.h"

// Progress of a read, 0..100; called once per non-empty line.
using ProgressionLecture = std::function<void(int32_t)>;

enum class FinSommaire {
  fin_du_fichier,
  erreur_lecture,     // "Read error": the candidates before the line are kept
  erreur_entier,      // an I/I20 that is not an integer: the same
  trop_de_candidats,  // a 6001st candidate: the first 6000 are kept
};

struct LectureFichierSommaire {
  std::vector<CandidatSommaire> candidats;  // numbered from 1 in file order
  FinSommaire fin = FinSommaire::fin_du_fichier;
  std::string texte_i20;  // the I/I20 text that did not read
};

// Reads a candidate file's bytes (CR LF, LF or CR line ends; character 26 ends
// the text). Lines that give no cell are skipped; reading stops at the first
// line whose FOM, V/V1 or I/I20 does not read, and before a 6001st candidate.
LectureFichierSommaire lit_lignes_sommaire(const std::string& bytes, const ProgressionLecture& progression = {});

// "lit_sommaire": imports the file `nom` into the main list. A file that
// cannot be read throws its standard text and changes nothing. Otherwise the
// candidates read replace the list (records and lines, header first, line 1
// selected when there is one), "sumfil.tmp" in the start directory is
// rewritten with the header and their lines, fichier_sommaire := nom,
// tol_angle and tol_param take the import's values, and the largest FOM and
// I/I20 are kept. The end of a read that stopped early is shown ("Read error",
// the integer conversion text, "Too many solutions in the file: the first 6000
// are kept"), and a file without a candidate gives "No solution in this file".
// The user's file is never modified. The busy cursor is shown while it runs.
// Gives the number of candidates now in the list.
//
// The window ("open_crysfire", "reread") leaves the list as it is before the
// call (a file that cannot be read keeps it), shows its reading panel around
// the call, then refills the list box from lignes_liste(); "reread" selects its
// remembered line again with choisit_candidat. When ligne_candidat_choisie is
// 1 or more it runs "onclicklistbox4" (prend_candidat and the recomputation).
int32_t lit_sommaire(Model& m, Ports& io, const std::string& nom, const ProgressionLecture& progression = {});
