// Pairing of observed and calculated lines, and its three tables.
#include "mainwindow/main_window.h"

void Tform1::selectionne_raies() {}
void Tform1::affiche_selection() {}
void Tform1::affiche_raies_mesurees() {}
void Tform1::affiche_raies_calculees() {}
void Tform1::efface_grille_selection() {}
void Tform1::efface_grille_mesurees() {}
void Tform1::efface_grille_calculees() {}
