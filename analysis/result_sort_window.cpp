#include "analysis/result_sort_window.h"

Tfbsol_sort::Tfbsol_sort(Model& m, WindowPorts& io, Windows& windows)
    : ShellWindow(m, io, windows, "Tfbsol_sort", "best Solution Sort", 640, 480) {}
