#pragma once
// The decisions of the peak and profile loaders that need no window: the file
// kind from the name, the anode table and the naming of an anode from a
// wavelength, the wavelength reconciliation between the peaks and the
// profile, the completion of a profile's header, and the sort of the peaks.
#include <array>
#include <cstdint>
#include <string>

#include "core/model.h"

// The five X-ray anodes, in the order of the wavelength window's list (Å).
struct Anode {
  const char* symbole;
  reel ka1, ka2, moyenne;
};
inline constexpr std::array<Anode, 5> kAnodes = {{{"Mo", 0.7093, 0.71359, 0.7107},
                                                  {"Cu", 1.54056, 1.54439, 1.5418},
                                                  {"Co", 1.78897, 1.79285, 1.7902},
                                                  {"Fe", 1.93339, 1.9373, 1.93604},
                                                  {"Cr", 2.2897, 2.29361, 2.2909}}};

inline constexpr reel kAccordLongueursOnde = 0.01;  // peaks and profile agree within this (Å)
inline constexpr reel kAnodePics = 0.005;           // naming tolerance of a peak file's anode
inline constexpr reel kAnodeProfil = 0.01;          // naming tolerance of a profile's anode
inline constexpr reel kMargeLimite = 1e-6;          // a difference this close to a limit equals it
inline constexpr const char* kWavelengthsDiffer =
    "The wavelength read in the file is different from the wavelength of the measured peaks";

// A wavelength difference against a limit: -1 below, 0 equal (within 1e-6 Å),
// 1 above. Every wavelength comparison of the loaders goes through it.
int compare_a_limite(reel difference, reel limite);

// Peak file kind (1..7) from the extension of the file's own name, starting
// from the menu's kind: ".dif"/".DIF" 1, ".txt"/".TXT" 2, ".dat"/".DAT" 3,
// ".di"/".DI" 4, ".PRN"/".prn" 5, ".cdt"/".CDT" 6; any other (".Dif") keeps it.
int32_t genre_fichier_pics(const std::string& path, int32_t code_menu);
// Profile kind (1..4): ".raw" 1, ".dat" 2, ".cpi" 3, ".rd" 4, lower case
// only; any other keeps the menu's kind.
int32_t genre_fichier_profil(const std::string& path, int32_t code_menu);
// A cell file read as an ICSD export (".ics"), else as a cell file.
bool est_fichier_icsd(const std::string& path);

// Symbol of the first anode whose mean differs from lambda by less than the
// tolerance; "?" when none does or lambda <= 0.
std::string anode_de_longueur_onde(reel lambda, reel tolerance);
// An anode as the loaders keep it: trimmed, cut to 2 characters, and named
// from lambda when that leaves it empty or "?".
void complete_anode(chaine_n<2>& anode, reel lambda, reel tolerance);

// pics_lambda when the file gave none: lambda1 alone, lambda2 alone, lambda1 of both.
void derive_longueur_onde_pics(Model& m);

enum class Accord {
  Travail,  // the loaded file's wavelength becomes the working set
  Accepte,  // agrees with the other data: the working set stays
  Refuse,   // differs by more than 0.01 Å: "The wavelength read in the file is different..."
};
// A peak file read while a profile may be loaded (no profile wavelength: Travail).
Accord accord_pics(const Model& m);
// A profile read while peaks may be loaded (no peaks, or no peak wavelength: Travail).
Accord accord_profil(const Model& m);
// The working set from the peak header: lambda, lambda1, lambda2, ratio.
void prend_longueur_onde_pics(Model& m);
// The working set from the profile header, and both ranges from its window.
void prend_longueur_onde_profil(Model& m);

// Completion of the profile's header before the reconciliation: the Kα pair
// from its anode, its wavelength from them when `depuis_fenetre` (the
// wavelength window's OK) and it has none, its anode named within 0.01 Å, and
// the ratio 0.5 for a named anode without one.
void complete_entete_profil(Model& m, bool depuis_fenetre);

// The peaks in ascending 2θ by the exchange sort, each with its as-read
// position and its intensity (the data part of trie_et_affiche_pics).
void trie_pics(Model& m);
