#pragma once
// One long run of an analysis window, on the user-interface thread. While it
// lasts the busy cursor is shown, no second run starts, and no window takes
// input but the controls left open (an "Abort" toggle) and the message boxes
// and dialogs. due() marks a polling point: it is true at the first one and
// then at most once every poll interval of the ports (40 ms on the desktop);
// the window then refreshes what it shows and calls let_through() to pass
// pending events on.
#include <QElapsedTimer>
#include <memory>
#include <vector>

#include "platform/window_ports.h"

class QObject;
class QWidget;

class LongRun {
 public:
  LongRun(WindowPorts& io, std::vector<QWidget*> open_controls = {});
  ~LongRun();
  LongRun(const LongRun&) = delete;
  LongRun& operator=(const LongRun&) = delete;

  // False when another run was going: this one must not go on.
  bool started() const { return started_; }
  // A run is going.
  static bool running();

  bool due();
  void let_through();

 private:
  WindowPorts& io_;
  bool started_ = false;
  bool first_ = true;
  QElapsedTimer since_;
  std::unique_ptr<QObject> blocker_;
};
