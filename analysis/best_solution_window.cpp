#include "analysis/best_solution_window.h"

Tfbest_sol::Tfbest_sol(Model& m, WindowPorts& io, Windows& windows)
    : ShellWindow(m, io, windows, "Tfbest_sol", "Best solution test", 640, 480) {}
