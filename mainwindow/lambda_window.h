#pragma once
// The window that asks for the wavelength a file lacks. So far only its caption and size.
#include "mainwindow/shell_window.h"

class Tflilambda : public ShellWindow {
 public:
  Tflilambda(Model& m, WindowPorts& io, Windows& windows);
};
