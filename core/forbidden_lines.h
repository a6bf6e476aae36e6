#pragma once
// The lines the current space group forbids: their own list for the diagram,
// the flags of the calculated list, and the calculated-diagram table that shows
// both.
#include "core/model.h"
#include "platform/ports.h"

inline constexpr reel kThetaRadToTheta2Interdites = 114.5914;
inline constexpr reel kMergeDWindow = 0.0001;

// Rebuilds raies_interdites / nb_raies_interdites: the reflections of maille
// that groupe_espace forbids over the initial range, in decreasing d, one
// record (interdite = 1) a group of d equal within 0.0001 Å, holding the
// indices of the group's last member whose h, k, l are all >= 0 (else its
// first). Sets reseau and empties nb_raies_diagramme. For "ORTH" the test sees
// the chosen setting's M (h k l) and the records keep h k l.
// false, the old list kept, when the group's conditions cannot be read; false
// with an empty list after its message at the record limit.
// The window then refills the calculated-diagram table and redraws.
bool calcule_raies_interdites(Model& m, Ports& io);

// Flags every record of raies_calc for the current group: interdite :=
// test_extinction(h, k, l), tried again with h and k exchanged when absent and
// reseau is "R"; for "ORTH", matrice_setting := the chosen setting (identity
// when none is chosen) and the flag is the test of M (h k l). The records'
// indices never change. Run by every redraw and every automatic pairing.
void marque_raies_interdites(Model& m);

// raies_diagramme / nb_raies_diagramme := raies_calc followed by copies of
// raies_interdites (interdite = 1), by the exchange sort on ascending 2-theta.
// The count is checked against the capacity before it moves (range error).
// For the listing while the forbidden lines are shown; while they are hidden
// the table lists raies_calc as it is.
void fusionne_raies_diagramme(Model& m);
