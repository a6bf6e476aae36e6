#include "analysis/cell_transformation_window.h"

Tfsupercell::Tfsupercell(Model& m, WindowPorts& io, Windows& windows)
    : ShellWindow(m, io, windows, "Tfsupercell", "Cell transformation", 771, 450) {}
