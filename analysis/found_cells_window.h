#pragma once
// The best solution among the cells TrueCell found. So far only its caption and size.
#include "mainwindow/shell_window.h"

class Tfsupple : public ShellWindow {
 public:
  Tfsupple(Model& m, WindowPorts& io, Windows& windows);
};
