#include "analysis/candidate_sort_window.h"

Tfselecte::Tfselecte(Model& m, WindowPorts& io, Windows& windows)
    : ShellWindow(m, io, windows, "Tfselecte", "Sort of the Crysfire solutions", 640, 480) {}
