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

  // One of our windows became active (app/windows.cpp tells every window).
  // activated() runs when it is this one and this one was not active: a
  // switch from another of our windows, or the first time since it was shown.
  // Coming back from a message box or a dialog is none. The window's own
  // activation event, which comes before the focus signal, tells it too.
  // Either way the refresh runs inside the catch point (from the focus
  // signal, as a queued call). While a long run goes nothing is refreshed.
  void note_active_window(QWidget* window);
  // The window's refresh when it becomes active.
  virtual void activated() {}

 protected:
  bool event(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

  Model& m_;
  WindowPorts& io_;
  Windows& w_;

 private:
  bool devient_active(QWidget* window);
  void active();

  bool active_ = false;
};

// Opens another of our windows as a user's command does: shown, on top and
// active, so that it refreshes itself also when it was open already.
void ouvre_fenetre(QWidget* window);
