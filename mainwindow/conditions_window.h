#pragma once
// The window of a space group's existence conditions. So far only its caption and size.
#include "mainwindow/shell_window.h"

class Tfconditions : public ShellWindow {
 public:
  Tfconditions(Model& m, WindowPorts& io, Windows& windows);
};
