#include "analysis/density_window.h"

TForm70::TForm70(Model& m, WindowPorts& io, Windows& windows)
    : ShellWindow(m, io, windows, "TForm70", " Density Calculation", 1014, 738) {}
