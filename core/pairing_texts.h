#pragma once
// Texts of the pairing: the rows of the calculated, measured and pair tables,
// and the indexed-reflections report "zelkwin.txt". In the θ display every
// angle shown is half the stored 2θ.
#include <array>
#include <cstdint>
#include <string>

#include "core/model.h"
#include "platform/ports.h"

inline constexpr reel kThetaRadToTheta2Pics = 114.5916;  // d of a measured peak
inline constexpr const char* kNoResults = "No results";

// h, k, l each right-aligned in 3 characters, joined.
std::string texte_hkl(int32_t h, int32_t k, int32_t l);
// A calculated line as the calculated tables show it: h k l, d 7:4, angle 7:3.
std::array<std::string, 3> colonnes_raie(const raie_calc& r, bool theta);
// Peak i of the measured table: i, d = lambda / (2 sin(2θ / 114.5916)) 8:4, angle 8:3.
std::array<std::string, 3> colonnes_pic(const Model& m, int32_t i, bool theta);
// Pair i of the pair table: i 2 wide, h k l, observed, calculated and their difference 8:3.
std::array<std::string, 5> colonnes_paire(const Model& m, int32_t i, bool theta);

// Writes "zelkwin.txt" in the current directory (CR LF line ends): the peak
// file, the candidate line `ligne_candidat` (-1 when none is selected), cell,
// group, wavelength and tolerance; then, when calculated lines exist, the
// counts and one line a pair. Gives whether the report is to be shown
// (calculated lines exist).
bool ecrit_raies_select(const Model& m, int32_t ligne_candidat, bool theta);
// "Edit/Print": writes the report and, when it is to be shown, opens it in the
// text viewer, or says "No results" when the file is not there.
void print_raies_select(const Model& m, Ports& io, int32_t ligne_candidat, bool theta);
