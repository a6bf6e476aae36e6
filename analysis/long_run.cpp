#include "analysis/long_run.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>

#include "app/windows.h"
#include "platform/window_ports.h"

LongRun::LongRun(WindowPorts& io, const Windows& windows, QWidget* allowed, bool& running)
    : io_(io), windows_(windows.all()), allowed_(allowed), running_(running) {
  running_ = true;
  io_.set_busy(true);
  qApp->installEventFilter(this);
}

LongRun::~LongRun() {
  qApp->removeEventFilter(this);
  io_.set_busy(false);
  running_ = false;
}

void LongRun::poll() { io_.process_events(); }

bool LongRun::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Close:
      break;
    default:
      return false;
  }
  if (!watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (allowed_ && (widget == allowed_ || allowed_->isAncestorOf(widget))) return false;
  if (std::find(windows_.begin(), windows_.end(), widget->window()) == windows_.end()) return false;
  event->ignore();  // a close asked by the window manager is refused
  return true;
}
