// The entry grid of the measured reflections.
#include "mainwindow/main_window.h"

void Tform1::trie_et_affiche_pics() {}
