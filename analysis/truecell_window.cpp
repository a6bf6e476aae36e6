#include "analysis/truecell_window.h"

Tftruecell::Tftruecell(Model& m, WindowPorts& io, Windows& windows)
    : ShellWindow(m, io, windows, "Tftruecell", "Truecell. Search for a multiple more symetric cell", 760, 520) {}
