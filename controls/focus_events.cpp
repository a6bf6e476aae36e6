#include "controls/focus_events.h"

#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace {

bool user_move(Qt::FocusReason r) {
  return r == Qt::MouseFocusReason || r == Qt::TabFocusReason || r == Qt::BacktabFocusReason ||
         r == Qt::ShortcutFocusReason;
}

class FocusWatcher : public QObject {
 public:
  FocusWatcher(QWidget* box, QEvent::Type type, std::function<void()> handler)
      : QObject(box), type_(type), handler_(std::move(handler)) {
    box->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == type_ && user_move(static_cast<QFocusEvent*>(event)->reason())) handler_();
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
