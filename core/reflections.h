#pragma once
// The calculated reflection list of the current cell and group over the
// initial 2-theta range, and the 2-theta tolerance estimate built on it.
#include <optional>
#include <string>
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
// What the estimate's callers show when there is none.
inline constexpr const char* kNoEstimate = "No estimate of the tolerance: no peak lies near a calculated line";
// An estimate offered to the user: none shows kNoEstimate; else two beeps and
// the question whether it replaces the old value. On Yes it becomes
// tolerance_angulaire and the result is true.
bool propose_tolerance(Model& m, Ports& io, const std::optional<reel>& t);

// Steps the allowed list shares with the forbidden list.

inline constexpr const char* kTooManyReflections = "Too many calculated reflections. Decrease the theta range";

// The setting matrix an orthorhombic reflection is tested under; none for
// "abc", for an unset setting and for the other systems.
const IntMatrix3* matrice_test_setting(const Model& m);

// test_extinction of h k l. Under a setting matrix the test sees M (h k l) and
// h k l stay as given; otherwise they come back as the test leaves them (an R
// group in hexagonal axes may exchange h and k).
int32_t teste_absence(const Model& m, const IntMatrix3* setting, int32_t& h, int32_t& k, int32_t& l);

// Which list is gathered: the allowed one, or the forbidden one (which runs
// monoclinic h upwards and skips every rhombohedral h = k = 0).
enum class Parcours { Permises, Interdites };

// What both lists do once the group's conditions are read: the reciprocal
// cell, the index box and the s² window of the initial range (sin θ of a 2θ
// by the list's own constant, a negative minimum counting as 0), the forbidden
// and diagram counts emptied (and the calculated one for the allowed list),
// then, in enumeration order, the records (h, k, l, d) whose extinction test
// says allowed or forbidden as the list wants. false, after the record-limit
// message and the normal cursor, when 9999 records are reached.
bool rassemble_reflexions(Model& m, Ports& io, Parcours p, reel (*sin_theta)(reel), std::vector<raie_calc>& records);
