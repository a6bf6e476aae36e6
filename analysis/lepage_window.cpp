#include "analysis/lepage_window.h"

Tflepage::Tflepage(Model& m, WindowPorts& io, Windows& windows)
    : ShellWindow(m, io, windows, "Tflepage", "Lepage Program. Supercells or subcells search", 760, 520) {}
