/*
 * Lets one long computation at a time hold the user-interface thread. The first LongRun built
 * claims a file-wide flag, turns the busy state on and hangs an event filter on the application;
 * its destructor undoes all three. A run built while another holds the flag changes nothing, so
 * its owner must ask started() before going on.
 */
#include "analysis/long_run.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

bool g_running = false;

bool is_input(QEvent::Type t) {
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
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      return true;
    default:
      return false;
  }
}

// Drops the user's input to every widget but the open controls and the
// dialogs, and keeps our windows from being closed.
class InputBlocker : public QObject {
 public:
  explicit InputBlocker(std::vector<QWidget*> open) {
    for (QWidget* w : open) open_.push_back(w);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type t = event->type();
    const bool close = t == QEvent::Close;
    if (!close && !is_input(t)) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    if (qobject_cast<QDialog*>(widget->window())) return false;  // message boxes and file dialogs
    if (close) {
      // A close asked for by code passes; only one from the window system, on a top-level window,
      // is swallowed.
      if (!widget->isWindow() || event->spontaneous() == false) return false;
      event->ignore();
      return true;
    }
    // A QPointer turns null when its control is deleted, so such an entry simply stops matching.
    for (const QPointer<QWidget>& w : open_)
      if (w && (w == widget || w->isAncestorOf(widget))) return false;
    return true;
  }

 private:
  std::vector<QPointer<QWidget>> open_;
};

}  // namespace

LongRun::LongRun(WindowPorts& io, std::vector<QWidget*> open_controls) : io_(io) {
  if (g_running) return;
  g_running = true;
  started_ = true;
  io_.set_busy(true);
  if (qApp) {
    blocker_ = std::make_unique<InputBlocker>(std::move(open_controls));
    qApp->installEventFilter(blocker_.get());
  }
  since_.start();
}

LongRun::~LongRun() {
  if (!started_) return;
  if (qApp && blocker_) qApp->removeEventFilter(blocker_.get());
  io_.set_busy(false);
  g_running = false;
}

bool LongRun::running() { return g_running; }

bool LongRun::due() {
  // With an interval of 40, 39 ms elapsed gives false and 40 gives true. The answer stays true
  // until let_through() restarts the clock.
  if (!first_ && since_.elapsed() < io_.poll_interval_ms()) return false;
  first_ = false;
  return true;
}

void LongRun::let_through() {
  since_.restart();
  io_.process_events();
}
