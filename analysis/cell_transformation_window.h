#pragma once
// The transformation of a cell by a matrix. So far only its caption and size.
#include "mainwindow/shell_window.h"

class Tfsupercell : public ShellWindow {
 public:
  Tfsupercell(Model& m, WindowPorts& io, Windows& windows);
};
