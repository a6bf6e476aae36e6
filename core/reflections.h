#pragma once
// The calculated reflection list of the current cell and group over the
// initial 2-theta range, and the 2-theta tolerance estimate built on it.
#include <optional>
#include <vector>

#include "core/model.h"
#include "platform/ports.h"

inline constexpr reel kTheta2DegToThetaRad = 0.0087266583705234;
inline constexpr reel kThetaRadToTheta2Deg = 114.59159;
inline constexpr reel kEqualDWindow = 0.0001;
inline constexpr int kRecordLimit = 9999;

// Rebuilds raies_calc / nb_raies_calc from maille, systeme, groupe_espace,
// lambda and the initial range. Gives false, leaving the old list, when the
// group's conditions cannot be read; false with an empty list at the record limit.
// The window that calls it puts the diagram's forbidden-lines toggle down.
bool calcul_reflexions(Model& m, Ports& io);

// Largest index needed along one axis: the rounded limits over the three
// probe vectors plus 2, and at least ceil(smax * length) + 1.
int32_t limite_indice(const Matrix3& b, reel smax, reel length, const int (&probes)[3][3]);

// Records in order of decreasing d by the exchange sort (equal d keep the
// order this sort gives them).
void tri_par_echange(std::vector<raie_calc>& records);
// Sets d := 0 on every record equivalent to an earlier one of d within the window.
void marque_equivalentes(const Model& m, std::vector<raie_calc>& records);

// The primitive group without conditions of a crystal system: "P23", "P4",
// "P222", "P6", "R3", "P2", "P1".
const char* groupe_primitif(const std::string& systeme);

// The smallest 2-theta tolerance (degrees, from 0.3 down in steps of 0.001)
// before an observed peak loses its last line, for the system of maille and
// its primitive group. Leaves the current system, group, lattice letter,
// conditions and lists as they were. No estimate when no peak lies near a
// line at the widest tolerance. Never less than 0.001.
std::optional<reel> tolerance_optimale(Model& m, Ports& io);
