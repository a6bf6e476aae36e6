#pragma once
// The best space group test of the current cell. So far only its caption and size.
#include "mainwindow/shell_window.h"

class Tfbest_space : public ShellWindow {
 public:
  Tfbest_space(Model& m, WindowPorts& io, Windows& windows);
};
