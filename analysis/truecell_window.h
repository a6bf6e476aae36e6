#pragma once
// TrueCell, the search for a multiple cell of higher symmetry. So far only its caption and size.
#include "mainwindow/shell_window.h"

class Tftruecell : public ShellWindow {
 public:
  Tftruecell(Model& m, WindowPorts& io, Windows& windows);
};
