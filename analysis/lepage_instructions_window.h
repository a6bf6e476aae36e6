#pragma once
// The instructions of the Lepage search. So far only its caption and size.
#include "mainwindow/shell_window.h"

class Tfinstru : public ShellWindow {
 public:
  Tfinstru(Model& m, WindowPorts& io, Windows& windows);
};
