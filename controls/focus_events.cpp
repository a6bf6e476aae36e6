#include "controls/focus_events.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Qt gives a Tab reason also to the focus move that follows hiding the focused
// widget (a tab page switched, a panel hidden): only a Tab or Backtab key being
// handled makes such a move the user's.
class TabKeyWatch : public QObject {
 public:
  static TabKeyWatch& instance() {
    static TabKeyWatch* watch = [] {
      auto* w = new TabKeyWatch;
      QCoreApplication::instance()->installEventFilter(w);
      return w;
    }();
    return *watch;
  }
  bool tab_key_pending() const { return pending_; }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // The focus moves while the press is handled; the release, or the
        // next turn of the event loop, ends it.
        const bool press = event->type() == QEvent::KeyPress;
        if (press && !pending_) QTimer::singleShot(0, this, [this] { pending_ = false; });
        pending_ = press;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  TabKeyWatch() : QObject(QCoreApplication::instance()) {}
  bool pending_ = false;
};

bool user_move(Qt::FocusReason r) {
  if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason) return TabKeyWatch::instance().tab_key_pending();
  return r == Qt::MouseFocusReason || r == Qt::ShortcutFocusReason;
}

// A focus move made while one of these handlers runs (a tab page it shows, a
// box it hides) is the handler's, not the user's.
int handlers_running = 0;

class HandlerRunning {
 public:
  HandlerRunning() { ++handlers_running; }
  ~HandlerRunning() { --handlers_running; }
  HandlerRunning(const HandlerRunning&) = delete;
  HandlerRunning& operator=(const HandlerRunning&) = delete;
};

class FocusWatcher : public QObject {
 public:
  FocusWatcher(QWidget* box, QEvent::Type type, std::function<void()> handler)
      : QObject(box), type_(type), handler_(std::move(handler)) {
    TabKeyWatch::instance();
    box->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == type_ && handlers_running == 0 && user_move(static_cast<QFocusEvent*>(event)->reason())) {
      HandlerRunning running;
      handler_();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QEvent::Type type_;
  std::function<void()> handler_;
};

}  // namespace

void on_user_focus_in(QWidget* box, std::function<void()> handler) {
  new FocusWatcher(box, QEvent::FocusIn, std::move(handler));
}

void on_user_focus_out(QWidget* box, std::function<void()> handler) {
  new FocusWatcher(box, QEvent::FocusOut, std::move(handler));
}
