#pragma once
// The density calculation. So far only its caption and size.
#include "mainwindow/shell_window.h"

class TForm70 : public ShellWindow {
 public:
  TForm70(Model& m, WindowPorts& io, Windows& windows);
};
