#include "analysis/best_space_group_window.h"

Tfbest_space::Tfbest_space(Model& m, WindowPorts& io, Windows& windows)
    : ShellWindow(m, io, windows, "Tfbest_space", "Best Space Group test", 640, 480) {}
