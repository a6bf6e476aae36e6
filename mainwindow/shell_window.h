#pragma once
// The base of our small windows: the class name as object name, the caption, a
// silver client of the given size and its place. Many carry only that so far.
// Each is created once at start, hidden, opened by showing it and closed by hiding it.
#include <QWidget>

#include "core/model.h"
#include "platform/window_ports.h"

struct Windows;

class ShellWindow : public QWidget {
 public:
  // The class name is the object name. Client size w × h; at (x, y), or
  // centred on the screen when x < 0.
  ShellWindow(Model& m, WindowPorts& io, Windows& windows, const char* class_name, const QString& caption, int w,
              int h, int x = -1, int y = -1);

  // The window became active, coming from another of our windows (not on
  // the return from one of its own message boxes).
  virtual void activated() {}

 protected:
  Model& m_;
  WindowPorts& io_;
  Windows& w_;
};
