#include "mainwindow/conditions_window.h"

Tfconditions::Tfconditions(Model& m, WindowPorts& io, Windows& windows)
    : ShellWindow(m, io, windows, "Tfconditions", "Existence Conditions", 212, 306, 481, 208) {}
