#include "analysis/lepage_instructions_window.h"

Tfinstru::Tfinstru(Model& m, WindowPorts& io, Windows& windows)
    : ShellWindow(m, io, windows, "Tfinstru", "Lepage instructions", 500, 400) {}
