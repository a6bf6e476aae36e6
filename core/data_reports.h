#pragma once
// Plain-text reports of the loaded data, shown in the text viewer: "raw.out"
// (the profile), "dif.out" (the peak list) and "indx.out" (the calculated
// reflections with the existence conditions in words), written anew in the
// start directory; and the cell tab's own "indx.out" in the current directory.
// Lines end with CR LF; a file that cannot be written throws the standard text.
#include <string>

#include "core/model.h"
#include "platform/ports.h"

// Shows a report just written: "No results" when the file is missing, else the viewer.
void montre_rapport(Ports& io, const std::string& path);

// "raw.out": the profile header, then the points five to a line with their raw
// intensities. A one-point profile prints the step as 0.
void rapport_raw(const Model& m, Ports& io);
// "dif.out": the peak header, then one line per peak with its raw intensity.
void rapport_dif(const Model& m, Ports& io);
// "indx.out": the cell, the existence conditions (ecrit_conditions_existence,
// which sets reseau and the condition codes) and the calculated reflections.
void rapport_indx(Model& m, Ports& io);
// The cell tab's "indx.out": wavelength, cell, group and the allowed reflections.
void rapport_indx_maille(const Model& m, Ports& io);
