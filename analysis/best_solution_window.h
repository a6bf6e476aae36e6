#pragma once
// The best solution test over the candidate cells. So far only its caption and size.
#include "mainwindow/shell_window.h"

class Tfbest_sol : public ShellWindow {
 public:
  Tfbest_sol(Model& m, WindowPorts& io, Windows& windows);
};
