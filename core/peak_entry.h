#pragma once
// Peaks typed in the entry grid of the "Measured reflections" tab: the list
// rebuilt from the grid's rows, and the tab's Erase.
#include <string>
#include <vector>

#include "core/model.h"
#include "platform/ports.h"

// One row of the entry grid as typed: the angle (2θ, or θ in θ mode) and the intensity.
struct LigneSaisie {
  std::string angle;
  std::string aire;
};

// Rebuilds the peak list from the grid's rows (row r is lignes[r - 1]) after an
// edit. The wavelength text is converted as typed: "Error on Lambda" when it is
// no number, "Type first the wavelength" when it is 0; otherwise it becomes
// lambda. A row with an empty angle is skipped; an empty intensity reads 100.
// A bad number, or an angle of 0, stops with "Error at  row," and the row
// number. The list changes only when every row reads: it then holds the typed
// peaks (pic_2theta and pic_2theta_lu alike, in row order, at most 500),
// pics_imax is 100, the list is detached from its file (fichier_pics emptied),
// the pairs are cleared and both ranges become the extreme angles ± 2°
// (unchanged when no angle is typed). Gives whether the list was rebuilt.
// The caller sorts and shows the list.
bool acquisition_grille(Model& m, Ports& io, const std::string& texte_lambda, const std::vector<LigneSaisie>& lignes,
                        bool mode_theta);

// The tab's Erase: no peaks and no pairs, and the list detached from its file.
void efface_pics_saisis(Model& m);
