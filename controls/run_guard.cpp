/*
 * Installs an application-wide event filter for as long as a guard object exists and swallows user
 * input aimed at its windows. The constructor and destructor set and clear the flag that running()
 * reports; eventFilter() sorts out input events for widgets and asks blocked() about the target.
 */
#include "controls/run_guard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace {

bool g_running = false;

bool user_input(QEvent::Type t) {
  switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

}  // namespace

RunGuard::RunGuard(std::vector<QWidget*> windows, std::vector<QWidget*> allowed)
    : windows_(std::move(windows)), allowed_(std::move(allowed)) {
  g_running = true;
  QCoreApplication::instance()->installEventFilter(this);
}

RunGuard::~RunGuard() {
  QCoreApplication::instance()->removeEventFilter(this);
  g_running = false;
}

bool RunGuard::running() { return g_running; }

bool RunGuard::blocked(const QWidget* target) const {
  // Null entries are skipped, and the children of an allowed control pass with it.
  for (const QWidget* a : allowed_)
    if (a && (target == a || a->isAncestorOf(target))) return false;
  const QWidget* top = target->window();
  return std::find(windows_.begin(), windows_.end(), top) != windows_.end();
}

bool RunGuard::eventFilter(QObject* watched, QEvent* event) {
  if (!user_input(event->type()) || !watched->isWidgetType()) return false;
  if (!blocked(static_cast<QWidget*>(watched))) return false;
  // A close event arrives accepted, so swallowing it without ignore() would still let the window
  // close.
  event->ignore();
  return true;
}
