#include "mainwindow/lambda_window.h"

Tflilambda::Tflilambda(Model& m, WindowPorts& io, Windows& windows)
    : ShellWindow(m, io, windows, "Tflilambda", "Lambda missing", 284, 345, 200, 108) {}
