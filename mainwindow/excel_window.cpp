#include "mainwindow/excel_window.h"

Tfexcel::Tfexcel(Model& m, WindowPorts& io, Windows& windows)
    : ShellWindow(m, io, windows, "Tfexcel", "Transfert to Excel", 640, 480) {}
