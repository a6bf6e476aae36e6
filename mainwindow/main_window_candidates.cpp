// The candidate-cell list and the launchers of the analysis windows.
#include "mainwindow/main_window.h"

void Tform1::affiche_liste_candidats() {}
void Tform1::open_crysfire() {}
void Tform1::onclicklistbox4() {}
void Tform1::reread() {}
void Tform1::sortie_crysfire() {}
void Tform1::sort() {}
void Tform1::BitBtn9Click() {}
void Tform1::calcule_supercell() {}
void Tform1::go_densite() {}
void Tform1::add_to_list() {}
void Tform1::go_analyse() {}
void Tform1::calc_best_solution() {}
void Tform1::go_truecell() {}
void Tform1::go_lepage() {}
