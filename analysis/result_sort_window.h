#pragma once
// The sort of the best solution test's results. So far only its caption and size.
#include "mainwindow/shell_window.h"

class Tfbsol_sort : public ShellWindow {
 public:
  Tfbsol_sort(Model& m, WindowPorts& io, Windows& windows);
};
