#pragma once
// The main candidate list and its one owner.
//
// The list is the records solutions[1..nb_solutions] and their display lines.
// The lines live in a table of their own beside the records
// (m.entete_solutions, then m.lignes_solutions[1..nb_solutions]), because a
// display line may be longer than the 73 characters a record keeps and
// because the candidate sort's transfer gives its lines two more numbers,
// which the records' own `ligne` do not take. Every change goes through the
// routines below, which move a record and its line together and (but for the
// transfer) set the record's own `ligne`. The selected line is m.ligne_candidat_choisie (-1 none, 0 the header).
//
// The main window's list box is a view: after any of these routines the
// window refills it from lignes_liste() and selects ligne_candidat_choisie;
// other windows that show a copy of the list take lignes_liste() as well.
// Capacity checks come before anything changes: a routine that would take
// the list past 6000 candidates throws the range error and changes nothing.
#include <string>
#include <vector>

#include "core/candidate_lines.h"
#include "core/model.h"
#include "platform/ports.h"

// A list exists once an import or a hand addition has started it: its header is shown.
bool liste_existe(const Model& m);
// Lines the list box shows: the header and the candidates; 0 when there is no list.
int32_t nb_lignes_liste(const Model& m);
// Line `index` of the list box (0 the header, 1..nb_solutions the candidates); range error otherwise.
const std::string& ligne_liste(const Model& m, int32_t index);
// Lines 0..nb_solutions (empty when there is no list).
std::vector<std::string> lignes_liste(const Model& m);

// Starts an empty list with the header when there is none.
void commence_liste(Model& m);
// Cancel ("sortie_crysfire"): no candidate, the header stays, fichier_sommaire
// is cleared and nothing is selected.
void vide_liste(Model& m);
// A whole new list (an import): the header, then these records and lines;
// line 1 is selected when it exists.
void remplace_liste(Model& m, const std::vector<solution>& records, const std::vector<std::string>& lines);

// Appends a candidate at the end; the selection stays.
void ajoute_candidat(Model& m, const solution& record, const std::string& line);
// Inserts a candidate at position 1..nb_solutions + 1, the later ones moving
// down one place; the selected line number stays as it was (cell
// transformation's Add, the found-cells window's Add use position 1).
void insere_candidat(Model& m, int32_t position, const solution& record, const std::string& line);
// Replaces candidate k (cell transformation's Replace); the selection stays.
void remplace_candidat(Model& m, int32_t k, const solution& record, const std::string& line);
// Removes candidate k; a selection past the new end moves to the last line.
void retire_candidat(Model& m, int32_t k);
// Moves candidate `de` to position `vers`, those between moving by one
// place (the found-cells window moves a matched candidate to 1); the selection stays.
void deplace_candidat(Model& m, int32_t de, int32_t vers);
// The candidate sort's transfer: the header and candidates 1..N become these
// records with these lines (N at most nb_solutions); each record keeps its own
// `ligne` (a sorted line may carry the sort's two numbers). Line 1 is selected
// when it exists.
void remplace_lignes(Model& m, const std::string& entete, const std::vector<solution>& records,
                     const std::vector<std::string>& lignes);

// First candidate line (1..nb_solutions) whose columns 1-4 hold `numero`; 0 when none.
int32_t cherche_candidat_numero(const Model& m, int32_t numero);
// Selects a line, kept within -1..nb_solutions (a re-read's remembered line
// past the end becomes the last one; none when the list has no candidate).
void choisit_candidat(Model& m, int32_t index);

// Picking a candidate ("onclicklistbox4"): for a candidate line (index 1 or
// more) its cell becomes maille and maille_depart, systeme is recognised
// with cherche_systeme, the line is selected and the last refinement is
// forgotten. False, with nothing changed, for the header, no selection or a
// line that does not read. The window then lists the system's groups, takes
// the first, runs lance_diagramme, empties the best-group memo and pairs again.
bool prend_candidat(Model& m, int32_t index);

// "Add to list" ("ajoute_maille_liste"), after the window has read the cell
// boxes into maille (lit_parametres succeeded) and the user said Yes: builds
// line n + 1 from maille, systeme and nb_indexees_i20 (FOM 999; V/V1 1 for the
// first candidate, else V over the volume of line 1), starts the list with its
// header when there is none, appends the candidate and selects it. A full list
// throws the range error; a cell of no volume is refused with "Cell
// parameters error!"; both change nothing. The window then beeps, and for a
// list it has just started shows "No file" and hides "ReRead ".
bool ajoute_maille_liste(Model& m, Ports& io);

// The saved list (.zlk): each line passed through ligne_solution, no header, CR LF.
void ecrit_lignes_zlk(const std::string& path, const std::vector<std::string>& lines);
// Lines 1..nb_solutions of the main list ("BitBtn9Click" after its dialog and question).
void ecrit_liste_zlk(const Model& m, const std::string& path);
