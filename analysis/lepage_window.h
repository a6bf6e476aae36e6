#pragma once
// The Lepage search for super- and subcells. So far only its caption and size.
#include "mainwindow/shell_window.h"

class Tflepage : public ShellWindow {
 public:
  Tflepage(Model& m, WindowPorts& io, Windows& windows);
};
