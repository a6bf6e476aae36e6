/*
 * Gives the small windows a common frame and refreshes each one when the user switches to it. The
 * focus signal and the window's own activation event both pass through devient_active, which
 * answers true only on the change from inactive to active, so the second of the two does nothing.
 * Hiding a window clears that state, and its next opening refreshes it again.
 */
#include "mainwindow/shell_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "analysis/long_run.h"
#include "controls/colors.h"

ShellWindow::ShellWindow(Model& m, WindowPorts& io, Windows& windows, const char* class_name, const QString& caption,
                         int w, int h, int x, int y)
    : QWidget(nullptr), m_(m), io_(io), w_(windows) {
  setObjectName(class_name);
  setWindowTitle(caption);
  set_background(this, kSilver);
  resize(w, h);
  if (x < 0) {
    QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                    : QRect(0, 0, 1024, 768);
    // A 640 × 480 window on the fallback 1024 × 768 area lands at (192, 144).
    x = screen.left() + (screen.width() - w) / 2;
    y = screen.top() + (screen.height() - h) / 2;
  }
  move(x, y);
}

bool ShellWindow::devient_active(QWidget* window) {
  const bool was_active = active_;
  active_ = window == this;
  return active_ && !was_active;
}

void ShellWindow::active() {
  // A long run keeps every window as it is (a focus switch is no input it keeps out).
  if (!LongRun::running()) activated();
}

void ShellWindow::note_active_window(QWidget* window) {
  // Told from the focus signal, outside the catch point: queued.
  if (devient_active(window)) QTimer::singleShot(0, this, [this] { active(); });
}

bool ShellWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && devient_active(this)) active();
  return QWidget::event(event);
}

void ShellWindow::hideEvent(QHideEvent* event) {
  active_ = false;
  QWidget::hideEvent(event);
}

void ouvre_fenetre(QWidget* window) {
  if (!window) return;
  window->show();
  window->raise();
  window->activateWindow();
}
