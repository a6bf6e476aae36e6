#pragma once
// What the TrueCell and Lepage windows share: the system check list, their
// copy of the candidate list, reading their boxes, and the hand-over of a
// cell to the cell-transformation and density windows.
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "core/found_cells.h"
#include "core/lepage_cells.h"
#include "core/model.h"

class QLineEdit;
class QListWidget;
class TCheckListBox;
class Ports;
struct Windows;

inline const QStringList kSystemItems = {"All",       "Cubic",       "Tetragonal", "Orthorhombic",
                                         "Hexagonal", "Rhomboedral", "Monoclinic"};

// "All" checked, the six systems not.
void coche_tous_systemes(TCheckListBox* list);
// The user checked or unchecked an item: "All" unchecks the systems and stays
// checked; a system unchecks "All".
void clic_systeme(TCheckListBox* list, int item);
SystemChoice systemes_choisis(const TCheckListBox* list);

// The candidate list (header and candidates) into a window's copy, line 1 selected.
void copie_liste_candidats(const Model& m, QListWidget* copy);
// The candidate a line of the copy gives; nothing for the header or a line that does not read.
std::optional<solution> candidat_de_ligne(const std::string& line);
// Lines 1.. of the copy as records; a line that does not read matches no cell.
std::vector<solution> candidats_de_copie(const QListWidget* copy);

// A box read as a number, as typed (no trimming); repaired first by
// corrige_nombre when asked. On a bad text: the message, focus on `focus`.
bool lit_reel_boite(Ports& io, QLineEdit* box, reel& value, const char* message, QLineEdit* focus,
                    bool repare = false);

// "Cell transf." on a candidate line: fom_depart, maille and maille_depart
// from it, its system, then the cell-transformation window without "Replace".
// Nothing for the header or a line that does not read.
bool transforme_candidat(Model& m, Windows& w, const std::string& line);
// "Cell transf." on a found-cell line: systeme and maille from it, then the window.
bool transforme_trouvee(Model& m, Windows& w, const std::string& line);
// "Density" on n found cells of the list `unite` names ("truecell", "lepage").
void montre_densite(Model& m, Windows& w, const char* unite, int32_t n);
// The density window's lines for a found-cell list: the header, then the
// first 54 columns (system, cell, volume) of each cell line.
std::vector<std::string> lignes_densite(const std::vector<std::string>& cell_lines);
