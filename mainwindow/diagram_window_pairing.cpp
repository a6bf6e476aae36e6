// The pairing by mouse on the diagram.
#include "mainwindow/diagram_window.h"

void Tform6::paire_souris(Qt::MouseButton, int, int) {}
void Tform6::raze_selection() {}
