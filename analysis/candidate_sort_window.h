#pragma once
// The sort of the candidate cells read from a Crysfire file. So far only its caption and size.
#include "mainwindow/shell_window.h"

class Tfselecte : public ShellWindow {
 public:
  Tfselecte(Model& m, WindowPorts& io, Windows& windows);
};
