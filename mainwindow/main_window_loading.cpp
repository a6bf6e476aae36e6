// Peak and profile loading.
#include "mainwindow/main_window.h"

void Tform1::ouvre_fichier_pics(int) {}
void Tform1::charge_fichier_pics(int) {}
void Tform1::charge_profil(int) {}
