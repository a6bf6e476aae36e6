#pragma once
// The window that sends the refinement results to a spreadsheet. So far only its caption and size.
#include "mainwindow/shell_window.h"

class Tfexcel : public ShellWindow {
 public:
  Tfexcel(Model& m, WindowPorts& io, Windows& windows);
};
