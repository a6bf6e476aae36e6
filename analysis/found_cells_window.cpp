#include "analysis/found_cells_window.h"

Tfsupple::Tfsupple(Model& m, WindowPorts& io, Windows& windows)
    : ShellWindow(m, io, windows, "Tfsupple", "Best solution for Truecell", 640, 480) {}
