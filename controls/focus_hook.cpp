/*
 * Watches a box through an event filter and runs the stored call on a focus-in event; the filter
 * is the box's child, so it is deleted with the box.
 */
#include "controls/focus_hook.h"

#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace {

class FocusEnter : public QObject {
 public:
  FocusEnter(QWidget* box, std::function<void()> call) : QObject(box), call_(std::move(call)) {
    box->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) {
      const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
      if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && r != Qt::MenuBarFocusReason) call_();
    }
    // The event is passed on, not consumed, so the box still takes its focus as usual.
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> call_;
};

}  // namespace

void on_focus_enter(QWidget* box, std::function<void()> call) { new FocusEnter(box, std::move(call)); }
