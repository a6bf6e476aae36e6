// The refinement tab.
#include "mainwindow/main_window.h"

void Tform1::grille_reflexions() {}
void Tform1::efface_grille6() {}
void Tform1::efface_grille8() {}
void Tform1::efface_resultats() {}
void Tform1::affiche_initiales() {}
