#pragma once
// The data groups that the Erase menu clears. The windows empty their own
// tables and panels after calling these.
#include "core/model.h"

// The wavelengths (λ, λ1, λ2) and the anode of a peak file's or a profile's
// header. The intensity ratio is the caller's to clear or keep.
void efface_entete_pics(Model& m);
void efface_entete_profil(Model& m);

// Peaks: the list, the file's wavelengths and anode, the file name, the pairs.
void efface_donnees_pics(Model& m);
// Profile: the points, its wavelengths and anode, the file name.
void efface_donnees_profil(Model& m);
// Calculated and forbidden lines and pairs; the cell, its file name aside, stays.
void efface_donnees_maille(Model& m);
// All of the above plus the working wavelength and both ranges. Intensity
// ratios, sample names, cell, space group and candidate list stay.
void efface_toutes_donnees(Model& m);
