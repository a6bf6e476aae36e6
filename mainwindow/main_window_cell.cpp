// Cell input, the space-group list and the calculated list.
#include "mainwindow/main_window.h"

void Tform1::lit_groupes() {}
bool Tform1::lit_parametres() { return false; }
bool Tform1::verifie_calcul() { return false; }
void Tform1::liste_diagramme() {}
void Tform1::lance_diagramme() {}
void Tform1::efface_grille1() {}
void Tform1::affiche_maille() {}
void Tform1::choix_systeme() {}
